#pragma once

#include "api/commands/locking/KytLockReaders.h"

#include <cstdint>
#include <string_view>
#include <vector>

/// One column of the identity of a row that is locked or in conflict.
struct KytRdbmsIdentityItem {
    ZolStringP column;
    ZolStringP value;
};

using KytRdbmsIdentity = std::vector<KytRdbmsIdentityItem>;

/// Rows that a service delivers one by one. It starts before the first.
template <class Row>
class KytRdbmsServiceCursor : public ZolIDisposable {
public:
    virtual bool ReadNext() = 0;
    /// Only while the last ReadNext answered true.
    virtual const Row& GetRow() const = 0;
    virtual void Close() = 0;
};

/// A row that could not be locked or released.
struct KytRdbmsLockConflict {
    ZolStringP className;
    ZolObjectP<KytPropertyValueCollection> identity;
    ZolStringP owner;
    ZolStringP longTransaction;
    KytConflictType type = KytConflictType::LockConflict;
};

/// The rows of a request that others have locked.
class KytRdbmsLockConflicts : public KytRdbmsServiceCursor<KytRdbmsLockConflict> {
public:
    /// Names these rows to the service, so that it leaves them out of a request.
    enum class Handle : std::int64_t { None };

    virtual Handle GetHandle() const = 0;
    virtual bool IsEmpty() const = 0;
};

/// A locked row.
struct KytRdbmsLockedRow {
    std::int64_t classId = 0;
    KytRdbmsIdentity identity;
    ZolStringP owner;
    /// A word from GetLockInfo, a letter from GetLockedObjectRows; empty when the row has none.
    ZolStringP lockType;
    ZolStringP longTransaction;
};

/// Keeps the persistent locks of a connection whose database has them. A request names a table and, as SQL, the rows
/// of it that are meant; an empty selection means all of them.
class KytRdbmsLockService : public ZolIDisposable {
public:
    using Handle = KytRdbmsLockConflicts::Handle;

    /// These two say whether they succeeded.
    virtual bool ReleaseLocks(std::wstring_view table, std::wstring_view selection, Handle conflicts) = 0;
    virtual bool LockObjects(std::wstring_view table, std::wstring_view selection, Handle conflicts,
                             KytLockType type) = 0;

    virtual ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLockedRow>> GetLockInfo(std::wstring_view table,
                                                                             std::wstring_view selection) = 0;
    /// May be empty when there are none.
    virtual ZolObjectP<KytRdbmsLockConflicts> GetLockConflicts(std::wstring_view table,
                                                               std::wstring_view selection) = 0;

    /// The ids of the groups in which the owner holds locks, and the rows of one group.
    virtual ZolObjectP<KytRdbmsServiceCursor<std::int64_t>> GetLockedObjects(std::wstring_view owner) = 0;
    virtual ZolObjectP<KytRdbmsServiceCursor<KytRdbmsLockedRow>> GetLockedObjectRows(std::int64_t groupId) = 0;
    virtual ZolObjectP<KytRdbmsServiceCursor<ZolStringP>> GetLockOwners() = 0;

    /// Whether the connection's user may release the locks of others.
    virtual bool IsAdministrator() = 0;
};
