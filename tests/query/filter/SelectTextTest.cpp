#include "api/commands/KytPropertyValue.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "dbaccess/SqlDialect.h"
#include "geometry/ZolGeometryFactory.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/FilterSql.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "support/FakeDatabase.h"
#include "support/JetFile.h"
#include "support/LinkedClasses.h"
#include "support/ProviderTest.h"

namespace {

ZolObjectP<KytRdbmsOdbcConnection> OpenDirectly(const std::string& odbcConnectionString,
                                                std::string_view configuration = {})
{
    auto connection = KytRdbmsOdbcConnection::Create();
    connection->SetConnectionString(ProviderString(odbcConnectionString));
    if (!configuration.empty())
        connection->SetConfiguration(ZolIoMemoryStream::Create(configuration));
    connection->Open();
    return connection;
}

ZolObjectP<KytIdentifierCollection> Identifiers(std::initializer_list<const wchar_t*> names)
{
    auto list = KytIdentifierCollection::Create();
    for (const wchar_t* name : names)
        list->Add(name);
    return list;
}

TEST(SelectText, SqlServerGetsItsOwnSpelling)
{
    FakeDatabase server;
    server.AddTable("dbo", "PARCEL", {{"ID", SQL_INTEGER, 10, 0, false}, {"OWNER"}}, {"ID"});
    const auto connection = OpenDirectly(server.ConnectionString());
    const auto processor = connection->GetFilterProcessor();
    const auto filter = KytFilter::Parse(L"ID IN (TRUE, 2) AND NOT Concat(OWNER, 'a') = DATE '2006-05-17'");

    EXPECT_EQ(processor->FilterToSql(filter.Peek(), L"PARCEL", KytRdbmsSelectMode::Ordinary, KytRdbmsCallType::Select,
                                     nullptr, /*forUpdate=*/true),
              LR"(SELECT B."ID",B."OWNER" FROM "dbo"."PARCEL" B with (UPDLOCK)  WHERE  ( B."ID" IN  ( 1,2  )   )  AND )"
              LR"( NOT  ( Concat( B."OWNER", 'a'  )  = {d '2006-05-17'}  ) )");

    ZolStringP aliases;
    for (int statement = 0; statement < 7; ++statement)
        aliases += processor->FilterToSql(nullptr, L"PARCEL").Right(L"\"PARCEL\" ");
    EXPECT_EQ(aliases, L"DFHJLNB");

    processor->SetTableAliasing(false);
    EXPECT_EQ(processor->FilterToSql(KytFilter::Parse(L"ID > 100").Peek(), L"PARCEL", KytRdbmsSelectMode::Identity,
                                     KytRdbmsCallType::Delete),
              LR"(SELECT "dbo"."PARCEL"."ID" FROM "dbo"."PARCEL" WHERE  ( "dbo"."PARCEL"."ID" > 100  ) )");
}

TEST(SelectText, TheMdbToolsDriverGetsOneTableAndBareColumns)
{
    const auto file = ScratchFolder() / "plain.mdb";
    JetFile::Write(file, "Fruit", {{1, "apple", 1.5, 2}});
    const auto connection = OpenDirectly("Driver=MDBTools;DBQ=" + file.string());
    const auto processor = connection->GetFilterProcessor();
    EXPECT_EQ(processor->FilterToSql(KytFilter::Parse(L"id = 1 OR name = 'a'").Peek(), L"Fruit",
                                     KytRdbmsSelectMode::Ordinary, KytRdbmsCallType::Select, nullptr,
                                     /*forUpdate=*/true),
              LR"(SELECT "id","name","x","y" FROM "Fruit" WHERE  (  ( "id" = 1  )  OR  ( "name" = 'a'  )   ) )");

    // A join would need qualified names, which the driver's parser does not take.
    const auto fruit = connection->GetDbiConnection().GetSchemaLookup().GetClass(L"Fruit");
    ZolMake<FakeObjectProperty>(*fruit, L"twins", *fruit, std::vector<LinkColumns>{{L"id", L"id"}});
    EXPECT_RAISES(processor->FilterToSql(KytFilter::Parse(L"twins.id = 1").Peek(), L"Fruit"), KytFilterException,
                  L"Class 'Fruit' is read through a join, and the driver takes only plain SQL");
}

TEST(SelectText, AColumnPatternIsFilledAsTheFormatterFillsIt)
{
    const auto outcome = [](const auto& fill) {
        try {
            return ZolStringP(fill());
        } catch (const std::exception&) {
            return ZolStringP(L"raises");
        }
    };
    for (const std::wstring_view pattern :
         {SqlDialect::SQLite().exactDouble, std::wstring_view(L"%ls"), std::wstring_view(L"100%% of %1$ls, %1$ls%%"),
          std::wstring_view(L"%ls = %1$ls"), std::wstring_view(L"no column"), std::wstring_view(L"%ls(%ls)"),
          std::wstring_view(L"%d"), std::wstring_view(L"%5ls|"), std::wstring_view(L"%.1ls|"),
          std::wstring_view(L"ends in %")}) {
        const wchar_t* column = L"A.\"x\"";
        EXPECT_EQ(outcome([&] { return FormatWithText(pattern, column); }),
                  outcome([&] { return ZolStringP::Format(pattern, column); }))
            << ZolStringP(pattern).ToUtf8();
    }
}

/// A house has an ordered collection of rooms, joined by two columns, and may have an owner.
class Joins : public DatabaseTest {
protected:
    using Rows = PlainConnection::Rows;

