/*
 * Checks that a geometry factory turns geometries into text and binary and back without loss, and
 * that bad input is refused with a message naming the cause. The helpers chain the conversions:
 * hex becomes bytes, bytes become a geometry and then text, and text becomes a geometry and then
 * bytes. Expected values can therefore be written as readable literals. One factory instance
 * serves the helpers and the tests. The sample list feeds both the round-trip test and the
 * truncation test, so a new sample has to satisfy both.
 */
#include "geometry/ZolGeometryFactory.h"
#include "support/Raises.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const auto factory = ZolGeometryFactory::GetInstance();

// Takes two digits per byte, so "01e9" gives 0x01, 0xe9. Keep the length even: a lone last digit
// would become a byte of its own, shifting nothing but changing the value. A pair that starts with
// a non-hex character makes std::stoi throw.
std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t index = 0; index < hex.size(); index += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(index, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes)
{
    std::string hex;
    // The second digit is built as a std::string so that + concatenates; adding two chars would
    // sum their codes. 0xe9 gives 'e' from the high four bits and '9' from the low four.
    for (const std::uint8_t byte : bytes)
        hex += "0123456789abcdef"[byte >> 4] + std::string(1, "0123456789abcdef"[byte & 15]);
    return hex;
}

ZolStringP TextOf(std::span<const std::uint8_t> bytes)
{
    return factory->GetText(*factory->CreateGeometryFromBytes(bytes));
}

ZolObjectP<ZolByteArray> BytesOf(std::wstring_view text)
{
    return factory->GetBytes(*factory->CreateGeometryFromText(text));
}

// Each entry must be spelled exactly as the factory writes it, since the round trip compares
// verbatim. The first needs all 17 significant digits to come back as the same double.
constexpr const wchar_t* kSamples[]{
    L"POINT (0.30000000000000004 -1e+300)",
    L"POINT Z (1 2 3)",
    L"POINT EMPTY",
    L"POINT Z EMPTY",
    L"LINESTRING (0 0, 1 1.5)",
    L"POLYGON ((0 0, 9 0, 9 9, 0 0), (5 1, 8 1, 8 4, 5 1))",
    L"MULTIPOINT Z ((1 2 3), (4 5 6))",
    L"MULTILINESTRING ((0 0, 1 1), EMPTY)",
    L"MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((2 2, 3 2, 3 3, 2 2)))",
    L"GEOMETRYCOLLECTION (POINT (1 2), GEOMETRYCOLLECTION (LINESTRING (0 0, 1 1)))",
};

TEST(Geometry, SurvivesTextAndBytesUnchanged)
{
    for (const wchar_t* text : kSamples)
        EXPECT_EQ(TextOf(*BytesOf(text)), text);
    // Reading is looser than writing: lower case, a leading space and unbracketed members are
    // accepted, and Z follows from the three ordinates.
    EXPECT_EQ(TextOf(*BytesOf(L" multipoint(1 2 3,4 5 6)")), L"MULTIPOINT Z ((1 2 3), (4 5 6))");
}

TEST(Geometry, BytesAreIsoWellKnownBinary)
{
    // 01 marks little-endian, and e9030000 is then 0x3e9 = 1001, the ISO code for a point with Z
    // (1 plus 1000). Three eight-byte doubles follow.
    const auto point = ZolByteArray::Create(FromHex("01e9030000000000000000f03f00000000000000400000000000000840"));
    EXPECT_EQ(*factory->GetBytes(*factory->CreatePoint(1, 2, 3)), *point);
    EXPECT_EQ(*factory->GetPointBytes(ZolDimensionality::XYZ, {1, 2, 3}), *point);
    // With XY the third ordinate is dropped, not written.
    EXPECT_EQ(TextOf(*factory->GetPointBytes(ZolDimensionality::XY, {1, 2, 3})), L"POINT (1 2)");
    EXPECT_EQ(TextOf(FromHex("00000000013ff00000000000004000000000000000")), L"POINT (1 2)");
}

TEST(Geometry, BytesMayMarkElevationsWithTheHighBitOfTheType)
{
    const std::string xyz = "000000000000f03f00000000000000400000000000000840";
    const std::string zyx = "00000000000008400000000000000040000000000000f03f";
    // Here Z is the top bit: 01000080 read little-endian is 0x80000001. The last case puts an ISO
    // member, 1001, inside a collection flagged by the high bit, so each header is decoded by
    // itself.
    const std::pair<std::string, const wchar_t*> cases[]{
        {"0101000080" + xyz, L"POINT Z (1 2 3)"},
        {"00800000013ff000000000000040000000000000004008000000000000", L"POINT Z (1 2 3)"},
        {"010200008002000000" + xyz + zyx, L"LINESTRING Z (1 2 3, 3 2 1)"},
        {"0104000080010000000101000080" + xyz, L"MULTIPOINT Z ((1 2 3))"},
        {"01040000800100000001e9030000" + xyz, L"MULTIPOINT Z ((1 2 3))"},
    };
    for (const auto& [hex, text] : cases) {
        const auto bytes = FromHex(hex);
        EXPECT_EQ(TextOf(bytes), text) << hex;
        EXPECT_EQ(*factory->GetBytes(*factory->CreateGeometryFromBytes(bytes)), *BytesOf(text)) << "written as ISO";
    }
}

