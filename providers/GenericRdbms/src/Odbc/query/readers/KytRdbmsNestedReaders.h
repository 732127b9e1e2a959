#pragma once

// The queries that a feature reader runs for the row that it is on.

#include "query/readers/KytRdbmsFeatureReader.h"

#include <memory>
#include <vector>

/// One pair of a join from the current row to a table.
struct KytRdbmsJoinColumn {
    ZolStringP inRow;    ///< the column's name in the result set
    ZolStringP inTable;  ///< as it stands in SQL
};

using KytRdbmsJoin = std::vector<KytRdbmsJoinColumn>;

/// Runs `head`, a condition that each of the join's table columns equals the current row's value, and `tail`.
std::unique_ptr<GdbiResultSet> SelectMatching(KytRdbmsConnection& connection, std::wstring_view head,
                                              const KytRdbmsJoin& join, const KytRdbmsReaderSource& row,
                                              std::wstring_view tail = {});

/// Whether the current row refers to no object through that object or association property.
bool IsNestedObjectNull(const KytSmLpPropertyDefinition& property, const KytRdbmsReaderSource& row);

/// A reader over the objects that the parent's current row holds in that property. Empty when the property's class
/// is missing; raises for a data or geometric property.
ZolObjectP<KytIFeatureReader> OpenNestedReader(const KytRdbmsReaderSource& parent,
                                               const KytSmLpPropertyDefinition& property);
