#pragma once

// The lock commands. They work through the connection's lock service, and raise KytCommandException where the
// connection or the class has no locks. Outside the application's transaction, a request runs in one of its own.

#include "api/commands/locking/KytLockCommands.h"
#include "connection/KytRdbmsFeatureCommand.h"

class KytRdbmsAcquireLock final : public KytRdbmsFeatureCommand<KytIAcquireLock> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    KytLockType GetLockType() const override { return m_type; }
    void SetLockType(KytLockType type) override;
    KytLockOption GetLockOption() const override { return m_option; }
    void SetLockOption(KytLockOption option) override { m_option = option; }
    /// Empty when the service does not grant the request.
    ZolObjectP<KytILockConflictReader> Execute() override;

private:
    ZolObjectP<KytILockConflictReader> Acquire();

    KytLockType m_type = KytLockType::None;
    KytLockOption m_option = KytLockOption::LockNone;
};

class KytRdbmsReleaseLock final : public KytRdbmsFeatureCommand<KytIReleaseLock> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    std::optional<ZolStringP> GetLockOwner() const override { return m_owner; }
    /// Takes 1 to 30 letters, digits and '_'.
    void SetLockOwner(std::optional<std::wstring_view> owner) override;
    ZolObjectP<KytILockConflictReader> Execute() override;

private:
    ZolObjectP<KytILockConflictReader> ReleaseLocks();

    std::optional<ZolStringP> m_owner;
};

class KytRdbmsGetLockInfo final : public KytRdbmsFeatureCommand<KytIGetLockInfo> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    ZolObjectP<KytILockedObjectReader> Execute() override;
};

class KytRdbmsGetLockOwners final : public KytRdbmsCommand<KytIGetLockOwners> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    ZolObjectP<KytILockOwnersReader> Execute() override;
};

class KytRdbmsGetLockedObjects final : public KytRdbmsCommand<KytIGetLockedObjects> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    std::optional<ZolStringP> GetLockOwner() const override { return m_owner; }
    void SetLockOwner(std::optional<std::wstring_view> owner) override { m_owner = owner; }
    ZolObjectP<KytILockedObjectReader> Execute() override;

private:
    std::optional<ZolStringP> m_owner;
};
