#pragma once

#include "api/commands/KytPropertyValue.h"
#include "api/commands/feature/KytIFeatureCommand.h"
#include "api/commands/locking/KytLockReaders.h"

#include <cstdint>

/// Writes the same values to every feature that the filter selects.
class KytIUpdate : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::Update;

    /// The values to write, filled in place. They stay until another class is named.
    virtual ZolObjectP<KytPropertyValueCollection> GetPropertyValues() = 0;

    /// Returns how many rows were updated.
    virtual std::int32_t Execute() = 0;
    /// Hands over, once, the locks that stood in the way of the last Execute.
    virtual ZolObjectP<KytILockConflictReader> GetLockConflicts() = 0;
};
