#pragma once

#include "schema/io/KytSmPhReader.h"

/// Reads all rows of f_spatialcontext, by group id and then by id; none without the metaschema.
class KytSmPhSpatialContextReader : public KytSmPhReader {
public:
    explicit KytSmPhSpatialContextReader(KytSmPhMgr& manager);

    std::int64_t GetScId() const { return GetInt64({}, L"scid"); }
    ZolStringP GetScName() const { return GetString({}, L"scname"); }
    ZolStringP GetDescription() const { return GetString({}, L"description"); }
    std::int64_t GetScgId() const { return GetInt64({}, L"scgid"); }
};

/// Reads all rows of f_spatialcontextgroup, by id; none without the metaschema.
class KytSmPhSpatialContextGroupReader : public KytSmPhReader {
public:
    explicit KytSmPhSpatialContextGroupReader(KytSmPhMgr& manager);

    std::int64_t GetScgId() const { return GetInt64({}, L"scgid"); }
    ZolStringP GetCrsName() const { return GetString({}, L"crsname"); }
    ZolStringP GetCrsWkt() const { return GetString({}, L"crswkt"); }
    std::int64_t GetSrid() const { return GetInt64({}, L"srid"); }
    double GetXTolerance() const { return GetDouble({}, L"xtolerance"); }
    double GetZTolerance() const { return GetDouble({}, L"ztolerance"); }
    double GetXMin() const { return GetDouble({}, L"xmin"); }
    double GetYMin() const { return GetDouble({}, L"ymin"); }
    double GetXMax() const { return GetDouble({}, L"xmax"); }
    double GetYMax() const { return GetDouble({}, L"ymax"); }
    /// "S" for a static extent, "D" for a dynamic one.
    ZolStringP GetExtentType() const { return GetString({}, L"extenttype"); }
};

/// Reads all rows of f_spatialcontextgeom, by spatial-context id; none without the metaschema.
class KytSmPhSpatialContextGeomReader : public KytSmPhReader {
public:
    explicit KytSmPhSpatialContextGeomReader(KytSmPhMgr& manager);

    std::int64_t GetScId() const { return GetInt64({}, L"scid"); }
    ZolStringP GetGeomTableName() const;
    ZolStringP GetGeomColumnName() const { return GetString({}, L"geomcolumnname"); }
};
