/*
 * Turns pending changes to tables, views, indexes and foreign keys into SQL and runs it on the
 * session of the element's manager. Add and Delete build one statement each, while a table also
 * handles its columns one by one. Statements go through the free function Run, directly or by way
 * of a class's own ExecuteDDL, which derived views and indexes can override. Failures surface as
 * whatever the session raises.
 */
#include "schema/rdbms/physical/KytSmPhGrdDbObjects.h"

#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

namespace {

using enum KytSchemaElementState;

void Run(const KytSmPhDbElement& element, std::wstring_view statement, bool direct = true)
{
    KytSmPhGrdMgr::Of(element.PeekManager()).GetGdbiSession().ExecuteNonQuery(statement, direct);
}

/// Raises when the object has no columns.
ZolStringP ColumnListOf(const KytSmPhDbObject& object)
{
    // An empty list would give a view or index statement with nothing between its brackets, so it
    // is stopped before any SQL is run.
    if (object.GetColumns()->IsEmpty())
        ZolThrowBadParameter();
    return object.GetColumnDbNames()->ToString();
}

}  // namespace

void KytSmPhGrdTable::ExecuteDDL(std::wstring_view statement, bool direct) const
{
    Run(*this, statement, direct);
}

void KytSmPhGrdTable::SetLockingModeIfColumn(std::wstring_view columnName)
{
    // This only notes what the table is like already, so the guard against a change does not apply.
    if (GetColumns()->Contains(columnName))
        KytSmPhDbObject::SetLockingMode(1);
}

void KytSmPhGrdTable::SetLtModeIfColumn(std::wstring_view columnName)
{
    // As above, the qualified call goes straight to the base method.
    if (GetColumns()->Contains(columnName))
        KytSmPhDbObject::SetLtMode(1);
}

bool KytSmPhGrdTable::AddColumn(KytSmPhColumn& column)
{
    // False means that nothing was done: no statement was run and the column was not committed.
    if (GetElementState() != Unchanged)
        return false;
    // A table that has just been created has the column already.
    if (GetCommitState() != Added)
        ExecuteDDL(GetAddColHdrSql() + L" " + column.GetAddSql());
    // The commit follows the statement, so a column whose statement raises is not marked as
    // committed.
    column.Commit(true, false);
    return true;
}

bool KytSmPhGrdTable::DeleteColumn(KytSmPhColumn& column)
{
    // In other states, such as a table that is itself being deleted, no statement is run for the
    // column, but it is still committed.
    if (GetElementState() == Modified || GetElementState() == Unchanged)
        ExecuteDDL(GetDeleteColHdrSql() + L" " + column.GetDbName());
    column.Commit(true, true);
    return true;
}

void KytSmPhGrdView::ExecuteDDL(std::wstring_view statement) const
{
    Run(*this, statement);
}

bool KytSmPhGrdView::Add()
{
    ExecuteDDL(ZolStringP::Format(L"%ls ( %ls ) as %ls", GetAddHdrSql(), ColumnListOf(*this), GetSelectSql()));
    return true;
}

bool KytSmPhGrdView::Delete()
{
    ExecuteDDL(GetDeleteSql());
    return true;
}

void KytSmPhGrdIndex::ExecuteDDL(std::wstring_view statement) const
{
    Run(*this, statement);
}

bool KytSmPhGrdIndex::Add()
{
    // For a unique index ix on column a of table t this gives "create unique index ix on t ( a )";
    // the space after "unique" belongs to the inserted word, so that a plain index gets no double
    // space.
    ExecuteDDL(ZolStringP::Format(L"create %lsindex %ls on %ls ( %ls )", GetIsUnique() ? L"unique " : L"",
                                  GetDdlQName(), PeekTable().GetDdlQName(), ColumnListOf(*this)));
    return true;
}

bool KytSmPhGrdIndex::Delete()
{
    ExecuteDDL(GetDeleteSql());
    return true;
}

bool KytSmPhGrdFkey::Add()
{
    Run(*this, ZolStringP::Format(L"alter table %ls add %ls", PeekTable().GetDdlQName(), GetAddSql()));
    return true;
}

bool KytSmPhGrdFkey::Delete()
{
    Run(*this, ZolStringP::Format(L"alter table %ls drop constraint %ls", PeekTable().GetDdlQName(), GetDbName()));
    return true;
}
