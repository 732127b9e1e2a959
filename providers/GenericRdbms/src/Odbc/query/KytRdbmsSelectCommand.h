#pragma once

#include "api/commands/KytParameterValue.h"
#include "api/commands/feature/KytISelect.h"
#include "connection/KytRdbmsFeatureCommand.h"
#include "connection/KytRdbmsKeptStatements.h"
#include "query/filter/KytRdbmsSelectOptions.h"

class KytRdbmsFeatureReader;

/// The select command: each Execute turns the current settings into a statement and returns a reader over it. The
/// values of the parameters that the filter names are bound, and so are a spatial condition's numbers, but where the
/// driver would then hold the whole result; the command keeps what it has prepared for the next Execute of the same
/// text, which then only binds them anew; a reader borrows the statement until it closes, and an Execute meanwhile
/// prepares another. The select-aggregates command runs its queries through one of these, whose results the driver may
/// hold whole, as it types their columns.
class KytRdbmsSelectCommand final : public KytRdbmsFeatureCommand<KytISelect> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    ZolObjectP<KytIdentifierCollection> GetPropertyNames() override { return GetList(m_options.selected); }
    ZolObjectP<KytIdentifierCollection> GetOrdering() override { return GetList(m_options.ordering); }
    KytOrderingOption GetOrderingOption() const override { return m_options.orderingOption; }
    void SetOrderingOption(KytOrderingOption option) override { m_options.orderingOption = option; }

    ZolObjectP<KytIdentifierCollection> GetGrouping() { return GetList(m_options.grouping); }
    ZolObjectP<KytFilter> GetGroupingCondition() const { return m_options.groupingCondition; }
    void SetGroupingCondition(ZolObjectP<KytFilter> condition) { m_options.groupingCondition = std::move(condition); }

    /// The same collection each time, which the application fills before Execute.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_parameterValues; }

    ZolObjectP<KytIFeatureReader> Execute() override;
    /// Raises only KytCommandException.
    ZolObjectP<KytRdbmsFeatureReader> ExecuteSelect(bool distinct);

    KytLockType GetLockType() const override { return m_lockType; }
    void SetLockType(KytLockType type) override { m_lockType = type; }
    KytLockOption GetLockOption() const override { return m_lockOption; }
    void SetLockOption(KytLockOption option) override { m_lockOption = option; }
    ZolObjectP<KytIFeatureReader> ExecuteWithLock() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::exchange(m_lockConflicts, nullptr); }

private:
    ZolObjectP<KytIdentifierCollection> GetList(ZolObjectP<KytIdentifierCollection>& list);
    ZolObjectP<KytRdbmsFeatureReader> RunQuery(bool distinct, bool ofAggregates);
    /// The kept statement of that text, or one prepared now, run with those values for its parameters.
    std::unique_ptr<GdbiResultSet> RunKept(GdbiSession& session, std::wstring_view sql,
                                           const std::vector<RdbmsValue>& parameters, RdbmsExecution execution);

    KytRdbmsSelectOptions m_options;
    KytLockType m_lockType = KytLockType::WorkspaceExclusive;
    KytLockOption m_lockOption = KytLockOption::LockNone;
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
    KytRdbmsKeptStatements m_kept;
    const ZolObjectP<KytParameterValueCollection> m_parameterValues = KytParameterValueCollection::Create();
};
