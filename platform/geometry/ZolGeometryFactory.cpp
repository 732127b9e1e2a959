/*
 * Gives one entry point to the geometry constructors and to the two encodings. The Create methods
 * choose the dimensionality where the caller does not, and leave the checks to the constructors,
 * whose exceptions pass through. Conversion goes straight to ZolWkb for bytes and to ZolWkt for
 * text.
 */
#include "geometry/ZolGeometryFactory.h"

#include "geometry/ZolWellKnownForms.h"

ZolObjectP<ZolGeometryFactory> ZolGeometryFactory::GetInstance()
{
    // A local static is initialized once, even when several threads make the first call together.
    static const auto instance = ZolMake<ZolGeometryFactory>();
    return instance;
}

ZolObjectP<ZolPoint> ZolGeometryFactory::CreatePoint(double x, double y) const
{
    return CreatePoint(ZolDimensionality::XY, {x, y});
}

ZolObjectP<ZolPoint> ZolGeometryFactory::CreatePoint(double x, double y, double z) const
{
    return CreatePoint(ZolDimensionality::XYZ, {x, y, z});
}

ZolObjectP<ZolPoint> ZolGeometryFactory::CreatePoint(ZolDimensionality dimensionality,
                                                     const ZolPosition& position) const
{
    return ZolMake<ZolPoint>(dimensionality, position);
}

ZolObjectP<ZolLineString> ZolGeometryFactory::CreateLineString(ZolDimensionality dimensionality,
                                                               ZolPositions positions) const
{
    return ZolMake<ZolLineString>(dimensionality, std::move(positions));
}

ZolObjectP<ZolPolygon> ZolGeometryFactory::CreatePolygon(ZolDimensionality dimensionality,
                                                         std::vector<ZolPositions> rings) const
{
    return ZolMake<ZolPolygon>(dimensionality, std::move(rings));
}

ZolObjectP<ZolMultiGeometry> ZolGeometryFactory::CreateMultiGeometry(ZolGeometryType type,
                                                                     ZolMultiGeometry::Members members) const
{
    // This must be read before the members are moved from. The first member decides for all, and
    // the constructor refuses one that differs from it; an empty list counts as XY.
    const auto dimensionality = members.empty() ? ZolDimensionality::XY : members.front()->GetDimensionality();
    return ZolMake<ZolMultiGeometry>(type, dimensionality, std::move(members));
}

ZolEnvelope ZolGeometryFactory::CreateEnvelopeXY(double minX, double minY, double maxX, double maxY) const
{
    // The corners may come in any order, since the envelope sorts each axis: (5, 1) and (2, 8)
    // give X from 2 to 5 and Y from 1 to 8. Both Z bounds stay NaN.
    return {{minX, minY}, {maxX, maxY}};
}

ZolObjectP<ZolPolygon> ZolGeometryFactory::CreateGeometry(const ZolEnvelope& envelope) const
{
    // NaN corners would make a ring whose ends do not compare equal, which the polygon refuses, so
    // an empty envelope becomes a polygon without rings.
    if (envelope.IsEmpty())
        return CreatePolygon(ZolDimensionality::XY, {});

    const double left = envelope.GetMinX(), right = envelope.GetMaxX();
    const double bottom = envelope.GetMinY(), top = envelope.GetMaxY();
    // Runs counterclockwise from the lower left and repeats that corner to close the ring. An
    // envelope of a single place still gives five positions, all equal, which the polygon accepts.
    const ZolPositions ring{{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
    return CreatePolygon(ZolDimensionality::XY, {ring});
}

ZolObjectP<ZolGeometry> ZolGeometryFactory::CreateGeometryFromBytes(std::span<const std::uint8_t> bytes) const
{
    return ZolWkb::Read(bytes);
}

ZolObjectP<ZolGeometry> ZolGeometryFactory::CreateGeometryFromText(std::wstring_view text) const
{
    return ZolWkt::Read(text);
}

ZolObjectP<ZolByteArray> ZolGeometryFactory::GetBytes(const ZolGeometry& geometry) const
{
    return ZolWkb::Write(geometry);
}

ZolObjectP<ZolByteArray> ZolGeometryFactory::GetPointBytes(ZolDimensionality dimensionality,
                                                           const ZolPosition& position) const
{
    return ZolWkb::WritePoint(dimensionality, position);
}

ZolStringP ZolGeometryFactory::GetText(const ZolGeometry& geometry) const
{
    return ZolWkt::Write(geometry);
}

ZolGeometryFactory::~ZolGeometryFactory() = default;
