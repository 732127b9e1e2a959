#pragma once

#include "api/commands/locking/KytLockReaders.h"
#include "api/expression/KytIdentifier.h"
#include "connection/services/KytRdbmsLockService.h"

#include <optional>
#include <string_view>

class KytDataValue;
class KytFilter;
class KytRdbmsConnection;
class KytSmLpClassDefinition;
class KytSmLpDataPropertyDefinition;

/// What the lock and long-transaction commands share with each other and with update and delete.
///
/// A scoped class name such as "Parcel.Owner" leads through object properties. It is the class at its head that is
/// locked, and a filter given with it speaks of the properties at its end.
namespace KytRdbmsLockUtility {

/// The rows that a lock service is asked about: a table, and SQL that picks rows of it.
struct LockRequest {
    ZolStringP table;
    ZolStringP selection;
};

struct LockOutcome {
    /// Empty when the class or its table is missing or the lock is refused, which callers must treat as a failure.
    ZolObjectP<KytILockConflictReader> conflicts;
    bool conflictsFound = false;
};

/// Whether the connection has persistent locks at all, and for that class. False for a class that does not exist.
bool IsLockingSupported(KytRdbmsConnection& connection);
bool IsLockingSupported(KytRdbmsConnection& connection, const KytIdentifier& className);

/// Empty when there is no such class.
ZolObjectP<const KytSmLpClassDefinition> FindClassByName(KytRdbmsConnection& connection, std::wstring_view className);
/// The qualified name; empty when no class has that id.
ZolStringP GetClassNameById(KytRdbmsConnection& connection, std::int64_t classId);
/// The class at the head of a scoped name; any other name as it is.
ZolObjectP<KytIdentifier> GetClassIdentifier(const KytIdentifier& className);

/// Whether the text holds only letters, digits and '_'.
bool IsValidName(std::wstring_view text);

/// The feature id, when it has a column, and then the other identity properties.
ZolObjectP<KytIdentifierCollection> GetIdentitySelectList(const KytSmLpClassDefinition& definition);
/// Only the feature id; empty when it has no column.
ZolObjectP<KytIdentifierCollection> GetFeatIdIdentifiers(const KytSmLpClassDefinition& definition);

/// The request whose selection is a query for the identities of the rows that the filter, which may be null, selects.
/// Nothing when the class or its table is missing.
std::optional<LockRequest> PrepareLockRequest(KytRdbmsConnection& connection, const KytIdentifier& className,
                                              const KytFilter* filter);
/// The same, with a condition on the identity columns for a selection, and with none when there is no filter.
std::optional<LockRequest> PrepareLockInfoRequest(KytRdbmsConnection& connection, const KytIdentifier& className,
                                                  const KytFilter* filter);

/// Before a write: finds the selected features that others have locked, and with `lock` first locks them to the end
/// of the transaction. A connection without a lock service never has conflicts.
LockOutcome LockFeatures(KytRdbmsConnection& connection, const KytIdentifier& className, const KytFilter* filter,
                         bool lock);
ZolObjectP<KytILockConflictReader> CreateEmptyConflictReader(KytRdbmsConnection& connection,
                                                             const KytIdentifier& className);

/// An integer of the property's type, or else the text. Raises for a text that is no such integer.
ZolObjectP<KytDataValue> CreateDataValue(const KytSmLpDataPropertyDefinition& property, std::wstring_view text);
/// The item as a value of the class's identity property in that column; empty when there is none. Without a class
/// name, a text that is named after the column.
ZolObjectP<KytPropertyValue> CreatePropertyValue(KytRdbmsConnection& connection, std::wstring_view className,
                                                 const KytRdbmsIdentityItem& item);

}  // namespace KytRdbmsLockUtility
