/*
 * Reads a table's name and primary key name, and writes tables and columns as elements. Providers
 * add their own attributes through _writeXmlAttributes, called while the element is still open.
 */
#include "overrides/KytRdbmsOvTable.h"

#include "overrides/KytRdbmsOvXml.h"

void KytRdbmsOvTable::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    attributes.AllowOnly({L"name", L"primaryKey"});
    // Read without GetRequired, since a table may leave its name to the provider.
    SetName(attributes.GetString(L"name"));
    m_pkeyName = attributes.GetString(L"primaryKey");
}

void KytRdbmsOvTable::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    writer.WriteElement(KytRdbmsOvXml::kTable, [&] {
        writer.WriteOptionalAttribute(L"name", GetName());
        writer.WriteOptionalAttribute(L"primaryKey", m_pkeyName);
        _writeXmlAttributes(writer, flags);
    });
}

void KytRdbmsOvColumn::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    writer.WriteElement(KytRdbmsOvXml::kColumn, [&] {
        writer.WriteOptionalAttribute(L"name", GetName());
        // Runs last, so a provider's column attributes follow the name.
        _writeXmlAttributes(writer, flags);
    });
}

ZolObjectP<KytRdbmsOvGeometricColumn> KytRdbmsOvGeometricColumn::Create(std::wstring_view name)
{
    return ZolAdopt(new KytRdbmsOvGeometricColumn(name));
}

KytRdbmsOvGeometricColumn::~KytRdbmsOvGeometricColumn() = default;
