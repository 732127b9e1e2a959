#pragma once

#include "api/commands/feature/KytIBaseSelect.h"
#include "api/commands/feature/KytIDataReader.h"

/// Reads aggregates, groups or distinct values of a class's features.
class KytISelectAggregates : public KytIBaseSelect {
public:
    static constexpr KytCommandType kType = KytCommandType::SelectAggregates;

    virtual bool GetDistinct() const = 0;
    virtual void SetDistinct(bool distinct) = 0;

    /// The properties to group by, filled in place.
    virtual ZolObjectP<KytIdentifierCollection> GetGrouping() = 0;
    /// Selects among the groups, as the filter does among the features.
    virtual ZolObjectP<KytFilter> GetGroupingCondition() const = 0;
    virtual void SetGroupingCondition(ZolObjectP<KytFilter> condition) = 0;

    virtual ZolObjectP<KytIDataReader> Execute() = 0;
};
