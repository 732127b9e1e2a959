#include "api/KytException.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/schema/KytFeatureClass.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/ProviderTest.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using Names = std::initializer_list<const wchar_t*>;

ZolStringP GeometryText(KytIValueReader& reader, std::wstring_view name = L"Geometry")
{
    const auto factory = ZolGeometryFactory::GetInstance();
    return factory->GetText(*factory->CreateGeometryFromBytes(reader.GetGeometry(name)->View()));
}

ZolStringP NamesOf(const auto& properties)
{
    return ZolStringP::Join(*properties, L",", [](const auto& property) { return property->GetName(); });
}

class FeatureReader : public ProviderTest {
protected:
    void SetUp() override
    {
        Execute("create table cities (id integer not null primary key, name varchar(40), x double precision, "
                "y double precision)");
        Execute("insert into cities values (1, 'Oslo', 1.5, 2), (2, 'O''Neil', 3, 0), (3, 'Oslo', 0.5, 1), "
                "(4, 'Nil', 5, null)");
    }

    /// The reader of a select, before its first row.
    template <class Command = KytISelect>
    auto Read(std::wstring_view className, std::wstring_view filter = {}, Names items = {}, Names ordering = {})
    {
        const auto select = Create<Command>(className, filter);
        for (const wchar_t* item : items)
            select->GetPropertyNames()->Add(ZolCast<KytIdentifier>(KytExpression::Parse(item)));
        for (const wchar_t* item : ordering)
            select->GetOrdering()->Add(item);
        return select->Execute();
    }

    template <class Command = KytISelect>
    auto FirstRow(std::wstring_view className, std::wstring_view filter = {}, Names items = {})
    {
        auto reader = Read<Command>(className, filter, items);
        EXPECT_TRUE(reader->ReadNext());
        return reader;
    }
};

