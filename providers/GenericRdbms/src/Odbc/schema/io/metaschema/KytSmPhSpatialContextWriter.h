#pragma once

#include "schema/io/KytSmPhWriter.h"

/// Writes the rows of f_spatialcontext.
class KytSmPhSpatialContextWriter : public KytSmPhWriter {
public:
    explicit KytSmPhSpatialContextWriter(KytSmPhMgr& manager);

    std::int64_t GetScId() const { return GetInt64({}, L"scid"); }

    void SetScId(std::int64_t value) { SetInt64({}, L"scid", value); }
    void SetScName(std::wstring_view value) { SetString({}, L"scname", value); }
    void SetDescription(std::wstring_view value) { SetString({}, L"description", value); }
    void SetScgId(std::int64_t value) { SetInt64({}, L"scgid", value); }

    void ModifyById(std::int64_t id);
    /// A negative id is that of a context that never had a row.
    void DeleteById(std::int64_t id);
};

/// Writes the rows of f_spatialcontextgroup: what several spatial contexts can share.
class KytSmPhSpatialContextGroupWriter : public KytSmPhWriter {
public:
    explicit KytSmPhSpatialContextGroupWriter(KytSmPhMgr& manager);

    std::int64_t GetScgId() const { return GetInt64({}, L"scgid"); }

    void SetScgId(std::int64_t value) { SetInt64({}, L"scgid", value); }
    void SetCrsName(std::wstring_view value) { SetString({}, L"crsname", value); }
    void SetCrsWkt(std::wstring_view value) { SetString({}, L"crswkt", value); }
    void SetSrid(std::int64_t value) { SetInt64({}, L"srid", value); }
    void SetXTolerance(double value) { SetDouble({}, L"xtolerance", value); }
    void SetZTolerance(double value) { SetDouble({}, L"ztolerance", value); }
    void SetXMin(double value) { SetDouble({}, L"xmin", value); }
    void SetYMin(double value) { SetDouble({}, L"ymin", value); }
    void SetZMin(double value) { SetDouble({}, L"zmin", value); }
    void SetXMax(double value) { SetDouble({}, L"xmax", value); }
    void SetYMax(double value) { SetDouble({}, L"ymax", value); }
    void SetZMax(double value) { SetDouble({}, L"zmax", value); }
    /// "S" for a static extent, "D" for a dynamic one.
    void SetExtentType(std::wstring_view value) { SetString({}, L"extenttype", value); }

    void ModifyById(std::int64_t id);
    /// A negative id is that of a group that never had a row.
    void DeleteById(std::int64_t id);
};

/// Writes the rows of f_spatialcontextgeom, which link geometry columns to spatial contexts. A geometry that is kept
/// in ordinate columns goes by that of X. The empty column name is stored, and found, as null.
class KytSmPhSpatialContextGeomWriter : public KytSmPhWriter {
public:
    explicit KytSmPhSpatialContextGeomWriter(KytSmPhMgr& manager);

    void SetScId(std::int64_t value) { SetInt64({}, L"scid", value); }
    void SetGeomTableName(std::wstring_view value);
    void SetGeomColumnName(std::wstring_view value) { SetString({}, L"geomcolumnname", value); }
    void SetDimensionality(std::int32_t value) { SetInteger({}, L"dimensionality", value); }

    void ModifyByColumn(std::wstring_view table, std::wstring_view column);
    void DeleteByColumn(std::wstring_view table, std::wstring_view column);

private:
    ZolStringP WhereColumn(std::wstring_view table, std::wstring_view column) const;
};
