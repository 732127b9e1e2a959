#pragma once

#include "api/commands/feature/KytIDelete.h"
#include "connection/KytRdbmsFeatureCommand.h"

/// Deletes the features that the filter selects, with the rows of their object properties and of the associations
/// that cascade. A filter that a DELETE can hold is put there; for any other the identities are selected first and
/// deleted in batches, all in one transaction.
class KytRdbmsDeleteCommand final : public KytRdbmsFeatureCommand<KytIDelete> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    std::int32_t Execute() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::exchange(m_lockConflicts, nullptr); }

private:
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
};