TEST_P(FeatureReader, EachGetterGivesItsTypeAndRefusesNull)
{
    Execute(std::string("create table kinds (id integer not null primary key, flag boolean, small smallint, "
                        "big bigint, single real, exact numeric(10,2), wide double precision, note text, day date, "
                        "hour time, seen ") +
            Pick("timestamp)", "timestamp)", "datetime(3))"));
    const std::string note = std::string(60'000, 'a') + "\u00e9\U0001F600";
    Execute("insert into kinds values (1, '1', 300, -9007199254740993, 0.25, 12345678.75, 1.25e-300, '" + note +
            "', '2006-05-17', '13:45:30', '2006-05-17 13:45:30.75')");
    Execute("insert into kinds (id) values (2)");

    const auto reader = Read(L"kinds", {}, {}, {L"id"});
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_TRUE(reader->GetBoolean(L"flag"));
    EXPECT_EQ(reader->GetInt16(L"small"), 300);
    EXPECT_EQ(reader->GetByte(L"small"), 44);
    EXPECT_EQ(reader->GetInt64(L"big"), -9007199254740993);
    EXPECT_EQ(reader->GetString(L"big"), L"-9007199254740993");
    EXPECT_EQ(reader->GetSingle(L"single"), 0.25F);
    EXPECT_EQ(reader->GetDouble(L"exact"), 12345678.75);
    EXPECT_EQ(reader->GetDouble(L"wide"), 1.25e-300);
    EXPECT_TRUE(reader->GetString(L"note").ToUtf8() == note);
    EXPECT_EQ(reader->GetDateTime(L"day").ToString(), L"2006-05-17 00:00:00");
    EXPECT_EQ(reader->GetDateTime(L"hour").ToString(), L"13:45:30");
    EXPECT_EQ(reader->GetDateTime(L"seen").ToString(), L"2006-05-17 13:45:30");
    EXPECT_FALSE(reader->GetLOB(L"note") || reader->GetLOBStreamReader(L"note") || reader->GetRaster(L"note"));

    EXPECT_RAISES(reader->GetInt32(L"big"), ZolException, L"BIG");
    EXPECT_RAISES(reader->GetDouble(L"note"), ZolException, L"NOTE");
    EXPECT_RAISES(reader->GetGeometry(L"note"), KytCommandException, L"not supported on non FeatureClass objects");

    ASSERT_TRUE(reader->ReadNext());
    for (const wchar_t* name : {L"flag", L"small", L"big", L"single", L"exact", L"wide", L"note", L"day", L"seen"}) {
        const ZolStringP isNull = ZolStringP::Format(L"Property '%ls' value is NULL", name);
        EXPECT_TRUE(reader->IsNull(name)) << name;
        EXPECT_RAISES(reader->GetString(name), KytCommandException, isNull);
        EXPECT_RAISES(reader->GetInt64(name), KytCommandException, isNull);
        EXPECT_RAISES(reader->GetLOB(name), KytCommandException, isNull);
    }
}

TEST_P(FeatureReader, AWrongNameIsExplainedAndTheRowStays)
{
    const auto reader = FirstRow(L"cities", L"id = 2");
    EXPECT_RAISES(reader->GetInt32(L"ID"), KytCommandException, L"Property 'ID' not defined for class '");
    EXPECT_RAISES(reader->IsNull(L"x"), KytCommandException, L"Property 'x' not defined");
    EXPECT_RAISES(reader->GetGeometry(L"name"), KytCommandException, L"Property 'name' not defined");
    EXPECT_RAISES(reader->GetDouble(L"Geometry"), KytCommandException, L"cannot be returned through a basic type");
    EXPECT_RAISES(reader->GetFeatureObject(L"name"), KytCommandException, L"not an object or association property");
    EXPECT_RAISES(reader->GetFeatureObject(L"none"), KytCommandException, L"Property 'none' not defined");
    EXPECT_EQ(reader->GetString(L"name"), L"O'Neil");
}

TEST_P(FeatureReader, ThereIsNoRowBeforeTheFirstAfterTheLastOrAfterClose)
{
    const auto expectNoRow = [](KytIFeatureReader& reader) {
        const auto* const noRow = L"End of feature data or NextFeature not called";
        EXPECT_RAISES(reader.GetInt32(L"id"), KytCommandException, noRow);
        EXPECT_RAISES(reader.GetString(L"name"), KytCommandException, noRow);
        EXPECT_RAISES(reader.IsNull(L"name"), KytCommandException, noRow);
        EXPECT_RAISES(reader.GetGeometry(L"Geometry"), KytCommandException, noRow);
        EXPECT_RAISES(reader.GetFeatureObject(L"name"), KytCommandException, noRow);
    };
    expectNoRow(*Read(L"cities"));

    const auto exhausted = FirstRow(L"cities", L"id = 1");
    EXPECT_FALSE(exhausted->ReadNext());
    const auto closed = FirstRow(L"cities");
    closed->Close();
    for (const auto& reader : {exhausted, closed}) {
        expectNoRow(*reader);
        EXPECT_RAISES(reader->ReadNext(), KytCommandException, L"Query ended");
        EXPECT_NO_THROW(reader->Close());
    }
}

TEST_P(FeatureReader, OrdinateColumnsMakeAPointUnlessOneIsNull)
{
    const auto point = FirstRow(L"cities", L"id = 1");
    EXPECT_FALSE(point->IsNull(L"Geometry"));
    EXPECT_EQ(GeometryText(*point), L"POINT (1.5 2)");
    EXPECT_TRUE(std::ranges::equal(point->PeekGeometry(L"Geometry"), point->GetGeometry(L"Geometry")->View()));

    const auto none = FirstRow(L"cities", L"id = 4");
    EXPECT_TRUE(none->IsNull(L"Geometry"));
    EXPECT_RAISES(none->GetGeometry(L"Geometry"), KytCommandException, L"Property 'Geometry' value is NULL");
}

TEST_P(FeatureReader, AnElevationThatIsNullOrNotANumberMakesAPointWithoutOne)
{
    Execute("create table peaks (id integer not null primary key, x double precision, y double precision, "
            "z double precision)");
    // Only PostgreSQL keeps a NaN; SQLite stores NULL for it and MariaDB refuses it.
    Execute("insert into peaks values (1, 1, 2, 3), (2, 1, 2, null), (3, 1, 2, " +
            Pick<std::string>("null", "'NaN'", "null") + ")");
    const auto reader = Read(L"peaks", {}, {}, {L"id"});
    for (const wchar_t* text : {L"POINT Z (1 2 3)", L"POINT (1 2)", L"POINT (1 2)"}) {
        ASSERT_TRUE(reader->ReadNext());
        EXPECT_EQ(GeometryText(*reader), text);
    }
}

TEST_P(FeatureReader, DoublesComeWithEveryDigitAndFindTheirFeatureAgain)
{
    const double values[]{179.99999999999997,      3.141592653589793,       0.1 + 0.2,
                          440.83822424866503,      -1.2234559435016964e260, 1.7976931348623157e308,
                          -2.2250738585072014e-308};
    Execute("create table exact (id integer not null primary key, v double precision, x double precision, "
            "y double precision)");
    for (std::size_t id = 0; id < std::size(values); ++id)
        Execute(ZolStringP::Format(L"insert into exact values (%d, %ls, %ls, %ls)", id,
                                   ZolStringP::FromNumber(values[id]), ZolStringP::FromNumber(values[id]),
                                   ZolStringP::FromNumber(-values[id]))
                    .ToUtf8());

    const auto factory = ZolGeometryFactory::GetInstance();
    for (const Names items : {Names{}, Names{L"v", L"Geometry"}}) {
        std::size_t id = 0;
        for (const auto reader = Read(L"exact", {}, items, {L"id"}); reader->ReadNext(); ++id) {
            ASSERT_LT(id, std::size(values));
            const double v = reader->GetDouble(L"v");
            const auto point =
                ZolCast<ZolPoint>(factory->CreateGeometryFromBytes(reader->GetGeometry(L"Geometry")->View()));
            EXPECT_EQ(v, values[id]);
            EXPECT_EQ(reader->GetString(L"v"), ZolStringP::FromNumber(values[id])) << "the shortest text that names it";
            EXPECT_EQ(point->GetX(), values[id]);
            EXPECT_EQ(point->GetY(), -values[id]);

            const ZolStringP filter = L"v = " + ZolStringP::FromNumber(v) + L" AND Geometry INTERSECTS GeomFromText('" +
                                      factory->GetText(*point) + L"')";
            const auto found = Read(L"exact", filter);
            ASSERT_TRUE(found->ReadNext()) << filter;
            EXPECT_EQ(found->GetInt32(L"id"), id);
            EXPECT_FALSE(found->ReadNext());
        }
        EXPECT_EQ(id, std::size(values)) << "every row is read";
    }
}

TEST_P(FeatureReader, TheTextOfEachDoubleStaysWhatItWasForTheRow)
{
    Execute("create table pairs (id integer not null primary key, v double precision, w double precision)");
    Execute("insert into pairs values (1, 0.1, 2.5), (2, -7.25, 1e300)");
    for (const Names items : {Names{}, Names{L"v", L"w"}}) {
        const auto reader = Read(L"pairs", {}, items, {L"id"});
        for (const auto& [v, w] : {std::pair{L"0.1", L"2.5"}, {L"-7.25", L"1e+300"}}) {
            ASSERT_TRUE(reader->ReadNext());
            const ZolStringP& vText = reader->GetString(L"v");
            const ZolStringP& wText = reader->GetString(L"w");
            EXPECT_EQ(vText, v) << "after reading w";
            EXPECT_EQ(wText, w);
            EXPECT_EQ(reader->GetString(L"v"), v);
        }
    }
}

TEST_P(FeatureReader, AGeometryStoredWholeInOneColumnIsCheckedAndRead)
{
    const auto bytes = [&](const std::string& hex) { return Pick("x'", "'\\x", "x'") + hex + "'"; };
    const std::string zero(16, '0');
    Execute(std::string("create table roads (id integer primary key, shape ") + Pick("blob)", "bytea)", "blob)"));
    const std::string bigEndianLine = "000000000200000002" + zero + zero + "3ff8000000000000" + "4000000000000000";
    Execute("insert into roads values (1, " + bytes(bigEndianLine) + "), (2, null), (3, " +
            bytes("0102000000ffffff7f") + ")");
    connection = Connect({}, R"(<Configuration>
        <Schema name="S"><FeatureClass name="roads" geometry="Course">
          <DataProperty name="id" type="int32" nullable="false"/><GeometricProperty name="Course" types="curve"/>
          <Identity><Property name="id"/></Identity>
        </FeatureClass></Schema>
        <SchemaMapping provider="Ixtal.ODBC.3.1" name="S"><Class name="roads">
          <GeometricProperty name="Course"><Column name="shape"/></GeometricProperty>
        </Class></SchemaMapping></Configuration>)");

    const auto reader = Read(L"roads", {}, {}, {L"id"});
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(GeometryText(*reader, L"Course"), L"LINESTRING (0 0, 1.5 2)");
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_TRUE(reader->IsNull(L"Course"));
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_FALSE(reader->IsNull(L"Course"));
    EXPECT_RAISES(reader->GetGeometry(L"Course"), KytCommandException, L"Unsupported geometry type");
}

TEST_P(FeatureReader, ASubsetHasWhatWasNamedAndTheIdentity)
{
    const auto reader = FirstRow(L"cities", L"id = 3", {L"name"});
    EXPECT_EQ(reader->GetString(L"name"), L"Oslo");
    EXPECT_EQ(reader->GetInt32(L"id"), 3);
    EXPECT_RAISES(reader->GetGeometry(L"Geometry"), KytCommandException, L"Property 'Geometry' not selected");
    EXPECT_RAISES(reader->IsNull(L"Geometry"), KytCommandException, L"Property 'Geometry' not selected");
    EXPECT_RAISES(FirstRow(L"cities", {}, {L"Geometry"})->GetString(L"name"), KytCommandException,
                  L"Property 'name' not selected");
}

TEST_P(FeatureReader, TheClassDefinitionIsCutToTheSelectionAndGainsComputedProperties)
{
    const auto subset = FirstRow(L"cities", L"id = 3", {L"id", L"Geometry", L"(Upper(name)) AS Loud"});
    EXPECT_EQ(subset->GetString(L"Loud"), L"OSLO");
    const auto cut = ZolCast<KytFeatureClass>(subset->GetClassDefinition());
    EXPECT_EQ(NamesOf(cut->GetProperties()), L"id,Geometry,Loud");
    EXPECT_EQ(NamesOf(cut->GetIdentityProperties()), L"id");
    EXPECT_EQ(cut->GetGeometryProperty()->GetName(), L"Geometry");
    EXPECT_TRUE(cut->GetIsComputed());
    EXPECT_EQ(ZolCast<KytDataPropertyDefinition>(cut->GetProperties()->GetItem(L"Loud"))->GetDataType(),
              KytDataType::String);

    const auto whole = Read(L"cities")->GetClassDefinition();
    EXPECT_EQ(NamesOf(whole->GetProperties()), L"id,name,Geometry");
    EXPECT_FALSE(whole->GetIsComputed());
}

TEST_P(FeatureReader, AComputedPropertyIsNotMistakenForAColumnOfTheSameName)
{
    const auto before = FirstRow(L"cities", L"id = 3", {L"(id * 100) AS x", L"(id + 10) AS ID", L"Geometry", L"id"});
    const auto after = FirstRow(L"cities", L"id = 3", {L"Geometry", L"id", L"(id * 100) AS x", L"(id + 10) AS ID"});
    for (const auto& reader : {before, after}) {
        EXPECT_EQ(reader->GetInt32(L"x"), 300);
        EXPECT_EQ(reader->GetInt32(L"ID"), 13);
        EXPECT_EQ(reader->GetInt32(L"id"), 3);
        EXPECT_EQ(GeometryText(*reader), L"POINT (0.5 1)");
    }
}

TEST_P(FeatureReader, ColumnsThatDifferInCaseAreToldApart)
{
    // Only PostgreSQL allows two names that differ in case alone.
    const std::string capital = Pick("Size2", "Size", "Size2");
    Execute("create table odd (id integer primary key, size integer, \"" + capital + "\" integer)");
    Execute("insert into odd values (1, 2, 3)");

    const auto reader = FirstRow(L"odd");
    std::vector<int> values;
    for (const auto definition = reader->GetClassDefinition(); const auto& property : *definition->GetProperties())
        values.push_back(reader->GetInt32(property->GetName()));
    EXPECT_EQ(values, (std::vector{1, 2, 3}));
}

TEST_P(FeatureReader, ADataReaderSaysWhatItsPropertiesAreEvenAfterTheLastRow)
{
    const auto reader = FirstRow<KytISelectAggregates>(L"cities", L"id = 1", {L"Geometry", L"name", L"id"});
    EXPECT_EQ(GeometryText(*reader), L"POINT (1.5 2)");
    EXPECT_FALSE(reader->ReadNext());

    ASSERT_EQ(reader->GetPropertyCount(), 3);
    EXPECT_EQ(reader->GetPropertyName(0), L"Geometry");
    EXPECT_EQ(reader->GetPropertyName(1), L"name");
    EXPECT_EQ(reader->GetPropertyType(L"Geometry"), KytPropertyType::Geometric);
    EXPECT_EQ(reader->GetPropertyType(L"name"), KytPropertyType::Data);
    EXPECT_EQ(reader->GetDataType(L"name"), KytDataType::String);
    EXPECT_EQ(reader->GetDataType(L"id"), Pick(KytDataType::Int64, KytDataType::Int32, KytDataType::Int32));
    for (const int index : {-1, 3})
        EXPECT_RAISES(reader->GetPropertyName(index), KytCommandException, L"Index out of range");

    const auto mean = FirstRow<KytISelectAggregates>(L"cities", {}, {L"(Avg(id)) AS Mean"});
    ASSERT_EQ(mean->GetPropertyCount(), 1);
    EXPECT_EQ(mean->GetPropertyName(0), L"Mean");
    EXPECT_EQ(mean->GetDataType(L"Mean"), KytDataType::Double);
    EXPECT_EQ(mean->GetDouble(L"Mean"), 2.5);
    EXPECT_RAISES(mean->GetDataType(L"name"), KytCommandException, L"Property 'name' not selected");
}

TEST_P(FeatureReader, TwoReadersInterleaveOnOneConnection)
{
    constexpr int kRows = 700;
    std::string insert = "insert into cities (id, name) values (5, 'n5')";
    for (int id = 6; id < 5 + kRows; ++id)
        insert += ", (" + std::to_string(id) + ", 'n" + std::to_string(id) + "')";
    Execute(insert);

    const auto slow = Read(L"cities", L"id >= 5", {}, {L"id"});
    const auto fast = Read(L"cities", L"id >= 5", {}, {L"id"});
    for (int row = 0; row < kRows / 2; ++row) {
        ASSERT_TRUE(slow->ReadNext() && fast->ReadNext() && fast->ReadNext());
        ASSERT_EQ(slow->GetString(L"name"), ZolStringP::Format(L"n%d", 5 + row));
        ASSERT_EQ(fast->GetString(L"name"), ZolStringP::Format(L"n%d", 6 + 2 * row));
    }
    EXPECT_FALSE(fast->ReadNext());
    EXPECT_TRUE(slow->ReadNext());
}

TEST_P(FeatureReader, ItsConnectionMayBeReleasedButNotClosed)
{
    const auto orphan = FirstRow(L"cities", L"id = 1");
    ExecuteThroughProvider(L"create table other (id integer)");  // so that the connection forgets the reader's class
    connection = nullptr;
    EXPECT_EQ(GeometryText(*orphan), L"POINT (1.5 2)");
    EXPECT_EQ(orphan->GetClassDefinition()->GetName(), L"cities");

    const auto reader = FirstRow(L"cities");
    connection->Close();
    EXPECT_THROW(reader->GetString(L"name"), ZolException);
    EXPECT_THROW(reader->GetClassDefinition(), ZolException);
    connection->Open();
    EXPECT_THROW(reader->IsNull(L"name"), ZolException);
    EXPECT_THROW(reader->ReadNext(), ZolException);
    EXPECT_NO_THROW(reader->Close());
}

TEST_P(FeatureReader, EverythingCanBeReleasedInAnyOrder)
{
    std::array order{0, 1, 2, 3};
    do {
        auto select = Create<KytISelect>(L"cities");
        auto reader = select->Execute();
        ASSERT_TRUE(reader->ReadNext());
        auto definition = reader->GetClassDefinition();
        std::array<ZolObjectP<ZolIDisposable>, 4> held{std::move(connection), std::move(select), std::move(reader),
                                                       std::move(definition)};
        for (const int index : order) {
            held[index] = nullptr;
            if (held[2]) {
                EXPECT_FALSE(ZolCast<KytIFeatureReader>(held[2])->IsNull(L"id"));
            }
        }
    } while (std::ranges::next_permutation(order).found);
}

RUN_ON_ALL_DATABASES(FeatureReader);

/// What only SQLite lets a table hold.
class LooseFeatureReader : public FeatureReader {};
RUN_ON_DATABASES(LooseFeatureReader, Dbms::SQLite);

TEST_P(LooseFeatureReader, ADoubleColumnThatHoldsTextGivesThatText)
{
    Execute("create table loose (id integer not null primary key, v double precision)");
    Execute("insert into loose values (1, 'abc'), (2, 4.75), (3, '12 metres')");
    const auto reader = Read(L"loose", {}, {}, {L"id"});
    for (const wchar_t* text : {L"abc", L"4.75", L"12 metres"}) {
        ASSERT_TRUE(reader->ReadNext());
        EXPECT_NO_THROW(EXPECT_EQ(reader->GetString(L"v"), text));
    }
    EXPECT_RAISES(reader->GetDouble(L"v"), ZolException, L"does not fit");
}

}  // namespace
