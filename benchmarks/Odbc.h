#pragma once

// What the plain side of each case is written with: ODBC's own calls, with owned handles and checked results.

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Owns one handle.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    OdbcHandle(const OdbcHandle&) = delete;
    ~OdbcHandle() { SQLFreeHandle(m_type, m_handle); }

    operator SQLHANDLE() const { return m_handle; }

    /// Throws the driver's text for a failed call. False when there is no more data.
    bool Check(SQLRETURN result) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

/// An open connection, on which each statement commits at once except between Begin and Commit.
class OdbcConnection {
public:
    explicit OdbcConnection(const std::string& connectionString);
    ~OdbcConnection() { SQLDisconnect(m_connection); }

    operator SQLHANDLE() const { return m_connection; }

    void Begin();
    void Commit();

private:
    OdbcHandle m_environment{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    OdbcHandle m_connection;
};

/// How many rows one fetch brings.
inline constexpr std::size_t kRowsPerFetch = 256;

/// Where one column of the fetched rows lands.
template <class Value>
struct OdbcColumn {
    std::array<Value, kRowsPerFetch> values;
    std::array<SQLLEN, kRowsPerFetch> lengths;

    Value operator[](std::size_t row) const { return values[row]; }
};

/// The same for texts of up to 40 characters of UTF-8.
struct OdbcTextColumn : OdbcColumn<std::array<char, 4 * 40 + 1>> {
    std::string_view operator[](std::size_t row) const
    {
        return {values[row].data(), static_cast<std::size_t>(lengths[row])};
    }
};

/// A statement. Its parameters and columns are bound, so they must stay where they are while it uses them.
class OdbcStatement : public OdbcHandle {
public:
    explicit OdbcStatement(const OdbcConnection& connection) : OdbcHandle(SQL_HANDLE_STMT, connection) {}

    void Prepare(const std::string& sql);
    /// Both return the number of rows changed.
    std::uint64_t Execute();
    std::uint64_t ExecuteDirect(const std::string& sql);

    void BindParameters(auto&... values)
    {
        SQLUSMALLINT position = 0;
        (BindParameter(++position, values), ...);
    }

    void BindColumn(SQLUSMALLINT position, OdbcColumn<std::int32_t>& column) { Bind(position, SQL_C_SLONG, column); }
    void BindColumn(SQLUSMALLINT position, OdbcColumn<double>& column) { Bind(position, SQL_C_DOUBLE, column); }
    void BindColumn(SQLUSMALLINT position, OdbcTextColumn& column) { Bind(position, SQL_C_CHAR, column); }

    /// Fetches the whole result, calls `visit` with each row's index in the bound columns, and closes the cursor.
    void ForEachRow(auto visit)
    {
        while (Check(SQLFetch(*this)))
            for (std::size_t row = 0; row < m_rowsFetched; ++row)
                visit(row);
        Check(SQLFreeStmt(*this, SQL_CLOSE));
    }

private:
    void BindParameter(SQLUSMALLINT position, std::int32_t& value);
    void BindParameter(SQLUSMALLINT position, double& value);
    void BindParameter(SQLUSMALLINT position, std::string& value);
    void FetchArrays();
    std::uint64_t RowsChanged() const;

    void Bind(SQLUSMALLINT position, SQLSMALLINT cType, auto& column)
    {
        FetchArrays();
        Check(SQLBindCol(*this, position, cType, column.values.data(), sizeof column.values[0], column.lengths.data()));
    }

    SQLULEN m_rowsFetched = 0;
};

/// ODBC takes its input texts through pointers that are not const.
inline SQLCHAR* OdbcText(const std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}
