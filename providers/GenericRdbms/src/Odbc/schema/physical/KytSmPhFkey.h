#pragma once

#include "schema/physical/KytSmPhColumn.h"

#include <vector>

class KytSmPhTable;

/// A foreign key of a table. It looks the table that it refers to up by name each time, so tables that refer to each
/// other do not keep each other alive.
class KytSmPhFkey : public KytSmPhDbElement {
public:
    KytSmPhTable& PeekTable() const noexcept { return m_table; }

    void AddFkeyColumn(ZolObjectP<KytSmPhColumn> column, std::wstring_view pkColumnName);
    ZolObjectP<KytSmPhColumnCollection> GetFkeyColumns() const { return m_columns; }

    /// Empty when there is no such table.
    ZolObjectP<KytSmPhTable> GetPkeyTable() const;
    /// None when the table lacks one of them.
    ZolObjectP<KytSmPhColumnCollection> GetPkeyColumns() const;

    /// The constraint clause; empty for a key without columns.
    ZolStringP GetAddSql() const;

    /// Adds "KYTSM_5" when a new key names a column that the other table lacks.
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;

protected:
    KytSmPhFkey(std::wstring_view name, KytSmPhTable& table, std::wstring_view pkTableName,
                std::wstring_view pkTableOwner, KytSchemaElementState state);

private:
    const ZolStringP* FindMissingColumn(const KytSmPhTable& table) const;
    void Discard() override;

    KytSmPhTable& m_table;
    ZolStringP m_pkTableName;
    ZolStringP m_pkTableOwner;
    ZolObjectP<KytSmPhColumnCollection> m_columns = KytSmPhColumnCollection::Create();
    std::vector<ZolStringP> m_pkColumnNames;
};

using KytSmPhFkeyCollection = KytSmNamedCollection<KytSmPhFkey>;
