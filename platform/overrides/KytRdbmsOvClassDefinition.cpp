/*
 * Reads a class's table and property mappings from XML events and writes them back. A table
 * becomes an object at its start tag and handles its own content, while a property is only marked
 * as open and gets built at its end tag from the element kept in the context. The provider's
 * overrides make the objects; this code checks nesting, repeats and names around them.
 */
#include "overrides/KytRdbmsOvClassDefinition.h"

#include "overrides/KytRdbmsOvMessages.h"
#include "overrides/KytRdbmsOvXml.h"

using namespace KytRdbmsOvXml;

namespace {

bool IsProperty(std::wstring_view elementName)
{
    return elementName == kDataProperty || elementName == kGeometricProperty || elementName == kObjectProperty;
}

}  // namespace

void KytRdbmsOvClassDefinition::InitFromXml(ZolXmlSaxContext&, const Attributes& attributes)
{
    attributes.AllowOnly({L"name", L"tableMapping"});
    SetName(attributes.GetString(L"name"));
    m_tableMapping = attributes.GetEnum(L"tableMapping", kTableMappings);
}

ZolXmlSaxHandler* KytRdbmsOvClassDefinition::XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                                             const Attributes& attributes)
{
    // The column gets no handler: ReadProperty takes its attributes from the children of the
    // property's element.
    if (m_readingProperty && name == kColumn)
        return nullptr;
    if (!m_readingProperty && IsProperty(name)) {
        m_readingProperty = true;
        return this;
    }
    // Refuses anything but a column inside a property, unknown elements, and a second table. The
    // code below relies on Refuse not returning.
    if (m_readingProperty || name != kTable || m_table)
        context.GetElement().Refuse();
    // The override has to pass its table to SetTable, since m_table is what handles the element's
    // content.
    CreateTable(context, attributes);
    return m_table.Peek();
}

// A property is made at its end, together with its column.
void KytRdbmsOvClassDefinition::XmlEndElement(ZolXmlSaxContext& context, std::wstring_view name)
{
    if (!IsProperty(name))
        return;
    m_readingProperty = false;
    // Checked before the property is made, so a repeated name never reaches AddProperty.
    RequireNewName(context, *m_properties);
    AddProperty(ReadProperty(context));
}

ZolObjectP<KytRdbmsOvPropertyDefinition> KytRdbmsOvClassDefinition::ReadProperty(ZolXmlSaxContext& context)
{
    const ZolXmlElement& element = context.GetElement();
    // XmlStartElement lets only columns into a property, so a second child is a second column.
    if (element.children.size() > 1)
        element.children[1].Refuse();
    const bool hasColumn = !element.children.empty();
    const Attributes columnAttributes = hasColumn ? element.children.front().attributes : Attributes();

    if (element.name == kObjectProperty)
        return CreateObjectProperty(context, element.attributes);
    if (element.name == kDataProperty)
        return CreateDataProperty(context, element.attributes, columnAttributes);

    auto geometry = CreateGeometricProperty(context, element.attributes, columnAttributes);
    if (hasColumn) {
        // The property must have read its own attributes by now. SetColumn turns a Default column
        // type into Binary, which reading them later would overwrite.
        geometry->SetColumn(KytRdbmsOvGeometricColumn::Create());
        geometry->GetColumn()->InitFromXml(context, columnAttributes);
    }
    return geometry;
}

ZolObjectP<KytRdbmsOvPropertyDefinition> KytRdbmsOvClassDefinition::CreateObjectProperty(ZolXmlSaxContext& context,
                                                                                         const Attributes&)
{
    // Fail does not return, so no value is needed here.
    context.GetElement().Fail(Message(KytMessage::ObjectPropertyNotMapped));
}

void KytRdbmsOvClassDefinition::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    writer.WriteElement(kClass, [&] {
        writer.WriteAttribute(L"name", GetName());
        WriteEnum(writer, flags, L"tableMapping", m_tableMapping, kTableMappings);
        // Attributes have to come before the first child element, so the provider's are written
        // ahead of the table.
        _writeXmlAttributes(writer, flags);
        if (m_table)
            m_table->_writeXml(writer, flags);
        for (const auto& property : *m_properties)
            property->_writeXml(writer, flags);
    });
}
