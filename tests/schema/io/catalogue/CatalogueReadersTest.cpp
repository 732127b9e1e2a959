#include "api/KytException.h"
#include "geometry/ZolGeometryFactory.h"
#include "schema/io/catalogue/KytSmPhRdSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/rdbms/io/KytSmPhRdOdbcReaders.h"
#include "support/FakeDatabase.h"
#include "support/MetaSchemaDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/ReadRows.h"

#include <algorithm>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

/// "class|type|geometry: property#position ..." for each class of each schema.
std::vector<std::string> Describe(KytSmPhMgr& manager)
{
    std::vector<std::string> described;
    for (const auto schemas = manager.CreateSchemaReader(); schemas->ReadNext();) {
        for (const auto classes = manager.CreateClassReader(schemas->GetSchemaName()); classes->ReadNext();) {
            std::string text = RowText(*classes, {L"classname", L"classtypename", L"geometryproperty"}) + ":";
            for (const auto properties = classes->GetClassPropertyReader(); properties->ReadNext();) {
                text += " " + properties->GetAttributeName().ToUtf8();
                if (const int position = properties->GetIdPosition())
                    text += "#" + std::to_string(position);
            }
            described.push_back(text);
        }
    }
    return described;
}

class Catalogue : public DatabaseTest {
protected:
    std::vector<std::string> Describe(bool defaultGeometry = true)
    {
        return ::Describe(PhysicalConnection(database.ConnectionString(), defaultGeometry).Manager());
    }
};

RUN_ON_ALL_DATABASES(Catalogue);

TEST_P(Catalogue, OnlyTheOrdinatesOfAPointAreHidden)
{
    Execute(R"(create table upper_xy (id integer primary key, "X" double precision, "Y" double precision))");
    Execute("create table lower_xy (id integer primary key, x real, y integer)");
    Execute(R"(create table xyz (id integer primary key, "X" numeric(9,2), "Y" float, "Z" double precision))");
    Execute("create table lone_z (id integer primary key, z double precision)");
    Execute("create table text_y (id integer primary key, x double precision, y varchar(9))");
    Execute("create table text_z (id integer primary key, x double precision, y double precision, z varchar(9))");
    Execute(R"(create table named (id integer primary key, x real, y real, "Geometry" varchar(9)))");

    EXPECT_THAT(Describe(),
                UnorderedElementsAre("upper_xy|Feature|Geometry: id#1", "lower_xy|Feature|Geometry: id#1",
                                     "xyz|Feature|Geometry: id#1", "lone_z|Class|: id#1 z", "text_y|Class|: id#1 x y",
                                     "text_z|Feature|Geometry: id#1 z", "named|Class|: id#1 x y Geometry"));
    EXPECT_THAT(Describe(false),
                UnorderedElementsAre("upper_xy|Class|: id#1 X Y", "lower_xy|Class|: id#1 x y", "xyz|Class|: id#1 X Y Z",
                                     "lone_z|Class|: id#1 z", "text_y|Class|: id#1 x y", "text_z|Class|: id#1 x y z",
                                     "named|Class|: id#1 x y Geometry"));
}

TEST_P(Catalogue, KeysGiveTheIdentityAndViewsAndBinaryColumnsAreLeftOut)
{
    Execute("create table pair (a integer, b integer, c integer, primary key (c, a))");
    Execute(std::string("create table keyless (a integer, picture ") + Pick("blob", "bytea", "blob") + ")");
    Execute("create view seen as select a from pair");
    EXPECT_THAT(Describe(), UnorderedElementsAre("pair|Class|: a#2 b c#1", "keyless|Class|: a"));
}

TEST_P(Catalogue, NoPropertyHasThePointsNameInAnotherCase)
{
    const std::string binary = Pick("blob", "bytea", "blob");
    Execute(R"(create table lower_named (id integer primary key, x real, y real, "geometry" varchar(9)))");
    Execute(R"(create table binary_upper (id integer primary key, x real, y real, "GEOMETRY" )" + binary + ")");
    Execute(R"(create table binary_named (id integer primary key, x real, y real, "Geometry" )" + binary + ")");
    EXPECT_THAT(Describe(),
                UnorderedElementsAre("lower_named|Class|: id#1 x y geometry", "binary_upper|Feature|Geometry: id#1",
                                     "binary_named|Class|: id#1 x y"));
}

TEST_P(Catalogue, NamesThatWouldCollideAreMadeUnique)
{
    Execute(R"(create table "a.b" (dot integer))");
    Execute(R"(create table "a:b" (colon integer))");
    Execute(R"(create table a_b ("p:q" integer, p_q integer, "r:s" integer))");
    Execute("create table a_b_1 (plain integer)");
    EXPECT_THAT(Describe(), UnorderedElementsAre("a_b|Class|: p_q_1 p_q r_s", "a_b_1|Class|: plain",
                                                 "a_b_2|Class|: dot", "a_b_3|Class|: colon"));
}

TEST_P(Catalogue, PropertyRowsDescribeTheirColumns)
{
    Execute(std::string("create table t (id ") +
            Pick("integer primary key autoincrement", "serial primary key", "integer auto_increment primary key") +
            ", name varchar(20) not null, ratio double precision)");
    PhysicalConnection connection(database.ConnectionString());
    const auto rows = connection.Manager().CreateRdPropertyReader(connection.Manager().FindDbObject(L"t"));
    EXPECT_THAT(ReadRows(*rows, {L"tablename", L"columnname", L"attributetype", L"columnsize", L"isnullable",
                                 L"isautogenerated"}),
                ElementsAre("t|id|int32|0|0|1", "t|name|string|20|0|0", "t|ratio|double|0|1|0"));
    EXPECT_FALSE(connection.Manager().CreateRdPropertyReader(nullptr)->ReadNext());
}

