#pragma once

#include "dbaccess/SqlDialect.h"
#include "dbaccess/odbcdr/OdbcdrLogin.h"

#include <optional>
#include <string>
#include <vector>

/// A result that a driver may hand over only as it is read, so that it holds the connection until its end: SQLite's
/// driver loses the rest of it when a transaction begins, and PostgreSQL's when one rolls back.
class OdbcdrOpenResult {
public:
    /// Reads the rest of the result into memory and lets the connection go. A failure on the way is kept for the
    /// read that reaches it.
    virtual void SetAside() = 0;

protected:
    ~OdbcdrOpenResult() = default;
};

enum class OdbcdrDbms { OracleDriver = 1, Oracle = 2, SqlServer = 3, Jet = 4, MySql = 5, Other = 6 };

/// One open ODBC connection, with its session set up. Destroying it rolls back what is unfinished and disconnects.
/// All text reaches ODBC as UTF-8 through its narrow calls, the only form that every driver here gets right.
class OdbcdrConnection {
public:
    OdbcdrConnection(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                     const std::string& password, std::int32_t loginTimeout);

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
    /// Raises where the dialect has no savepoints.
    void Savepoint(RdbmsSavepoint action, std::wstring_view name);

    /// Every statement's outcome must be noted, for Commit's sake.
    void NoteExecuted();
    void NoteFailure(const OdbcdrError& error);
    /// Adds to the failure's text that the connection is lost, where it is and the driver's text does not say so.
    void TellLoss(OdbcdrError& error) const;
    /// Adds to the failure's text what the driver's parser takes and the statement that it could not parse, where the
    /// driver says only that it could not.
    void TellUnparsed(OdbcdrError& error, std::string_view sql) const;

    /// Runs an entry point's body, notes its failure and turns that into a status.
    template <class Body>
    RdbmsStatus Guard(OdbcdrDiagnostics& diagnostics, Body body)
    {
        return diagnostics.Guard([&] {
            try {
                body();
            } catch (OdbcdrError& error) {
                TellLoss(error);
                NoteFailure(error);
                throw;
            }
        });
    }

    void SetSchema(std::wstring_view name);
    /// The schema or catalog that unqualified names belong to; empty when the dialect cannot tell.
    const std::string& GetCurrentSchema(bool askAgain = false);

    /// An open result stays registered until it ends, is closed or is set aside.
    void AddOpenResult(OdbcdrOpenResult& result);
    void RemoveOpenResult(const OdbcdrOpenResult& result) noexcept;
    /// Sets every open result aside, so that what runs next cannot change what they return. Each entry point that
    /// runs a statement, changes the transaction or reads the catalogue calls this first.
    void SetAsideOpenResults();

    /// The rows of each block of a read that the provider pages itself, through a cursor on the server; 0 where it
    /// pages none.
    std::size_t GetPageRows() const noexcept { return m_pageRows; }
    /// Whether the application's transaction is open, where autocommit is off.
    bool InTransaction() const noexcept { return m_work != Work::None; }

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
    std::vector<OdbcdrOpenResult*> m_openResults;
    std::size_t m_pageRows = 0;
};
