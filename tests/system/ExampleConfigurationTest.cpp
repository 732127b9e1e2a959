/*
 * Runs the configuration document from the docs folder against a table made by plain SQL, to show
 * that the example works as it stands. One test reads, inserts, updates and deletes through the
 * mapped class and then checks the table itself. The other gives the table a different column name
 * and expects an error that says which property and column do not fit.
 */
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "system/Places.h"

namespace {

using ExampleConfiguration = ProviderTest;

TEST_P(ExampleConfiguration, ReadsAndWritesItsTable)
{
    Execute("create table places (place_id integer primary key, \"place name\" varchar(40), lon double precision, "
            "lat double precision)");
    Execute("insert into places values (1, 'Oslo', 10.75, 59.91), (2, 'Lima', -77.04, -12.05)");
    // Assigned before the first Create, which would otherwise open a connection without the
    // configuration. The table has to exist by then too, as the schema is read once.
    connection = NewConnection();
    connection->SetConnectionString(ProviderString(database.ConnectionString()));
    connection->SetConfiguration(ZolIoFileStream::Create(ZolStringP(KYT_SOURCE_FOLDER "/docs/cities.xml")));
    connection->Open();

    const auto contexts = Create<KytIGetSpatialContexts>()->Execute();
    ASSERT_TRUE(contexts->ReadNext());
    EXPECT_EQ(contexts->GetName(), L"World");

    // The line runs from (-180 0) to (180 90), so its extent is the northern half of the world. At
    // Oslo's longitude of 10.75 the line is at about latitude 47.7, so Oslo at 59.91 is not on it
    // and matches by the extent; Lima at -12.05 lies outside.
    const auto north =
        ReadPlaces(*connection, L"Location INSIDE GeomFromText('LINESTRING (-180 0, 180 90)')", L"Atlas:City");
    ASSERT_TRUE(north->ReadNext());
    EXPECT_EQ(north->GetString(L"Name"), L"Oslo");
    EXPECT_EQ(GeometryText(*north, L"Location"), L"POINT (10.75 59.91)");
    EXPECT_FALSE(north->ReadNext());

    // Name is left unset, so the new row is the only one that the update's "Name IS NULL" finds.
    const auto insert = Create<KytIInsert>(L"City");
    insert->GetPropertyValues()->Set(L"Id", KytDataValue::Create(3));
    insert->GetPropertyValues()->Set(L"Location", KytGeometryValue::Create(L"POINT (18.5 -33.75)"));
    insert->Execute();
    const auto update = Create<KytIUpdate>(L"City", L"Name IS NULL");
    update->GetPropertyValues()->Set(L"Name", KytDataValue::Create(L"Cape Town"));
    EXPECT_EQ(update->Execute(), 1);
    EXPECT_EQ(Create<KytIDelete>(L"City", L"Name = 'Lima'")->Execute(), 1);

    // Read over the plain connection, which shows that the changes have reached the table and that
    // the point was split into lon and lat.
    EXPECT_EQ(Query("select * from places order by place_id"),
              (PlainConnection::Rows{"1|Oslo|10.75|59.91", "3|Cape Town|18.5|-33.75"}));
}

TEST_P(ExampleConfiguration, AColumnThatTheTableLacksIsNamedWithItsPropertyAndTable)
{
    // The user's table names its column otherwise than the configuration does.
    Execute("create table places (place_id integer primary key, name varchar(40), lon double precision, "
            "lat double precision)");
    connection = NewConnection();
    connection->SetConnectionString(ProviderString(database.ConnectionString()));
    connection->SetConfiguration(ZolIoFileStream::Create(ZolStringP(KYT_SOURCE_FOLDER "/docs/cities.xml")));
    connection->Open();

    const std::wstring_view said =
        L"Property 'Atlas:City.Name' is mapped to column 'place name', which table 'places' does not have.";
    // Tried once with a filter on the unmapped column and once with no filter at all, since both
    // ways must give the same message.
    EXPECT_RAISES(ReadPlaces(*connection, L"Name = 'Oslo'", L"Atlas:City"), ZolException, said);
    const auto all = connection->CreateCommand<KytISelect>();
    all->SetClassName(L"Atlas:City");
    EXPECT_RAISES(all->Execute()->ReadNext(), ZolException, said);
}

RUN_ON_ALL_DATABASES(ExampleConfiguration);

}  // namespace
