#pragma once

#include "api/commands/feature/KytIFeatureCommand.h"
#include "api/commands/locking/KytLockOption.h"
#include "api/commands/locking/KytLockReaders.h"

#include <optional>
#include <string_view>

/// Locks the features that the filter selects.
class KytIAcquireLock : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::AcquireLock;

    virtual KytLockType GetLockType() const = 0;
    /// Raises unless KytIConnectionCapabilities::GetLockTypes lists the type.
    virtual void SetLockType(KytLockType type) = 0;
    virtual KytLockOption GetLockOption() const = 0;
    virtual void SetLockOption(KytLockOption option) = 0;

    virtual ZolObjectP<KytILockConflictReader> Execute() = 0;
};

/// Releases the locks on the features that the filter selects.
class KytIReleaseLock : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::ReleaseLock;

    /// Whose locks; the connection's user's when there is none. Releasing another's takes an administrator.
    virtual std::optional<ZolStringP> GetLockOwner() const = 0;
    virtual void SetLockOwner(std::optional<std::wstring_view> owner) = 0;

    virtual ZolObjectP<KytILockConflictReader> Execute() = 0;
};

/// Tells how the features that the filter selects are locked.
class KytIGetLockInfo : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetLockInfo;

    virtual ZolObjectP<KytILockedObjectReader> Execute() = 0;
};

/// Lists the features that one user has locked.
class KytIGetLockedObjects : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetLockedObjects;

    virtual std::optional<ZolStringP> GetLockOwner() const = 0;
    virtual void SetLockOwner(std::optional<std::wstring_view> owner) = 0;

    virtual ZolObjectP<KytILockedObjectReader> Execute() = 0;
};

/// Lists the users who hold locks.
class KytIGetLockOwners : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetLockOwners;

    virtual ZolObjectP<KytILockOwnersReader> Execute() = 0;
};
