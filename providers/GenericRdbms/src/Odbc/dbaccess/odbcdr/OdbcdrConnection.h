#pragma once

#include "dbaccess/SqlDialect.h"
#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <optional>
#include <string>
#include <vector>

enum class OdbcdrDbms { OracleDriver = 1, Oracle = 2, SqlServer = 3, Jet = 4, MySql = 5, Other = 6 };

/// One open ODBC connection, with its session set up. Destroying it rolls back what is unfinished and disconnects.
/// All text reaches ODBC as UTF-8 through its narrow calls, the only form that every driver here gets right.
class OdbcdrConnection {
public:
    OdbcdrConnection(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                     const std::string& password);

    const OdbcdrHandle& GetHandle() const noexcept { return m_link.handle; }
    OdbcdrDbms GetDbms() const noexcept { return m_dbms; }
    const SqlDialect& GetDialect() const noexcept { return *m_dialect; }
    bool SupportsSchemas() const;

    /// Does nothing on a driver without transactions.
    void SetAutocommit(bool on);
    bool GetAutocommit() const;
    void EndTransaction(SQLSMALLINT completion);

    void SetSchema(std::wstring_view name);
    /// The schema or catalog that unqualified names belong to; empty when the dialect cannot tell.
    const std::string& GetCurrentSchema(bool askAgain = false);

    /// Returns the number of rows changed.
    std::int64_t ExecuteDirect(const std::string& sql) const;
    /// The first column of each row, as text.
    std::vector<std::string> QueryTexts(const std::string& sql) const;

private:
    /// The handle while it is connected.
    struct Link {
        Link(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
             const std::string& password);
        ~Link();

        OdbcdrHandle handle;
    };

    std::string GetInfoText(SQLUSMALLINT type) const;
    void DetectDbms();
    void SetUpSqlServer();

    Link m_link;
    OdbcdrDbms m_dbms = OdbcdrDbms::Other;
    const SqlDialect* m_dialect = &SqlDialect::Default();
    bool m_hasTransactions = true;
    std::optional<std::string> m_currentSchema;
};
