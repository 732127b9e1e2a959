#pragma once

#include "schema/io/KytSmPhReader.h"

/// Lists the columns of unique or check constraints, with the fields of KytSmPhRdFkeyReader. A subclass that delivers
/// check constraints adds the field "check_clause".
class KytSmPhRdConstraintReader : public KytSmPhReader {
public:
    explicit KytSmPhRdConstraintReader(KytSmPhMgr& manager) : KytSmPhReader(manager, MakeRows(manager)) {}

    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);
};
