/*
 * Maps a column as ODBC describes it to the call layer's type and to the storage its values are
 * fetched into. One table gives each SQL type its name, its usual type and its usual form;
 * odbcdr_describe_column looks the type up, then lets TypeOf, FormOf and StorageOf adjust the
 * result to the column's size and the dialect. Type and form are chosen separately, so a Double
 * can travel as text. The catalogue functions share the table and the size limit, but they do not
 * throw for an unknown type.
 */
#include "dbaccess/odbcdr/OdbcdrTypes.h"

#include <algorithm>

namespace {

/// A declared size beyond this makes a column long.
constexpr SQLLEN kLongestBoundColumn = 8000;
// Fits in 32 signed bits, which lets odbcdr_catalogue_size narrow its result without overflow.
constexpr SQLLEN kLargestSize = 1073741824;
constexpr std::size_t kLongestUtf8Character = 4;
/// Holds any date, time or number as text, the digits of the largest double included.
constexpr std::size_t kScalarTextWidth = 400;

// Four digits reach 9999, which 16 bits hold; five could reach 99999, beyond 32767.
constexpr SQLLEN kInt16Digits = 4;
constexpr SQLLEN kLongDigits = 10;

/// How a column's values are fetched.
enum class Form { Integer, Real, ScalarText, Text, LongText, Bytes, LongBytes };

// One row of the table below: the type and form are defaults, which TypeOf and FormOf may
// override.
struct SqlType {
    SQLSMALLINT code;
    std::string_view name;
    RdbmsType type;
    Form form;
};

// Decimals come as text, which loses no digit. Bits do not: MariaDB's text for one is the raw byte.
constexpr SqlType kSqlTypes[]{
    {SQL_CHAR, "char", RdbmsType::FixedString, Form::Text},
    {SQL_VARCHAR, "varchar", RdbmsType::String, Form::Text},
    {SQL_LONGVARCHAR, "longvarchar", RdbmsType::String, Form::LongText},
    {SQL_WCHAR, "wchar", RdbmsType::WideString, Form::Text},
    {SQL_WVARCHAR, "wvarchar", RdbmsType::WideString, Form::Text},
    {SQL_WLONGVARCHAR, "wlongvarchar", RdbmsType::WideString, Form::LongText},
    {SQL_TINYINT, "tinyint", RdbmsType::Int16, Form::Integer},
    {SQL_SMALLINT, "smallint", RdbmsType::Int16, Form::Integer},
    {SQL_INTEGER, "integer", RdbmsType::Int32, Form::Integer},
    {SQL_BIGINT, "bigint", RdbmsType::Int64, Form::Integer},
    {SQL_DECIMAL, "decimal", RdbmsType::Double, Form::ScalarText},
    {SQL_NUMERIC, "numeric", RdbmsType::Double, Form::ScalarText},
    {SQL_REAL, "real", RdbmsType::Single, Form::Real},
    {SQL_FLOAT, "float", RdbmsType::Double, Form::Real},
    {SQL_DOUBLE, "double", RdbmsType::Double, Form::Real},
    {SQL_TYPE_DATE, "date", RdbmsType::DateTime, Form::ScalarText},
    {SQL_TYPE_TIME, "time", RdbmsType::DateTime, Form::ScalarText},
    {SQL_TYPE_TIMESTAMP, "timestamp", RdbmsType::DateTime, Form::ScalarText},
    {SQL_BINARY, "binary", RdbmsType::Blob, Form::Bytes},
    {SQL_VARBINARY, "varbinary", RdbmsType::Blob, Form::Bytes},
    {SQL_LONGVARBINARY, "longvarbinary", RdbmsType::Geometry, Form::LongBytes},
    {SQL_UNKNOWN_TYPE, "unknown", RdbmsType::String, Form::LongText},
    {SQL_BIT, "bit", RdbmsType::Boolean, Form::Integer},
};

// The pointer is into the constant table, so it stays valid. Null means that the type has no row.
const SqlType* FindSqlType(SQLSMALLINT code)
{
    const auto found = std::ranges::find(kSqlTypes, code, &SqlType::code);
    return found == std::end(kSqlTypes) ? nullptr : found;
}

bool IsDecimal(SQLSMALLINT code)
{
    return code == SQL_DECIMAL || code == SQL_NUMERIC;
}

RdbmsType TypeOf(const SqlType& sqlType, const OdbcdrColumnDescription& column, const SqlDialect& dialect)
{
    // With enforced types DECIMAL(4,0) becomes Int16, DECIMAL(9,0) Long and DECIMAL(12,0) stays
    // Double, as does DECIMAL(4,2) for its scale. The size tested is the driver's own, so 0 or a
    // negative one also leaves Double.
    const bool wholeDecimal = IsDecimal(sqlType.code) && column.scale == 0 && dialect.enforcesColumnTypes;
    if (wholeDecimal && column.size >= 1 && column.size <= kLongDigits)
        return column.size <= kInt16Digits ? RdbmsType::Int16 : RdbmsType::Long;
    if (sqlType.code == SQL_CHAR && column.size == 1)
        return RdbmsType::Character;
    // Where declared types are not enforced, an integer column may hold values beyond 32 bits.
    if (sqlType.code == SQL_INTEGER && !dialect.enforcesColumnTypes)
        return RdbmsType::Int64;
    return sqlType.type;
}

Form FormOf(const SqlType& sqlType, SQLLEN size, const SqlDialect& dialect)
{
    // A size of 0 stands for unknown here, and an unenforced size promises nothing; both make the
    // column long. With enforced types VARCHAR(255) keeps its form, while VARCHAR(10000) becomes
    // LongText.
    const bool bounded = dialect.enforcesColumnTypes && size > 0 && size <= kLongestBoundColumn;
    switch (sqlType.form) {
    case Form::Integer:
        return dialect.enforcesColumnTypes && dialect.fetchesBigIntegers ? sqlType.form : Form::ScalarText;
    case Form::Real:
        return dialect.enforcesColumnTypes ? sqlType.form : Form::ScalarText;
    case Form::Text:
        return bounded ? Form::Text : Form::LongText;
    case Form::Bytes:
        return bounded ? Form::Bytes : Form::LongBytes;
    default:
        return sqlType.form;
    }
}

// The width is in bytes, and 0 marks a long form with no fixed width. Text allows four bytes a
// character and a terminator, so 255 characters take 1021. FormOf lets only bounded sizes through
// to the Text and Bytes forms, which keeps the product small.
std::pair<RdbmsStorage, std::size_t> StorageOf(Form form, std::size_t size)
{
    switch (form) {
    case Form::Integer:
        return {RdbmsStorage::Integer, sizeof(std::int64_t)};
    case Form::Real:
        return {RdbmsStorage::Real, sizeof(double)};
    case Form::ScalarText:
        return {RdbmsStorage::Text, kScalarTextWidth};
    case Form::Text:
        return {RdbmsStorage::Text, size * kLongestUtf8Character + 1};
    case Form::LongText:
        return {RdbmsStorage::Text, 0};
    case Form::Bytes:
        return {RdbmsStorage::Bytes, size};
    case Form::LongBytes:
        break;
    }
    return {RdbmsStorage::Bytes, 0};
}

}  // namespace

