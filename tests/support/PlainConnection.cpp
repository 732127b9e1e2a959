/*
 * Wraps the ODBC C interface in owning handles and turns its return codes into exceptions. A
 * connection is opened in the constructor, and each query then gets a statement handle of its own,
 * which is freed when the query returns or throws. Results are fetched as character data, value by
 * value, and joined into one text per row.
 */
#include "support/PlainConnection.h"

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <stdexcept>

namespace {

class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
            throw std::runtime_error("Cannot allocate an ODBC handle");
        // ODBC requires the version to be set before a connection handle can be allocated from the
        // environment.
        if (type == SQL_HANDLE_ENV)
            SQLSetEnvAttr(m_handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }

    Handle(const Handle&) = delete;
    ~Handle() { SQLFreeHandle(m_type, m_handle); }

    operator SQLHANDLE() const { return m_handle; }

    /// False when there is no more data.
    bool Check(SQLRETURN result, const std::string& doing) const
    {
        if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
            return result != SQL_NO_DATA;
        std::array<SQLCHAR, 1024> text{};
        std::array<SQLCHAR, 6> state{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(m_type, m_handle, 1, state.data(), &native, text.data(), text.size(), &length);
        // The SQL is cut to 500 bytes, so that a long script statement does not bury the driver's
        // message.
        throw std::runtime_error(doing.substr(0, 500) + ": " + reinterpret_cast<const char*>(text.data()));
    }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

SQLCHAR* Text(const std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

std::string ReadValue(const Handle& statement, SQLUSMALLINT column)
{
    std::string value;
    std::array<char, 4097> chunk{};
    constexpr SQLLEN kRoom = chunk.size() - 1;
    SQLLEN left = 0;
    while (statement.Check(SQLGetData(statement, column, SQL_C_CHAR, chunk.data(), chunk.size(), &left), "read")) {
        if (left == SQL_NULL_DATA)
            return "NULL";
        // The driver reports the length left before this call, and fills at most 4096 bytes plus a
        // terminator. A value of 5000 bytes gives 5000 and then 904, so the loop appends 4096
        // bytes, then 904, and stops.
        const bool more = left == SQL_NO_TOTAL || left > kRoom;
        value.append(chunk.data(), more ? kRoom : left);
        if (!more)
            break;
    }
    return value;
}

}  // namespace

struct PlainConnection::Handles {
    // The order matters: the connection is allocated from the environment, and as the later member
    // it is also freed first.
    Handle environment{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    Handle connection{SQL_HANDLE_DBC, environment};
};

PlainConnection::PlainConnection(const std::string& connectionString) : m_handles(std::make_unique<Handles>())
{
    const Handle& connection = m_handles->connection;
    connection.Check(SQLDriverConnect(connection, nullptr, Text(connectionString), SQL_NTS, nullptr, 0, nullptr,
                                      SQL_DRIVER_NOPROMPT),
                     "connect");
}

PlainConnection::~PlainConnection()
{
    SQLDisconnect(m_handles->connection);
}

PlainConnection::Rows PlainConnection::Query(const std::string& sql)
{
    const Handle statement(SQL_HANDLE_STMT, m_handles->connection);
    SQLSMALLINT columns = 0;
    // A statement that affects no row may return SQL_NO_DATA. The column count then stays 0, as it
    // does for one without a result set, and the fetch loop is skipped.
    if (statement.Check(SQLExecDirect(statement, Text(sql), SQL_NTS), sql))
        statement.Check(SQLNumResultCols(statement, &columns), sql);

    Rows rows;
    while (columns > 0 && statement.Check(SQLFetch(statement), sql)) {
        std::string& row = rows.emplace_back(ReadValue(statement, 1));
        for (SQLUSMALLINT column = 2; column <= columns; ++column)
            row += '|' + ReadValue(statement, column);
    }
    return rows;
}
