/*
 * Pairs outcomes of the call layer with a fixed number and a text, as compile-time constants.
 * Callers hand a constant to Message, together with an argument when the text has a placeholder;
 * "%1$ls" stands for the first one, a wide string. The numbers are written out and have gaps, so
 * an entry can be added without renumbering its neighbours. EditMessages.h extends the same
 * namespace, so a new name must be unused in both headers.
 */
#pragma once

#include "dbaccess/RdbmsMessages.h"

/// The messages of the call layer.
namespace RdbmsMessage {

inline constexpr auto Success = Entry(1757, L"RDBMS: Normal, successful completion.");
inline constexpr auto OutOfMemory = Entry(1758, L"RDBMS: Memory allocation failure.");
inline constexpr auto ObjectExists = Entry(1759, L"RDBMS: Table or view already exists.");
inline constexpr auto TooManyConnections =
    Entry(1760, L"RDBMS: Too many connections active - can't establish another.");
inline constexpr auto NoCursor = Entry(1761, L"RDBMS: Cannot allocate another cursor. Must free one first.");
inline constexpr auto NoSuchColumn = Entry(1762, L"RDBMS: Select expression or bind variable does not exist.");
inline constexpr auto NoCurrentRow =
    Entry(1763, L"RDBMS: Either no row has been fetched, or this is not a 'select for update'.");
inline constexpr auto NotConnected = Entry(1764, L"RDBMS: Not connected to the specified database.");
inline constexpr auto ZeroLengthString = Entry(1766, L"RDBMS: Failed to bind/define zero length string");
inline constexpr auto LockConflict = Entry(1767, L"RDBMS: Lock conflict with another user");
inline constexpr auto CurrentOfCursorNotFound =
    Entry(1770, L"RDBMS: Failed to locate cursor referenced by current of cursor clause");
inline constexpr auto CursorNotForUpdate =
    Entry(1771, L"RDBMS: Cursor referenced by current of cursor clause must be a for update cursor");
// Shares its text with EndWithoutName, so the number, 1773 against 1775, is what tells a refused
// begin from a refused end.
inline constexpr auto BeginWithoutName = Entry(1773, L"Illegal (null or empty) transaction id.");
inline constexpr auto BeginWithoutDatabase =
    Entry(1774, L"No current database is open; cannot begin transaction '%1$ls' .");
inline constexpr auto EndWithoutName = Entry(1775, L"Illegal (null or empty) transaction id.");
inline constexpr auto NoTransactionToEnd = Entry(1776, L"There are no transactions to end. ['%1$ls']");
inline constexpr auto UnsupportedColumnType = Entry(1778, L"RDBMS: Incompatible column type");
inline constexpr auto EndOfFetch = Entry(1779, L"RDBMS: End-of-fetch reached");
inline constexpr auto CurrentOfClauseNotFound =
    Entry(1780, L"RDBMS: Failed to locate current of <cursor> clause in SQL statement");
// Ending "a" while "b" is innermost passes "[a vs b]"; a savepoint asked for outside a named
// transaction passes its bare name.
inline constexpr auto TransactionNesting = Entry(1782, L"Transaction nesting error. '%1$ls'");
inline constexpr auto FreeWithoutDatabase = Entry(1783, L"No current database is open; cannot free cursor %1$ls");
inline constexpr auto InvalidObjectType = Entry(1785, L"RDBMS: Invalid object type to describe.");
inline constexpr auto GeometryConversion = Entry(1786, L"RDBMS(%1$ls): Geometry conversion error.");
// Apart from the prefix the text is the argument itself, which therefore has to explain the
// failure alone.
inline constexpr auto DriverFailure = Entry(1787, L"RDBMS: %1$ls");
inline constexpr auto DataTruncated = Entry(1788, L"RDBMS: Data truncation error.");

}  // namespace RdbmsMessage
