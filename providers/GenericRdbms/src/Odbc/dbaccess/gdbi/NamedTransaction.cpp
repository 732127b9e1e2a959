/*
 * Ends the named scopes by way of the GdbiCallSet, whose serial number tells whether a scope's
 * transaction is still the open one. A NamedTransaction rolls back everything; a NamedSavepoint
 * goes back to its savepoint and falls back to the full rollback when that fails.
 */
#include "dbaccess/gdbi/NamedTransaction.h"

#include "common/ZolUtf8.h"
#include "dbaccess/rdbms/RdbmsStatusMessages.h"

NamedTransaction::~NamedTransaction()
{
    if (IsOpen())
        m_calls.Rollback();
}

void NamedTransaction::Commit()
{
    m_calls.CheckConnection();
    if (!IsOpen())
        throw GdbiException::Create(Message(RdbmsMessage::NoTransactionToEnd, m_name));
    m_calls.CommitTransaction(m_name);
}

NamedSavepoint::NamedSavepoint(GdbiCallSet& calls, std::string_view name) : m_calls(calls), m_name(name), m_serial(0)
{
    if (!calls.InTransaction())
        throw GdbiException::Create(Message(RdbmsMessage::TransactionNesting, m_name));
    m_serial = calls.BeginTransaction(name);
    try {
        calls.Savepoint(RdbmsSavepoint::Set, Utf8ToUnicode(m_name, ZolInvalidText::Replace));
    } catch (...) {
        m_ended = true;
        // The destructor does not run for an object whose constructor raised, so the inner
        // transaction is ended here.
        calls.CommitTransaction(m_name);
        throw;
    }
}

void NamedSavepoint::Commit()
{
    m_calls.CheckConnection();
    if (!IsOpen())
        throw GdbiException::Create(Message(RdbmsMessage::NoTransactionToEnd, m_name));
    m_calls.Savepoint(RdbmsSavepoint::Release, Utf8ToUnicode(m_name, ZolInvalidText::Replace));
    m_calls.CommitTransaction(m_name);
    // Set last, so that if either step above raises, the destructor still undoes the work.
    m_ended = true;
}

bool NamedSavepoint::RollBack() noexcept
{
    if (std::exchange(m_ended, true))
        return true;
    if (!IsOpen())
        return false;
    try {
        const std::wstring name = Utf8ToUnicode(m_name, ZolInvalidText::Replace);
        m_calls.Savepoint(RdbmsSavepoint::RollBack, name);
        // Going back to a savepoint leaves it in place, so it is released as well.
        m_calls.Savepoint(RdbmsSavepoint::Release, name);
        m_calls.CommitTransaction(m_name);
        return true;
    } catch (const std::exception&) {
        m_calls.Rollback();
        return false;
    }
}
