#pragma once

#include "common/ZolArray.h"
#include "common/ZolStringP.h"
#include "geometry/ZolGeometry.h"

#include <cstdint>
#include <span>
#include <string_view>

// The two encodings behind ZolGeometryFactory, which is what applications call.

/// How deep the readers follow collections inside collections.
inline constexpr int kZolDeepestGeometry = 32;

/// ISO well-known binary.
namespace ZolWkb {

ZolObjectP<ZolGeometry> Read(std::span<const std::uint8_t> bytes);
ZolObjectP<ZolByteArray> Write(const ZolGeometry& geometry);
ZolObjectP<ZolByteArray> WritePoint(ZolDimensionality dimensionality, const ZolPosition& position);

}  // namespace ZolWkb

/// Well-known text.
namespace ZolWkt {

ZolObjectP<ZolGeometry> Read(std::wstring_view text);
ZolStringP Write(const ZolGeometry& geometry);

}  // namespace ZolWkt
