#pragma once

#include "api/commands/feature/KytIBaseSelect.h"
#include "api/commands/feature/KytIFeatureReader.h"
#include "api/commands/locking/KytLockOption.h"
#include "api/commands/locking/KytLockReaders.h"

/// Reads features.
///
///     auto select = connection->CreateCommand<KytISelect>();
///     select->SetClassName(L"cities");
///     select->SetFilter(L"population > 100000");
///     for (auto cities = select->Execute(); cities->ReadNext();)
///         std::cout << cities->GetString(L"name") << '\n';
class KytISelect : public KytIBaseSelect {
public:
    static constexpr KytCommandType kType = KytCommandType::Select;

    virtual ZolObjectP<KytIFeatureReader> Execute() = 0;

    virtual KytLockType GetLockType() const = 0;
    virtual void SetLockType(KytLockType type) = 0;
    virtual KytLockOption GetLockOption() const = 0;
    virtual void SetLockOption(KytLockOption option) = 0;

    /// Locks the features, then reads them.
    virtual ZolObjectP<KytIFeatureReader> ExecuteWithLock() = 0;
    /// Hands over, once, what the last ExecuteWithLock could not lock.
    virtual ZolObjectP<KytILockConflictReader> GetLockConflicts() = 0;
};
