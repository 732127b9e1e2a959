#include "dbaccess/odbcdr/OdbcdrConnection.h"

#include "common/ZolUtf8.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/odbcdr/OdbcdrStatement.h"

#include <array>
#include <charconv>
#include <cstring>
#include <utility>

namespace {

/// Makes PostgreSQL's driver size a column that has no declared length by its longest value rather than as 255.
constexpr SQLINTEGER kPostgreSqlUnknownSizes = 65542;
constexpr SQLULEN kUnknownSizesAsLongest = 2;

/// A DBMS's major and minor version.
using DbmsVersion = std::pair<int, int>;

struct KnownDbms {
    SQLUSMALLINT info;
    std::wstring_view text;  ///< the whole driver name, or a part of the DBMS name
    OdbcdrDbms dbms;
    const SqlDialect& (*dialect)();
    /// The row is only for this version of the DBMS and later ones.
    DbmsVersion since = {0, 0};
};

/// The first row that matches decides.
constexpr KnownDbms kKnownDbms[]{
    {SQL_DRIVER_NAME, L"SQORA32.DLL", OdbcdrDbms::OracleDriver, SqlDialect::Oracle},
    {SQL_DRIVER_NAME, L"SQLSRV32.DLL", OdbcdrDbms::SqlServer, SqlDialect::SqlServer},
    {SQL_DRIVER_NAME, L"ODBCJT32.DLL", OdbcdrDbms::Jet, SqlDialect::Default},
    {SQL_DRIVER_NAME, L"LIBMYODBC3.SO", OdbcdrDbms::MySql, SqlDialect::MySql},
    {SQL_DRIVER_NAME, L"MYODBC3.DLL", OdbcdrDbms::MySql, SqlDialect::MySql},
    {SQL_DBMS_NAME, L"ORACLE", OdbcdrDbms::Oracle, SqlDialect::Default},
    {SQL_DBMS_NAME, L"SQL SERVER", OdbcdrDbms::SqlServer, SqlDialect::SqlServer},
    {SQL_DBMS_NAME, L"MYSQL", OdbcdrDbms::MySql, SqlDialect::MySql},
    {SQL_DBMS_NAME, L"MARIADB", OdbcdrDbms::MySql, SqlDialect::MariaDB, {10, 5}},
    {SQL_DBMS_NAME, L"MARIADB", OdbcdrDbms::MySql, SqlDialect::MySql},
    {SQL_DBMS_NAME, L"POSTGRESQL", OdbcdrDbms::Other, SqlDialect::PostgreSQL},
    {SQL_DBMS_NAME, L"SQLITE", OdbcdrDbms::Other, SqlDialect::SQLite, {3, 35}},
    {SQL_DBMS_NAME, L"SQLITE", OdbcdrDbms::Other, SqlDialect::OlderSQLite},
    {SQL_DBMS_NAME, L"MDBTOOLS", OdbcdrDbms::Other, SqlDialect::MdbTools},
};

/// The first two numbers of a version such as "10.11.000019". A driver that cannot say has the oldest version.
DbmsVersion ReadDbmsVersion(const OdbcdrHandle& connection)
{
    std::array<char, 64> text{};
    SQLGetInfo(connection, SQL_DBMS_VER, text.data(), text.size() - 1, nullptr);
    const char* const end = text.data() + std::strlen(text.data());
    DbmsVersion version;
    const auto [afterMajor, failed] = std::from_chars(text.data(), end, version.first);
    if (failed == std::errc() && afterMajor != end && *afterMajor == '.')
        std::from_chars(afterMajor + 1, end, version.second);
    return version;
}

}  // namespace

OdbcdrConnection::OdbcdrConnection(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                                   const std::string& password, std::int32_t loginTimeout)
    : m_login(environment, source, user, password, loginTimeout)
{
    DetectDbms();
    if (m_dbms == OdbcdrDbms::SqlServer)
        SetUpSqlServer();
    if (m_dialect == &SqlDialect::PostgreSQL())
        SQLSetConnectAttr(GetHandle(), kPostgreSqlUnknownSizes, odbcdr_value(kUnknownSizesAsLongest), 0);
    // Where the driver cannot be told to leave its own cursors, its settings decide how it reads.
    if (m_login.GetPageRows() > 0 &&
        SQL_SUCCEEDED(SQLSetConnectAttr(GetHandle(), m_login.GetStreamingSwitch(), odbcdr_value(0), 0)))
        m_pageRows = m_login.GetPageRows();
    if (!m_dialect->sessionSetup.empty())
        ExecuteDirect(Utf8FromUnicode(m_dialect->sessionSetup));

    SQLUSMALLINT capability = SQL_TC_ALL;
    SQLGetInfo(GetHandle(), SQL_TXN_CAPABLE, &capability, sizeof capability, nullptr);
    m_hasTransactions = capability != SQL_TC_NONE;
}

