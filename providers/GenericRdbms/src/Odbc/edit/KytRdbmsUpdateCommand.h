#pragma once

#include "api/commands/KytParameterValue.h"
#include "api/commands/feature/KytIUpdate.h"
#include "connection/KytRdbmsFeatureCommand.h"
#include "edit/KytRdbmsEdit.h"

/// Selects the identities of the features that the filter selects, and runs one UPDATE for each. The parameters of
/// the filter, and the property values that are parameters, take their values from its parameter values.
class KytRdbmsUpdateCommand final : public KytRdbmsFeatureCommand<KytIUpdate> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;
    using KytRdbmsFeatureCommand::SetClassName;

    void SetClassName(ZolObjectP<KytIdentifier> name) override;
    ZolObjectP<KytPropertyValueCollection> GetPropertyValues() override;
    /// The same collection each time, which the application fills before Execute.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_parameterValues; }

    /// Counts the rows that were matched, whether or not their values changed.
    std::int32_t Execute() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::exchange(m_lockConflicts, nullptr); }

private:
    std::int64_t UpdateRows(KytRdbmsEdit& edit, const KytPropertyValueCollection& given) const;

    KytRdbmsClassValues m_values;
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
    const ZolObjectP<KytParameterValueCollection> m_parameterValues = KytParameterValueCollection::Create();
};
