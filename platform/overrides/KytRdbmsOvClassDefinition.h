/*
 * Base for a provider's class mapping, which leaves the making of tables, columns and properties
 * to derived classes. While XML is read, the private parsing state decides which element is
 * allowed next, and the Create functions supply the objects. Derived classes must hand these back
 * through SetTable and AddProperty, because duplicate checks and writing look only at the members
 * held here.
 */
#pragma once

#include "api/mapping/KytPhysicalElementMapping.h"
#include "overrides/KytRdbmsOvPropertyDefinition.h"
#include "overrides/KytRdbmsOvTable.h"
#include "overrides/KytRdbmsOvTableMappingType.h"

/// How a relational provider stores the class of the same name: its table and the columns of its properties.
class KytRdbmsOvClassDefinition : public KytPhysicalClassMapping {
public:
    // The live list behind a const type, not a copy; derived classes change it through
    // GetRdbmsProperties.
    ZolObjectP<KytRdbmsOvReadOnlyPropertyDefinitionCollection> GetProperties() const { return m_properties; }
    /// Empty when none is set.
    ZolObjectP<KytRdbmsOvTable> GetTable() const { return m_table; }

    KytRdbmsOvTableMappingType GetTableMapping() const noexcept { return m_tableMapping; }
    void SetTableMapping(KytRdbmsOvTableMappingType type) noexcept { m_tableMapping = type; }

    void InitFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes) override;
    ZolXmlSaxHandler* XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                      const ZolXmlAttributeCollection& attributes) override;
    void XmlEndElement(ZolXmlSaxContext& context, std::wstring_view name) override;
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;

protected:
    using Attributes = ZolXmlAttributeCollection;

    explicit KytRdbmsOvClassDefinition(std::wstring_view name = {}) : KytPhysicalClassMapping(name) {}

    ZolObjectP<KytRdbmsOvPropertyDefinitionCollection> GetRdbmsProperties() const { return m_properties; }
    void SetTable(ZolObjectP<KytRdbmsOvTable> table) { SetChild(m_table, std::move(table)); }

    /// Writes the provider's own attributes.
    virtual void _writeXmlAttributes(ZolXmlWriter&, const KytXmlFlags&) const {}

    // Reading calls these to make the provider's own kinds of object, initialised from their elements.
    virtual void CreateTable(ZolXmlSaxContext& context, const Attributes& attributes) = 0;
    // The column attributes are empty if the element has no column. Making the column is left to
    // the override, unlike for a geometric property, whose column ReadProperty attaches.
    virtual ZolObjectP<KytRdbmsOvDataPropertyDefinition>
    CreateDataProperty(ZolXmlSaxContext& context, const Attributes& attributes, const Attributes& columnAttributes) = 0;
    virtual ZolObjectP<KytRdbmsOvGeometricPropertyDefinition>
    CreateGeometricProperty(ZolXmlSaxContext& context, const Attributes& attributes,
                            const Attributes& columnAttributes) = 0;
    /// This one refuses the element.
    virtual ZolObjectP<KytRdbmsOvPropertyDefinition> CreateObjectProperty(ZolXmlSaxContext& context,
                                                                          const Attributes& attributes);
    // Must put the property into the list of GetRdbmsProperties; otherwise a repeated name goes
    // unnoticed and the property is not written.
    virtual void AddProperty(const ZolObjectP<KytRdbmsOvPropertyDefinition>& property) = 0;

private:
    ZolObjectP<KytRdbmsOvPropertyDefinition> ReadProperty(ZolXmlSaxContext& context);

    ZolObjectP<KytRdbmsOvPropertyDefinitionCollection> m_properties = CreateChildList<KytRdbmsOvPropertyDefinition>();
    // Also tells the reader that a table was already read, so that a second one is refused.
    ZolObjectP<KytRdbmsOvTable> m_table;
    KytRdbmsOvTableMappingType m_tableMapping = KytRdbmsOvTableMappingType::Default;
    // True between the start and end tags of a property, when only a column may follow.
    bool m_readingProperty = false;
};

using KytRdbmsOvClassCollection = ZolNamedCollection<KytRdbmsOvClassDefinition>;
using KytRdbmsOvReadOnlyClassCollection = const KytRdbmsOvClassCollection;
