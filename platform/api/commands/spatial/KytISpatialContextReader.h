#pragma once

#include "api/KytTypes.h"
#include "common/ZolArray.h"
#include "common/ZolStringP.h"

/// Steps through spatial contexts: the coordinate systems, extents and tolerances that geometric properties refer
/// to. It starts before the first one, and its getters raise while it is on none.
class KytISpatialContextReader : public ZolIDisposable {
public:
    virtual ZolStringP GetName() const = 0;
    virtual ZolStringP GetDescription() const = 0;
    virtual ZolStringP GetCoordinateSystem() const = 0;
    virtual ZolStringP GetCoordinateSystemWkt() const = 0;
    virtual KytSpatialContextExtentType GetExtentType() const = 0;
    /// The byte-array form of a geometry whose envelope is the extent; empty when there is none.
    virtual ZolObjectP<ZolByteArray> GetExtent() const = 0;
    virtual double GetXYTolerance() const = 0;
    virtual double GetZTolerance() const = 0;
    /// Whether this is the connection's active context.
    virtual bool IsActive() const = 0;

    /// Moves to the next context; false when there is none.
    virtual bool ReadNext() = 0;
};
