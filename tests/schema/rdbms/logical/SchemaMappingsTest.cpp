/*
 * Checks how classes and their properties are tied to tables and columns, first on databases with
 * plain tables alone and then on ones with a metaschema. Tests build a schema and a mapping in
 * memory, apply or configure them through a connection, and compare a one-line text of the
 * resulting storage. In that text the table comes first, then property=column pairs, with a star
 * at the identity and question marks where nothing is stored. Several tests then feed the
 * described mapping back in, which must give the same storage again.
 */
#include "dbaccess/gdbi/GdbiException.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"

#include "support/SchemaConnection.h"

using testing::ElementsAre;

namespace {

// Holds two tables and no metaschema. The columns of pts have names that are recognised as
// ordinates, while "my people" has names with a space and a non-ASCII letter, and its lon and lat
// mean nothing without a mapping.
class OrdinaryDatabase : public DatabaseTest {
protected:
    OrdinaryDatabase()
    {
        Execute(R"(create table pts (id integer primary key, name varchar(9), "X" real, "Y" real, "Z" real))");
        Execute(R"(create table "my people" (id integer primary key, "first name" varchar(9), "år" integer,)"
                R"( lon real, lat real, shape )" +
                Pick<std::string>("blob", "bytea", "blob") + ")");
    }