    void SetUp() override
    {
        for (const char* sql : {
                 "create table house (street integer not null, no integer not null, person integer, x float, y float, "
                 "primary key (street, no))",
                 "create table room (seq integer not null primary key, s integer, n integer, size integer)",
                 "create table person (id integer not null primary key, name varchar(9))",
                 "create table keyless (a integer)",
                 "insert into house (street, no, person) values (1, 1, 7), (1, 2, 8), (1, 3, null)",
                 "insert into room values (1, 1, 1, 30), (2, 1, 2, 20)",
                 "insert into person values (7, 'Ann'), (8, 'Bob')",
             })
            Execute(sql);
        connection = OpenDirectly(database.ConnectionString());

        const auto house = Lookup().GetClass(L"house");
        const auto room = Lookup().GetClass(L"room");
        rooms = ZolMake<FakeObjectProperty>(*house, L"rooms", *room,
                                            std::vector<LinkColumns>{{L"street", L"s"}, {L"no", L"n"}});
        rooms->m_values.objectType = KytObjectType::OrderedCollection;
        rooms->m_values.orderType = KytOrderType::Descending;
        rooms->m_values.identityProperty = room->PeekIdentityProperties()->PeekItemAt(0);
        ZolMake<FakeAssociation>(*house, L"owner", *Lookup().GetClass(L"person"), LinkColumns{L"person", L"id"});
    }

    KytRdbmsSchemaLookup& Lookup() { return connection->GetDbiConnection().GetSchemaLookup(); }

    Rows Select(std::wstring_view className, std::wstring_view filter, const KytRdbmsSelectOptions& options,
                KytRdbmsSelectMode mode = KytRdbmsSelectMode::Ordinary)
    {
        const auto parsed = filter.empty() ? nullptr : KytFilter::Parse(filter);
        return Query(connection->GetFilterProcessor()
                         ->FilterToSql(parsed.Peek(), className, mode, KytRdbmsCallType::Select, &options)
                         .ToUtf8());
    }

