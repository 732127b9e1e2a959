#include "dbaccess/odbcdr/OdbcdrConnection.h"

#include "common/ZolUtf8.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/odbcdr/OdbcdrStatement.h"

#include <array>

namespace {

/// Means something to some drivers and nothing to the rest, so the answer is not looked at.
constexpr SQLINTEGER kVendorConnectionAttribute = 1504;

struct KnownDbms {
    SQLUSMALLINT info;
    std::wstring_view text;  ///< the whole driver name, or a part of the DBMS name
    OdbcdrDbms dbms;
    const SqlDialect& (*dialect)();
};

/// The first row that matches decides.
constexpr KnownDbms kKnownDbms[]{
    {SQL_DRIVER_NAME, L"SQORA32.DLL", OdbcdrDbms::OracleDriver, SqlDialect::Oracle},
    {SQL_DRIVER_NAME, L"SQLSRV32.DLL", OdbcdrDbms::SqlServer, SqlDialect::SqlServer},
    {SQL_DRIVER_NAME, L"ODBCJT32.DLL", OdbcdrDbms::Jet, SqlDialect::Default},
    {SQL_DRIVER_NAME, L"LIBMYODBC3.SO", OdbcdrDbms::MySql, SqlDialect::MariaDB},
    {SQL_DRIVER_NAME, L"MYODBC3.DLL", OdbcdrDbms::MySql, SqlDialect::MariaDB},
    {SQL_DBMS_NAME, L"ORACLE", OdbcdrDbms::Oracle, SqlDialect::Default},
    {SQL_DBMS_NAME, L"SQL SERVER", OdbcdrDbms::SqlServer, SqlDialect::SqlServer},
    {SQL_DBMS_NAME, L"MYSQL", OdbcdrDbms::MySql, SqlDialect::MariaDB},
    {SQL_DBMS_NAME, L"MARIADB", OdbcdrDbms::MySql, SqlDialect::MariaDB},
    {SQL_DBMS_NAME, L"POSTGRESQL", OdbcdrDbms::Other, SqlDialect::PostgreSQL},
    {SQL_DBMS_NAME, L"SQLITE", OdbcdrDbms::Other, SqlDialect::SQLite},
};

}  // namespace

OdbcdrConnection::Link::Link(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                             const std::string& password)
    : handle(SQL_HANDLE_DBC, environment)
{
    SQLSetConnectAttr(handle, kVendorConnectionAttribute, odbcdr_value(1), SQL_IS_INTEGER);
    const bool connected = source.find(';') == std::string::npos
                               ? handle.Check(SQLConnect(handle, odbcdr_text(source), SQL_NTS, odbcdr_text(user),
                                                         SQL_NTS, odbcdr_text(password), SQL_NTS))
                               : handle.Check(SQLDriverConnect(handle, nullptr, odbcdr_text(source), SQL_NTS, nullptr,
                                                               0, nullptr, SQL_DRIVER_NOPROMPT));
    if (!connected)
        throw OdbcdrError{RdbmsStatus::LoginRefused, "The driver needs more than the connection string gives."};
}

OdbcdrConnection::Link::~Link()
{
    SQLEndTran(SQL_HANDLE_DBC, handle, SQL_ROLLBACK);
    SQLDisconnect(handle);
}

OdbcdrConnection::OdbcdrConnection(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                                   const std::string& password)
    : m_link(environment, source, user, password)
{
    DetectDbms();
    if (m_dbms == OdbcdrDbms::SqlServer)
        SetUpSqlServer();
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
    GetHandle().Check(SQLGetInfo(GetHandle(), type, text.data(), text.size() - 1, &length));
    return text.data();
}

void OdbcdrConnection::DetectDbms()
{
    const auto upperCased = [this](SQLUSMALLINT type) {
        return ZolStringP(Utf8ToUnicode(GetInfoText(type), ZolInvalidText::Replace)).Upper();
    };
    const ZolStringP driverName = upperCased(SQL_DRIVER_NAME);
    const ZolStringP dbmsName = upperCased(SQL_DBMS_NAME);
    for (const KnownDbms& known : kKnownDbms) {
        if (known.info == SQL_DRIVER_NAME ? driverName == known.text : dbmsName.Contains(known.text)) {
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
    m_link.handle.UseNativeErrors();
    SQLExecDirect(OdbcdrHandle(SQL_HANDLE_STMT, GetHandle()), odbcdr_text("SET NOCOUNT OFF"), SQL_NTS);
    for (const auto& [attribute, value] : kDefaults)
        SQLSetConnectAttr(GetHandle(), attribute, odbcdr_value(value), 0);
}

bool OdbcdrConnection::SupportsSchemas() const
{
    SQLUINTEGER usage = 0;
    GetHandle().Check(SQLGetInfo(GetHandle(), SQL_SCHEMA_USAGE, &usage, sizeof usage, nullptr));
    return (usage & SQL_SU_DML_STATEMENTS) != 0;
}

void OdbcdrConnection::SetAutocommit(bool on)
{
    if (m_hasTransactions)
        GetHandle().Check(SQLSetConnectAttr(GetHandle(), SQL_ATTR_AUTOCOMMIT,
                                            odbcdr_value(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
}

bool OdbcdrConnection::GetAutocommit() const
{
    SQLULEN value = 0;
    return !SQL_SUCCEEDED(SQLGetConnectAttr(GetHandle(), SQL_ATTR_AUTOCOMMIT, &value, 0, nullptr)) ||
           value != SQL_AUTOCOMMIT_OFF;
}

void OdbcdrConnection::EndTransaction(SQLSMALLINT completion)
{
    if (!m_hasTransactions && completion == SQL_ROLLBACK)
        throw OdbcdrError{RdbmsStatus::Failure, "The data source has no transactions, so nothing can be rolled back."};
    GetHandle().Check(SQLEndTran(SQL_HANDLE_DBC, GetHandle(), completion));
}

void OdbcdrConnection::SetSchema(std::wstring_view name)
{
    m_currentSchema.reset();
    if (!name.empty() && !m_dialect->setCurrentSchema.empty())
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

std::int64_t OdbcdrConnection::ExecuteDirect(const std::string& sql) const
{
    const OdbcdrStatement statement(GetHandle());
    statement.Check(SQLExecDirect(statement, odbcdr_text(sql), SQL_NTS));
    return statement.GetRowsChanged();
}

std::vector<std::string> OdbcdrConnection::QueryTexts(const std::string& sql) const
{
    const OdbcdrStatement statement(GetHandle());
    statement.Check(SQLExecDirect(statement, odbcdr_text(sql), SQL_NTS));
    std::vector<std::string> texts;
    while (statement.Fetch())
        texts.push_back(statement.GetText(1));
    return texts;
}
