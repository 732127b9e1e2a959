#pragma once

#include "schema/io/KytSmPhReader.h"

/// Lists the coordinate systems of a database that has none.
class KytSmPhRdCoordSysReader : public KytSmPhReader {
public:
    static ZolObjectP<KytSmPhRowCollection> MakeRows(KytSmPhMgr& manager);
};
