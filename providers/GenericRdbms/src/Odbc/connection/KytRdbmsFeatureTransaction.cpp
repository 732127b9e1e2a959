/*
 * Runs the application's transaction as a named transaction of the call set and registers it with
 * the connection. Commit, Rollback and Abandon finish through End, which records the outcome and
 * clears that registration. ReopenIfRolledBack leaves it registered but doomed.
 */
#include "connection/KytRdbmsFeatureTransaction.h"

#include "connection/ConnectionMessages.h"
#include "schema/logical/KytSchemaManager.h"

KytRdbmsFeatureTransaction::KytRdbmsFeatureTransaction(KytRdbmsConnection& connection)
    : m_connection(&connection),
      m_name("transaction" + std::to_string(connection.GetOpenDbiConnection().NextTransactionNumber()))
{
    Calls().BeginTransaction(m_name);
    connection.SetActiveTransaction(this);
}

void KytRdbmsFeatureTransaction::Commit()
{
    // A second Commit does nothing, whereas a Commit after a rollback raises
    // TransactionRolledBack.
    if (m_state == State::Committed)
        return;
    try {
        if (m_state != State::Active || !Calls().InTransaction())
            throw KytCommandException::Create(Message(RdbmsMessage::TransactionRolledBack));
        Calls().CommitTransaction(m_name);
    } catch (...) {
        Abandon();
        throw;
    }
    End(State::Committed);
}

void KytRdbmsFeatureTransaction::Rollback()
{
    if (!HasEnded() && !Undo())
        throw KytRdbmsException::Create(Message(RdbmsMessage::RollbackFailed));
}

void KytRdbmsFeatureTransaction::Abandon() noexcept
{
    if (!HasEnded())
        Undo();
}

void KytRdbmsFeatureTransaction::ReopenIfRolledBack()
{
    if (Calls().InTransaction() || !Calls().IsConnected())
        return;
    // Doomed makes Commit fail although a transaction is running again; otherwise it would keep
    // the later work without what was already lost.
    m_state = State::Doomed;
    Calls().BeginTransaction(m_name);
}

void KytRdbmsFeatureTransaction::End(State outcome) noexcept
{
    m_state = outcome;
    m_connection->SetActiveTransaction(nullptr);
}

bool KytRdbmsFeatureTransaction::Undo() noexcept
{
    // Ended before the database is asked, so after a failed rollback a second Rollback does
    // nothing.
    End(State::RolledBack);
    if (!Calls().Rollback())
        return false;
    try {
        m_connection->GetSchemaManager()->SynchPhysical({}, /*rollbackOnly=*/true);
    } catch (const std::exception&) {
        // The data is as it was. Only tables that a rolled-back schema change dropped could not be made again.
    }
    return true;
}
