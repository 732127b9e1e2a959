#pragma once

#include "api/commands/feature/KytIFeatureCommand.h"
#include "api/commands/locking/KytLockReaders.h"

#include <cstdint>

/// Deletes the features that the filter selects.
class KytIDelete : public KytIFeatureCommand {
public:
    static constexpr KytCommandType kType = KytCommandType::Delete;

    /// Returns how many rows were deleted.
    virtual std::int32_t Execute() = 0;
    /// Hands over, once, the locks that stood in the way of the last Execute.
    virtual ZolObjectP<KytILockConflictReader> GetLockConflicts() = 0;
};
