#pragma once

#include "api/commands/feature/KytIFeatureCommand.h"
#include "api/commands/locking/KytLockReaders.h"
#include "api/commands/longtransaction/KytLongTransactionReaders.h"

#include <optional>
#include <string_view>

/// The names that stand for a long transaction without being its own.
namespace KytLongTransactionName {
inline constexpr std::wstring_view Root = L"_ROOT_";
inline constexpr std::wstring_view Active = L"_ACTIVE_";
}  // namespace KytLongTransactionName

/// Begins a long transaction, a named version of the data, as a child of the active one.
class KytICreateLongTransaction : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::CreateLongTransaction;

    virtual std::optional<ZolStringP> GetName() const = 0;
    virtual void SetName(std::optional<std::wstring_view> name) = 0;
    virtual std::optional<ZolStringP> GetDescription() const = 0;
    virtual void SetDescription(std::optional<std::wstring_view> description) = 0;

    virtual void Execute() = 0;
};

/// Makes the connection read and write in a long transaction.
class KytIActivateLongTransaction : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::ActivateLongTransaction;

    virtual std::optional<ZolStringP> GetName() const = 0;
    virtual void SetName(std::optional<std::wstring_view> name) = 0;

    virtual void Execute() = 0;
};

/// Takes the connection back to the root long transaction.
class KytIDeactivateLongTransaction : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DeactivateLongTransaction;

    virtual void Execute() = 0;
};

/// Merges a long transaction into its parent.
class KytICommitLongTransaction : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::CommitLongTransaction;

    virtual std::optional<ZolStringP> GetName() const = 0;
    virtual void SetName(std::optional<std::wstring_view> name) = 0;

    /// Returns the conflicts that have to be resolved.
    virtual ZolObjectP<KytILongTransactionConflictDirectiveEnumerator> Execute() = 0;
    /// Hands over, once, the locks that stood in the way of the last Execute.
    virtual ZolObjectP<KytILockConflictReader> GetLockConflicts() = 0;
};

/// Discards a long transaction's changes.
class KytIRollbackLongTransaction : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::RollbackLongTransaction;

    virtual std::optional<ZolStringP> GetName() const = 0;
    virtual void SetName(std::optional<std::wstring_view> name) = 0;

    virtual void Execute() = 0;
    /// Hands over, once, the locks that stood in the way of the last Execute.
    virtual ZolObjectP<KytILockConflictReader> GetLockConflicts() = 0;
};

/// Lists the long transaction of a name, or all of them.
class KytIGetLongTransactions : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetLongTransactions;

    virtual std::optional<ZolStringP> GetName() const = 0;
    virtual void SetName(std::optional<std::wstring_view> name) = 0;

    virtual ZolObjectP<KytILongTransactionReader> Execute() = 0;
};
