#pragma once

#include "schema/physical/KytSmSchemaElement.h"

/// A column that a commit has changed, with the state in which it was committed.
class KytSmPhRbColumn : public KytSmSchemaElement {
public:
    KytSmPhRbColumn(std::wstring_view name, const KytSmSchemaElement& table) : KytSmSchemaElement(name, {}, &table) {}

    void XmlSerialize(std::ostream& out, bool ref) const override;
};

/// The same for a table or view, under its qualified name.
class KytSmPhRbTable : public KytSmSchemaElement {
public:
    KytSmPhRbTable(std::wstring_view name, const KytSmSchemaElement& cache) : KytSmSchemaElement(name, {}, &cache) {}

    ZolObjectP<KytSmNamedCollection<KytSmPhRbColumn>> GetColumns() const { return m_columns; }
    void XmlSerialize(std::ostream& out, bool ref) const override;

private:
    ZolObjectP<KytSmNamedCollection<KytSmPhRbColumn>> m_columns = KytSmNamedCollection<KytSmPhRbColumn>::Create();
};

/// One connection's record of the tables and columns that its commits have changed: after a rollback, these are the
/// ones that may no longer match the metaschema.
class KytSmPhRbCache : public KytSmSchemaElement {
public:
    KytSmPhRbCache() = default;

    void AddTable(std::wstring_view tableName, KytSchemaElementState state);
    void AddColumn(std::wstring_view tableName, std::wstring_view columnName, KytSchemaElementState state);

    /// Null when there is no such entry.
    const KytSmPhRbTable* FindTable(std::wstring_view tableName) const { return m_tables->PeekItem(tableName); }
    const KytSmPhRbColumn* FindColumn(std::wstring_view tableName, std::wstring_view columnName) const;

    bool HasEntries() const noexcept { return !m_tables->IsEmpty(); }
    void Clear() { m_tables->Clear(); }

private:
    ZolObjectP<KytSmNamedCollection<KytSmPhRbTable>> m_tables = KytSmNamedCollection<KytSmPhRbTable>::Create();
};
