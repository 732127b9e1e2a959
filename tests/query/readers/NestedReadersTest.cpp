/*
 * Checks readers that come out of other readers: the rows behind an object property or an
 * association of the row being read. The first fixture fills house, room and person tables, then
 * links their classes by hand in the schema lookup of the connection that its tests go on to use.
 * The tests take a house from a hand-written join or from a select command and follow the links
 * from there. The last test, on another fixture, reads an abstract class, whose values are fetched
 * again by key while the first result is still open.
 */
#include "api/KytException.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/readers/KytRdbmsFeatureReader.h"
#include "support/LinkedClasses.h"
#include "support/ProviderTest.h"

namespace {

/// A house has an ordered collection of rooms, and may have an owner. All three have columns "id" and "name".
class NestedReaders : public ProviderTest {
protected:
    void SetUp() override
    {
        // Manor has an owner and two rooms, Hut has one room and no owner. Bob owns nothing, so he
        // would turn up if a join lost its condition.
        for (const char* sql : {
                 "create table house (id integer primary key, name varchar(9), person integer, x float, y float)",
                 "create table room (id integer not null primary key, name varchar(9), house integer)",
                 "create table person (id integer not null primary key, name varchar(9))",
                 "insert into house (id, name, person) values (1, 'Manor', 7), (2, 'Hut', null)",
                 "insert into room values (11, 'hall', 1), (12, 'attic', 1), (13, 'den', 2)",
                 "insert into person values (7, 'Ann'), (8, 'Bob')",
             })
            Execute(sql);
        const auto direct = KytRdbmsOdbcConnection::Create();
        direct->SetConnectionString(ProviderString(database.ConnectionString()));
        direct->Open();
        connection = direct;

        // The links below are added to the classes of this connection's own lookup, so the tests
        // have to keep using this connection.
        KytRdbmsSchemaLookup& lookup = direct->GetDbiConnection().GetSchemaLookup();
        const auto house = lookup.GetClass(L"house");
        const auto room = lookup.GetClass(L"room");
        const auto person = lookup.GetClass(L"person");
        const auto rooms =
            ZolMake<FakeObjectProperty>(*house, L"rooms", *room, std::vector<LinkColumns>{{L"id", L"house"}});
        rooms->m_values.objectType = KytObjectType::OrderedCollection;
        // Turns the order of the keys round: rooms 11 and 12 of house 1 have to come as 12, 11.
        rooms->m_values.orderType = KytOrderType::Descending;
        rooms->m_values.identityProperty = room->PeekIdentityProperties()->PeekItemAt(0);
        ZolMake<FakeAssociation>(*house, L"owner", *person, LinkColumns{L"person", L"id"});
        ZolMake<FakeAssociation>(*room, L"in", *house, LinkColumns{L"house", L"id"});
        // Without link columns there is nothing to find the person by, which the test of deeper
        // associations relies on.
        ZolMake<FakeObjectProperty>(*room, L"unjoined", *person, std::vector<LinkColumns>{});
    }

    /// With all its columns behind those of its owner. The ODBC dialect refuses to select a whole class that has an
    /// association, so the statement is written here.
    ZolObjectP<KytIFeatureReader> House(int id)
    {
        const auto direct = ZolCast<KytRdbmsConnection>(connection);
        DbiConnection& dbi = direct->GetDbiConnection();
        // The left join keeps house 2, whose person is null, as a row with null owner columns.
        const ZolStringP sql = ZolStringP::Format(
            L"select p.*, h.* from house h left join person p on p.id = h.person where h.id = %d", id);
        KytRdbmsReaderSource source{direct, dbi.GetSession().ExecuteQuery(sql),
                                    dbi.GetSchemaLookup().GetClass(L"house")};
        // The 2 counts the columns of person, id and name, which p.* puts ahead of the house's
        // own. If person gets another column, this number has to grow with it, or the house's
        // values would be looked for in the wrong place.
        source.layout.AddItem(L"owner", 2);
        auto reader = ZolMake<KytRdbmsFeatureReader>(std::move(source));
        // Both overloads return a reader that already stands on its house, so the tests read
        // values without calling ReadNext first.
        EXPECT_TRUE(reader->ReadNext());
        return reader;
    }

    // Goes through the select command and fetches the named properties. A dotted name such as
    // "owner.name" picks a property of the linked object.
    ZolObjectP<KytIFeatureReader> House(int id, std::initializer_list<const wchar_t*> names)
    {
        const auto select = Create<KytISelect>(L"house", ZolStringP::Format(L"id = %d", id));
        for (const wchar_t* name : names)
            select->GetPropertyNames()->Add(name);
        auto reader = select->Execute();
        EXPECT_TRUE(reader->ReadNext());
        return reader;
    }

