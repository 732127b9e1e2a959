#pragma once

#include "dbaccess/SqlDialect.h"
#include "dbaccess/odbcdr/OdbcdrLogin.h"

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

    const OdbcdrHandle& GetHandle() const noexcept { return m_login; }
    OdbcdrDbms GetDbms() const noexcept { return m_dbms; }
    const SqlDialect& GetDialect() const noexcept { return *m_dialect; }
    bool SupportsSchemas() const;

    /// Does nothing on a driver without transactions.
    void SetAutocommit(bool on);
    bool GetAutocommit() const;
    /// Fails when the transaction's work was lost on the way, which a driver's own commit would not tell.
    void Commit();
    void Rollback();

    /// Every statement's outcome must be noted, for Commit's sake.
    void NoteExecuted();
    void NoteFailure(const OdbcdrError& error);

    /// Runs an entry point's body, notes its failure and turns that into a status.
    template <class Body>
    RdbmsStatus Guard(OdbcdrDiagnostics& diagnostics, Body body)
    {
        return diagnostics.Guard([&] {
            try {
                body();
            } catch (const OdbcdrError& error) {
                NoteFailure(error);
                throw;
            }
        });
    }

    void SetSchema(std::wstring_view name);
    /// The schema or catalog that unqualified names belong to; empty when the dialect cannot tell.
    const std::string& GetCurrentSchema(bool askAgain = false);

    /// Returns the number of rows changed.
    std::int64_t ExecuteDirect(const std::string& sql);
    /// The first column of each row, as text.
    std::vector<std::string> QueryTexts(const std::string& sql) const;

private:
    /// What the database holds of the open transaction. Once a statement has run in it, a failure can lose work.
    enum class Work { None, Empty, Worked, Lost };

    bool IsMarked() const;
    /// Empty where the driver does not tell, as some do not tell their own name.
    std::string GetInfoText(SQLUSMALLINT type) const;
    void DetectDbms();
    void SetUpSqlServer();

    OdbcdrLogin m_login;
    OdbcdrDbms m_dbms = OdbcdrDbms::Other;
    const SqlDialect* m_dialect = &SqlDialect::Default();
    bool m_hasTransactions = true;
    Work m_work = Work::None;
    std::optional<std::string> m_currentSchema;
};
