#pragma once

#include "schema/io/KytSmPhReader.h"

/// Reads the associations between two tables: from f_associationdefinition or, where there is no such table, from
/// the foreign keys by which the first refers to the second. Its fields are read by name.
class KytSmPhAssociationReader : public KytSmPhReader {
public:
    /// One empty name stands for any table. With two names, `both` says whether a row must match both or either.
    KytSmPhAssociationReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both, KytSmPhMgr& manager);
};
