/*
 * Wraps the ODBC calls that the plain sides of the benchmarks make. Handles are allocated in
 * constructors, and the results of later calls go through Check, which turns a failure into an
 * exception with the driver's message. Parameters are bound by address, so a statement is bound
 * once and executed again after its variables change.
 */
#include "Odbc.h"

#include <stdexcept>

namespace {

// ODBC takes integer attributes through a pointer argument, which holds the number itself.
SQLPOINTER AttributeValue(SQLULEN value)
{
    return reinterpret_cast<SQLPOINTER>(value);
}

}  // namespace

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
        throw std::runtime_error("Cannot allocate an ODBC handle");
    // The version must be set before a connection can be allocated from the environment.
    if (type == SQL_HANDLE_ENV)
        SQLSetEnvAttr(m_handle, SQL_ATTR_ODBC_VERSION, AttributeValue(SQL_OV_ODBC3), 0);
}

bool OdbcHandle::Check(SQLRETURN result) const
{
    // No data is not an error: it gives false, as at the end of a result.
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
        return result != SQL_NO_DATA;
    std::array<SQLCHAR, SQL_MAX_MESSAGE_LENGTH> text{};
    SQLGetDiagRec(m_type, m_handle, 1, nullptr, nullptr, text.data(), text.size(), nullptr);
    throw std::runtime_error(reinterpret_cast<const char*>(text.data()));
}

OdbcConnection::OdbcConnection(const std::string& connectionString) : m_connection(SQL_HANDLE_DBC, m_environment)
{
    m_connection.Check(SQLDriverConnect(m_connection, nullptr, OdbcText(connectionString), SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT));
}

void OdbcConnection::Begin()
{
    // There is no explicit begin in ODBC: with autocommit off, the next statement opens the
    // transaction.
    m_connection.Check(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT, AttributeValue(SQL_AUTOCOMMIT_OFF), 0));
}

void OdbcConnection::Commit()
{
    m_connection.Check(SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT));
    m_connection.Check(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT, AttributeValue(SQL_AUTOCOMMIT_ON), 0));
}

void OdbcStatement::Prepare(const std::string& sql)
{
    Check(SQLPrepare(*this, OdbcText(sql), SQL_NTS));
}

std::uint64_t OdbcStatement::Execute()
{
    Check(SQLExecute(*this));
    return RowsChanged();
}

std::uint64_t OdbcStatement::ExecuteDirect(const std::string& sql)
{
    Check(SQLExecDirect(*this, OdbcText(sql), SQL_NTS));
    return RowsChanged();
}

std::uint64_t OdbcStatement::RowsChanged() const
{
    SQLLEN rows = 0;
    Check(SQLRowCount(*this, &rows));
    return static_cast<std::uint64_t>(rows);
}

void OdbcStatement::BindParameter(SQLUSMALLINT position, std::int32_t& value)
{
    // The driver reads the value at each execution, so the variable must outlive the statement's
    // last one.
    Check(SQLBindParameter(*this, position, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, nullptr));
}

void OdbcStatement::BindParameter(SQLUSMALLINT position, double& value)
{
    Check(SQLBindParameter(*this, position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &value, 0, nullptr));
}

void OdbcStatement::BindParameter(SQLUSMALLINT position, std::string& value)
{
    Check(SQLBindParameter(*this, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, value.size(), 0, value.data(),
                           std::ssize(value), nullptr));
}

void OdbcStatement::FetchArrays()
{
    Check(SQLSetStmtAttr(*this, SQL_ATTR_ROW_ARRAY_SIZE, AttributeValue(kRowsPerFetch), 0));
    // Each fetch writes here how many rows it delivered, which may be fewer than kRowsPerFetch in
    // the last block.
    Check(SQLSetStmtAttr(*this, SQL_ATTR_ROWS_FETCHED_PTR, &m_rowsFetched, 0));
}
