#pragma once

#include "common/ZolArray.h"
#include "common/ZolStringP.h"
#include "geometry/ZolGeometry.h"

#include <cstdint>
#include <span>
#include <string_view>

/// Makes geometries, and converts them to and from their byte-array form (ISO WKB) and their text form (WKT).
/// Malformed input raises a ZolException that says what is wrong and where. The factory holds no state, so any
/// thread may use it.
class ZolGeometryFactory final : public ZolIDisposable {
public:
    ~ZolGeometryFactory() override;

    static ZolObjectP<ZolGeometryFactory> GetInstance();

    ZolObjectP<ZolPoint> CreatePoint(double x, double y) const;
    ZolObjectP<ZolPoint> CreatePoint(double x, double y, double z) const;
    ZolObjectP<ZolPoint> CreatePoint(ZolDimensionality dimensionality, const ZolPosition& position) const;
    ZolObjectP<ZolLineString> CreateLineString(ZolDimensionality dimensionality, ZolPositions positions) const;
    ZolObjectP<ZolPolygon> CreatePolygon(ZolDimensionality dimensionality, std::vector<ZolPositions> rings) const;
    ZolObjectP<ZolMultiGeometry> CreateMultiGeometry(ZolGeometryType type, ZolMultiGeometry::Members members) const;

    ZolEnvelope CreateEnvelopeXY(double minX, double minY, double maxX, double maxY) const;
    /// The envelope's rectangle in X and Y.
    ZolObjectP<ZolPolygon> CreateGeometry(const ZolEnvelope& envelope) const;

    /// Reads either byte order.
    ZolObjectP<ZolGeometry> CreateGeometryFromBytes(std::span<const std::uint8_t> bytes) const;
    /// Reads text such as "POINT (10.75 59.91)".
    ZolObjectP<ZolGeometry> CreateGeometryFromText(std::wstring_view text) const;

    /// Writes little-endian bytes.
    ZolObjectP<ZolByteArray> GetBytes(const ZolGeometry& geometry) const;
    /// The bytes of a point without making the point: one allocation.
    ZolObjectP<ZolByteArray> GetPointBytes(ZolDimensionality dimensionality, const ZolPosition& position) const;
    /// Text that reads back with exactly the same ordinates.
    ZolStringP GetText(const ZolGeometry& geometry) const;
};
