/*
 * The constructors check the parts they are given and build the envelope as they go, so a geometry
 * that breaks a rule raises and never comes to exist. Points, lines and polygons pass each
 * position through Admit, which also adjusts the stored copy. A multi geometry passes in the
 * corners of its members' envelopes instead.
 */
#include "geometry/ZolGeometry.h"

#include "common/ZolException.h"
#include "geometry/ZolGeometryMessages.h"

namespace {

constexpr std::size_t kShortestRing = 4;

// The size test comes first because front and back need a ring that is not empty. Only X and Y are
// compared, so the two ends may differ in Z. A NaN at the ends never equals itself, so such a ring
// does not count as closed.
bool IsClosedRing(const ZolPositions& ring)
{
    return ring.size() >= kShortestRing && ring.front().x == ring.back().x && ring.front().y == ring.back().y;
}

}  // namespace

void ZolGeometry::Admit(ZolPosition& position)
{
    // This comes before Expand, so the envelope of an XY geometry has NaN for both Z bounds.
    if (!HasZ())
        position.z = kZolNoOrdinate;
    m_envelope.Expand(position);
}

ZolPoint::ZolPoint(ZolDimensionality dimensionality, const ZolPosition& position)
    : ZolGeometry(ZolGeometryType::Point, dimensionality), m_position(position)
{
    Admit(m_position);
    // NaNs differ in sign and payload; the empty point has one form, so that its text and bytes give it back alike.
    if (IsEmpty())
        m_position = ZolPosition();
}

ZolLineString::ZolLineString(ZolDimensionality dimensionality, ZolPositions positions)
    : ZolGeometry(ZolGeometryType::LineString, dimensionality), m_positions(std::move(positions))
{
    // No positions at all is the empty line and passes; its envelope stays empty.
    if (m_positions.size() == 1)
        throw ZolException::Create(Message(CommonMessage::LineTooShort));
    for (ZolPosition& position : m_positions)
        Admit(position);
}

ZolPolygon::ZolPolygon(ZolDimensionality dimensionality, std::vector<ZolPositions> rings)
    : ZolGeometry(ZolGeometryType::Polygon, dimensionality), m_rings(std::move(rings))
{
    for (ZolPositions& ring : m_rings) {
        if (!IsClosedRing(ring))
            throw ZolException::Create(Message(CommonMessage::RingNotClosed));
        for (ZolPosition& position : ring)
            Admit(position);
    }
}

ZolMultiGeometry::ZolMultiGeometry(ZolGeometryType type, ZolDimensionality dimensionality, Members members)
    : ZolGeometry(type, dimensionality), m_members(std::move(members))
{
    const ZolGeometryType memberType = GetMemberType(type);
    for (const auto& member : m_members) {
        const bool typeFits = memberType == ZolGeometryType::None || member->GetDerivedType() == memberType;
        if (!typeFits || member->GetDimensionality() != dimensionality)
            throw ZolException::Create(Message(CommonMessage::MemberDoesNotFit));

        // An empty member has NaN corners, which fmin and fmax pass over. Boxes from (0, 0) to (2,
        // 1) and from (5, -3) to (6, 4) give one from (0, -3) to (6, 4).
        const ZolEnvelope& box = member->GetEnvelope();
        for (ZolPosition corner : {ZolPosition{box.GetMinX(), box.GetMinY(), box.GetMinZ()},
                                   ZolPosition{box.GetMaxX(), box.GetMaxY(), box.GetMaxZ()}})
            Admit(corner);
    }
}

// The constructor calls this before it looks at the members, so a type that is not a multi form
// raises even with an empty list.
ZolGeometryType ZolMultiGeometry::GetMemberType(ZolGeometryType type)
{
    using enum ZolGeometryType;
    switch (type) {
    case MultiPoint:
        return Point;
    case MultiLineString:
        return LineString;
    case MultiPolygon:
        return Polygon;
    case MultiGeometry:
        return None;
    default:
        throw ZolException::Create(Message(CommonMessage::GeometryTypeUnknown, static_cast<int>(type)));
    }
}

ZolPoint::~ZolPoint() = default;
ZolLineString::~ZolLineString() = default;
ZolPolygon::~ZolPolygon() = default;
ZolMultiGeometry::~ZolMultiGeometry() = default;
