#pragma once

#include "schema/logical/properties/KytSmLpPropertyDefinition.h"

class KytSmPhColumn;

/// A property that is stored in one column. It finds that column when it is finalised, or creates it when the
/// property is new. A fixed column's name was given; any other is generated from the property's.
class KytSmLpSimplePropertyDefinition : public KytSmLpPropertyDefinition {
public:
    const KytSmLpSimplePropertyDefinition* PeekSimple() const noexcept final { return this; }

    /// These finalise. The column is null when the table lacks it.
    const ZolStringP& GetColumnName() const;
    ZolObjectP<KytSmPhColumn> GetColumn() const;
    const KytSmPhColumn* PeekColumn() const;
    /// The name by which the column was looked for, as a mapping gives it, where the table lacks the column that a
    /// mapping or the metaschema fixes; else empty. GetColumnName may then hold a name made safe from it.
    const ZolStringP& GetMissingColumnName() const { return m_missingColumnName; }

    /// Whether the property has, or has been given, the column of that name. Ignores case and does not finalise.
    bool IsStoredIn(std::wstring_view columnName) const;
    /// The same, but a column that holds only a part of the value counts too.
    virtual bool UsesColumn(std::wstring_view columnName) const { return IsStoredIn(columnName); }

    /// The column that this one stands for, when the class is a view over another owner's table.
    const ZolStringP& GetRootColumnName() const { return m_rootColumnName; }
    bool HasRootColumn() const;

    bool IsNullable() const { return m_nullable; }
    bool IsFixedColumn() const { return m_fixedColumn; }
    bool IsColumnCreator() const { return m_columnCreator; }

    void SetBaseProperty(const KytSmLpPropertyDefinition& base) override;
    /// Only a missing column is created. One that exists keeps its values, whatever its definition.
    void SynchPhysical(bool rollbackOnly) override;

protected:
    KytSmLpSimplePropertyDefinition(const KytPropertyDefinition& host, KytSmLpClassDefinition& parent);
    KytSmLpSimplePropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent);
    KytSmLpSimplePropertyDefinition(const KytSmLpSimplePropertyDefinition& source, const KytSmLpPropertyCopy& copy);

    /// Adds a column of the property's type to the table.
    virtual ZolObjectP<KytSmPhColumn> CreateColumn(KytSmPhDbObject& table, std::wstring_view name) const = 0;

    void OnFinalize() override;

    /// The column as far as it is known, without finalising.
    const ZolStringP& ColumnName() const { return m_columnName; }
    KytSmPhColumn* Column() const { return m_column.Peek(); }
    void SetColumnName(std::wstring_view name) { m_columnName = name; }
    void SetColumn(ZolObjectP<KytSmPhColumn> column);
    void SetNullable(bool nullable) { m_nullable = nullable; }
    /// Takes a mapping's column, whose name may be empty, or the lack of one. Only a new property can be moved.
    void MapToColumn(const ZolStringP* mappedName);

    /// The containing table's column of that name; failing that, one that differs only in case; or nothing.
    ZolObjectP<KytSmPhColumn> FindColumn(std::wstring_view name) const;
    /// Gives a new or configured property its column: its source's in a shared table, else one of its own.
    void ShareOrFindOrCreateColumn();
    /// Whether a column that is missing may be created.
    bool CanCreateColumns() const;
    /// Whether SynchPhysical is to look at that column.
    bool ShouldSynch(std::wstring_view columnName, bool rollbackOnly) const;
    /// Drops the column with a deleted property that created it and shares it with no base.
    void DropColumnIfDeleted(KytSmPhColumn* column, bool created) const;

    /// The property writer with the fields that data and geometric properties fill alike for a new row.
    ZolObjectP<KytSmPhPropertyWriter> GetPhysicalAddWriter() const;

    /// Records that the property was given a mapping of the wrong kind.
    void ReportColumnError();

    /// Writes the property to the dump; `attributes` are those of its own type.
    void WriteXml(std::ostream& out, bool ref, std::wstring_view attributes, std::wstring_view tagEnd) const;

private:
    void FindOrCreateColumn();
    void CreateOwnColumn();

    ZolStringP m_columnName;
    ZolStringP m_missingColumnName;
    ZolStringP m_rootColumnName;
    ZolStringP m_sourceRootColumnName;
    ZolObjectP<KytSmPhColumn> m_column;
    bool m_fixedColumn = false;
    bool m_columnCreator = false;
    bool m_nullable = true;
};
