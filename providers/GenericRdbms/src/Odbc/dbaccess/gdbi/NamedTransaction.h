#pragma once

#include "dbaccess/gdbi/GdbiCallSet.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A named transaction for the length of a scope. Unless it is committed it rolls back, and with it every
/// transaction around it. Once it has ended, in whatever way, it leaves later transactions alone.
class NamedTransaction {
public:
    NamedTransaction(GdbiCallSet& calls, std::string_view name)
        : m_calls(calls), m_name(name), m_serial(calls.BeginTransaction(name))
    {
    }
    NamedTransaction(const NamedTransaction&) = delete;
    ~NamedTransaction();

    /// False after its commit, after any rollback and once the connection has closed.
    bool IsOpen() const noexcept { return m_calls.IsTransactionOpen(m_serial); }
    /// Raises unless the transaction is open.
    void Commit();

private:
    GdbiCallSet& m_calls;
    std::string m_name;
    std::uint64_t m_serial;
};

/// A part of the open transaction for the length of a scope, on a database that has savepoints: a named transaction
/// within it, that begins with a savepoint of the same name. Unless it is committed it undoes its own work alone,
/// and the transaction around it goes on. Where the database fails to undo that work alone, every transaction is
/// rolled back, so that it is never committed.
class NamedSavepoint {
public:
    /// There must be an open transaction.
    NamedSavepoint(GdbiCallSet& calls, std::string_view name);
    NamedSavepoint(const NamedSavepoint&) = delete;
    ~NamedSavepoint() { static_cast<void>(RollBack()); }

    /// False after its commit, after any rollback and once the connection has closed.
    bool IsOpen() const noexcept { return m_calls.IsTransactionOpen(m_serial); }
    /// Raises unless it is open. Its work becomes the work of the transaction around it.
    void Commit();
    /// Undoes its work unless it has ended. False where every transaction has been rolled back instead, now or
    /// before, as a database does when it loses the connection or gives the transaction up.
    bool RollBack() noexcept;

private:
    GdbiCallSet& m_calls;
    std::string m_name;
    std::uint64_t m_serial;
    bool m_ended = false;
};
