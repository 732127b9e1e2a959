#pragma once

#include "api/commands/KytParameterValue.h"
#include "api/commands/feature/KytIDelete.h"
#include "connection/KytRdbmsFeatureCommand.h"

/// Deletes the features that the filter selects, with the rows of their object properties and of the associations
/// that cascade. A filter that a DELETE can hold is put there; for any other the identities are selected first and
/// deleted in batches, all in one transaction.
class KytRdbmsDeleteCommand final : public KytRdbmsFeatureCommand<KytIDelete> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    /// The same collection each time, which the application fills before Execute.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_parameterValues; }

    std::int32_t Execute() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::exchange(m_lockConflicts, nullptr); }

private:
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
    const ZolObjectP<KytParameterValueCollection> m_parameterValues = KytParameterValueCollection::Create();
};
