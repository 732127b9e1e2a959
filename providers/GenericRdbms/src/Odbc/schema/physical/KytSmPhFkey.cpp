/*
 * Keeps a foreign key as two matching lists, its own table's columns and the names of the columns
 * they refer to, and writes them as a constraint clause. The other table is held by name and
 * resolved through the manager at each call, so the result follows what the manager finds at that
 * moment.
 */
#include "schema/physical/KytSmPhFkey.h"

#include "schema/physical/KytSmPhMessages.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmPhFkey::KytSmPhFkey(std::wstring_view name, KytSmPhTable& table, std::wstring_view pkTableName,
                         std::wstring_view pkTableOwner, KytSchemaElementState state)
    : KytSmPhDbElement(name, nullptr, &table, state),
      m_table(table),
      m_pkTableName(pkTableName),
      m_pkTableOwner(pkTableOwner)
{
}

void KytSmPhFkey::AddFkeyColumn(ZolObjectP<KytSmPhColumn> column, std::wstring_view pkColumnName)
{
    // Both lists must grow together: entry i of one pairs with entry i of the other, and the SQL
    // clause relies on that order.
    m_columns->Add(std::move(column));
    m_pkColumnNames.emplace_back(pkColumnName);
}

ZolObjectP<KytSmPhTable> KytSmPhFkey::GetPkeyTable() const
{
    // The key stores no database name, so the other table is sought in the database of its own
    // table.
    const ZolStringP& database = ZolRequire(m_table.PeekOwner()).PeekDatabase().GetName();
    return ZolCast<KytSmPhTable>(PeekManager().FindDbObject(m_pkTableName, m_pkTableOwner, database));
}

ZolObjectP<KytSmPhColumnCollection> KytSmPhFkey::GetPkeyColumns() const
{
    const auto columns = KytSmPhColumnCollection::Create();
    const auto table = GetPkeyTable();
    // With names A and B and a table that has only A, the result is empty, since A alone would no
    // longer pair up with the key's columns.
    if (table && !FindMissingColumn(*table))
        for (const ZolStringP& name : m_pkColumnNames)
            columns->Add(table->GetColumns()->GetItem(name));
    return columns;
}

const ZolStringP* KytSmPhFkey::FindMissingColumn(const KytSmPhTable& table) const
{
    for (const ZolStringP& name : m_pkColumnNames)
        if (!table.GetColumns()->Contains(name))
            return &name;
    return nullptr;
}

ZolStringP KytSmPhFkey::GetAddSql() const
{
    if (m_columns->IsEmpty())
        return {};
    return ZolStringP::Format(L"constraint %ls foreign key ( %ls ) references %ls ( %ls ) ", GetDbName(),
                              KytSmPhDbObject::GetColumnDbNames(*m_columns)->ToString(), GetPkeyTable()->GetDdlQName(),
                              KytSmPhDbObject::GetColumnDbNames(*GetPkeyColumns())->ToString());
}

ZolExceptionP KytSmPhFkey::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbElement::ChainErrors(std::move(cause));
    if (GetElementState() != KytSchemaElementState::Added && GetElementState() != KytSchemaElementState::Modified)
        return cause;
    const auto table = GetPkeyTable();
    if (const ZolStringP* missing = table ? FindMissingColumn(*table) : nullptr)
        return Chain(Message(SmMessage::FkeyColumnMissing, *missing, GetQName(), table->GetQName()), std::move(cause));
    return cause;
}

void KytSmPhFkey::Discard()
{
    m_table.GetFkeys()->Remove(this);
}
