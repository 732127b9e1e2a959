/*
 * Makes a small SQLite file with ogr2ogr, as SpatiaLite or as GeoPackage, and checks how the
 * provider shows, filters and edits it over ODBC. The fixture builds the file anew for each test,
 * so the edits of one test do not reach another. The table holds each town's place twice, in the
 * columns X and Y and in a geometry blob. The provider works with X and Y, while the sqlite3 shell
 * looks at both without going through the provider.
 */
#include "api/KytException.h"
#include "api/schema/KytFeatureClass.h"
#include "system/Places.h"
#include "system/Shell.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A kind of SQLite file that GDAL's ogr2ogr writes, with what differs between the kinds.
struct GdalFormat {
    const char* name;
    const char* options;
    // The CSV file has no such column: ogr2ogr adds it as the primary key, and the provider must
    // list it first, as an int32.
    std::string_view key;
    /// The file's own geometry column.
    std::string_view geometry;
    /// The spatial index, an R-tree, and its table of nodes, whose column `data` has no declared type and holds blobs.
    std::string_view index;
    std::string_view nodeTable;
    /// A function of the SpatiaLite module that the file's triggers call.
    std::wstring_view moduleFunction;
    // Whether an update of X and Y alone already fires a trigger that calls moduleFunction. An
    // insert does so in both formats.
    bool updateNeedsModule;
};

const GdalFormat kFormats[]{
    {"SpatiaLite", "-f SQLite -dsco SPATIALITE=YES", "ogc_fid", "GEOMETRY", "idx_towns_GEOMETRY",
     "idx_towns_GEOMETRY_node", L"GeometryConstraints", false},
    {"GeoPackage", "-f GPKG", "fid", "geom", "rtree_towns_geom", "rtree_towns_geom_node", L"ST_IsEmpty", true},
};

/// A file of three towns that ogr2ogr makes from a CSV file with X and Y columns, as a GIS user makes one.
class GdalFile : public testing::TestWithParam<GdalFormat> {
protected:
    GdalFile()
    {
        // Both formats use the same file name, so an earlier file must go before ogr2ogr creates
        // its own. Where there is none, remove() does nothing.
        std::filesystem::remove(m_file);
        const auto csv = ScratchFolder() / "towns.csv";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ogr2ogr reads it.
        std::ofstream{csv} << "name,X,Y\nOslo,10.75,59.91\nLima,-77.04,-12.05\nNuuk,-51.72,64.18\n";
        // The two -oo options build a point from the columns X and Y, which stay in the table as
        // ordinary columns too. -a_srs only labels the coordinates and does not transform them.
        const std::string command = std::string("ogr2ogr ") + GetParam().options + " " + Quoted(m_file.string()) + " " +
                                    Quoted(csv.string()) +
                                    " -oo X_POSSIBLE_NAMES=X -oo Y_POSSIBLE_NAMES=Y -a_srs EPSG:4326";
        if (const auto [status, output] = RunShell(command); status != 0)
            throw std::runtime_error("Cannot run: " + command + "\n" + output);
    }

    // The text in `more` goes straight onto a string that has no final semicolon, so it must begin
    // with one, as ";LoadExt=mod_spatialite" does.
    ZolObjectP<KytIConnection> Connect(const std::string& more = {}) const
    {
        return OpenConnection(ProviderString(m_odbcString + more));
    }

    /// Asks the sqlite3 shell, without the SpatiaLite module.
    std::string Sqlite(const std::string& sql) const
    {
        // With -bail the shell stops at the first error and returns a status other than 0, so a
        // failed query cannot pass for an empty answer.
        const auto [status, output] = RunShell("sqlite3 -bail " + Quoted(m_file.string()) + " " + Quoted(sql));
        if (status != 0)
            throw std::runtime_error("sqlite3 failed on: " + sql + "\n" + output);
        return output;
    }

    // Must stay above m_odbcString, whose initializer reads it. Both are set before the
    // constructor's body runs.
    std::filesystem::path m_file = ScratchFolder() / "towns.db";
    std::string m_odbcString = "Driver=SQLite3;Database=" + m_file.string();
};

// GoogleTest finds this by argument-dependent lookup and so names the format in its messages,
// instead of dumping the struct's bytes.
void PrintTo(const GdalFormat& format, std::ostream* out)
{
    *out << format.name;
}

INSTANTIATE_TEST_SUITE_P(, GdalFile, testing::ValuesIn(kFormats), [](const auto& run) { return run.param.name; });

TEST_P(GdalFile, TheDemoShowsEveryClassAndTheUsersFeatures)
{
    const auto [status, output] = RunShell(Quoted(KYT_QUICKSTART) + " " + Quoted(m_odbcString));
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, HasSubstr("Class Kyt:towns (" + std::string(GetParam().key) +
                                  " int32, name string, Geometry point)\n"));
    EXPECT_THAT(output, HasSubstr("  name=Oslo  Geometry=POINT (10.75 59.91)\n"));
    // The file's own tables come after the user's, by name only.
    EXPECT_THAT(output, testing::ContainsRegex("Not shown: [0-9]+ tables that SpatiaLite, GeoPackage or SQLite keep "
                                               "for themselves \\(.*" +
                                               std::string(GetParam().nodeTable)));
    // The node table may appear in the list of tables not shown, but not as a class.
    EXPECT_THAT(output, testing::Not(HasSubstr("Class Kyt:" + std::string(GetParam().nodeTable))));
    EXPECT_LT(output.find("Class Kyt:towns"), output.find("Not shown"));
}

