/*
 * Converts geometries to and from well-known binary. The reader moves one offset through the
 * bytes, checks that enough remain before it takes any, and recurses for the members of a
 * collection. The writer runs the same code twice, first to measure and then to fill an array of
 * exactly that size. In both, a geometry's header comes first, because it settles how the numbers
 * after it are read or written.
 */
#include "common/ZolException.h"
#include "geometry/ZolGeometryMessages.h"
#include "geometry/ZolWellKnownForms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// The reader depends on this too, as it reverses the bytes of big-endian numbers alone.
static_assert(std::endian::native == std::endian::little, "the writer copies numbers as they lie in memory");

constexpr std::uint8_t kBigEndian = 0;
constexpr std::uint8_t kLittleEndian = 1;
/// Added to the type code of a geometry with elevations.
constexpr std::uint32_t kZOffset = 1000;
/// Many writers mark elevations with this bit of the type code instead; it is read, never written.
constexpr std::uint32_t kZFlag = 0x80000000;
constexpr std::size_t kCountSize = sizeof(std::uint32_t);
// Byte order and type code, 1 + 4 = 5 bytes: the least that a member of a collection can take.
constexpr std::size_t kHeaderSize = 1 + sizeof(std::uint32_t);

constexpr std::size_t PositionSize(ZolDimensionality dimensionality)
{
    return (dimensionality == ZolDimensionality::XYZ ? 3 : 2) * sizeof(double);
}

class WkbReader {
public:
    explicit WkbReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Failures below are raised without a place and wrapped here, where m_offset still shows how
    // far reading came. Bytes left over after the geometry are an error as well.
    ZolObjectP<ZolGeometry> ReadAll()
    {
        try {
            auto geometry = ReadGeometry(1);
            if (m_offset != m_bytes.size())
                throw ZolException::Create(Message(CommonMessage::GeometryExpected, L"the end of the bytes"));
            return geometry;
        } catch (const ZolException& error) {
            throw ZolException::Create(
                Message(CommonMessage::InvalidGeometryBytes, m_offset, error.GetExceptionMessage()));
        }
    }

private:
    ZolObjectP<ZolGeometry> ReadGeometry(int depth)
    {
        // The outermost geometry has depth 1, so depth 32 is still read and 33 is refused. This
        // bounds the recursion, and with it the stack that nested input can use.
        if (depth > kZolDeepestGeometry)
            throw ZolException::Create(Message(CommonMessage::GeometryTooDeep, kZolDeepestGeometry));

        const auto [type, dimensionality] = ReadHeader();
        switch (type) {
        case ZolGeometryType::Point:
            return ReadPoint(dimensionality);
        case ZolGeometryType::LineString:
            return ZolMake<ZolLineString>(dimensionality, ReadPositions(dimensionality));
        case ZolGeometryType::Polygon:
            return ZolMake<ZolPolygon>(dimensionality, ReadRings(dimensionality));
        default:
            // ReadHeader lets through nothing beyond MultiGeometry, so the types that arrive here
            // are the four multi forms.
            return ZolMake<ZolMultiGeometry>(type, dimensionality, ReadMembers(depth));
        }
    }

    std::pair<ZolGeometryType, ZolDimensionality> ReadHeader()
    {
        // Each geometry names its own byte order, members included. A single byte reads the same
        // under whatever order the geometry before it left behind. The order need not be restored
        // after a member, since its parent goes on to read nothing but further members.
        m_order = Read<std::uint8_t>();
        if (m_order != kBigEndian && m_order != kLittleEndian)
            throw ZolException::Create(Message(CommonMessage::GeometryExpected, L"a byte order of 0 or 1"));

        const auto code = Read<std::uint32_t>();
        const bool flaggedZ = (code & kZFlag) != 0;
        const std::uint32_t plain = code & ~kZFlag;
        const auto type = static_cast<ZolGeometryType>(plain % kZOffset);
        // Elevations may be marked by the offset or by the flag, but not by both: 1003 and
        // 0x80000003 are each a polygon with Z, while 0x800003EB is refused. Without the flag,
        // codes from 2000 up are refused too. A code of 1000 leaves type 0, which the second test
        // catches.
        if (plain >= (flaggedZ ? 1 : 2) * kZOffset || type < ZolGeometryType::Point ||
            type > ZolGeometryType::MultiGeometry)
            throw ZolException::Create(Message(CommonMessage::GeometryTypeUnknown, code));
        return {type, flaggedZ || plain > kZOffset ? ZolDimensionality::XYZ : ZolDimensionality::XY};
    }

