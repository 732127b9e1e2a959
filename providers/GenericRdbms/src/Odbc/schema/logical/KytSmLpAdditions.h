#pragma once

#include "common/ZolStringP.h"

#include <set>

class KytSmLpSchemaCollection;

/// The schemas, classes and properties that one change adds, by name.
///
/// A database that commits when it runs DDL keeps the metaschema rows of a change whose DDL fails half-way. They then
/// describe tables and columns that do not exist, and have to be deleted by a second change.
class KytSmLpAdditions {
public:
    explicit KytSmLpAdditions(const KytSmLpSchemaCollection& changed);

    /// Marks as deleted those of the additions that are in these freshly loaded schemas.
    void MarkDeleted(KytSmLpSchemaCollection& schemas) const;

private:
    std::set<ZolStringP> m_qualifiedNames;
};
