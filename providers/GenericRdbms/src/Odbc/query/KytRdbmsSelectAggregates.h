/*
 * Presents a select command through the interface for aggregates by forwarding to it. Settings go
 * straight to the inner command, so there is one copy of each and nothing to bring into step
 * before Execute. The distinct flag alone waits here and is handed over as an argument when the
 * query runs.
 */
#pragma once

#include "api/commands/feature/KytISelectAggregates.h"
#include "query/KytRdbmsSelectCommand.h"

/// The select for aggregates, groups and distinct values. Every setting but the distinct flag lies in a select command
/// of its own, which runs the query.
class KytRdbmsSelectAggregates final : public KytISelectAggregates {
public:
    // The inner command is made here and not replaced afterwards, so the forwarding methods use it
    // without a check.
    explicit KytRdbmsSelectAggregates(ZolObjectP<KytRdbmsConnection> connection)
        : m_select(ZolMake<KytRdbmsSelectCommand>(std::move(connection)))
    {
    }

    ZolObjectP<KytIDataReader> Execute() override;

    bool GetDistinct() const override { return m_distinct; }
    // Takes effect at the next Execute; a reader already returned keeps the rows it was opened on.
    void SetDistinct(bool distinct) override { m_distinct = distinct; }

    // When no properties are selected, the inner select reads the grouping identifiers instead,
    // since only they have one value in each group.
    ZolObjectP<KytIdentifierCollection> GetGrouping() override { return m_select->GetGrouping(); }
    ZolObjectP<KytFilter> GetGroupingCondition() const override { return m_select->GetGroupingCondition(); }
    void SetGroupingCondition(ZolObjectP<KytFilter> condition) override { m_select->SetGroupingCondition(condition); }
    ZolObjectP<KytIdentifierCollection> GetPropertyNames() override { return m_select->GetPropertyNames(); }
    ZolObjectP<KytIdentifierCollection> GetOrdering() override { return m_select->GetOrdering(); }
    KytOrderingOption GetOrderingOption() const override { return m_select->GetOrderingOption(); }
    void SetOrderingOption(KytOrderingOption option) override { m_select->SetOrderingOption(option); }

    ZolObjectP<KytIdentifier> GetClassName() const override { return m_select->GetClassName(); }
    void SetClassName(ZolObjectP<KytIdentifier> name) override { m_select->SetClassName(name); }
    ZolObjectP<KytFilter> GetFilter() const override { return m_select->GetFilter(); }
    void SetFilter(ZolObjectP<KytFilter> filter) override { m_select->SetFilter(filter); }

    ZolObjectP<KytIConnection> GetConnection() const override { return m_select->GetConnection(); }
    ZolObjectP<KytITransaction> GetTransaction() const override { return m_select->GetTransaction(); }
    void SetTransaction(ZolObjectP<KytITransaction> transaction) override { m_select->SetTransaction(transaction); }
    std::int32_t GetCommandTimeout() const override { return m_select->GetCommandTimeout(); }
    void SetCommandTimeout(std::int32_t seconds) override { m_select->SetCommandTimeout(seconds); }
    // The inner select gives these values to the filter processor when it builds the SQL, so they
    // must be set before Execute.
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return m_select->GetParameterValues(); }
    void Prepare() override { m_select->Prepare(); }
    void Cancel() override { m_select->Cancel(); }

private:
    // Not handed out by any method, so its settings change only through this object.
    ZolObjectP<KytRdbmsSelectCommand> m_select;
    bool m_distinct = false;
};
