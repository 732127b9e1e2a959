/*
 * Reads and writes the root element of a provider's schema mapping. Each child element gets an
 * object that handles its content: at most one auto-generation, and any number of classes with
 * distinct names. The provider makes and stores the classes through CreateClass and AddClass.
 */
#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"

#include "api/xml/KytXmlDocument.h"
#include "overrides/KytRdbmsOvXml.h"

using namespace KytRdbmsOvXml;

void KytRdbmsOvPhysicalSchemaMapping::SetAutoGeneration(ZolObjectP<KytRdbmsOvSchemaAutoGeneration> autoGeneration)
{
    SetChild(m_autoGeneration, std::move(autoGeneration));
}

void KytRdbmsOvPhysicalSchemaMapping::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    // The provider attribute is allowed but not stored; writing takes it from GetProvider.
    attributes.AllowOnly({L"provider", L"name", L"tableMapping"});
    SetName(attributes.GetString(L"name"));
    m_tableMapping = attributes.GetEnum(L"tableMapping", kTableMappings);
}

ZolXmlSaxHandler* KytRdbmsOvPhysicalSchemaMapping::XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                                                   const ZolXmlAttributeCollection& attributes)
{
    // A second auto-generation element fails this test and is then refused as not being a class.
    if (name == kAutoGeneration && !m_autoGeneration) {
        SetAutoGeneration(KytRdbmsOvSchemaAutoGeneration::Create());
        m_autoGeneration->InitFromXml(context, attributes);
        return m_autoGeneration.Peek();
    }
    if (name != kClass)
        context.GetElement().Refuse();

    RequireNewName(context, *m_classes);
    const auto definition = CreateClass(context, attributes);
    // AddClass must keep a reference: the local one ends with this function, while the returned
    // raw pointer goes on handling the element.
    AddClass(definition);
    return definition.Peek();
}

void KytRdbmsOvPhysicalSchemaMapping::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    writer.WriteElement(KytXmlDocument::kSchemaMapping, [&] {
        // Elements follow only after all attributes, so an override of _writeXmlAttributes must
        // not open any.
        _writeXmlAttributes(writer, flags);
        writer.WriteAttribute(L"provider", GetProvider());
        writer.WriteAttribute(L"name", GetName());
        WriteEnum(writer, flags, L"tableMapping", m_tableMapping, kTableMappings);
        _writeXmlElements(writer, flags);
    });
}

void KytRdbmsOvPhysicalSchemaMapping::_writeXmlElements(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    if (m_autoGeneration)
        m_autoGeneration->_writeXml(writer, flags);
    for (const auto& definition : *m_classes)
        definition->_writeXml(writer, flags);
}