RdbmsColumnInfo odbcdr_describe_column(const OdbcdrColumnDescription& column, const SqlDialect& dialect)
{
    const SqlType* sqlType = FindSqlType(column.sqlType);
    if (!sqlType)
        throw OdbcdrError{RdbmsStatus::UnsupportedColumnType, {}};

    // Clamped before the cast to an unsigned size, where a negative value would turn huge. A
    // negative size becomes 0 and so leads to a long form.
    const SQLLEN size = std::clamp<SQLLEN>(column.size, 0, kLargestSize);
    // An unsigned 64-bit value can reach 18446744073709551615, which the eight signed bytes of the
    // Integer form cannot hold, so it goes as text.
    const Form form = column.isUnsigned ? Form::ScalarText : FormOf(*sqlType, size, dialect);
    const auto [storage, width] = StorageOf(form, static_cast<std::size_t>(size));
    return {column.name, TypeOf(*sqlType, column, dialect), size, column.nullable, storage,
            width,       IsDecimal(column.sqlType)};
}

std::string_view odbcdr_sql_type_name(SQLSMALLINT sqlType, std::string_view driverTypeName)
{
    const SqlType* found = FindSqlType(sqlType);
    // The driver's type name is compared exactly, case included. An omitted name also counts as
    // possible geometry, so a caller without one gets "unsupported" for long binary data.
    const bool maybeGeometry =
        sqlType == SQL_LONGVARBINARY && (driverTypeName.empty() || driverTypeName == "SDO_GEOMETRY");
    return found && !maybeGeometry ? found->name : "unsupported";
}

std::int32_t odbcdr_catalogue_size(SQLSMALLINT sqlType, SQLLEN size)
{
    const bool longText = sqlType == SQL_LONGVARCHAR || sqlType == SQL_WLONGVARCHAR;
    // Long text of size 0 or -1 gets the largest size, while a varchar of size -1 gets 0. A size
    // of 4294967295 is cut to 1073741824 for either.
    return static_cast<std::int32_t>(size <= 0 && longText ? kLargestSize : std::clamp<SQLLEN>(size, 0, kLargestSize));
}
