#pragma once

#include "api/commands/KytPropertyValue.h"
#include "common/ZolDateTime.h"

#include <cstdint>

/// Steps through long transactions. It starts before the first one.
class KytILongTransactionReader : public ZolIDisposable {
public:
    virtual ZolStringP GetName() = 0;
    virtual ZolStringP GetDescription() = 0;
    virtual ZolObjectP<KytILongTransactionReader> GetChildren() = 0;
    virtual ZolObjectP<KytILongTransactionReader> GetParents() = 0;
    virtual ZolStringP GetOwner() = 0;
    virtual ZolDateTime GetCreationDate() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsFrozen() = 0;

    virtual bool ReadNext() = 0;
    virtual void Close() = 0;
};

/// Whose version of a feature a commit keeps when both a long transaction and its parent have changed it.
enum class KytLongTransactionConflictResolution { Unresolved, KeepChild, KeepParent };

/// Steps through the conflicts of a commit, to say how each is resolved. It starts before the first one.
class KytILongTransactionConflictDirectiveEnumerator : public ZolIDisposable {
public:
    /// Empty when no one class owns the feature's table.
    virtual ZolStringP GetClassName() = 0;
    virtual ZolObjectP<KytPropertyValueCollection> GetIdentity() = 0;
    virtual KytLongTransactionConflictResolution GetResolution() = 0;
    virtual void SetResolution(KytLongTransactionConflictResolution resolution) = 0;

    virtual std::int32_t GetCount() = 0;
    virtual bool ReadNext() = 0;
    /// Goes back to before the first conflict.
    virtual void Reset() = 0;
};