    ZolObjectP<KytRdbmsOdbcConnection> connection;
    ZolObjectP<FakeObjectProperty> rooms;
};

TEST_P(Joins, ScopedNamesReachOtherTables)
{
    const auto houses = [&](std::wstring_view filter) {
        return Select(L"house", filter, {.ordering = Identifiers({L"no"})}, KytRdbmsSelectMode::Identity);
    };
    EXPECT_EQ(houses(L"rooms.size > 0"), (Rows{"1|1", "1|2"}));
    EXPECT_EQ(houses(L"rooms.size > 0 AND owner.name = 'Bob' AND rooms.size < 99"), Rows{"1|2"});
    EXPECT_EQ(houses(L"rooms.size = 30 OR no = 3"), (Rows{"1|1", "1|3"}));
}

TEST_P(Joins, OrderingAndAssociationsLoseNoFeature)
{
    EXPECT_EQ(
        Select(L"house", L"", {.selected = Identifiers({L"no"}), .ordering = Identifiers({L"no", L"rooms.size"})}),
        (Rows{"1|1|30", "2|1|20", "3|1|NULL"}));

    // The generic processor, given no names, selects whole tables.
    const auto sql = connection->GetFilterProcessor()->KytRdbmsFilterProcessor::FilterToSql(
        KytFilter::Parse(L"no > 1").Peek(), L"house");
    EXPECT_EQ(Query(sql.ToUtf8() + " order by no"), (Rows{"8|Bob|1|2|8|NULL|NULL", "NULL|NULL|1|3|NULL|NULL|NULL"}));
}

TEST_P(Joins, OrderedCollectionComesInItsOrder)
{
    EXPECT_EQ(Select(L"house.rooms", L"", {.selected = Identifiers({L"size"})}), (Rows{"20|2", "30|1"}));
}

TEST_P(Joins, LookupWalksObjectProperties)
{
    EXPECT_EQ(Lookup().GetTableName(L"house.rooms"), L"room");
    EXPECT_EQ(Lookup().GetSchema(L"house.rooms"), Lookup().GetClass(L"room")->PeekLpSchema());
    EXPECT_FALSE(Lookup().GetClass(L"nothing.rooms"));
    EXPECT_RAISES(Lookup().GetClass(L"house.no"), KytSchemaException, L"Expected object property");
    EXPECT_RAISES(Lookup().GetClass(L"house.attic"), KytSchemaException, L"Object property 'attic' not found");
    EXPECT_RAISES(Lookup().GetSchema(L"nothing"), KytSchemaException, L"Schema not found for class 'nothing'");
    EXPECT_RAISES(Select(L"nothing", L"", {}), KytFilterException, L"Primary key for class 'nothing'");
}

TEST_P(Joins, LookupKnowsWhatMayBeWritten)
{
    rooms->m_values.objectType = KytObjectType::Value;
    const auto values = Lookup().CreatePropertyValues(L"house", /*autoGeneratedOnly=*/false);
    EXPECT_EQ(ZolStringP::Join(*values, L" ", [](const auto& value) { return value->GetName()->GetText(); }),
              L"street no person Geometry rooms.seq rooms.size owner.id");

    const auto house = Lookup().GetClass(L"house");
    EXPECT_FALSE(Lookup().CheckPropertyValues(*house, *values));
    values->Set(L"attic", nullptr);
    EXPECT_RAISES(Lookup().CheckPropertyValues(*house, *values), KytCommandException, L"Property 'attic' not found");
    EXPECT_RAISES(Lookup().CheckWritableClass(L"keyless"), KytSchemaException, L"standalone instance");
}

RUN_ON_ALL_DATABASES(Joins);

TEST(SchemaLookup, GeometryMustBeOfAKindThatItsPropertyTakes)
{
    TestDatabase database(Dbms::SQLite);
    database.Plain().Execute("create table wells (x double, y double)");
    const auto connection = OpenDirectly(database.ConnectionString(), R"(
        <Configuration><Schema name="Land">
          <FeatureClass name="wells" geometry="Site"><GeometricProperty name="Site" types="point"/></FeatureClass>
        </Schema></Configuration>)");
    const auto wells = connection->GetDbiConnection().GetSchemaLookup().GetClass(L"Land:wells");
    const auto check = [&](std::wstring_view text) {
        const auto geometry = ZolGeometryFactory::GetInstance()->CreateGeometryFromText(text);
        KytRdbmsSchemaLookup::CheckShapeDimensionality(*wells, L"Site", *geometry);
    };

    EXPECT_NO_THROW(check(L"MULTIPOINT (1 2)"));
    EXPECT_NO_THROW(check(L"GEOMETRYCOLLECTION EMPTY"));
    EXPECT_RAISES(check(L"LINESTRING (0 0, 1 1)"), KytCommandException, L"mismatch on geometric property 'Site'");
}

}  // namespace
