/*
 * Runs statements and metaschema scripts with this owner as the connection's current data store,
 * then puts the connection back where it was. RunAsCurrent frames the work, and PrepareReturn
 * finds out beforehand how to get back, because that can no longer be read once the owner has been
 * switched.
 */
#include "schema/rdbms/physical/KytSmPhGrdOwner.h"

#include "dbaccess/SqlText.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

namespace {

/// The first value of the query's result; empty for an empty query.
ZolStringP QueryText(GdbiSession& session, std::wstring_view sql)
{
    if (sql.empty())
        return {};
    const auto result = session.ExecuteQuery(sql);
    return result->ReadNext() ? result->GetStringAt(1) : L"";
}

}  // namespace

void KytSmPhGrdOwner::ExecuteDDL(std::wstring_view statement)
{
    RunAsCurrent([&] { KytSmPhGrdMgr::Of(PeekManager()).GetGdbiSession().ExecuteNonQuery(statement, true); });
}

void KytSmPhGrdOwner::CreateMetaSchema(const ZolStringCollection& keywords, bool system)
{
    KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(PeekManager());
    RunAsCurrent([&] {
        // The system store gets its one script and nothing else; the update below is for ordinary
        // stores only.
        if (system)
            return manager.ExecuteScript(L"kytsys_sys.sql", keywords);
        manager.ExecuteScript(L"kyt_sys.sql", keywords);
        manager.ExecuteScript(L"kyt_sys_idx.sql", keywords);

        // The scripts must have run first, as this update fills in rows of f_schemainfo with the
        // owner's name and description.
        const auto update = manager.GetGdbiSession().Prepare(ZolStringP::Format(
            L"update f_schemainfo set schemaname = %ls, description = %ls where schemaversionid != 0",
            manager.FormatBindVar(0), manager.FormatBindVar(1)));
        // Bind counts from 1, while FormatBindVar above counts from 0.
        update->Bind(1, GetName());
        update->Bind(2, KytSmSchemaElement::GetDescription());
        update->ExecuteNonQuery();
    });
}

void KytSmPhGrdOwner::RunAsCurrent(const std::function<void()>& action)
{
    // The default owner is taken to be current already, so nothing is switched or restored.
    if (KytSmPhGrdMgr::Of(PeekManager()).IsDefaultOwnerName(GetName()))
        return action();
    const auto goBack = PrepareReturn();
    SetCurrent();
    try {
        action();
    } catch (...) {
        // The way back is taken before the exception goes on, so a failed statement does not leave
        // the connection in this owner.
        goBack();
        throw;
    }
    goBack();
}

std::function<void()> KytSmPhGrdOwner::PrepareReturn()
{
    KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(PeekManager());
    // The ways back are tried in order: the manager's known owner, the search path, the current
    // schema, and at last the database itself.
    if (const auto previous = manager.FindOwner(); previous && !previous->GetName().IsEmpty())
        return [previous] { previous->SetCurrent(); };

    // The connection names no data store, so only the database knows where it stands.
    GdbiSession& session = manager.GetGdbiSession();
    const SqlDialect& dialect = session.GetDialect();
    // The path is read now, while the lambda is being made, and kept as a quoted literal inside
    // the finished statement.
    if (!dialect.readSearchPath.empty())
        return [&session, sql = ZolStringP::Format(dialect.restoreSearchPath,
                                                   QuoteLiteral(QueryText(session, dialect.readSearchPath)))] {
            // The restoring statement is run as a query, and its result is ignored.
            QueryText(session, sql);
            session.GetCallSet().SetSchema({});
        };
    if (const ZolStringP current = QueryText(session, dialect.currentSchema); !current.IsEmpty())
        return [&session, current] { session.GetCallSet().SetSchema(current); };
    return [database = manager.GetDatabase()] { database->SetCurrent(); };
}
