/*
 * Runs each schema change as a callback between taking a row lock and committing. What the schema
 * layer asks about rollback and commit is answered from the session's dialect and its call set.
 */
#include "schema/rdbms/KytGrdSchemaManager.h"

#include "api/KytException.h"
#include "dbaccess/SqlDialect.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "dbaccess/gdbi/NamedTransaction.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"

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

void KytGrdSchemaManager::RequireMetaSchema()
{
    // Where there are no data stores, only someone other than the provider can have made a metaschema.
    if (m_session.GetDialect().createStore.empty() && !GetPhysicalSchema()->GetOwner()->GetHasMetaSchema())
        throw KytSchemaException::Create(Message(SmMessage::SchemasNotStored));
}

void KytGrdSchemaManager::RunInTransaction(std::string_view name, const std::function<void()>& change)
{
    NamedTransaction transaction(m_session.GetCallSet(), name);
    // Registered ahead of the check, the lock and the change, so that it is already in place if
    // one of them throws and the transaction ends without a commit.
    m_session.GetCallSet().WhenTransactionEnds(IncrementRevision);
    RequireMetaSchema();
    m_session.ExecuteNonQuery(GetSchemaLockStatement());
    change();
    // Reached only when the change returns normally; an exception from it skips the commit.
    transaction.Commit();
}
