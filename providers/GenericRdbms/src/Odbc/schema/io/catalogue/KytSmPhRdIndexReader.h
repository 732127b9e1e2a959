#pragma once

#include "schema/io/KytSmPhReader.h"

enum class KytSmPhIndexType { Plain = 0, Spatial = 1 };

/// Lists the columns of indexes, in key order. Fields: "index_name", "table_name", "column_name" and "uniqueness",
/// which is "UNIQUE" for a unique index.
class KytSmPhRdIndexReader : public KytSmPhReader {
public:
    explicit KytSmPhRdIndexReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}

    virtual KytSmPhIndexType GetIndexType() const { return KytSmPhIndexType::Plain; }

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);
};
