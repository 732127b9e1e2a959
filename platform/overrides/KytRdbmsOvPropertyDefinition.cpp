/*
 * Writes property mappings and reads the geometric ones. The base writes the element and its name,
 * and the derived classes supply the element name and the remaining contents. A geometric property
 * can name ordinate columns in attributes or hold one column as a child element, and its two type
 * fields say which form applies.
 */
#include "overrides/KytRdbmsOvPropertyDefinition.h"

#include "overrides/KytRdbmsOvXml.h"

namespace {

using ColumnType = KytRdbmsOvGeometricColumnType;
using ContentType = KytRdbmsOvGeometricContentType;

// These words serve both reading and writing, so changing one makes existing documents unreadable.
constexpr ZolXmlWord<ColumnType> kColumnTypes[]{
    {ColumnType::Default, L"Default"}, {ColumnType::Binary, L"Binary"}, {ColumnType::Ordinates, L"Ordinates"}};
constexpr ZolXmlWord<ContentType> kContentTypes[]{
    {ContentType::Default, L"Default"}, {ContentType::ByteArray, L"ByteArray"}, {ContentType::Ordinates, L"Ordinates"}};

}  // namespace

void KytRdbmsOvPropertyDefinition::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    writer.WriteElement(GetXmlElementName(), [&] {
        writer.WriteAttribute(L"name", GetName());
        _writeXmlContents(writer, flags);
    });
}

std::wstring_view KytRdbmsOvDataPropertyDefinition::GetXmlElementName() const
{
    return KytRdbmsOvXml::kDataProperty;
}

void KytRdbmsOvDataPropertyDefinition::_writeXmlContents(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    if (m_column)
        m_column->_writeXml(writer, flags);
}

void KytRdbmsOvGeometricPropertyDefinition::SetColumn(ZolObjectP<KytRdbmsOvGeometricColumn> column)
{
    SetChild(m_column, std::move(column));
    // A Default column type becomes Binary, and the content type becomes ByteArray even if another
    // was set. With Ordinates already set, both types stay. An empty column changes neither, so
    // taking a column away does not bring Default back.
    if (m_column && m_columnType == ColumnType::Default) {
        m_columnType = ColumnType::Binary;
        m_contentType = ContentType::ByteArray;
    }
}

void KytRdbmsOvGeometricPropertyDefinition::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    attributes.AllowOnly({L"name", L"columnType", L"contentType", L"xColumn", L"yColumn", L"zColumn"});
    SetName(attributes.GetString(L"name"));
    // Assigned directly, whether or not a column is present; one attached afterwards through
    // SetColumn can still replace Default.
    m_columnType = attributes.GetEnum(L"columnType", kColumnTypes);
    m_contentType = attributes.GetEnum(L"contentType", kContentTypes);
    m_xColumnName = attributes.GetString(L"xColumn");
    m_yColumnName = attributes.GetString(L"yColumn");
    m_zColumnName = attributes.GetString(L"zColumn");
}

std::wstring_view KytRdbmsOvGeometricPropertyDefinition::GetXmlElementName() const
{
    return KytRdbmsOvXml::kGeometricProperty;
}

void KytRdbmsOvGeometricPropertyDefinition::_writeXmlContents(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    KytRdbmsOvXml::WriteEnum(writer, flags, L"columnType", m_columnType, kColumnTypes);
    KytRdbmsOvXml::WriteEnum(writer, flags, L"contentType", m_contentType, kContentTypes);
    writer.WriteOptionalAttribute(L"xColumn", m_xColumnName);
    writer.WriteOptionalAttribute(L"yColumn", m_yColumnName);
    writer.WriteOptionalAttribute(L"zColumn", m_zColumnName);
    // The column is a child element, so it has to follow the attributes above.
    if (m_column)
        m_column->_writeXml(writer, flags);
}