TEST_P(GdalFile, TheFilesGeometryIsLeftOutBesideThePointOfXAndY)
{
    const auto connection = Connect();
    const auto schemas = connection->CreateCommand<KytIDescribeSchema>()->Execute();
    for (const auto& schema : *schemas) {
        for (const auto& described : *schema->GetClasses()) {
            std::vector<ZolStringP> names;
            for (const auto& property : *described->GetProperties()) {
                // Compares each name with those before it, so each pair meets once. GEOMETRY
                // beside Geometry is the clash that a SpatiaLite file could cause.
                for (const ZolStringP& other : names)
                    EXPECT_FALSE(other.IEquals(property->GetName())) << described->GetName() << ": " << other;
                names.push_back(property->GetName());
            }
        }
    }

    const auto towns = ZolCast<KytFeatureClass>(schemas->GetItem(0)->GetClasses()->GetItem(L"towns"));
    ASSERT_TRUE(towns);
    std::vector<ZolStringP> names;
    for (const auto& property : *towns->GetProperties())
        names.push_back(property->GetName());
    // X and Y are gone from the list as well, since Geometry stands for the two of them.
    EXPECT_THAT(names, ElementsAre(ZolStringP(GetParam().key), L"name", L"Geometry"));
    EXPECT_EQ(towns->GetGeometryProperty()->GetName(), L"Geometry");

    // A SpatiaLite file's geometry column has the point's name in another case; the filter reads X and Y all the same.
    const auto oslo = ReadPlaces(
        *connection, L"Geometry INSIDE GeomFromText('POLYGON ((0 50, 20 50, 20 70, 0 70, 0 50))')", L"towns");
    // The square spans 0 to 20 in X and 50 to 70 in Y. Oslo at 10.75, 59.91 lies inside; Lima and
    // Nuuk have a negative X and fall outside, so just one row may come.
    ASSERT_TRUE(oslo->ReadNext());
    EXPECT_EQ(oslo->GetString(L"name"), L"Oslo");
    EXPECT_EQ(GeometryText(*oslo), L"POINT (10.75 59.91)");
    EXPECT_FALSE(oslo->ReadNext());
}

TEST_P(GdalFile, EditsNeedTheSpatialModuleAndChangeOnlyTheOrdinates)
{
    const auto insert = [](KytIConnection& connection) {
        const auto command = connection.CreateCommand<KytIInsert>();
        command->SetClassName(L"towns");
        command->GetPropertyValues()->Set(L"name", KytDataValue::Create(L"Quito"));
        command->GetPropertyValues()->Set(L"Geometry", KytGeometryValue::Create(L"POINT (-78.5 -0.2)"));
        command->Execute();
    };
    const auto update = [](KytIConnection& connection) {
        const auto command = connection.CreateCommand<KytIUpdate>();
        command->SetClassName(L"towns");
        command->SetFilter(L"name = 'Lima'");
        command->GetPropertyValues()->Set(L"Geometry", KytGeometryValue::Create(L"POINT (-77 -12)"));
        return command->Execute();
    };
    const std::string geometry(GetParam().geometry);
    // The blob is kept as hex text before any edit, to be compared after the last one.
    const std::string limaBefore = Sqlite("select hex(" + geometry + ") from towns where name = 'Lima'");

    // "union all" keeps both counts even when they are equal; a plain "union" would merge 3 and 3
    // into one row.
    const std::string counts =
        "select count(*) from towns union all select count(*) from " + std::string(GetParam().index);
    {
        const auto withoutModule = Connect();
        // The trigger fails on the function that SQLite does not know without the module, and the
        // error must name that function.
        EXPECT_RAISES(insert(*withoutModule), KytCommandException, GetParam().moduleFunction);
        if (GetParam().updateNeedsModule)
            EXPECT_RAISES(update(*withoutModule), KytCommandException, GetParam().moduleFunction);
        else
            EXPECT_EQ(update(*withoutModule), 1);
        // The refused insert has left no row behind, neither in the table nor in the index.
        EXPECT_EQ(Sqlite(counts), "3\n3\n");
        const auto remove = withoutModule->CreateCommand<KytIDelete>();
        remove->SetClassName(L"towns");
        remove->SetFilter(L"name = 'Nuuk'");
        // Deleting works without the module in both formats, and the index follows: both counts go
        // from 3 to 2.
        EXPECT_EQ(remove->Execute(), 1);
    }
    EXPECT_EQ(Sqlite(counts), "2\n2\n");

    const auto withModule = Connect(";LoadExt=mod_spatialite");
    insert(*withModule);
    EXPECT_EQ(update(*withModule), 1);
    // Lima has new ordinates and still a geometry (0); Quito has ordinates but a null geometry
    // (1), as the provider writes X and Y only.
    EXPECT_EQ(Sqlite("select name, X, Y, " + geometry + " is null from towns where name in ('Lima', 'Quito') " +
                     "order by name"),
              "Lima|-77.0|-12.0|0\nQuito|-78.5|-0.2|1\n");
    // The blob still holds the old place, -77.04 -12.05, although X and Y now say -77 -12.
    EXPECT_EQ(Sqlite("select hex(" + geometry + ") from towns where name = 'Lima'"), limaBefore);
    // Nor does the spatial index learn of the inserted row, whose own geometry is null.
    EXPECT_EQ(Sqlite(counts), "3\n2\n");
}

}  // namespace
