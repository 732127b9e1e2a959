#pragma once

#include "schema/logical/properties/KytSmLpPropertyDefinitionCollection.h"
#include "schema/physical/KytSmPhDbObject.h"

/// One table or view as one class sees it: the properties stored in it and, unless it is the class's main table, the
/// join that leads from it towards that one. The source and target columns pair up by position. No list is null.
class KytSmLpDbObject : public KytSmLpSchemaElement {
public:
    /// The join distance of a table from which no join leads to the main one.
    static constexpr std::int32_t kNotJoined = -1;

    KytSmLpDbObject(ZolObjectP<KytSmPhDbObject> dbObject, const KytSmLpPropertyDefinitionCollection& classProperties,
                    bool classTable);

    ZolObjectP<KytSmPhDbObject> GetDbObject() const { return m_dbObject; }
    const KytSmPhDbObject* PeekDbObject() const { return m_dbObject.Peek(); }
    const KytSmLpPropertyDefinitionCollection* PeekProperties() const { return m_properties.Peek(); }
    /// Whether this is the table of the class or of an ancestor, rather than one that merely holds a property.
    bool IsClassTable() const { return m_classTable; }
    /// The primary key; a view has none.
    ZolObjectP<KytSmPhColumnCollection> GetKeyColumns() const;
    ZolStringP GetPkeyName() const;

    /// The table that this one is joined to; null for the main table.
    const KytSmLpDbObject* PeekTargetDbObject() const { return m_target.Peek(); }
    void SetTargetDbObject(ZolObjectP<const KytSmLpDbObject> target) { m_target = std::move(target); }
    /// The join's columns in this table, and in that one.
    const KytSmPhColumnCollection* PeekSourceColumns() const { return m_sourceColumns.Peek(); }
    const KytSmPhColumnCollection* PeekTargetColumns() const { return m_targetColumns.Peek(); }
    void AddSourceColumn(ZolObjectP<KytSmPhColumn> column) { m_sourceColumns->Add(std::move(column)); }
    void AddTargetColumn(ZolObjectP<KytSmPhColumn> column) { m_targetColumns->Add(std::move(column)); }
    /// The number of joins between this table and the main one.
    std::int32_t GetJoinDistance() const { return m_joinDistance; }
    void SetJoinDistance(std::int32_t distance) { m_joinDistance = distance; }

    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

private:
    ZolObjectP<KytSmPhDbObject> m_dbObject;
    ZolObjectP<KytSmLpPropertyDefinitionCollection> m_properties = ZolMake<KytSmLpPropertyDefinitionCollection>();
    ZolObjectP<const KytSmLpDbObject> m_target;
    ZolObjectP<KytSmPhColumnCollection> m_sourceColumns = ZolMake<KytSmPhColumnCollection>();
    ZolObjectP<KytSmPhColumnCollection> m_targetColumns = ZolMake<KytSmPhColumnCollection>();
    std::int32_t m_joinDistance = kNotJoined;
    bool m_classTable;
};

using KytSmLpDbObjectCollection = ZolNamedCollection<KytSmLpDbObject>;
