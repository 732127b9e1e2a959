/*
 * Pairs each reader error with its number and its text. The numbered placeholders are filled by
 * position from the arguments given to Message, so a changed text must keep their order and
 * meaning.
 */
#pragma once

#include "query/QueryMessages.h"

namespace RdbmsMessage {

inline constexpr auto FeatureIdMissing = Entry(2220, L"Feature ID does not exist");
inline constexpr auto NoFeatureRow = Entry(2222, L"End of feature data or NextFeature not called");
inline constexpr auto EndOfFeatureData = Entry(2223, L"End of feature data");
// The same text as SqlQueryEnded under another number, so only the number tells the two apart.
inline constexpr auto FeatureQueryEnded = Entry(2224, L"Query ended");
inline constexpr auto SqlNotSet = Entry(2246, L"SQL string not initialized");
inline constexpr auto ColumnNotFound = Entry(2247, L"Column %1$ls not found");
inline constexpr auto SqlQueryEnded = Entry(2248, L"Query ended");
inline constexpr auto IndexOutOfRange = Entry(2257, L"Index out of range");
// Shares its text with NoFeatureRow, again under a number of its own.
inline constexpr auto NoFeatureValue = Entry(2262, L"End of feature data or NextFeature not called");
inline constexpr auto PropertyNotDefined = Entry(2264, L"Property '%1$ls' not defined for class '%2$ls'");
inline constexpr auto NoSqlRow = Entry(2267, L"End of rows or ReadNext not called");
inline constexpr auto GeometryOfNonFeature =
    Entry(2269, L"Geometry property not supported on non FeatureClass objects");
inline constexpr auto NotAnObjectProperty =
    Entry(2270, L"Property '%1$ls' is not an object or association property type");
// Takes the property's name first and the class's qualified name second.
inline constexpr auto BadTargetClass =
    Entry(2271, L"Missing or badly defined target class for property '%1$ls' of class '%2$ls'");
inline constexpr auto ObjectPropertyAsValue = Entry(
    2272, L"Property '%1$ls' is an object property and cannot be returned through a basic type; use GetFeatureObject");
inline constexpr auto UnsupportedGeometryType = Entry(2321, L"Unsupported geometry type");
inline constexpr auto ReaderFunctionNotSupported = Entry(2446, L"Function not supported by this reader");
// The argument is a column name when no property maps to the join column that was looked for.
inline constexpr auto PropertyNotSelected = Entry(2473, L"Property '%1$ls' not selected");
// The SQL reader raises this too, for a NULL geometry; its other values use ColumnIsNull.
inline constexpr auto PropertyIsNull =
    Entry(2609, L"Property '%1$ls' value is NULL; use IsNull method before trying to access the property value");
inline constexpr auto ColumnIsNull =
    Entry(2610, L"Column '%1$ls' value is NULL; use IsNull method before trying to access this column value");
inline constexpr auto NoGeometryColumn = Entry(2692, L"No column for geometric property '%1$ls'.");

// Raised for GetLOB as well, since both LOB getters of the SQL reader end in ThrowNoLob.
inline constexpr auto LobStreamNotImplemented = Entry(3801, L"FIXME please: KytRdbmsSQLDataReader::GetLOBStreamReader");

}  // namespace RdbmsMessage
