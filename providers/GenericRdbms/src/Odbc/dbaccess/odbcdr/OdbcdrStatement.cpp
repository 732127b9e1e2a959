#include "dbaccess/odbcdr/OdbcdrStatement.h"

#include <algorithm>
#include <array>

SQLSMALLINT OdbcdrStatement::GetColumnCount() const
{
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(*this, &count));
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
                         &column.sqlType, &size, &column.scale, &nullable));
    column.name = name.data();
    column.size = static_cast<SQLLEN>(size);
    column.nullable = nullable != SQL_NO_NULLS;
    return column;
}

std::int64_t OdbcdrStatement::GetRowsChanged() const
{
    SQLLEN rows = 0;
    if (!SQL_SUCCEEDED(SQLRowCount(*this, &rows)) || rows <= 0)
        return 0;
    return GetColumnCount() > 0 ? 0 : rows;
}

SQLLEN OdbcdrStatement::GetData(SQLUSMALLINT position, SQLSMALLINT cType, std::string& buffer) const
{
    constexpr std::size_t kSmallestBuffer = 512;
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;

    if (buffer.size() < kSmallestBuffer)
        buffer.resize(kSmallestBuffer);
    for (SQLLEN read = 0;;) {
        const SQLLEN room = std::ssize(buffer) - read;
        SQLLEN left = 0;
        if (!Check(SQLGetData(*this, position, cType, buffer.data() + read, room, &left)))
            return read;
        if (left == SQL_NULL_DATA)
            return SQL_NULL_DATA;
        if (left != SQL_NO_TOTAL && left <= room - terminator)
            return read + left;

        buffer.resize(
            static_cast<std::size_t>(left == SQL_NO_TOTAL ? 2 * std::ssize(buffer) : read + left + terminator));
        read += room - terminator;
    }
}

std::string OdbcdrStatement::GetText(SQLUSMALLINT position) const
{
    std::string buffer;
    const SQLLEN length = GetData(position, SQL_C_CHAR, buffer);
    return buffer.substr(0, static_cast<std::size_t>(std::max<SQLLEN>(length, 0)));
}

std::int64_t OdbcdrStatement::GetInteger(SQLUSMALLINT position) const
{
    std::int64_t value = 0;
    SQLLEN length = 0;
    Check(SQLGetData(*this, position, SQL_C_SBIGINT, &value, sizeof value, &length));
    return length == SQL_NULL_DATA ? 0 : value;
}