TEST_P(Catalogue, ReadersOfOneKindDoNotDisturbEachOther)
{
    Execute("create table a (a1 integer, a2 integer)");
    Execute("create table b (b1 integer, b2 integer)");
    PhysicalConnection connection(database.ConnectionString());
    KytSmPhMgr& manager = connection.Manager();

    const auto ofA = ZolMake<KytSmPhRdOdbcColumnReader>(manager, *manager.FindDbObject(L"a"));
    EXPECT_RAISES(ofA->GetType(), KytSchemaException, L"KYTSM_211");
    ASSERT_TRUE(ofA->ReadNext());
    EXPECT_THAT(ReadRows(*ZolMake<KytSmPhRdOdbcColumnReader>(manager, *manager.FindDbObject(L"b")), {L"name"}),
                ElementsAre("b1", "b2"));
    EXPECT_THAT(ReadRows(*ofA, {L"name"}), ElementsAre("a2"));
}

TEST_P(Catalogue, OwnerHasTheMetaSchemaOnlyWithItsMark)
{
    const auto hasMetaSchema = [this] {
        PhysicalConnection connection(database.ConnectionString());
        const auto owners = connection.Manager().GetDatabase()->CreateOwnerReader();
        const ZolStringP store(Pick<std::string>("", "public", database.GetName()));
        while (owners->ReadNext() && owners->GetName() != store) {
        }
        EXPECT_FALSE(owners->IsEOF());
        return owners->HasMetaSchema();
    };
    InstallMetaSchema(database);
    EXPECT_TRUE(hasMetaSchema());
    Execute("delete from f_options");
    EXPECT_FALSE(hasMetaSchema());
}

/// SQLite keeps whatever it is given in a column whose declared type it does not know, or that has none.
class SqliteCatalogue : public Catalogue {};

RUN_ON_DATABASES(SqliteCatalogue, Dbms::SQLite);

TEST_P(SqliteCatalogue, AColumnWhoseTypeSaysNoTypeIsBinaryWhereItHoldsABlob)
{
    // A declared type that says what the column holds is taken at its word: `said` and `amount` hold blobs too.
    Execute("create table t (id integer primary key, untyped, shape POINT, area GEOMETRY, note MEMO, said TEXT, "
            "amount integer, word, count, code varchar(9), never)");
    Execute("insert into t values (1, x'00ff41', x'0001', null, null, x'00ff41', x'01', 'a', 1, 'c', null), "
            "(2, null, null, x'0002', x'0003', 'b', 2, 'd', 2, 'f', null)");
    Execute("create table empty (id integer primary key, untyped, shape POINT)");
    EXPECT_THAT(Describe(), UnorderedElementsAre("t|Class|: id#1 said amount word count code never",
                                                 "empty|Class|: id#1 untyped shape"));
}

TEST(CatalogueOfAFake, EachTableCostsOneColumnCallAndOneKeyCall)
{
    constexpr int kTables = 100;
    FakeDatabase fake;
    for (int table = 0; table < kTables; ++table)
        fake.AddTable("dbo", "t" + std::to_string(table), {{"id", SQL_INTEGER}, {"name"}}, {"id"});
    PhysicalConnection connection(fake.ConnectionString());
    connection.Manager().SetDefaultOwnerName(L"dbo");
    fake.TakeCalls();

    EXPECT_EQ(Describe(connection.Manager()).size(), kTables);
    const FakeDatabase::Texts calls = fake.TakeCalls();
    const auto count = [&](std::string_view name) {
        return std::ranges::count_if(calls, [&](const std::string& call) { return call.starts_with(name); });
    };
    EXPECT_EQ(count("select * from"), kTables);
    EXPECT_EQ(count("SQLPrimaryKeys"), kTables);
    // The tables are listed once, and the owners once to find the owner and once to name its schema.
    EXPECT_EQ(count("SQLTables"), 3);
}

TEST(CatalogueOfAFake, FailedCallRaisesWithTheDriversText)
{
    FakeDatabase fake;
    fake.AddTable("dbo", "t", {{"id"}});
    for (const char* call : {"select * from", "SQLColumns"})
        fake.Fail(call, {{1, "permission denied"}});
    PhysicalConnection connection(fake.ConnectionString());
    // A table that is still listed is one that cannot be read, and is no class.
    EXPECT_TRUE(Describe(connection.Manager()).empty());

    connection.Manager().Clear();
    fake.Fail("SQLTables(dbo, t)", {{1, "connection lost"}});
    EXPECT_RAISES(Describe(connection.Manager()), KytSchemaException, L"permission denied");
}

TEST(CatalogueOfAFake, OneDefaultSpatialContextServesAll)
{
    FakeDatabase fake;
    PhysicalConnection connection(fake.ConnectionString());
    const auto contexts = connection.Manager().CreateRdSpatialContextReader();
    ASSERT_TRUE(contexts->ReadNext());
    const ZolEnvelope extent =
        ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*contexts->GetExtent())->GetEnvelope();
    EXPECT_THAT((std::vector{extent.GetMinX(), extent.GetMinY(), extent.GetMaxX(), extent.GetMaxY()}),
                ElementsAre(-2e6, -2e6, 2e6, 2e6));
    EXPECT_FALSE(contexts->ReadNext());
    EXPECT_FALSE(contexts->ReadNext());
}

}  // namespace
