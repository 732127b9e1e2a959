#pragma once

#include "schema/io/KytSmPhReader.h"

/// Lists the columns of foreign keys, in key order. Fields: "constraint_name", "table_name", "column_name" and, for
/// what is referred to, "r_owner_name", "r_table_name" and "r_column_name".
class KytSmPhRdFkeyReader : public KytSmPhReader {
public:
    explicit KytSmPhRdFkeyReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);
};