    /// The remaining rows, as "11 hall,12 attic".
    static ZolStringP Rows(KytIFeatureReader& reader)
    {
        std::vector<ZolStringP> rows;
        while (reader.ReadNext())
            rows.push_back(ZolStringP::Format(L"%d %ls", reader.GetInt32(L"id"), reader.GetString(L"name")));
        return ZolStringP::Join(rows, L",");
    }
};

TEST_P(NestedReaders, AnObjectPropertyIsReadInItsOrder)
{
    const auto house = House(1);
    EXPECT_FALSE(house->IsNull(L"rooms"));
    EXPECT_RAISES(house->GetString(L"rooms"), KytCommandException, L"use GetFeatureObject");
    EXPECT_EQ(Rows(*house->GetFeatureObject(L"rooms")), L"12 attic,11 hall");
    // Both tables have a column "name", and the house's must still be its own after its rooms were
    // read.
    EXPECT_EQ(house->GetString(L"name"), L"Manor");

    const auto named = House(2, {L"rooms.name"})->GetFeatureObject(L"rooms");
    ASSERT_TRUE(named->ReadNext());
    EXPECT_EQ(named->GetString(L"name"), L"den");
    // The link to the house goes by this column, yet it can't be read, as "rooms.name" was all
    // that was asked for.
    EXPECT_RAISES(named->GetInt32(L"house"), KytCommandException, L"Property 'house' not selected");
}

TEST_P(NestedReaders, AJoinedAssociationIsOneRowWithItsOwnValues)
{
    const auto house = House(1);
    const auto owner = house->GetFeatureObject(L"owner");
    EXPECT_EQ(Rows(*owner), L"7 Ann");
    // Rows has run the reader to its end. Close takes it back to before its one row, which can
    // then be read again.
    owner->Close();
    EXPECT_EQ(Rows(*owner), L"7 Ann");
    EXPECT_EQ(house->GetString(L"name"), L"Manor");

    const auto named = House(1, {L"owner.name", L"owner.id", L"name"});
    EXPECT_EQ(Rows(*named->GetFeatureObject(L"owner")), L"7 Ann");
    EXPECT_EQ(named->GetString(L"name"), L"Manor");
    // The select names the owner's id but not the house's. The plain name still gives the house's
    // 1, and not the owner's 7.
    EXPECT_EQ(named->GetInt32(L"id"), 1);

    EXPECT_FALSE(house->IsNull(L"owner"));
    EXPECT_TRUE(House(2)->IsNull(L"owner"));
}

TEST_P(NestedReaders, DeeperAssociationsAreQueriedAndOutliveTheirParents)
{
    // Nothing here holds the house reader after this statement, so the rooms reader has to keep
    // what it needs by itself.
    auto rooms = House(1)->GetFeatureObject(L"rooms");
    ASSERT_TRUE(rooms->ReadNext());
    EXPECT_RAISES(rooms->GetFeatureObject(L"unjoined"), KytFilterException, L"Missing or badly defined target class");
    EXPECT_TRUE(rooms->IsNull(L"unjoined"));

    const auto house = rooms->GetFeatureObject(L"in");
    // The test gives up the rooms reader and the connection before the first read. The house
    // reader must keep the connection usable, because the owner is still to be queried through it.
    rooms = nullptr;
    connection = nullptr;
    // Two links lie between this reader and the first house: "rooms" and then "in".
    EXPECT_EQ(house->GetDepth(), 2);
    ASSERT_TRUE(house->ReadNext());
    EXPECT_EQ(Rows(*house->GetFeatureObject(L"owner")), L"7 Ann");
}

RUN_ON_ALL_DATABASES(NestedReaders);

using AbstractClass = DatabaseTest;

// No command takes an abstract class, so the test puts the select together itself.
TEST_P(AbstractClass, EachRowIsReadAgainByItsKey)
{
    Execute("create table sites (id bigint not null primary key, name varchar(9))");
    // The second key doesn't fit in 32 bits, so a key cut to that size would not find its row
    // again.
    Execute("insert into sites values (1, 'gone'), (5000000000, 'far')");
    const auto connection = KytRdbmsOdbcConnection::Create();
    connection->SetConnectionString(ProviderString(database.ConnectionString()));
    connection->SetConfiguration(ZolIoMemoryStream::Create(std::string_view(R"(
        <Schema name="S"><FeatureClass name="sites" abstract="true">
          <DataProperty name="id" type="int64" nullable="false"/><DataProperty name="name" type="string" length="9"/>
          <Identity><Property name="id"/></Identity>
        </FeatureClass></Schema>)")));
    connection->Open();
    DbiConnection& dbi = connection->GetDbiConnection();
    // Sorting by the first selected column puts id 1 first, which the delete below counts on.
    const ZolStringP sql = connection->GetFilterProcessor()->FilterToSql(nullptr, L"sites") + L" order by 1";
    const auto reader = ZolMake<KytRdbmsFeatureReader>(
        KytRdbmsReaderSource{connection, dbi.GetSession().ExecuteQuery(sql), dbi.GetSchemaLookup().GetClass(L"sites")});

    ASSERT_TRUE(reader->ReadNext());
    // The reader stands on row 1 when it vanishes from the table. Looking it up by key now finds
    // nothing, so IsNull answers true and GetString raises, but the reader can still move on to
    // the next row.
    dbi.GetSession().ExecuteNonQuery(L"delete from sites where id = 1");
    EXPECT_TRUE(reader->IsNull(L"name"));
    EXPECT_RAISES(reader->GetString(L"name"), KytCommandException, L"End of feature data");
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(reader->GetString(L"name"), L"far");
    EXPECT_EQ(reader->GetInt64(L"id"), 5000000000);
    EXPECT_FALSE(reader->ReadNext());
}

RUN_ON_ALL_DATABASES(AbstractClass);

}  // namespace
