/*
 * Adds the errors about query fields, script files, and tables or columns that the data store
 * lacks to the catalogue of database messages.
 */
#pragma once

#include "dbaccess/RdbmsMessages.h"

namespace RdbmsMessage {

// The numbers in the placeholders give the order of the arguments after the message: here the
// field's name, then the query.
inline constexpr auto FieldNotRetrieved = Entry(2330, L"Field '%1$ls' is not retrieved by query: '%2$ls'.");
inline constexpr auto ScriptNotOpened = Entry(2347, L"Could not open file: '%1$ls'");
inline constexpr auto ScriptStrayElse = Entry(2348, L"#else without #if[n]def in file: '%1$ls'");
inline constexpr auto ScriptStrayEndif = Entry(2349, L"#endif without #if[n]def in file: '%1$ls'");
inline constexpr auto ScriptUnknownDirective = Entry(2350, L"Unknown directive '%1$ls' in file: '%2$ls'");
inline constexpr auto ScriptMissingEndif = Entry(2351, L"One or more missing #endifs in file: '%1$ls'");
inline constexpr auto ColumnNotInDataStore =
    Entry(2527, L"Column %1$ls is not in the current datastore; datastore schema needs to be upgraded.");
inline constexpr auto TableNotInDataStore =
    Entry(2579, L"Table %1$ls is not in the current datastore; datastore schema needs to be upgraded.");
inline constexpr auto ScriptUnclosedText = Entry(3301, L"A comment or quote is not closed in file: '%1$ls'");
// The first argument is a line number, passed as an integer, and the file comes second, whereas
// ScriptNotOpened takes the file first.
inline constexpr auto ScriptNotUtf8 = Entry(3302, L"Line %1$d is not valid UTF-8 in file: '%2$ls'");

}  // namespace RdbmsMessage
