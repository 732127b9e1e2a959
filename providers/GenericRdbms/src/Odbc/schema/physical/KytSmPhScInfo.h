#pragma once

#include "common/ZolArray.h"
#include "common/ZolStringP.h"

/// What a geometry column is told of its spatial context.
class KytSmPhScInfo : public ZolDisposable {
public:
    static ZolObjectP<KytSmPhScInfo> Create() { return ZolMake<KytSmPhScInfo>(); }

    std::int64_t srid = -1;
    ZolStringP coordinateSystem;
    ZolObjectP<ZolByteArray> extent;
    double xyTolerance = -1;
    double zTolerance = -1;
};
