#pragma once

#include "api/mapping/KytPhysicalElementMapping.h"
#include "common/ZolStringCollection.h"

#include <cstdint>

/// Asks for a schema's classes to be generated from the data store's tables, and says from which.
class KytRdbmsOvSchemaAutoGeneration final : public KytPhysicalElementMapping {
public:
    static ZolObjectP<KytRdbmsOvSchemaAutoGeneration> Create();

    /// The names of the tables that become classes.
    ZolObjectP<ZolStringCollection> GetGenTableList() const { return m_tables; }

    /// Tables whose names begin with this become classes.
    const ZolStringP& GetGenTablePrefix() const noexcept { return m_prefix; }
    void SetGenTablePrefix(std::wstring_view prefix) { m_prefix = prefix; }

    /// Whether the class names leave the prefix out.
    bool GetRemoveTablePrefix() const noexcept { return m_removePrefix; }
    void SetRemoveTablePrefix(bool remove) noexcept { m_removePrefix = remove; }

    /// How many rows a provider may read to learn about a table; 0 leaves it to the provider.
    std::int32_t GetMaxSampleRows() const noexcept { return m_maxSampleRows; }
    void SetMaxSampleRows(std::int32_t rows) noexcept { m_maxSampleRows = rows; }

    void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes) override;
    ZolXmlSaxHandler* XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                      const ZolXmlAttributeCollection& attributes) override;
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

private:
    KytRdbmsOvSchemaAutoGeneration() = default;

    ZolObjectP<ZolStringCollection> m_tables = ZolStringCollection::Create();
    ZolStringP m_prefix;
    bool m_removePrefix = false;
    std::int32_t m_maxSampleRows = 0;
};