TEST(Geometry, AnEmptyPointReadsTheSameWhicheverNaNsItCameWith)
{
    const std::string payload = "010000000000f87f";  // a quiet NaN with a payload, as it lies little-endian
    const std::string negative = "000000000000f8ff";
    const std::string signalling = "7ff0000000000001";  // big-endian
    const std::pair<std::string, const wchar_t*> cases[]{
        {"0101000000" + payload + payload, L"POINT EMPTY"},
        {"0101000000" + negative + negative, L"POINT EMPTY"},
        {"00000003e9" + signalling + signalling + signalling, L"POINT Z EMPTY"},
        {"0104000000"
         "01000000"
         "0101000000" +
             payload + negative,
         L"MULTIPOINT (EMPTY)"},
    };
    for (const auto& [hex, text] : cases) {
        const auto read = factory->CreateGeometryFromBytes(FromHex(hex));
        EXPECT_EQ(factory->GetText(*read), text) << hex;
        // Compares bytes because NaNs never compare equal as doubles. Whatever sign or payload
        // came in, the output must match the one NaN pattern written for EMPTY.
        EXPECT_EQ(ToHex(factory->GetBytes(*read)->View()), ToHex(BytesOf(text)->View())) << "the bytes of its text";
    }
}

TEST(Geometry, OnlyAPointOfNaNsIsEmpty)
{
    const double nan = std::nan("");
    EXPECT_EQ(factory->GetText(*factory->CreatePoint(nan, nan)), L"POINT EMPTY");
    EXPECT_EQ(factory->GetText(*factory->CreatePoint(nan, nan, nan)), L"POINT Z EMPTY");
    // A partly NaN point can be created and written, yet the malformed-input tests below show that
    // neither reader accepts it.
    EXPECT_EQ(factory->GetText(*factory->CreatePoint(1, nan)), L"POINT (1 nan)");
    EXPECT_EQ(factory->GetText(*factory->CreatePoint(nan, nan, 3)), L"POINT Z (nan nan 3)");
}

TEST(Geometry, EnvelopeHoldsEveryMember)
{
    // The empty member must not spread its NaNs into the box: x runs from 1 to 3 and y from -1 to
    // 2. Without elevations the minimum Z stays NaN.
    const ZolEnvelope box = factory->CreateGeometryFromText(L"MULTIPOINT (EMPTY, (3 -1), (1 2))")->GetEnvelope();
    EXPECT_EQ(factory->GetText(*factory->CreateGeometry(box)), L"POLYGON ((1 -1, 3 -1, 3 2, 1 2, 1 -1))");
    EXPECT_TRUE(std::isnan(box.GetMinZ()));
    EXPECT_TRUE(factory->CreateGeometryFromText(L"POLYGON EMPTY")->GetEnvelope().IsEmpty());
}

TEST(Geometry, MalformedTextSaysWhatAndWhere)
{
    // The brackets are never closed, so the expected "nested" shows that the depth limit stops the
    // reader before it meets the end of the text.
    std::wstring deep;
    for (int level = 0; level < 10'000; ++level)
        deep += L"GEOMETRYCOLLECTION (";

    // Positions count from 1: in "POINT (1)" the closing bracket, found where a number was due, is
    // character 9.
    const std::pair<std::wstring, const wchar_t*> cases[]{
        {L"", L"character 1: Expected a geometry type"},
        {L"POINT (1)", L"character 9: Expected a number"},
        {L"POINT (1 nan)", L"Expected a number"},
        {L"POINT (1 2) x", L"character 13: Expected the end"},
        {L"LINESTRING (0 0, 1 1 1)", L"Expected ')'"},
        {L"LINESTRING (0 0)", L"two positions"},
        {L"POLYGON ((0 0, 1 0, 1 1, 0 1))", L"end where it starts"},
        {L"GEOMETRYCOLLECTION (POINT (1 2), POINT Z (1 2 3))", L"dimensionality"},
        {deep, L"nested"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_RAISES(factory->CreateGeometryFromText(text), ZolException, reason);
}

TEST(Geometry, MalformedBytesSayWhatAndWhere)
{
    std::string deep;
    for (int level = 0; level < 10'000; ++level)
        deep += "010700000001000000";

    // Offsets count the bytes consumed when the check fails. A bad ordinate is reported after its
    // whole position: in the XY point with NaN first, that is 1 + 4 + 16 = 21, not 13. Type
    // 2147484649 is 0x800003e9, which marks Z both ways at once and is refused.
    const std::pair<std::string, const wchar_t*> cases[]{
        {"02", L"offset 1: Expected a byte order"},
        {"01d1070000", L"type 2001"},
        {"01e9030080", L"type 2147484649"},
        {"0101000040", L"type 1073741825"},
        {"0102000000ffffffff", L"offset 9: The bytes end too early"},
        {"010400000001000000010200000000000000", L"not of the type"},
        {"01020000000000000000", L"Expected the end"},
        {"0101000000000000000000f87f000000000000f03f", L"offset 21: An ordinate is not a finite number"},
        {"0101000000000000000000f03f000000000000f0ff", L"not a finite number"},
        {"01e9030000000000000000f87f000000000000f87f0000000000001440", L"not a finite number"},
        {"01e9030000000000000000f03f0000000000000040000000000000f87f", L"offset 29: An ordinate is not a finite"},
        {"0101000080000000000000f03f0000000000000040000000000000f0ff", L"offset 29: An ordinate is not a finite"},
        {"01ea03000002000000" + std::string(48, '0') + "000000000000f03f000000000000f03f000000000000f07f",
         L"offset 57: An ordinate is not a finite"},
        {deep, L"nested"},
    };
    for (const auto& [hex, reason] : cases)
        EXPECT_RAISES(factory->CreateGeometryFromBytes(FromHex(hex)), ZolException, reason);

    // Every proper prefix, the empty one included, must fail as too short, so no cut may pass for
    // a smaller valid geometry.
    for (const wchar_t* text : kSamples) {
        const auto bytes = BytesOf(text);
        for (std::size_t size = 0; size < bytes->GetCount(); ++size)
            EXPECT_RAISES(factory->CreateGeometryFromBytes(bytes->View().first(size)), ZolException, L"too early");
    }
}

}  // namespace
