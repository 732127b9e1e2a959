#pragma once

#include "api/mapping/KytPhysicalElementMapping.h"

/// The table that holds a class. An empty name leaves the table's name to the provider.
class KytRdbmsOvTable : public KytPhysicalElementMapping {
public:
    /// The name that a new table's primary key gets; empty leaves it to the provider.
    const ZolStringP& GetPKeyName() const noexcept { return m_pkeyName; }
    void SetPKeyName(std::wstring_view name) { m_pkeyName = name; }

    void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes) override;
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

protected:
    using KytPhysicalElementMapping::KytPhysicalElementMapping;

    /// Writes the provider's own attributes.
    virtual void _writeXmlAttributes(ZolXmlWriter&, const KytXmlFlags&) const {}

private:
    ZolStringP m_pkeyName;
};

/// The column that holds a property. An empty name leaves the column's name to the provider.
class KytRdbmsOvColumn : public KytPhysicalElementMapping {
public:
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

protected:
    using KytPhysicalElementMapping::KytPhysicalElementMapping;

    /// Writes the provider's own attributes.
    virtual void _writeXmlAttributes(ZolXmlWriter&, const KytXmlFlags&) const {}
};

/// The one column that holds a whole geometry.
class KytRdbmsOvGeometricColumn final : public KytRdbmsOvColumn {
public:
    ~KytRdbmsOvGeometricColumn() override;

    static ZolObjectP<KytRdbmsOvGeometricColumn> Create(std::wstring_view name = {});

private:
    explicit KytRdbmsOvGeometricColumn(std::wstring_view name) : KytRdbmsOvColumn(name) {}
};
