/*
 * Holds the schema errors as constants, each with a number, a code and a text, which callers pass
 * to Message together with the values for the text. The placeholders are numbered, so the order of
 * the arguments follows the numbers and not the order in which the text mentions them.
 */
#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

// GetDatabase throws this after the name has failed both as given and in the database's case.
inline constexpr auto DatabaseNotFound = Entry(2206, L"KYTSM_1", L"Database '%1$ls' does not exist.");
// KytSmPhFkey::ChainErrors passes the missing column, the key's qualified name and the other
// table's qualified name, in that order.
inline constexpr auto FkeyColumnMissing =
    Entry(2210, L"KYTSM_5", L"Column '%1$ls', to which foreign key '%2$ls' refers, is not in table '%3$ls'.");
// This and the next three take the column, the value found and the limit: 'NAME', 0 and 1 give
// "Column 'NAME' has length 0; the least allowed is 1."
inline constexpr auto ColumnTooShort =
    Entry(2211, L"KYTSM_6", L"Column '%1$ls' has length %2$d; the least allowed is %3$d.");
inline constexpr auto ColumnTooLong =
    Entry(2212, L"KYTSM_7", L"Column '%1$ls' has length %2$d; the most allowed is %3$d.");
inline constexpr auto ColumnScaleTooSmall =
    Entry(2213, L"KYTSM_8", L"Column '%1$ls' has scale %2$d; the least allowed is %3$d.");
inline constexpr auto ColumnScaleTooLarge =
    Entry(2214, L"KYTSM_9", L"Column '%1$ls' has scale %2$d; the most allowed is %3$d.");
inline constexpr auto TableWithoutColumns = Entry(2220, L"KYTSM_15", L"Table '%1$ls' must have at least one column.");
inline constexpr auto NotNullColumnUnsupported =
    Entry(2221, L"KYTSM_16", L"Cannot add the not-null column '%1$ls' to the existing table '%2$ls'.");
inline constexpr auto OwnerExists =
    Entry(2222, L"KYTSM_17", L"Cannot create data store '%1$ls%2$ls%3$ls': it exists already.");
inline constexpr auto ConfigurationWithMetaSchema =
    Entry(2223, L"KYTSM_18_CONFIG_W_METASCHEMA",
          L"A configuration cannot be used with data store '%1$ls', which has a metaschema.");
inline constexpr auto PkeyNameFixed =
    Entry(2225, L"KYTSM_20", L"Cannot rename the primary key of the existing table '%1$ls'.");
inline constexpr auto LtModeFixed =
    Entry(2228, L"KYTSM_23", L"Cannot change the long-transaction mode of the existing table %1$ls.");
inline constexpr auto LockingModeFixed =
    Entry(2229, L"KYTSM_24", L"Cannot change the locking mode of the existing table %1$ls.");
inline constexpr auto FinalizeLoop = Entry(2334, L"KYTSM_129", L"The definition of '%1$ls' depends on itself.");
inline constexpr auto ColumnLengthInvalid =
    Entry(2412, L"KYTSM_207", L"%1$d is not a valid length for a column of type %2$ls.");
// The table is the first argument and the column the second, though the text names the column
// first.
inline constexpr auto ColumnHasValues =
    Entry(2414, L"KYTSM_209", L"Cannot delete column '%2$ls' of table '%1$ls': it holds values.");
inline constexpr auto DbObjectExists =
    Entry(2415, L"KYTSM_210", L"Cannot create '%2$ls' in data store '%1$ls': a table or view of that name exists.");
inline constexpr auto PkeyColumnMissing =
    Entry(2418, L"KYTSM_213", L"Primary-key column '%1$ls' is not in table '%2$ls'.");
inline constexpr auto TableHasRows = Entry(2421, L"KYTSM_216", L"Cannot delete table %1$ls: it holds rows.");
inline constexpr auto NotNullColumnOnRows =
    Entry(2423, L"KYTSM_218", L"Cannot add the not-null column '%2$ls' to table '%1$ls', which holds rows.");
// The limit is in bytes because CheckNameLength measures the name in UTF-8.
inline constexpr auto NameTooLong =
    Entry(2484, L"KYTSM_272", L"%1$ls: the %2$ls may have at most %3$d bytes, and '%4$ls' has more.");
inline constexpr auto UkeyColumnMissing =
    Entry(2635, L"KYTSM_411", L"Column '%1$ls' of a unique constraint is not in table '%2$ls'.");
// The middle argument is the separator: GetOwner passes "." after a database name and an empty
// text without one, giving 'db.own' or just 'own'.
inline constexpr auto OwnerNotFound = Entry(2639, L"KYTSM_415", L"Data store '%1$ls%2$ls%3$ls' does not exist.");
inline constexpr auto ViewDefinitionUnknown =
    Entry(2904, L"", L"Cannot change view '%1$ls': what it selects is not known, so it could not be made again.");

// Takes the total and then the number listed. With 25 errors of which 20 are listed, this says 25
// and 20, and MoreErrors closes the list with 5.
inline constexpr auto ManyErrors = Entry(2906, L"", L"%1$d errors were found; the first %2$d are:");
inline constexpr auto MoreErrors = Entry(2907, L"", L"\u2026 and %1$d more.");

}  // namespace SmMessage