    /// A point that is not empty is checked as a line's positions are.
    ZolObjectP<ZolPoint> ReadPoint(ZolDimensionality dimensionality)
    {
        auto point = ZolMake<ZolPoint>(dimensionality, ReadPosition(dimensionality));
        // All NaN is how an empty point is stored, so it passes; a point with only some ordinates
        // NaN goes to Checked and raises.
        if (!point->IsEmpty())
            Checked(point->GetPosition(), dimensionality);
        return point;
    }

    ZolPosition ReadPosition(ZolDimensionality dimensionality)
    {
        // Braces evaluate their items from left to right, which keeps the reads in the order X, Y,
        // Z. The arguments of a plain function call would give no such promise.
        return {Read<double>(), Read<double>(),
                dimensionality == ZolDimensionality::XYZ ? Read<double>() : kZolNoOrdinate};
    }

    ZolPositions ReadPositions(ZolDimensionality dimensionality)
    {
        ZolPositions positions(ReadCount(PositionSize(dimensionality)));
        for (ZolPosition& position : positions)
            position = Checked(ReadPosition(dimensionality), dimensionality);
        return positions;
    }

    /// The text of a geometry could not give back an ordinate that is not a finite number.
    static ZolPosition Checked(const ZolPosition& position, ZolDimensionality dimensionality)
    {
        if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
            (dimensionality == ZolDimensionality::XYZ && !std::isfinite(position.z)))
            throw ZolException::Create(Message(CommonMessage::OrdinateNotFinite));
        return position;
    }

    std::vector<ZolPositions> ReadRings(ZolDimensionality dimensionality)
    {
        std::vector<ZolPositions> rings;
        // The smallest ring here is a bare count of zero, 4 bytes. Such a ring gets through this
        // loop and is then refused by ZolPolygon.
        for (std::size_t left = ReadCount(kCountSize); left > 0; --left)
            rings.push_back(ReadPositions(dimensionality));
        return rings;
    }

    ZolMultiGeometry::Members ReadMembers(int depth)
    {
        ZolMultiGeometry::Members members;
        for (std::size_t left = ReadCount(kHeaderSize); left > 0; --left)
            members.push_back(ReadGeometry(depth + 1));
        return members;
    }

    /// A count of items that the remaining bytes can really hold.
    std::size_t ReadCount(std::size_t smallestItem)
    {
        const std::size_t count = Read<std::uint32_t>();
        // Checked before the caller allocates for the count: a claim of 1000 XY positions raises
        // unless 16000 bytes remain.
        Require(count * smallestItem);
        return count;
    }

    template <class Number>
    Number Read()
    {
        std::array<std::uint8_t, sizeof(Number)> bytes;
        Require(bytes.size());
        std::ranges::copy(m_bytes.subspan(m_offset, bytes.size()), bytes.begin());
        m_offset += bytes.size();
        if (m_order == kBigEndian)
            std::ranges::reverse(bytes);
        return std::bit_cast<Number>(bytes);
    }

    void Require(std::size_t size) const
    {
        // The offset never passes the end, so this subtraction cannot wrap, whereas adding the
        // size to the offset might.
        if (size > m_bytes.size() - m_offset)
            throw ZolException::Create(Message(CommonMessage::GeometryCutShort));
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    std::uint8_t m_order = kLittleEndian;
};

