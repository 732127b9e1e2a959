/*
 * Reads and writes the settings for generating classes from tables. The prefix, its removal and
 * the row limit are attributes, while each listed table is a child element with just a name, kept
 * as a string in m_tables.
 */
#include "overrides/KytRdbmsOvSchemaAutoGeneration.h"

#include "overrides/KytRdbmsOvXml.h"

ZolObjectP<KytRdbmsOvSchemaAutoGeneration> KytRdbmsOvSchemaAutoGeneration::Create()
{
    // The constructor is private, so every instance is made here and held by a counted pointer.
    return ZolAdopt(new KytRdbmsOvSchemaAutoGeneration);
}

void KytRdbmsOvSchemaAutoGeneration::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    attributes.AllowOnly({L"tablePrefix", L"removeTablePrefix", L"maxSampleRows"});
    m_prefix = attributes.GetString(L"tablePrefix");
    m_removePrefix = attributes.GetBoolean(L"removeTablePrefix");
    m_maxSampleRows = attributes.GetInteger(L"maxSampleRows");
}

ZolXmlSaxHandler* KytRdbmsOvSchemaAutoGeneration::XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                                                  const ZolXmlAttributeCollection& attributes)
{
    // Tables are the only children; the lines below count on Refuse not returning.
    if (name != KytRdbmsOvXml::kTable)
        context.GetElement().Refuse();
    attributes.AllowOnly({L"name"});
    // A table must be named here, since the name is all that is kept of it. Names are added in
    // document order, which is also the order of writing.
    m_tables->Add(attributes.GetRequired(L"name"));
    return nullptr;
}

void KytRdbmsOvSchemaAutoGeneration::_writeXml(ZolXmlWriter& writer, const KytXmlFlags&) const
{
    writer.WriteElement(KytRdbmsOvXml::kAutoGeneration, [&] {
        writer.WriteOptionalAttribute(L"tablePrefix", m_prefix);
        writer.WriteOptionalAttribute(L"removeTablePrefix", m_removePrefix);
        writer.WriteOptionalAttribute(L"maxSampleRows", m_maxSampleRows);
        for (const ZolStringP& table : *m_tables)
            writer.WriteElement(KytRdbmsOvXml::kTable, [&] { writer.WriteAttribute(L"name", table); });
    });
}
