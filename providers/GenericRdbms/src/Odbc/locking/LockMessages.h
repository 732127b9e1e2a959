#pragma once

#include "dbaccess/RdbmsMessages.h"

/// The messages about locks and long transactions, for the commands and for the services under them. The numbers
/// 2317 and 2573 each have two texts.
namespace RdbmsMessage::Lock {

inline constexpr auto AdministratorRequired = Entry(2273, L"Operation requires administrator role");
inline constexpr auto ClassNameUnavailable = Entry(2274, L"Failed to retrieve class name");
inline constexpr auto ReportNotCleared = Entry(2275, L"Failed to clear lock report");
inline constexpr auto ConflictReaderNotClosed = Entry(2276, L"Failed to close lock conflict reader");
inline constexpr auto ObjectReaderNotClosed = Entry(2277, L"Failed to close lock object reader");
inline constexpr auto OwnersReaderNotClosed = Entry(2278, L"Failed to close lock owners reader");
inline constexpr auto IdentityNotCreated = Entry(2279, L"Failed to create an identity object");
inline constexpr auto LockError = Entry(2280, L"DBI lock error");
inline constexpr auto InfoRequestNotBuilt =
    Entry(2281, L"Failed to construct command to retrieve lock information in DBI");
inline constexpr auto UnlockError = Entry(2282, L"DBI unlock error");
inline constexpr auto ConflictsNotLoaded = Entry(2283, L"Error during initial load of lock conflict information");
inline constexpr auto InfoNotLoaded = Entry(2284, L"Error during initial load of lock info data");
inline constexpr auto OwnersNotLoaded = Entry(2285, L"Error during initial load of lock owner information");
inline constexpr auto InfoUnavailable = Entry(2286, L"Failed to retrieve lock info data");
inline constexpr auto IdentityUnavailable = Entry(2287, L"Failed to retrieve identity");
inline constexpr auto InvalidClassName = Entry(2288, L"Invalid class name");
inline constexpr auto InvalidConnection = Entry(2289, L"Invalid DBI connection");
inline constexpr auto ConflictReportNotCreated = Entry(2290, L"Failed to create lock conflict report");
inline constexpr auto ExecutionError = Entry(2291, L"Lock execution error");
inline constexpr auto ObjectReaderNotCreated = Entry(2292, L"Failed to create a lock object reader");
inline constexpr auto OwnersReaderNotCreated = Entry(2293, L"Failed to create a lock owner reader");
inline constexpr auto OwnerUnavailable = Entry(2294, L"Failed to retrieve lock owner");
inline constexpr auto TypeUnavailable = Entry(2295, L"Failed to retrieve lock type");
inline constexpr auto OutOfMemory = Entry(2296, L"Failed to allocate memory");
inline constexpr auto RequestNotSet = Entry(2297, L"Failed to set the lock request command");
inline constexpr auto NextConflictNotRead = Entry(2298, L"Failed to read next lock conflict data set");
inline constexpr auto NextInfoNotRead = Entry(2299, L"Failed to read next lock info data set");
inline constexpr auto NextOwnerNotRead = Entry(2300, L"Failed to read next owner data set");
inline constexpr auto UnlockExecutionError = Entry(2301, L"Unlock execution error");
inline constexpr auto WorkspaceRequestNotBuilt =
    Entry(2302, L"Failed to construct command to retrieve lock information in Oracle Workspace Manager");
inline constexpr auto WorkspaceLockError = Entry(2303, L"Oracle Workspace Manager lock error");
inline constexpr auto WorkspaceUnlockError = Entry(2304, L"Oracle Workspace Manager unlock error");
inline constexpr auto CommandFailed = Entry(2306, L"Failed to execute a DBI command");
inline constexpr auto ConversionError = Entry(2307, L"Conversion error");
inline constexpr auto ClassRequestError = Entry(2309, L"Process class request error");
inline constexpr auto DataNotMaintained = Entry(2310, L"Failed to maintain lock data");
inline constexpr auto FeatureClassRequestError = Entry(2311, L"Process feature class request error");
inline constexpr auto ConflictNotCreated = Entry(2317, L"Failed to create a lock conflict object");
inline constexpr auto VersionConflict = Entry(2317, L"Failed to lock object(s) due to a version conflict");
inline constexpr auto ConflictNotInitialized = Entry(2318, L"Failed to initialize a lock conflict object");
inline constexpr auto InvalidType = Entry(2445, L"Invalid lock type '%1$ls' for command '%2$ls'");
inline constexpr auto NoConflictView = Entry(2546, L"No conflict view name available");
inline constexpr auto NoExclusiveAccess = Entry(2547, L"Failed to get exclusive access to specified objects");
inline constexpr auto InvalidContext = Entry(2568, L"Invalid context for command '%1$ls'");
inline constexpr auto UnsupportedOracleVersion =
    Entry(2569, L"Unsupported Oracle version (<9i) detected for command '%1$ls'");
inline constexpr auto UnsupportedType = Entry(2570, L"Unsupported lock type '%1$ls' for command '%2$ls'");
inline constexpr auto LtInfoNotLoaded = Entry(2571, L"Error during initial load of long transaction info data");
inline constexpr auto DescriptionTooLong = Entry(2572, L"Long transaction description too long (max: 255)");
inline constexpr auto InvalidLtName = Entry(2573, L"Invalid long transaction name '%1$ls'");
inline constexpr auto LtNameTooLong = Entry(2573, L"Long transaction name too long (max: 30)");
inline constexpr auto LtNameMissing = Entry(2574, L"Long transaction name cannot be null");
inline constexpr auto NextLtInfoNotRead = Entry(2575, L"Failed to read next long transaction info data set");
inline constexpr auto LtNotFound = Entry(2576, L"%1$ls: Long transaction '%2$ls' does not exist");
inline constexpr auto LtNameNotUnique = Entry(2577, L"Long transaction name '%1$ls' not unique; cannot create");
inline constexpr auto InvalidLtNameForCommand =
    Entry(2578, L"Invalid long transaction name ('%1$ls') for command '%2$ls'");
inline constexpr auto ActiveLtRefused = Entry(2590, L"%1$ls: Cannot process active long transaction");
inline constexpr auto RootLtRefused = Entry(2591, L"%1$ls: Cannot process root long transaction");
inline constexpr auto LtActiveInSession =
    Entry(2592, L"%1$ls: Long transaction '%2$ls' or descendent active in a session");
inline constexpr auto EnumeratorNotCreated = Entry(2599, L"Failed to create long transaction conflict enumerator");
inline constexpr auto InvalidResolution =
    Entry(2600, L"Invalid conflict solution flags in long transaction conflict enumerator");
inline constexpr auto LtNotLeaf = Entry(2601, L"%1$ls: Long transaction '%2$ls' is not a leaf long transaction");
inline constexpr auto LockedObjectsReaderNotCreated = Entry(2603, L"Failed to create a KytILockedObjectsReader object");
inline constexpr auto InvalidOwner = Entry(2604, L"Invalid lock owner");
inline constexpr auto LockedObjectsNotRead = Entry(2605, L"Failed execute read request on KytIGetLockedObjectsReader");
inline constexpr auto NotPositioned = Entry(2607, L"Reader '%1$ls' is not positioned correctly");
inline constexpr auto NotSupported =
    Entry(2608, L"%1$ls: Locking is not supported for either the connection or class (%2$ls)");
inline constexpr auto LtInfoUnavailable = Entry(2618, L"Failed to retrieve long transaction information");
inline constexpr auto LockConflict = Entry(2623, L"Failed to lock object(s) due to a lock conflict");
inline constexpr auto VersionConflictsNotLoaded = Entry(2626, L"%1$ls: Failed to load version conflicts");
inline constexpr auto ConflictsOutsideStore = Entry(2627, L"%1$ls: Version conflicts caused by Oracle data from the "
                                                          L"following Oracle users outside current data store: %2$ls");
inline constexpr auto NotSupportedForStore = Entry(2676, L"Locking is not supported for this datastore");
inline constexpr auto InfoQueryNotActive = Entry(2677, L"Lock Info Reader query is not active.");
inline constexpr auto RequestError = Entry(2681, L"Lock request processing error");
inline constexpr auto TransactionRequired =
    Entry(2682, L"Transaction must be started before requesting transaction lock");

}  // namespace RdbmsMessage::Lock
