/*
 * Turns WKT such as LINESTRING Z (1 2 3, 4 5 6) into geometry objects and back. Reading is a
 * recursive descent over one string: PeekToken finds the next token, Accept and ReadNumber move
 * m_offset past it, and ReadBody chooses what to expect by geometry type. The offset and m_hasZ
 * are shared by the whole text, so nested members go on with what came before them. Writing
 * mirrors this, with Write putting the type name before the BodyText, and both directions rely on
 * the order of kTypeNames.
 */
#include "common/ZolException.h"
#include "geometry/ZolGeometryMessages.h"
#include "geometry/ZolWellKnownForms.h"

#include <array>
#include <optional>

namespace {

/// In the order of ZolGeometryType, from Point on.
constexpr std::array<std::wstring_view, 7> kTypeNames{
    L"POINT", L"LINESTRING", L"POLYGON", L"MULTIPOINT", L"MULTILINESTRING", L"MULTIPOLYGON", L"GEOMETRYCOLLECTION"};
constexpr std::wstring_view kEmpty = L"EMPTY";

class WktReader {
public:
    explicit WktReader(std::wstring_view text) : m_text(text) {}

    ZolObjectP<ZolGeometry> ReadAll()
    {
        try {
            auto geometry = ReadGeometry(1);
            if (!PeekToken().empty())
                Refuse(L"the end of the text");
            return geometry;
        } catch (const ZolException& error) {
            // Refuse knows no position, so it is added here, counted from 1. PeekToken has skipped
            // the blanks by then, so m_offset stands at the refused token: for POINT (1 x) it is 9
            // and the message says 10.
            throw ZolException::Create(
                Message(CommonMessage::InvalidGeometryText, m_offset + 1, error.GetExceptionMessage()));
        }
    }

private:
    ZolObjectP<ZolGeometry> ReadGeometry(int depth)
    {
        // Nested collections come back here through ReadMember, so this check bounds the recursion
        // whatever the text holds.
        if (depth > kZolDeepestGeometry)
            throw ZolException::Create(Message(CommonMessage::GeometryTooDeep, kZolDeepestGeometry));

        const ZolGeometryType type = ReadType();
        // Without a Z, m_hasZ keeps its state instead of turning false: still unset, so that the
        // first position decides, or as an enclosing collection left it.
        if (Accept(L"Z"))
            m_hasZ = true;
        return ReadBody(type, depth);
    }

    ZolGeometryType ReadType()
    {
        // POLYGON at index 2 gives the enum value 3. Whole tokens are compared, so POINTZ matches
        // nothing; the Z has to be a word of its own.
        for (std::size_t index = 0; index < kTypeNames.size(); ++index)
            if (Accept(kTypeNames[index]))
                return static_cast<ZolGeometryType>(index + 1);
        Refuse(L"a geometry type");
    }

    // Each geometry's content is read before its dimensionality is asked for, since the content may settle that.
    ZolObjectP<ZolGeometry> ReadBody(ZolGeometryType type, int depth)
    {
        switch (type) {
        case ZolGeometryType::Point:
            // The position is read before MakePoint is entered, so GetDimensionality there sees
            // what it settled.
            return MakePoint(Accept(kEmpty) ? ZolPosition() : ReadEnclosedPosition());
        case ZolGeometryType::LineString: {
            // A statement of its own, because C++ leaves open which argument of a call is
            // evaluated first. The same holds for the rings and members below.
            auto positions = ReadPositions();
            return ZolMake<ZolLineString>(GetDimensionality(), std::move(positions));
        }
        case ZolGeometryType::Polygon: {
            auto rings = ReadList([&] { return ReadPositions(); });
            return ZolMake<ZolPolygon>(GetDimensionality(), std::move(rings));
        }
        default: {
            auto members = ReadList([&] { return ReadMember(ZolMultiGeometry::GetMemberType(type), depth + 1); });
            return ZolMake<ZolMultiGeometry>(type, GetDimensionality(), std::move(members));
        }
        }
    }

    ZolObjectP<ZolGeometry> ReadMember(ZolGeometryType type, int depth)
    {
        // None means that the members may differ in type, so each begins with its own type name.
        // Other members consist of their content alone.
        if (type == ZolGeometryType::None)
            return ReadGeometry(depth);
        // Many tools leave out the parentheses around each point of a MULTIPOINT.
        if (type == ZolGeometryType::Point && PeekNumber())
            return MakePoint(ReadPosition());
        return ReadBody(type, depth);
    }

    ZolObjectP<ZolGeometry> MakePoint(const ZolPosition& position) const
    {
        return ZolMake<ZolPoint>(GetDimensionality(), position);
    }

    // Reads EMPTY, or one or more items in parentheses. An item is read before any closing mark is
    // looked for, so () is refused, and so is a comma before the closing mark.
    template <class ReadItem>
    std::vector<std::invoke_result_t<ReadItem>> ReadList(ReadItem readItem)
    {
        std::vector<std::invoke_result_t<ReadItem>> items;
        if (Accept(kEmpty))
            return items;
        Expect(L"(");
        do
            items.push_back(readItem());
        while (Accept(L","));
        Expect(L")");
        return items;
    }

    ZolPositions ReadPositions()
    {
        return ReadList([&] { return ReadPosition(); });
    }

    ZolPosition ReadEnclosedPosition()
    {
        Expect(L"(");
        const ZolPosition position = ReadPosition();
        Expect(L")");
        return position;
    }

