#pragma once

#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "overrides/KytRdbmsOvClassDefinition.h"
#include "overrides/KytRdbmsOvSchemaAutoGeneration.h"
#include "overrides/KytRdbmsOvTableMappingType.h"

/// How a relational provider stores the feature schema of the same name. Whatever it leaves out keeps its default.
class KytRdbmsOvPhysicalSchemaMapping : public KytPhysicalSchemaMapping {
public:
    ZolObjectP<KytRdbmsOvReadOnlyClassCollection> GetClasses() const { return m_classes; }

    /// The table mapping of the classes that set none.
    KytRdbmsOvTableMappingType GetTableMapping() const noexcept { return m_tableMapping; }
    void SetTableMapping(KytRdbmsOvTableMappingType type) noexcept { m_tableMapping = type; }

    /// Empty when the classes are not generated.
    ZolObjectP<KytRdbmsOvSchemaAutoGeneration> GetAutoGeneration() const { return m_autoGeneration; }
    void SetAutoGeneration(ZolObjectP<KytRdbmsOvSchemaAutoGeneration> autoGeneration);

    void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes) override;
    ZolXmlSaxHandler* XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                      const ZolXmlAttributeCollection& attributes) override;
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

protected:
    explicit KytRdbmsOvPhysicalSchemaMapping(std::wstring_view name = {}) : KytPhysicalSchemaMapping(name) {}

    ZolObjectP<KytRdbmsOvClassCollection> GetRdbmsClasses() const { return m_classes; }

    /// Writes the provider's own attributes.
    virtual void _writeXmlAttributes(ZolXmlWriter& writer, const KytXmlFlags& flags) const = 0;
    virtual void _writeXmlElements(ZolXmlWriter& writer, const KytXmlFlags& flags) const;

    /// Reading calls this to make the provider's own kind of class definition, initialised from its element.
    virtual ZolObjectP<KytRdbmsOvClassDefinition> CreateClass(ZolXmlSaxContext& context,
                                                              const ZolXmlAttributeCollection& attributes) = 0;
    virtual void AddClass(const ZolObjectP<KytRdbmsOvClassDefinition>& definition) = 0;

private:
    ZolObjectP<KytRdbmsOvClassCollection> m_classes = CreateChildList<KytRdbmsOvClassDefinition>();
    ZolObjectP<KytRdbmsOvSchemaAutoGeneration> m_autoGeneration;
    KytRdbmsOvTableMappingType m_tableMapping = KytRdbmsOvTableMappingType::Default;
};
