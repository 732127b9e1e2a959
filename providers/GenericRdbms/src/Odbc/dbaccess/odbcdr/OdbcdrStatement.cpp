/*
 * Wraps the ODBC statement calls for column descriptions, row counts and values. DescribeColumn
 * passes what the driver reports through CorrectType, which asks for more detail on text and
 * integer columns and may replace the type. GetText reads through GetData, which loops until a
 * value is complete, while GetInteger leaves the conversion to the driver. A call made through
 * Check can throw; a failure in GetColumnFlag or GetRowCount just yields false or 0.
 */
#include "dbaccess/odbcdr/OdbcdrStatement.h"

#include <algorithm>
#include <array>
#include <strings.h>
#include <utility>

SQLSMALLINT OdbcdrStatement::GetColumnCount() const
{
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(*this, &count), "SQLNumResultCols");
    return count;
}

OdbcdrColumnDescription OdbcdrStatement::DescribeColumn(SQLUSMALLINT position) const
{
    OdbcdrColumnDescription column;
    std::array<char, 2048> name{};
    SQLSMALLINT nameLength = 0;
    SQLULEN size = 0;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    Check(SQLDescribeCol(*this, position, reinterpret_cast<SQLCHAR*>(name.data()), name.size() - 1, &nameLength,
                         &column.sqlType, &size, &column.scale, &nullable),
          "SQLDescribeCol");
    column.name = name.data();
    column.size = static_cast<SQLLEN>(size);
    column.nullable = nullable != SQL_NO_NULLS;
    CorrectType(position, column);
    return column;
}

bool OdbcdrStatement::GetColumnFlag(SQLUSMALLINT position, SQLUSMALLINT field) const
{
    SQLLEN flag = SQL_FALSE;
    return SQL_SUCCEEDED(SQLColAttribute(*this, position, field, nullptr, 0, nullptr, &flag)) && flag == SQL_TRUE;
}

void OdbcdrStatement::CorrectType(SQLUSMALLINT position, OdbcdrColumnDescription& column) const
{
    // What the drivers of PostgreSQL and SQLite pass off as text of a bounded length.
    static constexpr std::pair<const char*, SQLSMALLINT> kRealTypes[]{
        {"bool", SQL_BIT}, {"decimal", SQL_DECIMAL}, {"text", SQL_LONGVARCHAR}};

    SQLSMALLINT& type = column.sqlType;
    if (type == SQL_VARCHAR) {
        std::array<char, 64> typeName{};
        SQLSMALLINT length = 0;
        SQLColAttribute(*this, position, SQL_DESC_TYPE_NAME, typeName.data(), typeName.size() - 1, &length, nullptr);
        for (const auto& [name, realType] : kRealTypes)
            if (strcasecmp(typeName.data(), name) == 0)
                type = realType;
    } else if (type == SQL_TINYINT) {
        // It would be offered as a byte, which has no sign.
        if (!GetColumnFlag(position, SQL_DESC_UNSIGNED))
            type = SQL_SMALLINT;
    } else if (type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT) {
        // Unsigned types move up one size: a 16-bit 65535 needs SQL_INTEGER, a 32-bit 4294967295
        // needs SQL_BIGINT. A driver that does not answer counts as signed.
        if (!GetColumnFlag(position, SQL_DESC_UNSIGNED))
            return;
        // Must be set before the type is widened, or an unsigned SQL_INTEGER, by then SQL_BIGINT,
        // would be flagged too.
        column.isUnsigned = type == SQL_BIGINT;
        type = type == SQL_SMALLINT ? SQL_INTEGER : SQL_BIGINT;
    }
}

std::int64_t OdbcdrStatement::GetRowsChanged() const
{
    // A positive count on a statement with result columns is taken as rows returned, not changed.
    const std::int64_t rows = GetRowCount();
    return rows > 0 && GetColumnCount() > 0 ? 0 : rows;
}

std::int64_t OdbcdrStatement::GetRowCount() const
{
    SQLLEN rows = 0;
    return SQL_SUCCEEDED(SQLRowCount(*this, &rows)) && rows > 0 ? rows : 0;
}

SQLLEN OdbcdrStatement::GetData(SQLUSMALLINT position, SQLSMALLINT cType, std::string& buffer) const
{
    constexpr std::size_t kSmallestBuffer = 512;
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;

    if (buffer.size() < kSmallestBuffer)
        buffer.resize(kSmallestBuffer);
    // A text of 1000 bytes first fills 511 of 512 bytes and leaves one for the terminator. The
    // buffer grows to 1001, and the second call has room for 490 and reads the other 489, so 1000
    // is returned. The buffer may be larger than the value; only the returned length tells where
    // it ends.
    for (SQLLEN read = 0;;) {
        const SQLLEN room = std::ssize(buffer) - read;
        SQLLEN left = 0;
        if (!Check(SQLGetData(*this, position, cType, buffer.data() + read, room, &left), "SQLGetData"))
            return read;
        if (left == SQL_NULL_DATA)
            return SQL_NULL_DATA;
        if (left != SQL_NO_TOTAL && left <= room - terminator)
            return read + left;

        // The driver's count starts at this chunk, so the new size needs `read` as it was before
        // the chunk. Without a count the buffer doubles.
        buffer.resize(
            static_cast<std::size_t>(left == SQL_NO_TOTAL ? 2 * std::ssize(buffer) : read + left + terminator));
        // The next chunk starts on this one's terminator and overwrites it.
        read += room - terminator;
    }
}

std::string OdbcdrStatement::GetText(SQLUSMALLINT position) const
{
    std::string buffer;
    const SQLLEN length = GetData(position, SQL_C_CHAR, buffer);
    // SQL_NULL_DATA is negative and becomes an empty text.
    return buffer.substr(0, static_cast<std::size_t>(std::max<SQLLEN>(length, 0)));
}

std::int64_t OdbcdrStatement::GetInteger(SQLUSMALLINT position) const
{
    std::int64_t value = 0;
    SQLLEN length = 0;
    Check(SQLGetData(*this, position, SQL_C_SBIGINT, &value, sizeof value, &length), "SQLGetData");
    return length == SQL_NULL_DATA ? 0 : value;
}
