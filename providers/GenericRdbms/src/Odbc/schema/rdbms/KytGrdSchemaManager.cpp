#include "schema/rdbms/KytGrdSchemaManager.h"

#include "dbaccess/SqlDialect.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "dbaccess/gdbi/NamedTransaction.h"

ZolStringP KytGrdSchemaManager::GetSchemaLockStatement() const
{
    return L"select schemaname from f_schemainfo for update";
}

bool KytGrdSchemaManager::CanRollBackDdl() const
{
    return m_session.GetDialect().rollsBackDdl;
}

void KytGrdSchemaManager::WhenCommitted(std::function<void()> committed)
{
    m_session.GetCallSet().WhenTransactionCommits(std::move(committed));
}

void KytGrdSchemaManager::RunInTransaction(std::string_view name, const std::function<void()>& change)
{
    NamedTransaction transaction(m_session.GetCallSet(), name);
    m_session.GetCallSet().WhenTransactionEnds(IncrementRevision);
    m_session.ExecuteNonQuery(GetSchemaLockStatement());
    change();
    transaction.Commit();
}
