#pragma once

#include "api/mapping/KytPhysicalElementMapping.h"
#include "overrides/KytRdbmsOvGeometricTypes.h"
#include "overrides/KytRdbmsOvTable.h"

/// How a relational provider stores the property of the same name.
class KytRdbmsOvPropertyDefinition : public KytPhysicalPropertyMapping {
public:
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

protected:
    explicit KytRdbmsOvPropertyDefinition(std::wstring_view name = {}) : KytPhysicalPropertyMapping(name) {}

    virtual std::wstring_view GetXmlElementName() const = 0;
    /// Writes all that follows the name attribute.
    virtual void _writeXmlContents(ZolXmlWriter& writer, const KytXmlFlags& flags) const = 0;
};

using KytRdbmsOvPropertyDefinitionCollection = ZolNamedCollection<KytRdbmsOvPropertyDefinition>;
using KytRdbmsOvReadOnlyPropertyDefinitionCollection = const KytRdbmsOvPropertyDefinitionCollection;

/// Names the column of a data property.
class KytRdbmsOvDataPropertyDefinition : public virtual KytRdbmsOvPropertyDefinition {
public:
    /// Empty when none is set.
    ZolObjectP<KytRdbmsOvColumn> GetColumn() const { return m_column; }

protected:
    KytRdbmsOvDataPropertyDefinition() = default;

    void SetColumn(ZolObjectP<KytRdbmsOvColumn> column) { SetChild(m_column, std::move(column)); }

    std::wstring_view GetXmlElementName() const override;
    void _writeXmlContents(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

private:
    ZolObjectP<KytRdbmsOvColumn> m_column;
};

/// Names the columns of a geometric property: one for each ordinate of a point, or one for the whole geometry.
class KytRdbmsOvGeometricPropertyDefinition : public virtual KytRdbmsOvPropertyDefinition {
public:
    KytRdbmsOvGeometricColumnType GetGeometricColumnType() const noexcept { return m_columnType; }
    void SetGeometricColumnType(KytRdbmsOvGeometricColumnType type) noexcept { m_columnType = type; }
    KytRdbmsOvGeometricContentType GetGeometricContentType() const noexcept { return m_contentType; }
    void SetGeometricContentType(KytRdbmsOvGeometricContentType type) noexcept { m_contentType = type; }

    /// An empty name leaves that ordinate's column to the provider.
    const ZolStringP& GetXColumnName() const noexcept { return m_xColumnName; }
    void SetXColumnName(std::wstring_view name) { m_xColumnName = name; }
    const ZolStringP& GetYColumnName() const noexcept { return m_yColumnName; }
    void SetYColumnName(std::wstring_view name) { m_yColumnName = name; }
    const ZolStringP& GetZColumnName() const noexcept { return m_zColumnName; }
    void SetZColumnName(std::wstring_view name) { m_zColumnName = name; }

    /// Empty when none is set.
    ZolObjectP<KytRdbmsOvGeometricColumn> GetColumn() const { return m_column; }
    /// Unless a column type is set, giving a column also sets the types to Binary and ByteArray.
    void SetColumn(ZolObjectP<KytRdbmsOvGeometricColumn> column);

    void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes) override;

protected:
    KytRdbmsOvGeometricPropertyDefinition() = default;

    std::wstring_view GetXmlElementName() const override;
    void _writeXmlContents(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

private:
    KytRdbmsOvGeometricColumnType m_columnType = KytRdbmsOvGeometricColumnType::Default;
    KytRdbmsOvGeometricContentType m_contentType = KytRdbmsOvGeometricContentType::Default;
    ZolStringP m_xColumnName;
    ZolStringP m_yColumnName;
    ZolStringP m_zColumnName;
    ZolObjectP<KytRdbmsOvGeometricColumn> m_column;
};
