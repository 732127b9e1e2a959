/*
 * Adds the connection's messages and property labels to the RdbmsMessage namespace, as pairs of a
 * number and a text. Code passes an entry to Message and raises an exception with the result, as
 * CreateCommand does. The entries are inline constants, so several source files can include them
 * without defining them twice. The labels sit in a nested namespace, but their numbers interleave
 * with the others: 2322 and 2324 there fall between 2308 and 2326 here, so compare a new number
 * with both lists.
 */
#pragma once

#include "dbaccess/RdbmsMessages.h"

namespace RdbmsMessage {

// `%1$ls` stands for the first argument, a wide string: with the name abc the text reads "Cannot
// create datastore, name 'abc' is a reserved word".
inline constexpr auto ReservedDataStoreName = Entry(2208, L"Cannot create datastore, name '%1$ls' is a reserved word");
// DoOpen checks for this before RequiredPropertiesNotSet, so an empty string is reported this way
// even when properties are missing too.
inline constexpr auto ConnectionStringNotSet = Entry(2210, L"Connection string is not set");
inline constexpr auto CommandNotSupported = Entry(2215, L"Command not supported");
inline constexpr auto ConnectionAlreadyOpen = Entry(2217, L"Connection already opened");
inline constexpr auto PropertyNotFound = Entry(2261, L"Property '%1$ls' not found");
inline constexpr auto InvalidParameter = Entry(2308, L"Invalid parameter");
inline constexpr auto RequiredPropertiesNotSet = Entry(2326, L"Not all the required properties are set");
inline constexpr auto NoSchemaSupplied = Entry(2373, L"Cannot apply schema, no schema was supplied");
inline constexpr auto UnableToFindSchema = Entry(2387, L"Unable to find schema");
inline constexpr auto ClassNameTooLong = Entry(2485, L"Class name size exceeds the internal storage limit");
inline constexpr auto AbstractClassNotSupported =
    Entry(2489, L"Setting an abstract class is not currently supported for this command");
inline constexpr auto SpatialIndexNotFound = Entry(2539, L"Spatial Index '%1$ls' not found");
inline constexpr auto ActiveSpatialContextNotFound = Entry(2540, L"Active Spatial Context not found");
inline constexpr auto NoSpatialIndex = Entry(2541, L"The geometry property specified has no Spatial Index");
inline constexpr auto SpatialIndexUnrelated =
    Entry(2542, L"Spatial Index '%1$ls' unrelated to the specified geometry property");
inline constexpr auto ClassNotFound = Entry(2548, L"Class '%1$ls' not found");
inline constexpr auto TransactionAlreadyActive = Entry(2611, L"Connection already has an active transaction");
inline constexpr auto ProviderDisplayName = Entry(2700, L"Ixtal KYT Provider for ODBC");
inline constexpr auto ProviderDescription =
    Entry(2701, L"Read/write access to ODBC-based data store. Supports XYZ point features.");

// A failed schema change leaves the application's transaction in this state: still open, but
// unable to commit.
inline constexpr auto TransactionRolledBack =
    Entry(3701, L"The transaction has been rolled back and cannot be committed");
inline constexpr auto RollbackFailed = Entry(3702, L"The transaction could not be rolled back");
inline constexpr auto DataStoreNameRequired = Entry(3703, L"The property 'DataStore' must name a data store");
inline constexpr auto SchemaNameRequired = Entry(3704, L"Cannot destroy schema, no schema name was supplied");
inline constexpr auto MappingNotSupported = Entry(3705, L"This connection takes no schema mappings");
// The first argument is the mapping's provider, the second the one that cannot use it.
inline constexpr auto MappingOfOtherProvider =
    Entry(3706, L"A schema mapping for provider '%1$ls' cannot be used by provider '%2$ls'");
inline constexpr auto SpatialIndexesNotImplemented = Entry(3707, L"TODO");

/// The names that a person is shown for the connection's and the data stores' properties.
namespace Label {
inline constexpr auto DataStore = Entry(2322, L"DataStore");
inline constexpr auto Password = Entry(2324, L"Password");
inline constexpr auto Description = Entry(2672, L"Description");
inline constexpr auto LtMode = Entry(2673, L"LtMode");
inline constexpr auto LockMode = Entry(2674, L"LockMode");
inline constexpr auto UserId = Entry(2686, L"UserId");
inline constexpr auto DataSourceName = Entry(2687, L"DataSourceName");
inline constexpr auto ConnectionString = Entry(2688, L"ConnectionString");
// The constant's name and its text differ here, so one cannot be derived from the other.
inline constexpr auto GenerateDefaultGeometry = Entry(2689, L"GenerateDefaultGeometryProperty");
}  // namespace Label

}  // namespace RdbmsMessage