std::string OdbcdrConnection::GetInfoText(SQLUSMALLINT type) const
{
    std::array<char, 256> text{};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(GetHandle(), type, text.data(), text.size() - 1, &length)))
        return {};
    return text.data();
}

void OdbcdrConnection::DetectDbms()
{
    const auto upperCased = [this](SQLUSMALLINT type) {
        return ZolStringP(Utf8ToUnicode(GetInfoText(type), ZolInvalidText::Replace)).Upper();
    };
    const ZolStringP driverName = upperCased(SQL_DRIVER_NAME);
    const ZolStringP dbmsName = upperCased(SQL_DBMS_NAME);
    const DbmsVersion version = ReadDbmsVersion(GetHandle());
    for (const KnownDbms& known : kKnownDbms) {
        if ((known.info == SQL_DRIVER_NAME ? driverName == known.text : dbmsName.Contains(known.text)) &&
            version >= known.since) {
            m_dbms = known.dbms;
            m_dialect = &known.dialect();
            return;
        }
    }
}

// The connection is usable without any of these, so their failures are ignored.
void OdbcdrConnection::SetUpSqlServer()
{
    static constexpr std::pair<SQLINTEGER, SQLULEN> kDefaults[]{
        {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC},
        {SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY},
        {SQL_ATTR_ROW_ARRAY_SIZE, 1},
        {SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF},
        {SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON},
    };
    m_login.UseNativeErrors();
    SQLExecDirect(OdbcdrHandle(SQL_HANDLE_STMT, GetHandle()), odbcdr_text("SET NOCOUNT OFF"), SQL_NTS);
    for (const auto& [attribute, value] : kDefaults)
        SQLSetConnectAttr(GetHandle(), attribute, odbcdr_value(value), 0);
}

bool OdbcdrConnection::SupportsSchemas() const
{
    SQLUINTEGER usage = 0;
    GetHandle().Check(SQLGetInfo(GetHandle(), SQL_SCHEMA_USAGE, &usage, sizeof usage, nullptr), "SQLGetInfo");
    return (usage & SQL_SU_DML_STATEMENTS) != 0;
}

