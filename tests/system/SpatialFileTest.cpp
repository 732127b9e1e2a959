/*
 * Checks that the provider can work on a SpatiaLite file without having the module. The fixture
 * builds the file anew for each test with the sqlite3 shell, and the tests then connect to it
 * through the ODBC driver. One test lists the classes, then reads, inserts, renames and deletes;
 * the other reads the same points through two schema configurations. Both compare what they read
 * with the rows that the script wrote.
 */
#include "api/commands/schema/KytIDescribeSchema.h"
#include "system/Places.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

/// A SQLite file as a GIS program writes it, by way of the sqlite3 shell and the SpatiaLite module: the module's own
/// tables, some of them virtual tables that only the module can read, a table with a registered geometry column and
/// its spatial index, and a table of points in X and Y. The provider's connections do not load the module.
class SpatialFile : public testing::Test {
protected:
    SpatialFile()
    {
        // A file left by an earlier test would already hold these tables, and the script would
        // fail on its first "create table". Removing a file that is not there is no error.
        std::filesystem::remove(m_file);
        const auto script = ScratchFolder() / "spatial.sql";
        // The stream is a temporary, gone at the end of this statement, so the script is flushed
        // and closed before the shell reads it.
        std::ofstream{script} << ".load mod_spatialite\n"
                                 "select InitSpatialMetadata(1);\n"
                                 "create table towns (id integer primary key, name text);\n"
                                 "select AddGeometryColumn('towns', 'shape', 4326, 'POINT', 'XY');\n"
                                 "select CreateSpatialIndex('towns', 'shape');\n"
                                 "insert into towns (name, shape) values ('Oslo', MakePoint(10.75, 59.91, 4326));\n"
                                 "create table places (id integer primary key, name text, X double, Y double);\n"
                                 "insert into places values (1, 'Oslo', 10.75, 59.91), (2, 'Lima', -77.04, -12.05);\n";
        // With -bail the shell stops at the first failing statement and exits with an error, so a
        // module that cannot be loaded is reported here and not later as a missing table. Only
        // standard output is dropped; error messages still show.
        const std::string command = "sqlite3 -bail '" + m_file.string() + "' < '" + script.string() + "' > /dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("Cannot run: " + command);
    }

    ZolObjectP<KytIConnection> Connect(std::string_view configuration = {}) const
    {
        return OpenConnection(ProviderString(m_odbcString), configuration);
    }

    // Names come without their schema, so classes of the same name in two schemas would be listed
    // twice.
    static std::vector<ZolStringP> ClassNames(KytIConnection& connection)
    {
        std::vector<ZolStringP> names;
        const auto schemas = connection.CreateCommand<KytIDescribeSchema>()->Execute();
        for (const auto& schema : *schemas)
            for (const auto& described : *schema->GetClasses())
                names.push_back(described->GetName());
        return names;
    }

    // One row per feature, its name and then its geometry as text, in the order the reader gives
    // them. The class must have a "name" property, and features whose id is not above 0 are left
    // out.
    static PlainConnection::Rows Places(KytIConnection& connection, std::wstring_view className = L"places",
                                        std::wstring_view geometry = L"Geometry")
    {
        PlainConnection::Rows rows;
        for (const auto places = ReadPlaces(connection, L"id > 0", className); places->ReadNext();)
            rows.push_back(
                ZolStringP::Format(L"%ls %ls", places->GetString(L"name"), GeometryText(*places, geometry)).ToUtf8());
        return rows;
    }

    static inline const PlainConnection::Rows kPlaces{"Oslo POINT (10.75 59.91)", "Lima POINT (-77.04 -12.05)"};

    std::filesystem::path m_file = ScratchFolder() / "spatial.sqlite";
    // Built from m_file, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    std::string m_odbcString = "Driver=SQLite3;Database=" + m_file.string();
};

TEST_F(SpatialFile, TablesThatOnlyTheModuleCanReadAreLeftOutAndTheRestWork)
{
    const auto connection = Connect();
    const auto names = ClassNames(*connection);
    // A superset is enough, as the module adds further tables of its own to the file.
    EXPECT_THAT(names, IsSupersetOf({L"places", L"towns", L"geometry_columns", L"spatial_ref_sys"}));
    for (const auto* virtualTable : {L"SpatialIndex", L"KNN", L"ElementaryGeometries"})
        EXPECT_THAT(names, Not(Contains(ZolStringP(virtualTable))));

    EXPECT_EQ(Places(*connection), kPlaces);
    const auto towns = ReadPlaces(*connection, L"id > 0", L"towns");
    ASSERT_TRUE(towns->ReadNext());
    EXPECT_EQ(towns->GetString(L"name"), L"Oslo");

    // The script used the ids 1 and 2, so 3 is the first free one.
    InsertPlace(*connection, 3, L"Nuuk");
    EXPECT_EQ(RenamePlaces(*connection, L"id = 2", L"Lima, Peru"), 1);
    const auto remove = connection->CreateCommand<KytIDelete>();
    remove->SetClassName(L"places");
    remove->SetFilter(L"id = 1");
    EXPECT_EQ(remove->Execute(), 1);
    // Read past the provider, straight from the file: row 1 is deleted, row 2 has its new name and
    // its old coordinates, and row 3 holds the point that InsertPlace writes, split into X and Y.
    EXPECT_EQ(PlainConnection(m_odbcString).Query("select * from places order by id"),
              (PlainConnection::Rows{"2|Lima, Peru|-77.04|-12.05", "3|Nuuk|1.5|2.25"}));
}

TEST_F(SpatialFile, AConfigurationOfItsReadableTablesWorks)
{
    // The first configuration spells out a class under other names, City with the geometry
    // Location, and maps it to the X and Y columns of places. The second only names tables to
    // generate classes from, so the class and its geometry keep the usual names. Both must lead to
    // the same two points.
    const struct {
        std::string_view configuration;
        std::wstring_view className;
        std::wstring_view geometry;
    } configurations[]{
        {R"(<Configuration>
              <Schema name="Atlas">
                <FeatureClass name="City" geometry="Location">
                  <DataProperty name="id" type="int64" nullable="false"/>
                  <DataProperty name="name" type="string" length="40"/>
                  <GeometricProperty name="Location"/>
                  <Identity><Property name="id"/></Identity>
                </FeatureClass>
              </Schema>
              <SchemaMapping xmlns="urn:kyt:odbc:schema-mapping" provider="Ixtal.ODBC.3.1" name="Atlas">
                <Class name="City">
                  <Table name="places"/>
                  <GeometricProperty name="Location" xColumn="X" yColumn="Y"/>
                </Class>
              </SchemaMapping>
            </Configuration>)",
         L"City", L"Location"},
        {R"(<SchemaMapping xmlns="urn:kyt:odbc:schema-mapping" provider="Ixtal.ODBC.3.1" name="Atlas">
              <AutoGeneration><Table name="places"/><Table name="towns"/></AutoGeneration>
            </SchemaMapping>)",
         L"places", L"Geometry"},
    };
    for (const auto& [configuration, className, geometry] : configurations) {
        SCOPED_TRACE(configuration);
        const auto connection = Connect(configuration);
        // Contains, because the second configuration also names towns.
        EXPECT_THAT(ClassNames(*connection), Contains(ZolStringP(className)));
        EXPECT_EQ(Places(*connection, className, geometry), kPlaces);
    }
}

}  // namespace
