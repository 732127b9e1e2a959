/*
 * Adds the numbered texts of the edit code to the call layer's message namespace. The association
 * checks and the delete command raise several of them as exceptions. Arguments fill the numbered
 * placeholders in order, and an entry's place in the list carries no meaning: 3907 stands before
 * 3906.
 */
#pragma once

#include "connection/ConnectionMessages.h"
#include "query/QueryMessages.h"

namespace RdbmsMessage {

inline constexpr auto PropertyValuesNotSet = Entry(2241, L"Property values collection is not set");
// Raised by a delete of dependent rows when there is no identity property to find them by.
inline constexpr auto NoPrimaryKey = Entry(2250, L"Schema error; no primary key found");
inline constexpr auto NoExclusiveAccess = Entry(2472, L"Unable to get exclusive access to one or more features");
// A value that is present but null raises this too, as does an association with no identity to
// check.
inline constexpr auto AssociationRequired = Entry(2504, L"Association property is required");
// The first argument is the "Association.Identity" name, the second the class's own property.
inline constexpr auto AssociationValuesDiffer = Entry(
    2506, L"Association property '%1$ls' and property '%2$ls' must have the same value or only one should be set");
// Concerns the number of join columns against the number of the associated class's identity
// properties, which are paired by position.
inline constexpr auto AssociationColumnsMismatch =
    Entry(2507, L"Association identity properties and identity columns mismatch");
inline constexpr auto AssociatedObjectsExist = Entry(2533, L"Associated objects need to be deleted first");
inline constexpr auto IdentityNotUpdateable = Entry(2613, L"Identity properties are not updateable");
inline constexpr auto ValueRequired = Entry(2616, L"A value is required for the not nullable property %1$ls");

inline constexpr auto NothingToInsert = Entry(3901, L"An insert needs a value for at least one property");
inline constexpr auto OnlyPointsFit =
    Entry(3904, L"Property '%1$ls' lies in ordinate columns, which hold only a point");
inline constexpr auto IdentityNotUnique =
    Entry(3905, L"The identity of class '%1$ls' is not unique, so features that the filter does not select would be "
                L"changed; the transaction is rolled back");
inline constexpr auto NoGeneratedIdentity = Entry(3907, L"The database has generated no identity for class '%1$ls'");
inline constexpr auto IdentityIsNull =
    Entry(3906, L"A selected feature of class '%1$ls' cannot be edited, because its identity property '%2$ls' is null");
inline constexpr auto NothingWritten =
    Entry(3908, L"The database has written no row of class '%1$ls'; a trigger may have skipped it");
// The placeholder takes an integer, where the other entries with arguments take wide strings.
inline constexpr auto BatchEntryFailed =
    Entry(3909, L"The batch's entry at index %1$d is not written, and nothing of the batch is");
inline constexpr auto GeneratedIdentitiesOutOfOrder =
    Entry(3910, L"The identities that the database has generated for the rows of class '%1$ls' do not rise in the "
                L"order of the rows, so which is whose is not known");

}  // namespace RdbmsMessage