void OdbcdrConnection::SetAutocommit(bool on)
{
    if (!m_hasTransactions)
        return;
    GetHandle().Check(SQLSetConnectAttr(GetHandle(), SQL_ATTR_AUTOCOMMIT,
                                        odbcdr_value(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0),
                      "SQLSetConnectAttr");
    m_work = on ? Work::None : Work::Empty;

    // A database that cannot be written can still be read in a transaction, so a refusal is left to the first write.
    if (const std::wstring_view reserve = m_dialect->reserveWriting; !on && !reserve.empty())
        SQLExecDirect(OdbcdrStatement(GetHandle()), odbcdr_text(Utf8FromUnicode(reserve)), SQL_NTS);
}

bool OdbcdrConnection::GetAutocommit() const
{
    SQLULEN value = 0;
    return !SQL_SUCCEEDED(SQLGetConnectAttr(GetHandle(), SQL_ATTR_AUTOCOMMIT, &value, 0, nullptr)) ||
           value != SQL_AUTOCOMMIT_OFF;
}

void OdbcdrConnection::Commit()
{
    if (m_work == Work::Lost)
        throw OdbcdrError{RdbmsStatus::Failure, "The database has rolled the transaction back."};
    GetHandle().Check(SQLEndTran(SQL_HANDLE_DBC, GetHandle(), SQL_COMMIT), "SQLEndTran");
    if (m_work != Work::None)
        m_work = Work::Empty;
}

void OdbcdrConnection::Rollback()
{
    if (!m_hasTransactions)
        throw OdbcdrError{RdbmsStatus::Failure, "The data source has no transactions, so nothing can be rolled back."};
    if (m_work == Work::None)
        return;
    // Choosing a schema can be part of the transaction. Work that a rollback fails to undo must never be committed.
    m_currentSchema.reset();
    m_work = Work::Lost;
    GetHandle().Check(SQLEndTran(SQL_HANDLE_DBC, GetHandle(), SQL_ROLLBACK), "SQLEndTran");
    m_work = Work::Empty;
}

void OdbcdrConnection::Savepoint(RdbmsSavepoint action, std::wstring_view name)
{
    const std::wstring_view spelling = action == RdbmsSavepoint::Set        ? m_dialect->setSavepoint
                                       : action == RdbmsSavepoint::RollBack ? m_dialect->rollBackToSavepoint
                                                                            : m_dialect->releaseSavepoint;
    if (spelling.empty() && action == RdbmsSavepoint::Release)
        return;
    if (spelling.empty())
        throw OdbcdrError{RdbmsStatus::Failure, "The database has no savepoints."};
    // The transaction's mark must be older than the point, or undoing the work back to it would take the mark too.
    if (action == RdbmsSavepoint::Set)
        NoteExecuted();
    ExecuteDirect(ZolStringP::Format(spelling, QuoteIdentifier(name)).ToUtf8());
}

bool OdbcdrConnection::IsMarked() const
{
    return !QueryTexts(Utf8FromUnicode(m_dialect->transactionIsMarked)).empty();
}

// Any statement can have written, a query too, so the mark follows the first one. A mark that fails to be made is
// missed by the next failure, and the transaction then counts as lost.
void OdbcdrConnection::NoteExecuted()
{
    if (m_work != Work::Empty)
        return;
    m_work = Work::Worked;
    if (!m_dialect->markTransaction.empty())
        QueryTexts(Utf8FromUnicode(m_dialect->markTransaction));
}

// PostgreSQL's driver reports only that its own savepoint failed, when it finds the connection lost as it runs a
// statement that it has prepared before.
void OdbcdrConnection::TellLoss(OdbcdrError& error) const
{
    static constexpr std::string_view kLost = "The connection to the database is lost.";
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(GetHandle(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) ||
        dead != SQL_CD_TRUE || error.message.find("lost") != std::string::npos ||
        error.message.find("gone away") != std::string::npos)
        return;
    if (!error.message.empty() && !error.message.ends_with('\n'))
        error.message += '\n';
    error.message += kLost;
}

void OdbcdrConnection::TellUnparsed(OdbcdrError& error, std::string_view sql) const
{
    const std::string words = Utf8FromUnicode(m_dialect->unparsedStatement);
    if (words.empty() || error.message.find(words) == std::string::npos)
        return;
    if (!error.message.ends_with('\n'))
        error.message += '\n';
    error.message += "The driver takes only plain SQL: " + Utf8FromUnicode(m_dialect->parsedStatements) +
                     ". It could not parse: " + std::string(sql);
}

void OdbcdrConnection::NoteFailure(const OdbcdrError& error)
{
    if (m_work == Work::None)
        return;
    // It runs statements of its own, and can follow a failure of any entry point's.
    SetAsideOpenResults();
    const bool worked = m_work == Work::Worked;
    const std::wstring_view restart = m_dialect->restartLostTransaction;
    try {
        const bool restarted =
            !restart.empty() &&
            SQL_SUCCEEDED(SQLExecDirect(OdbcdrStatement(GetHandle()), odbcdr_text(Utf8FromUnicode(restart)), SQL_NTS));
        if (restarted || error.transactionLost || (worked && !m_dialect->transactionIsMarked.empty() && !IsMarked()))
            m_work = Work::Lost;
    } catch (const OdbcdrError&) {
        m_work = Work::Lost;
    }
}

void OdbcdrConnection::SetSchema(std::wstring_view name)
{
    m_currentSchema.reset();
    if (name.empty() || m_dialect->setCurrentSchema.empty())
        return;
    if (!m_dialect->checkStore.empty())
        QueryTexts(ZolStringP::Format(m_dialect->checkStore, QuoteLiteral(name)).ToUtf8());
    ExecuteDirect(ZolStringP::Format(m_dialect->setCurrentSchema, QuoteIdentifier(name)).ToUtf8());
}

const std::string& OdbcdrConnection::GetCurrentSchema(bool askAgain)
{
    if (askAgain || !m_currentSchema) {
        const auto names = m_dialect->currentSchema.empty() ? std::vector<std::string>()
                                                            : QueryTexts(Utf8FromUnicode(m_dialect->currentSchema));
        m_currentSchema = names.empty() ? "" : names.front();
    }
    return *m_currentSchema;
}

void OdbcdrConnection::AddOpenResult(OdbcdrOpenResult& result)
{
    m_openResults.push_back(&result);
}

void OdbcdrConnection::RemoveOpenResult(const OdbcdrOpenResult& result) noexcept
{
    std::erase(m_openResults, &result);
}

void OdbcdrConnection::SetAsideOpenResults()
{
    // Taken first, because setting a result aside can run into a failure, whose noting comes back here.
    for (OdbcdrOpenResult* result : std::exchange(m_openResults, {}))
        result->SetAside();
}

std::int64_t OdbcdrConnection::ExecuteDirect(const std::string& sql)
{
    const OdbcdrStatement statement(GetHandle());
    try {
        statement.CheckExecution(SQLExecDirect(statement, odbcdr_text(sql), SQL_NTS), "SQLExecDirect");
    } catch (OdbcdrError& error) {
        TellUnparsed(error, sql);
        throw;
    }
    const std::int64_t rows = statement.GetRowsChanged();
    NoteExecuted();
    return rows;
}

std::vector<std::string> OdbcdrConnection::QueryTexts(const std::string& sql) const
{
    const OdbcdrStatement statement(GetHandle());
    statement.Check(SQLExecDirect(statement, odbcdr_text(sql), SQL_NTS), "SQLExecDirect");
    std::vector<std::string> texts;
    while (statement.Fetch())
        texts.push_back(statement.GetText(1));
    return texts;
}
