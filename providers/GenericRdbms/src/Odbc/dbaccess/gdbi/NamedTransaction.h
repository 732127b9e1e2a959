#pragma once

#include "dbaccess/gdbi/GdbiCallSet.h"

#include <string>

/// A named transaction for the length of a scope. Unless it is committed it rolls back, and with it every
/// transaction around it.
class NamedTransaction {
public:
    NamedTransaction(GdbiCallSet& calls, std::string_view name) : m_calls(calls), m_name(name)
    {
        m_calls.BeginTransaction(m_name);
    }

    NamedTransaction(const NamedTransaction&) = delete;

    ~NamedTransaction()
    {
        if (!m_committed)
            m_calls.Rollback();
    }

    void Commit()
    {
        m_calls.CommitTransaction(m_name);
        m_committed = true;
    }

private:
    GdbiCallSet& m_calls;
    std::string m_name;
    bool m_committed = false;
};
