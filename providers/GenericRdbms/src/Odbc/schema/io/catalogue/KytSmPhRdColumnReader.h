#pragma once

#include "schema/io/KytSmPhReader.h"
#include "schema/physical/KytSmPhColumnType.h"

/// Lists the columns of a table or view. Fields: "name", "type" (the database's name for it), "size", "scale",
/// "nullable" and "is_autoincremented".
class KytSmPhRdColumnReader : public KytSmPhReader {
public:
    virtual KytSmPhColumnType GetType() const = 0;

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);

protected:
    explicit KytSmPhRdColumnReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}
};
