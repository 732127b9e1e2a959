/*
 * Checks which classes the schema manager derives from ordinary tables when a schema's mapping
 * asks for auto-generation. The fixture creates the tables and hands the manager two collections;
 * the tests then put mappings into them and read the classes back as texts such as "towns|towns",
 * class name before table name. What one schema gets can depend on the mappings of the others, so
 * a test adds them all before its first read.
 */
#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchemaCollection.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "support/PhysicalConnection.h"
#include "support/ReadRows.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class Generation : public DatabaseTest {
protected:
    Generation()
    {
        for (const std::string table : {"SRC_ROADS", "src_rivers", "towns"})
            Execute("create table \"" + table + "\" (id integer primary key, x real, y real)");
        Execute("create table src_log (line varchar(9))");
        Execute("create view src_seen as select id from towns");
        // Both collections are still empty here. Generate and the tests fill them later, so the
        // manager has to see additions made after this call.
        manager.SetConfiguration(KytOdbcOvPhysicalSchemaMapping::kProviderName, nullptr, schemas, mappings);
    }

    // Returns the settings that the added mapping already holds, so that a test can still change
    // them, as with SetRemoveTablePrefix.
    ZolObjectP<KytRdbmsOvSchemaAutoGeneration> Generate(std::wstring_view schemaName, std::wstring_view prefix = {},
                                                        std::initializer_list<std::wstring_view> tables = {})
    {
        const auto generation = KytRdbmsOvSchemaAutoGeneration::Create();
        generation->SetGenTablePrefix(prefix);
        for (const std::wstring_view table : tables)
            generation->GetGenTableList()->Add(table);
        const auto mapping = KytOdbcOvPhysicalSchemaMapping::Create(schemaName);
        mapping->SetAutoGeneration(generation);
        mappings->Add(mapping);
        return generation;
    }

    std::vector<std::string> ClassesOf(std::wstring_view schemaName)
    {
        return ReadRows(*manager.CreateClassReader(schemaName), {L"classname", L"tablename"});
    }

    // The manager is a reference obtained from the connection, so the connection has to be
    // declared first.
    PhysicalConnection connection{database.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
    ZolObjectP<KytFeatureSchemaCollection> schemas = KytFeatureSchemaCollection::Create();
    ZolObjectP<KytPhysicalSchemaMappingCollection> mappings = KytPhysicalSchemaMappingCollection::Create();
};

RUN_ON_ALL_DATABASES(Generation);

TEST_P(Generation, PrefixPicksKeyedTablesAndCanBeRemoved)
{
    Generate(L"S", L"src_")->SetRemoveTablePrefix(true);
    // The prefix ignores case, so SRC_ROADS matches "src_". The log has no primary key and
    // src_seen is a view, so the prefix takes neither.
    EXPECT_THAT(ClassesOf(L"S"), UnorderedElementsAre("ROADS|SRC_ROADS", "rivers|src_rivers"));

    for (const auto classes = manager.CreateClassReader(L"S"); classes->ReadNext();) {
        // The x and y columns are used up by the geometry, which leaves id as the only data
        // property.
        EXPECT_EQ(classes->GetGeometryProperty(), L"Geometry");
        EXPECT_THAT(ReadRows(*classes->GetClassPropertyReader(), {L"attributename", L"idposition"}),
                    ElementsAre("id|1"));
    }
}

TEST_P(Generation, ListTakesAnyTableOrViewAheadOfAnotherSchemasPrefix)
{
    Generate(L"Prefixed", L"src_");
    Generate(L"Listed", {}, {L"SRC_LOG", L"src_seen", L"src_rivers"});
    // Although this mapping was added first, src_rivers goes to the schema that lists it by name.
    EXPECT_THAT(ClassesOf(L"Prefixed"), ElementsAre("SRC_ROADS|SRC_ROADS"));
    EXPECT_THAT(ClassesOf(L"Listed"),
                UnorderedElementsAre("src_log|src_log", "src_seen|src_seen", "src_rivers|src_rivers"));
}

TEST_P(Generation, FirstClaimToATableHolds)
{
    Generate(L"First", L"src_");
    Generate(L"Rest");
    // With this option set, SRC_ROADS turns up in neither schema, though the prefix matches it.
    manager.SetOption(L"SRC_ROADS", L"Described:Road");
    EXPECT_THAT(ClassesOf(L"First"), ElementsAre("src_rivers|src_rivers"));
    EXPECT_THAT(ClassesOf(L"Rest"), ElementsAre("towns|towns"));
    EXPECT_THAT(ClassesOf(L"First"), ElementsAre("src_rivers|src_rivers")) << "a load that is tried again";
}

TEST_P(Generation, TableKeepsItsOwnNameWhenAnotherWantsIt)
{
    for (const std::string table : {"a_towns", "a_b.c", "a_b_c"})
        Execute("create table \"" + table + "\" (id integer primary key)");
    Generate(L"S", L"a_", {L"towns"})->SetRemoveTablePrefix(true);
    // Without its prefix a_towns would be "towns", which the table of that name keeps, so it
    // becomes towns_1. The dot in a_b.c turns into an underscore, so a_b_c collides with it and
    // becomes b_c_1.
    EXPECT_THAT(ClassesOf(L"S"), UnorderedElementsAre("towns|towns", "towns_1|a_towns", "b_c|a_b.c", "b_c_1|a_b_c"));
}

TEST_P(Generation, OnlySchemasThatAreGeneratedAndNotDescribedAreListed)
{
    Generate(L"Described");
    schemas->Add(KytFeatureSchema::Create(L"Described"));
    mappings->Add(KytOdbcOvPhysicalSchemaMapping::Create(L"Plain"));
    Generate(L"Generated");
    EXPECT_THAT(ReadRows(*manager.CreateSchemaReader(), {L"schemaname", L"tablemapping"}),
                ElementsAre("Generated|Default"));
    EXPECT_THAT(ClassesOf(L"Plain"), IsEmpty());
}

}  // namespace
