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
    /// An unsigned 64-bit integer, which no signed type holds.
    bool isUnsigned = false;
};

/// A statement handle, with the ODBC calls that need care wrapped once. Failures are OdbcdrErrors.
class OdbcdrStatement : public OdbcdrHandle {
public:
    explicit OdbcdrStatement(const OdbcdrHandle& connection) : OdbcdrHandle(SQL_HANDLE_STMT, connection) {}

    SQLSMALLINT GetColumnCount() const;
    /// With the type that holds the column's values, where the driver names another.
    OdbcdrColumnDescription DescribeColumn(SQLUSMALLINT position) const;
    /// Whether the driver has that field of the column, and it is true.
    bool GetColumnFlag(SQLUSMALLINT position, SQLUSMALLINT field) const;
    /// 0 for a query, and when the driver does not know.
    std::int64_t GetRowsChanged() const;
    /// What the driver counts, also for a statement that returns rows; 0 when it does not know.
    std::int64_t GetRowCount() const;

    /// False at the end.
    bool Fetch() const { return Check(SQLFetch(*this), "SQLFetch"); }

    /// Reads a value of any length into the buffer, growing that as needed. Returns its length in bytes, or
    /// SQL_NULL_DATA. The columns of a row must be read in ascending order.
    SQLLEN GetData(SQLUSMALLINT position, SQLSMALLINT cType, std::string& buffer) const;
    /// Empty for a NULL.
    std::string GetText(SQLUSMALLINT position) const;
    /// 0 for a NULL.
    std::int64_t GetInteger(SQLUSMALLINT position) const;

private:
    void CorrectType(SQLUSMALLINT position, OdbcdrColumnDescription& column) const;
};
