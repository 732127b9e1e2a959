#pragma once

#include "schema/io/KytSmPhReader.h"

/// Lists the columns of primary keys, in key order. Fields: "constraint_name", "table_name" and "column_name".
class KytSmPhRdPkeyReader : public KytSmPhReader {
public:
    explicit KytSmPhRdPkeyReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);
};
