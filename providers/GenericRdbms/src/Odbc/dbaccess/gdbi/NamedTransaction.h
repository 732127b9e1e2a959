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
