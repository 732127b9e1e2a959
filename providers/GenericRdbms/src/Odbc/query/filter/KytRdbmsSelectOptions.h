#pragma once

#include "api/commands/KytParameterValue.h"
#include "api/commands/feature/KytOrderingOption.h"
#include "api/expression/KytIdentifier.h"
#include "api/filter/KytFilter.h"

/// What a SELECT has besides its class and filter. A list that is missing counts as empty.
struct KytRdbmsSelectOptions {
    /// With aggregate functions, these run over distinct values; without, the rows are distinct.
    bool distinct = false;
    KytOrderingOption orderingOption = KytOrderingOption::Ascending;
    ZolObjectP<KytIdentifierCollection> selected = {};
    ZolObjectP<KytIdentifierCollection> ordering = {};
    ZolObjectP<KytIdentifierCollection> grouping = {};
    ZolObjectP<KytFilter> groupingCondition = {};
    /// Whether the statement is kept to run again: the numbers of its spatial conditions are then parameters, whose
    /// values the filter processor gives, and its aliases are the same each time, so that one text serves every window.
    /// Where the driver would hold the whole result of a statement with parameters, the numbers stay in the text.
    bool reusable = false;
    /// The values of the parameters that the filter and the expressions name, which are bound in the order of their
    /// '?'s. Without them a parameter is refused. Borrowed.
    const KytParameterValueCollection* parameterValues = nullptr;
};

inline bool HasItems(const ZolObjectP<KytIdentifierCollection>& list)
{
    return list && !list->IsEmpty();
}
