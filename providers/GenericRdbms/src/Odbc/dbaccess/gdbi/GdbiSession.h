#pragma once

#include "dbaccess/gdbi/GdbiCallSet.h"
#include "dbaccess/gdbi/GdbiPreparedStatement.h"
#include "dbaccess/gdbi/GdbiResultSet.h"

#include <memory>
#include <string_view>

/// Where all SQL of one connection enters. It lives as long as its DbiConnection, through any number of opens;
/// statements and result sets may outlive it. Failures are GdbiExceptions.
class GdbiSession {
public:
    explicit GdbiSession(std::shared_ptr<RdbmsContext> context) : m_callSet(std::move(context)) {}

    std::unique_ptr<GdbiResultSet> ExecuteQuery(std::wstring_view sql, RdbmsExecution execution = RdbmsExecution::Plain)
    {
        return Prepare(sql)->ExecuteQuery(execution);
    }
    /// Returns the number of rows changed. With `direct` the statement is not prepared first.
    std::int64_t ExecuteNonQuery(std::wstring_view sql, bool direct = false) { return m_callSet.RunSql(sql, direct); }
    std::unique_ptr<GdbiPreparedStatement> Prepare(std::wstring_view sql)
    {
        return std::make_unique<GdbiPreparedStatement>(m_callSet.Prepare(sql));
    }

    GdbiCallSet& GetCallSet() noexcept { return m_callSet; }
    const SqlDialect& GetDialect() const { return m_callSet.GetDialect(); }

    /// The first character of the connection's GenerateDefaultGeometryProperty; 0 when that is not set.
    wchar_t GetGenerateDefaultGeometryFlag() const noexcept { return m_generateDefaultGeometry; }
    void SetGenerateDefaultGeometryFlag(std::wstring_view text) noexcept
    {
        m_generateDefaultGeometry = text.empty() ? 0 : text.front();
    }

private:
    GdbiCallSet m_callSet;
    wchar_t m_generateDefaultGeometry = 0;
};