/// Writes into memory that is known to be large enough; without any, only measures.
class WkbWriter {
public:
    // With a null target the writer only adds up sizes, so measuring and writing cannot disagree
    // about the layout.
    explicit WkbWriter(std::uint8_t* target = nullptr) : m_target(target) {}

    std::size_t GetSize() const { return m_size; }

    void WriteGeometry(const ZolGeometry& geometry)
    {
        WriteHeader(geometry.GetDerivedType(), geometry.GetDimensionality());
        switch (geometry.GetDerivedType()) {
        case ZolGeometryType::Point:
            return Write(static_cast<const ZolPoint&>(geometry).GetPosition());
        case ZolGeometryType::LineString:
            return Write(static_cast<const ZolLineString&>(geometry).GetPositions());
        case ZolGeometryType::Polygon:
            return Write(static_cast<const ZolPolygon&>(geometry).GetRings());
        default:
            return Write(static_cast<const ZolMultiGeometry&>(geometry).GetMembers());
        }
    }

    // Must come before any position is written, because it sets m_hasZ, which decides whether Z
    // follows X and Y.
    void WriteHeader(ZolGeometryType type, ZolDimensionality dimensionality)
    {
        m_hasZ = dimensionality == ZolDimensionality::XYZ;
        WriteNumber(kLittleEndian);
        // The enum's values serve as the type codes, so they must not be renumbered: Polygon is 3,
        // or 1003 with Z.
        WriteNumber(static_cast<std::uint32_t>(type) + (m_hasZ ? kZOffset : 0));
    }

    void Write(const ZolPosition& position)
    {
        WriteNumber(position.x);
        WriteNumber(position.y);
        if (m_hasZ)
            WriteNumber(position.z);
    }

private:
    // Lets the template below take a vector of members; through it, WriteGeometry and Write
    // recurse into nested collections.
    void Write(const ZolObjectP<ZolGeometry>& member) { WriteGeometry(*member); }

    template <class Item>
    void Write(const std::vector<Item>& items)
    {
        // The cast fixes the width of the count at four bytes, as WriteNumber writes as many bytes
        // as its argument's type has.
        WriteNumber(static_cast<std::uint32_t>(items.size()));
        for (const Item& item : items)
            Write(item);
    }

    void WriteNumber(auto number)
    {
        // Numbers follow a single byte-order byte and so are seldom aligned, which memcpy allows
        // for.
        if (m_target)
            std::memcpy(m_target + m_size, &number, sizeof number);
        m_size += sizeof number;
    }

    std::uint8_t* m_target;
    std::size_t m_size = 0;
    bool m_hasZ = false;
};

}  // namespace

ZolObjectP<ZolGeometry> ZolWkb::Read(std::span<const std::uint8_t> bytes)
{
    return WkbReader(bytes).ReadAll();
}

ZolObjectP<ZolByteArray> ZolWkb::Write(const ZolGeometry& geometry)
{
    // The geometry does not change between the two passes, so the size holds. A line of two XY
    // positions takes 5 + 4 + 2 * 16 = 41 bytes.
    WkbWriter measure;
    measure.WriteGeometry(geometry);
    auto bytes = ZolByteArray::Create(measure.GetSize());
    WkbWriter(bytes->GetData()).WriteGeometry(geometry);
    return bytes;
}

ZolObjectP<ZolByteArray> ZolWkb::WritePoint(ZolDimensionality dimensionality, const ZolPosition& position)
{
    // A point has no count, so its size is known without measuring: 5 + 16 = 21 bytes, or 29 with
    // Z.
    auto bytes = ZolByteArray::Create(kHeaderSize + PositionSize(dimensionality));
    WkbWriter writer(bytes->GetData());
    writer.WriteHeader(ZolGeometryType::Point, dimensionality);
    writer.Write(position);
    return bytes;
}
