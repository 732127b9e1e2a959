#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <string>

/// A result's column in ODBC's own terms.
struct OdbcdrColumnDescription {
    std::string name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    /// As the driver has it: that can be negative, or beyond 32 bits.
    SQLLEN size = 0;
    SQLSMALLINT scale = 0;
    bool nullable = true;
};

/// A statement handle, with the ODBC calls that need care wrapped once. Failures are OdbcdrErrors.
class OdbcdrStatement : public OdbcdrHandle {
public:
    explicit OdbcdrStatement(const OdbcdrHandle& connection) : OdbcdrHandle(SQL_HANDLE_STMT, connection) {}

    SQLSMALLINT GetColumnCount() const;
    OdbcdrColumnDescription DescribeColumn(SQLUSMALLINT position) const;
    /// 0 for a query, and when the driver does not know.
    std::int64_t GetRowsChanged() const;

    /// False at the end.
    bool Fetch() const { return Check(SQLFetch(*this)); }

    /// Reads a value of any length into the buffer, growing that as needed. Returns its length in bytes, or
    /// SQL_NULL_DATA. The columns of a row must be read in ascending order.
    SQLLEN GetData(SQLUSMALLINT position, SQLSMALLINT cType, std::string& buffer) const;
    /// Empty for a NULL.
    std::string GetText(SQLUSMALLINT position) const;
    /// 0 for a NULL.
    std::int64_t GetInteger(SQLUSMALLINT position) const;
};
