#pragma once

#include "common/ZolMessage.h"

/// The provider's message catalogue. Each folder adds the messages that it raises in a header of its own.
namespace RdbmsMessage {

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
inline constexpr auto ValueUnfit = Entry(3002, L"The value of column '%1$ls' does not fit the type asked for.");
inline constexpr auto UnknownSequence = Entry(3003, L"There is no sequence '%1$ls'.");
inline constexpr auto ColumnNotSelected = Entry(3004, L"Column X not selected");
inline constexpr auto NotAValidQuery = Entry(3005, L"Not a valid query");
inline constexpr auto NoRowToRead = Entry(3006, L"The result set is not on a row.");

}  // namespace RdbmsMessage
