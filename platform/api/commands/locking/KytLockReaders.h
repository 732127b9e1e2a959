#pragma once

#include "api/KytTypes.h"
#include "api/commands/KytPropertyValue.h"

#include <cstdint>

/// Why a feature could not be locked.
enum class KytConflictType : std::int64_t { LockConflict, VersionConflict };

/// Steps through the features that a request could not lock or release. It starts before the first one.
class KytILockConflictReader : public ZolIDisposable {
public:
    virtual ZolStringP GetClassName() = 0;
    virtual ZolObjectP<KytPropertyValueCollection> GetIdentity() = 0;
    virtual ZolStringP GetLockOwner() = 0;
    virtual ZolStringP GetLongTransaction() = 0;
    virtual KytConflictType GetConflictType() = 0;

    virtual bool ReadNext() = 0;
    virtual void Close() = 0;
};

/// Steps through locked features. It starts before the first one.
class KytILockedObjectReader : public ZolIDisposable {
public:
    virtual ZolStringP GetClassName() = 0;
    virtual ZolObjectP<KytPropertyValueCollection> GetIdentity() = 0;
    virtual ZolStringP GetLockOwner() = 0;
    virtual KytLockType GetLockType() = 0;
    /// The long transaction in which the lock is held; empty when that is not known.
    virtual ZolStringP GetLongTransaction() = 0;

    virtual bool ReadNext() = 0;
    virtual void Close() = 0;
};

/// Steps through the users who hold locks. It starts before the first one.
class KytILockOwnersReader : public ZolIDisposable {
public:
    virtual ZolStringP GetLockOwner() = 0;

    virtual bool ReadNext() = 0;
    virtual void Close() = 0;
};