    // As a member, the connection is set up before the constructor's body creates the tables, so
    // the tests depend on the tables being looked up only later, on use.
    SchemaConnection connection{database.ConnectionString()};
    KytConfiguration configuration;
    ZolObjectP<KytFeatureSchema> schema = KytFeatureSchema::Create(L"Town");
    ZolObjectP<KytOdbcOvPhysicalSchemaMapping> mapping = KytOdbcOvPhysicalSchemaMapping::Create(L"Town");
};
RUN_ON_ALL_DATABASES(OrdinaryDatabase);

TEST_P(OrdinaryDatabase, ATableWithOrdinatesIsAFeatureClass)
{
    EXPECT_EQ(connection.Storage(L"pts"), "pts: id*=id name=name Geometry=X,Y,Z");
    const auto pts = ZolCast<const KytSmLpFeatureClass>(connection->FindClass({}, L"pts"));
    EXPECT_TRUE(pts->PeekGeometryProperty()->HasElevation());
    EXPECT_EQ(pts->PeekGeometryProperty()->GetSpatialContextAssociation(), L"Default");
    EXPECT_EQ(connection->GetLpSpatialContexts()->GetItem(L"Default")->GetId(), 0);
    // The columns lon and lat are not taken for ordinates by themselves, so this table gives a
    // class without geometry.
    EXPECT_FALSE(connection->FindClass({}, L"my people")->IsFeatureClass());

    // The lookup goes from a table back to its classes and ignores case: "PTS" finds the class of
    // pts.
    const auto classes = connection->GetLpSchemas()->TableToClasses(L"PTS", pts->GetTableOwner(), L"");
    ASSERT_EQ(classes->GetCount(), 1);
    EXPECT_EQ(classes->GetItem(0)->GetName(), pts->GetQName());
}

TEST_P(OrdinaryDatabase, CannotBeChanged)
{
    AddFeatureClass(*schema, L"Place");
    if (GetParam() == Dbms::SQLite) {
        // It has no data stores, and so no metaschema with the table that the lock needs.
        EXPECT_RAISES(connection->ApplySchema(*schema), KytSchemaException, L"has no data stores");
        EXPECT_RAISES(connection->DestroySchema(L"Kyt"), KytSchemaException, L"has no data stores");
    } else {
        // The lock needs the table f_schemainfo, which is absent here, so the error comes from the
        // database itself.
        EXPECT_RAISES(connection->ApplySchema(*schema), GdbiException, L"f_schemainfo");
        EXPECT_RAISES(connection->DestroySchema(L"Kyt"), KytSchemaException, L"KYTSM_219");
    }
    EXPECT_RAISES(connection->CreateSpatialContext(L"a", L"", {}, false), KytSchemaException, L"from a metaschema");
    EXPECT_RAISES(connection->DestroySpatialContext(L"Default"), KytSchemaException, L"");
    // None of the refused calls may leave a transaction open or an object behind: the two tables
    // of the fixture are still all there is.
    EXPECT_FALSE(connection.Calls().InTransaction());
    EXPECT_EQ(connection.Calls().ListObjects(L"").size(), 2u);
}

TEST_P(OrdinaryDatabase, AConfigurationMapsPropertiesToAnyColumnsAndSoDoesItsDescription)
{
    auto& person = AddFeatureClass(*schema, L"Person");
    AddData(person, L"FirstName");
    // This property gets no mapping below and finds its column by having the same name.
    AddData(person, L"år", KytDataType::Int32);
    AddGeometry(person, L"Garden");
    auto& personMapping = MapClass(*mapping, L"Person", L"my people");
    MapData(personMapping, L"FirstName", L"first name");
    // Names in a mapping match columns without regard to case, so LON and LAT find lon and lat.
    MapOrdinates(personMapping, L"Geometry", L"LON", L"LAT");
    MapWholeGeometry(personMapping, L"Garden", L"shape");
    // Every other table is a class already, and this one is not to become a second.
    mapping->SetAutoGeneration(KytRdbmsOvSchemaAutoGeneration::Create());
    configuration.schemas->Add(schema);
    configuration.mappings->Add(mapping);
    // Naming a spatial context here changes what the geometries refer to: Garden is associated
    // with Earth and not with Default.
    configuration.spatialContexts.emplace_back().name = L"Earth";
    connection.Configure(configuration);

    const std::string expected = "my people: id*=id Geometry=lon,lat FirstName=first name år=år Garden=shape";
    EXPECT_EQ(connection.Storage(L"Person"), expected);
    EXPECT_EQ(connection.Storage(L"pts"), "pts: id*=id name=name Geometry=X,Y,Z");
    // The two classes are Person and pts. A count of 3 would mean that "my people" had been
    // generated as a class although Person already maps it.
    EXPECT_EQ(connection->GetLpSchemas()->GetItem(L"Town")->PeekClasses()->GetCount(), 2);
    EXPECT_EQ(PropertyOf<KytSmLpGeometricPropertyDefinition>(connection->FindClass({}, L"Person"), L"Garden")
                  .GetSpatialContextAssociation(),
              L"Earth");

    // Only the mappings are replaced by the connection's own description of them; the schemas
    // stay. The same storage afterwards shows that the description lost nothing that Person needs.
    configuration.mappings = connection->GetSchemaMappings(L"", false);
    connection.Configure(configuration);
    EXPECT_EQ(connection.Storage(L"Person"), expected);
}

// These tests make their changes through connection and mostly look at the outcome through other.
class SchemaMappings : public SchemaTest {};
RUN_ON_ALL_DATABASES(SchemaMappings);

TEST_P(SchemaMappings, NameTablesKeysAndColumnsAndCanBeAppliedAgain)
{
    auto& place = AddFeatureClass(*schema, L"Place");
    AddData(place, L"name");
    AddGeometry(place, L"Outline");
    auto& placeMapping = MapClass(*mapping, L"Place", L"places");
    placeMapping.GetTable()->SetPKeyName(L"places_key");
    MapData(placeMapping, L"name", L"title");
    MapOrdinates(placeMapping, L"Geometry", L"", L"LAT");
    MapWholeGeometry(placeMapping, L"Outline", L"wkb");
    AddData(AddSubclass(*schema, L"Shop", place), L"hours");
    // With the Base mapping Shop has no table of its own: its hours column is added to places.
    // Park has no such mapping and gets its own table.
    MapClass(*mapping, L"Shop").SetTableMapping(KytRdbmsOvTableMappingType::Base);
    AddSubclass(*schema, L"Park", place);

    // Park shows what a subclass takes over from Place's mapping: the column names title and wkb
    // carry over to its own table, but the ordinate column LAT does not, so Park has X and Y.
    const auto expectStorage = [&] {
        EXPECT_EQ(other.Storage(L"Place"), "places: Geometry=X,LAT Outline=wkb id*=id name=title");
        EXPECT_EQ(other.Storage(L"Shop"), "places: Geometry=X,LAT Outline=wkb hours=hours id*=id name=title");
        EXPECT_EQ(other.Storage(L"Park"), "Park: Geometry=X,Y Outline=wkb id*=id name=title");
    };
    Apply();
    expectStorage();
    // The key's name is looked up in pg_constraint, a catalogue that only PostgreSQL has.
    if (GetParam() == Dbms::PostgreSQL) {
        EXPECT_THAT(Query("select conrelid::regclass from pg_constraint where conname = 'places_key'"),
                    ElementsAre("places"));
    }

    // The description is fetched while the schema still exists, because it is needed again after
    // DestroySchema. It is applied once over the existing tables, where it must change nothing,
    // and once from scratch, where it must rebuild the same storage.
    const auto described = other->GetSchemaMappings(L"Town", false)->GetItem(0);
    connection->ApplySchema(*schema, described.Peek(), true);
    expectStorage();
    connection->DestroySchema(L"Town");
    connection->ApplySchema(*schema, described.Peek(), true);
    expectStorage();

    // The class that shares its base's table takes only its own column with it.
    schema->GetClasses()->GetItem(L"Shop")->Delete();
    Apply();
    EXPECT_EQ(other.Storage(L"Place"), "places: Geometry=X,LAT Outline=wkb id*=id name=title");
    EXPECT_THROW(Query("select hours from places"), std::runtime_error);
    // The two rows are for Geometry and Outline, which belong to Place and so survive the deletion
    // of Shop.
    EXPECT_THAT(Query("select count(*) from f_spatialcontextgeom where geomtablename = 'places'"), ElementsAre("2"));
}

TEST_P(SchemaMappings, AMetaschemaWithoutTheSchemasTableMappingTakesAndDescribesTheRest)
{
    using enum KytRdbmsOvTableMappingType;
    // The column has to go before the first Apply, so that both writing and reading meet the
    // narrower table.
    Execute("alter table f_schemainfo drop column tablemapping");
    auto& place = AddFeatureClass(*schema, L"Place");
    AddData(AddSubclass(*schema, L"Shop", place), L"hours");
    // The mapping of a class is recorded in f_classdefinition, which is left as it was, so this
    // one can be stored and read back.
    MapClass(*mapping, L"Shop").SetTableMapping(Base);
    // The schema's own has nowhere to be kept, and so comes back as the default.
    mapping->SetTableMapping(Concrete);
    schema->SetDescription(L"first");
    Apply();

    EXPECT_EQ(other.Storage(L"Shop"), "Place: Geometry=X,Y hours=hours id*=id");
    const std::string row = "select description, owner from f_schemainfo where schemaname = 'Town'";
    // The columns that remain, here description and owner, must still be filled in.
    EXPECT_THAT(Query(row), ElementsAre("first|kyt_user"));
    EXPECT_THAT(Query("select tablemapping from f_classdefinition where classname = 'Shop'"), ElementsAre("Base"));
    const auto described =
        ZolCast<KytRdbmsOvPhysicalSchemaMapping>(other->GetSchemaMappings(L"Town", true)->GetItem(0));
    EXPECT_EQ(described->GetTableMapping(), Default);
    EXPECT_EQ(described->GetClasses()->GetItem(L"Shop")->GetTableMapping(), Base);

    // The first Apply added the schema's row; this one has to update it, and DestroySchema has to
    // remove it. All three must work without the missing column.
    schema->SetDescription(L"second");
    Apply();
    EXPECT_THAT(Query(row), ElementsAre("second|kyt_user"));
    connection->DestroySchema(L"Town");
    EXPECT_THAT(Query(row), ElementsAre());
}

TEST_P(SchemaMappings, ATableThatExistsIsTakenOverAndOutlivesItsClass)
{
    Execute(R"(create table survey (id integer primary key, "first name" varchar(9), x real, y real))");
    Execute("insert into survey values (1, 'Ada', 2, 3)");
    auto& person = AddClass<KytFeatureClass>(*schema, L"Person");
    AddKey(person, L"id", KytDataType::Int32);
    AddData(person, L"name");
    // The geometry has no mapping, yet it takes the table's existing x and y columns and adds none
    // of its own.
    AddGeometry(person);
    auto& personMapping = MapClass(*mapping, L"Person", L"survey");
    MapData(personMapping, L"id", L"id");
    MapData(personMapping, L"name", L"first name");
    // Without a mapping a class keeps clear of a table that has its name.
    auto& plain = AddClass(*schema, L"survey");
    AddKey(plain);
    // This runs before Apply, so survey already has the extra column when the schema is applied.
    Execute("alter table survey add featid bigint");
    Apply();

    EXPECT_EQ(other.Storage(L"Person"), "survey: Geometry=x,y id*=id name=first name");
    // The name survey is taken by the existing table, so the unmapped class gets a new table
    // called survey1.
    EXPECT_EQ(other.Storage(L"survey"), "survey1: id*=id");
    connection->DestroySchema(L"Town");
    // Destroying the schema must leave both the table and its row, which is found here by the x of
    // 2 inserted at the start.
    EXPECT_THAT(Query(R"(select id, "first name" from survey where x = 2)"), ElementsAre("1|Ada"));
}

// Columns are handed out in the order in which the properties were added, and names that differ
// only in case collide. The property x takes x first, so Shape gets X1 and the free Y, and the
// later property Y has to make do with Y1. Idea has no identity and therefore gets neither table
// nor column.
TEST_P(SchemaMappings, DataAndOrdinatesNeverShareAColumnAndOnlyAnIdentityMakesATable)
{
    auto& place = AddClass<KytFeatureClass>(*schema, L"Place");
    AddKey(place, L"code", KytDataType::String);
    AddData(place, L"x", KytDataType::Double);
    AddGeometry(place, L"Shape");
    AddData(place, L"Y", KytDataType::Double);
    AddData(AddClass(*schema, L"Idea"), L"name");
    Apply();
    EXPECT_EQ(other.Storage(L"Place"), "Place: Shape=X1,Y Y=Y1 code*=code x=x");
    EXPECT_EQ(other.Storage(L"Idea"), "?: name=?");
}

TEST_P(SchemaMappings, AConfigurationBesideTheMetaschemaIsNeverCommitted)
{
    // The snapshot is taken before the configuration is loaded and compared at the end, so a row
    // written by any step between them would show.
    const auto before = MetaSchemaRows();
    AddFeatureClass(*schema, L"Place");
    KytConfiguration configuration;
    configuration.schemas->Add(schema);
    configuration.spatialContexts.emplace_back().name = L"Spare";
    configuration.spatialContexts.emplace_back().name = L"Unused";
    connection.Configure(configuration);

    EXPECT_EQ(connection.Storage(L"Place"), "?: id*=? Geometry=?,?");
    // Neither the commit nor the synchronisation may create the table for Place, which is known
    // from the configuration alone.
    connection->GetPhysicalSchema()->Commit();
    connection->SynchPhysical(L"", false);
    // Destroying a schema that does not exist passes without an error, unlike destroying Town,
    // which the configuration supplies.
    connection->DestroySchema(L"Unknown");
    EXPECT_RAISES(connection->DestroySchema(L"Town"), KytSchemaException, L"configuration");
    EXPECT_RAISES(connection->DestroySpatialContext(L"Unused"), KytSchemaException, L"from a metaschema");
    EXPECT_FALSE(HasTable("Place"));
    EXPECT_EQ(MetaSchemaRows(), before);
}

TEST_P(SchemaMappings, APropertyInAnotherTableIsReachedByTheRecordedJoins)
{
    auto& place = AddFeatureClass(*schema, L"Place");
    AddData(place, L"name");
    Apply();
    Execute("create table extras (extra integer, place bigint)");
    Execute("create table names (extra integer, name varchar(50))");
    // The property is moved by hand to the table names, which has no direct link to Place. The two
    // dependency rows supply the path: names.extra leads to extras.extra, and extras.place leads
    // to Place.id.
    Execute("update f_attributedefinition set tablename = 'names' where attributename = 'name'");
    Execute(
        "insert into f_attributedependencies (pktablename, pkcolumnnames, fktablename, fkcolumnnames, fkcardinality)"
        " values ('Place', 'id', 'extras', 'place', 1), ('extras', 'extra', 'names', 'extra', 1)");
    const auto lpPlace = other->FindClass(L"Town", L"Place");
    const KytSmLpDbObject& names = *lpPlace->PeekDbObjects()->GetItem(L"names");
    // The distance counts the joins on the way to the class's own table: one to extras and one
    // more to Place.
    EXPECT_EQ(names.GetJoinDistance(), 2);
    EXPECT_EQ(names.PeekTargetDbObject()->PeekSourceColumns()->GetItem(0)->GetName(), L"place");
    EXPECT_EQ(names.PeekTargetDbObject()->PeekTargetDbObject(), lpPlace->PeekDbObject());

    // The new description gives the calls of Apply below a change to write.
    place.SetDescription(L"changed");
    // The updates add up, so the order of the cases matters. First two foreign columns face one
    // primary column, then the foreign column does not exist. In the third case that is still so,
    // yet the error is the one for the primary column, which shows that this side is checked
    // first.
    for (const auto& [columns, expected] : {std::pair{"fkcolumnnames = 'extra name'", L"KYTSM_136"},
                                            {"fkcolumnnames = 'none'", L"KYTSM_137"},
                                            {"pkcolumnnames = 'none'", L"KYTSM_138"}}) {
        Execute("update f_attributedependencies set " + std::string(columns) + " where fktablename = 'names'");
        EXPECT_RAISES(Apply(), KytSchemaException, expected);
    }
}

}  // namespace
