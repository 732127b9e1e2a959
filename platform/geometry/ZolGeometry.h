#pragma once

#include "common/ZolObjectP.h"
#include "geometry/ZolEnvelope.h"

#include <utility>
#include <vector>

/// The kinds of geometry. The curved ones exist for providers to name in their capabilities; this library makes none.
enum class ZolGeometryType {
    None,
    Point,
    LineString,
    Polygon,
    MultiPoint,
    MultiLineString,
    MultiPolygon,
    MultiGeometry,
    CurveString = 10,
    CurvePolygon,
    MultiCurveString,
    MultiCurvePolygon,
};

/// Which ordinates the positions of a geometry have.
enum class ZolDimensionality { XY, XYZ };

using ZolPositions = std::vector<ZolPosition>;

/// A shape that never changes. ZolGeometryFactory makes them, and converts them to and from bytes and text.
class ZolGeometry : public ZolIDisposable {
public:
    ZolGeometryType GetDerivedType() const { return m_type; }
    ZolDimensionality GetDimensionality() const { return m_dimensionality; }
    bool HasZ() const { return m_dimensionality == ZolDimensionality::XYZ; }
    const ZolEnvelope& GetEnvelope() const { return m_envelope; }

protected:
    ZolGeometry(ZolGeometryType type, ZolDimensionality dimensionality) : m_type(type), m_dimensionality(dimensionality)
    {
    }

    /// Takes a position into the envelope, after dropping a Z that this geometry does not have.
    void Admit(ZolPosition& position);

private:
    ZolGeometryType m_type;
    ZolDimensionality m_dimensionality;
    ZolEnvelope m_envelope;
};

/// One position. The empty point has NaN for every ordinate; a point with some of them NaN is not empty.
class ZolPoint final : public ZolGeometry {
public:
    ~ZolPoint() override;

    ZolPoint(ZolDimensionality dimensionality, const ZolPosition& position);

    const ZolPosition& GetPosition() const { return m_position; }
    bool IsEmpty() const { return std::isnan(m_position.x) && std::isnan(m_position.y) && std::isnan(m_position.z); }
    double GetX() const { return m_position.x; }
    double GetY() const { return m_position.y; }
    /// NaN without an elevation.
    double GetZ() const { return m_position.z; }

private:
    ZolPosition m_position;
};

/// Straight segments through at least two positions, or the empty line.
class ZolLineString final : public ZolGeometry {
public:
    ~ZolLineString() override;

    ZolLineString(ZolDimensionality dimensionality, ZolPositions positions);

    const ZolPositions& GetPositions() const { return m_positions; }

private:
    ZolPositions m_positions;
};

/// An area: its outer ring, then its holes. Each ring has at least four positions and ends where it starts.
class ZolPolygon final : public ZolGeometry {
public:
    ~ZolPolygon() override;

    ZolPolygon(ZolDimensionality dimensionality, std::vector<ZolPositions> rings);

    const std::vector<ZolPositions>& GetRings() const { return m_rings; }

private:
    std::vector<ZolPositions> m_rings;
};

/// Several geometries of one dimensionality: all points, all lines, all polygons, or (MultiGeometry) any.
class ZolMultiGeometry final : public ZolGeometry {
public:
    ~ZolMultiGeometry() override;

    using Members = std::vector<ZolObjectP<ZolGeometry>>;

    ZolMultiGeometry(ZolGeometryType type, ZolDimensionality dimensionality, Members members);

    /// The one kind of member that a multi form takes; None for MultiGeometry, which takes all.
    static ZolGeometryType GetMemberType(ZolGeometryType type);

    const Members& GetMembers() const { return m_members; }

private:
    Members m_members;
};
