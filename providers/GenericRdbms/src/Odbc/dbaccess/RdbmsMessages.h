/*
 * Defines the messages that the provider's failures are raised with, as constants built at compile
 * time. Each joins a number to a text through Entry; code that fails wraps the constant in Message
 * and passes that to an exception's Create, as SqlText.cpp and GdbiCallSet::CheckConnection do. A
 * text with %1$ls or %2$ls has places for arguments, which whoever raises it must supply in that
 * order.
 */
#pragma once

#include "common/ZolMessage.h"

/// The provider's message catalogue. Each folder adds the messages that it raises in a header of its own.
namespace RdbmsMessage {

// Gives every message the same catalogue name and leaves the third member empty, so a new message
// needs only a number and a text.
constexpr ZolMessage Entry(int number, std::wstring_view text)
{
    return {"kytrdbmsmsg.dll", number, {}, text};
}

inline constexpr auto ConnectionNotEstablished = Entry(2218, L"Connection not established");
inline constexpr auto Utf8ConversionFailed = Entry(2252, L"UTF8 conversion failed");
inline constexpr auto UnknownDatabaseType = Entry(2253, L"Unknown database data type");
inline constexpr auto UnknownDataType = Entry(2254, L"Unknown kyt data type");
inline constexpr auto NotImplemented = Entry(2260, L"TODO TODO");

inline constexpr auto ZeroCharacterInSql = Entry(3001, L"SQL text cannot hold a zero character.");
// For a column NAME it reads: The value of column 'NAME' does not fit the type asked for.
inline constexpr auto ValueUnfit = Entry(3002, L"The value of column '%1$ls' does not fit the type asked for.");
inline constexpr auto UnknownSequence = Entry(3003, L"There is no sequence '%1$ls'.");
inline constexpr auto ColumnNotSelected = Entry(3004, L"Column X not selected");
inline constexpr auto NotAValidQuery = Entry(3005, L"Not a valid query");
inline constexpr auto NoRowToRead = Entry(3006, L"The result set is not on a row.");
inline constexpr auto NoSourceGiven = Entry(
    3007, L"The connection string gives neither DataSourceName nor ConnectionString. An ODBC driver's own string, "
          L"such as Driver=SQLite3;Database=cities.db, goes inside ConnectionString=\"\u2026\": "
          L"ConnectionString=\"Driver=SQLite3;Database=cities.db\".");
inline constexpr auto NoDriverNamed =
    Entry(3008, L"The ODBC connection string names neither a Driver nor a DSN. It is the driver's own string, such as "
                L"Driver=SQLite3;Database=cities.db, without the provider's ConnectionString=\"\u2026\" around it.");
// Takes two texts: the first lands between the quotes, the second in the parentheses.
// DatabaseFileIsFolder takes its two likewise.
inline constexpr auto DatabaseFileMissing = Entry(3009, L"The database file '%1$ls' does not exist (%2$ls).");
inline constexpr auto DatabaseFileIsFolder = Entry(3010, L"The database file '%1$ls' is a folder (%2$ls).");

}  // namespace RdbmsMessage