    /// Without the word Z, the first position tells whether all have three ordinates.
    ZolPosition ReadPosition()
    {
        // Braces guarantee that x is read before y; function arguments in parentheses would not.
        ZolPosition position{ReadNumber(), ReadNumber()};
        // In (1 2 3, 4 5 6) the 3 makes this true. In (1 2, 3 4 5) the comma makes it false, and
        // the 5 is then refused where the list should go on or close.
        if (!m_hasZ.has_value())
            m_hasZ = PeekNumber().has_value();
        if (*m_hasZ)
            position.z = ReadNumber();
        return position;
    }

    ZolDimensionality GetDimensionality() const
    {
        // Still unset if only EMPTY was read and no Z, which counts as XY.
        return m_hasZ.value_or(false) ? ZolDimensionality::XYZ : ZolDimensionality::XY;
    }

    std::optional<double> PeekNumber() { return ZolStringUtility::ParseDouble(PeekToken()); }

    double ReadNumber()
    {
        const auto number = PeekNumber();
        // An infinity or NaN is refused even if it parses, so no position read from text holds
        // one.
        if (!number || !std::isfinite(*number))
            Refuse(L"a number");
        m_offset += PeekToken().size();
        return *number;
    }

    /// Skips blanks and gives the word, number or punctuation mark behind them; empty at the end.
    std::wstring_view PeekToken()
    {
        while (m_offset < m_text.size() && ZolStringUtility::IsSpace(m_text[m_offset]))
            ++m_offset;
        const std::wstring_view rest = m_text.substr(m_offset);
        // At a punctuation mark the search gives 0, which max raises to a token of one character.
        // Where no delimiter follows, npos takes the whole rest, which is empty at the end of the
        // text.
        return rest.substr(0, std::max<std::size_t>(1, rest.find_first_of(L"(), \t\r\n")));
    }

    // A failed match moves past blanks at most, so callers can try one token after another.
    bool Accept(std::wstring_view token)
    {
        if (!ZolStringUtility::EqualsNoCase(PeekToken(), token))
            return false;
        m_offset += token.size();
        return true;
    }

    void Expect(std::wstring_view token)
    {
        if (!Accept(token))
            Refuse(ZolStringP::Format(L"'%ls'", token));
    }

    // Since this never returns, ReadType can end without a value. ReadAll adds the position to the
    // message.
    [[noreturn]] static void Refuse(std::wstring_view expected)
    {
        throw ZolException::Create(Message(CommonMessage::GeometryExpected, expected));
    }

    // Only a view, so the text must outlive the reader.
    std::wstring_view m_text;
    std::size_t m_offset = 0;
    std::optional<bool> m_hasZ;
};

template <class Items, class TextOf>
ZolStringP ListText(const Items& items, TextOf textOf)
{
    // These are the two forms that ReadList takes, so an empty list survives being written and
    // read again.
    return items.empty() ? ZolStringP(kEmpty) : L"(" + ZolStringP::Join(items, L", ", textOf) + L")";
}

ZolStringP PositionsText(const ZolPositions& positions, bool hasZ)
{
    return ListText(positions, [hasZ](const ZolPosition& position) {
        const ZolStringP plane = ZolStringP::FromNumber(position.x) + L" " + ZolStringP::FromNumber(position.y);
        return hasZ ? plane + L" " + ZolStringP::FromNumber(position.z) : plane;
    });
}

ZolStringP BodyText(const ZolGeometry& geometry)
{
    const auto positionsText = [&](const ZolPositions& positions) { return PositionsText(positions, geometry.HasZ()); };
    switch (geometry.GetDerivedType()) {
    case ZolGeometryType::Point: {
        const auto& point = static_cast<const ZolPoint&>(geometry);
        // A list of one position gives (1 2), the parentheses that ReadEnclosedPosition expects.
        return point.IsEmpty() ? ZolStringP(kEmpty) : positionsText({point.GetPosition()});
    }
    case ZolGeometryType::LineString:
        return positionsText(static_cast<const ZolLineString&>(geometry).GetPositions());
    case ZolGeometryType::Polygon:
        return ListText(static_cast<const ZolPolygon&>(geometry).GetRings(), positionsText);
    default:
        // Members of a mixed collection go through Write to get their type names, as in (POINT (1
        // 2), LINESTRING (1 2, 3 4)). Those of a MULTIPOINT give just ((1 2), (3 4)).
        return ListText(static_cast<const ZolMultiGeometry&>(geometry).GetMembers(), [&](const auto& member) {
            return geometry.GetDerivedType() == ZolGeometryType::MultiGeometry ? ZolWkt::Write(*member)
                                                                               : BodyText(*member);
        });
    }
}

}  // namespace

ZolObjectP<ZolGeometry> ZolWkt::Read(std::wstring_view text)
{
    return WktReader(text).ReadAll();
}

ZolStringP ZolWkt::Write(const ZolGeometry& geometry)
{
    // The inverse of ReadType. For a type value of 0 the subtraction wraps to a huge index, for
    // which at() throws std::out_of_range.
    const std::wstring_view name = kTypeNames.at(static_cast<std::size_t>(geometry.GetDerivedType()) - 1);
    return ZolStringP(name) + (geometry.HasZ() ? L" Z " : L" ") + BodyText(geometry);
}
