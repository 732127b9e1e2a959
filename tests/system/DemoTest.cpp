/*
 * Runs the quick-start program as a separate process and checks its exit status and what it
 * prints. The tests build their input files with the sqlite3 and ogr2ogr command line tools, so
 * both must be installed. The files go to the scratch folder, where each test uses names of its
 * own.
 */
#include "system/Shell.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;

/// What the demo shows of an SQLite file; it must end well.
std::string DemoOn(const std::filesystem::path& file)
{
    const auto [status, output] =
        RunShell(Quoted(KYT_QUICKSTART) + " " + Quoted("Driver=SQLite3;Database=" + file.string()));
    EXPECT_EQ(status, 0) << output;
    return output;
}

TEST(Demo, AValueThatCannotBeShownSaysWhyAndTheRestIsShown)
{
    const auto file = ScratchFolder() / "unshown.db";
    // The folder lasts as long as the process, so a repeated run of the test would otherwise find
    // its tables already there.
    std::filesystem::remove(file);
    // A text that is no UTF-8, which SQLite keeps as it is given.
    const auto [made, error] =
        RunShell("sqlite3 -bail " + Quoted(file.string()) +
                 " \"create table notes (id integer primary key, label text, seen integer); "
                 "insert into notes values (1, cast(x'41ff42' as text), 7), (2, 'plain', 8); "
                 "create table later (id integer primary key, name text); insert into later values (1, 'shown');\"");
    // Stops here on failure, because without the file the demo's output would mean nothing.
    ASSERT_EQ(made, 0) << error;

    const std::string output = DemoOn(file);
    // The bytes are 41, ff, 42, and ff never occurs in UTF-8, hence offset 1. The value after it,
    // the next row and the next class must still be printed.
    EXPECT_THAT(output, HasSubstr("  id=1  label=(cannot be shown: UTF8 conversion failed: The text is not valid UTF-8 "
                                  "at byte offset 1.)  seen=7\n  id=2  label=plain  seen=8\n"));
    EXPECT_THAT(output, HasSubstr("Class Kyt:later (id int32, name string)\n  id=1  name=shown\n"));
}

TEST(Demo, SaysHowToCallItAndRefusesWhatItDoesNotTake)
{
    const auto [helpStatus, help] = RunShell(Quoted(KYT_QUICKSTART) + " --help");
    EXPECT_EQ(helpStatus, 0) << help;
    EXPECT_THAT(help, HasSubstr("Usage: "));
    EXPECT_THAT(help, HasSubstr("'CONNECTION STRING'"));

    // One unknown option and one surplus argument: both must end with status 2 and the same
    // explanation. Joining the error stream to the output lets the checks hold whichever stream
    // carries the text.
    for (const std::string arguments : {"--list", "'Driver=SQLite3;Database=:memory:' extra"}) {
        const auto [status, output] = RunShell(Quoted(KYT_QUICKSTART) + " " + arguments + " 2>&1");
        EXPECT_EQ(status, 2) << arguments << ": " << output;
        EXPECT_THAT(output, HasSubstr("takes at most one argument, a connection string or a data source name"));
        EXPECT_THAT(output, HasSubstr("Usage: "));
    }
}

TEST(Demo, AClassWithoutAPointSaysWhereAPointComesFrom)
{
    const auto file = ScratchFolder() / "shapes.gpkg";
    std::filesystem::remove(file);
    const auto csv = ScratchFolder() / "shapes.csv";
    // The quotes keep the WKT in one CSV field. ogr2ogr turns that field into the geometry and
    // drops it as a column, so only fid and name are left as properties.
    std::ofstream{csv} << "name,WKT\nOslo,\"POINT (10.75 59.91)\"\n";
    // A GeoPackage whose geometry is in the file's own column, with no X and Y columns beside it.
    const auto [made, error] = RunShell("ogr2ogr -f GPKG " + Quoted(file.string()) + " " + Quoted(csv.string()) +
                                        " -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO");
    ASSERT_EQ(made, 0) << error;

    const std::string output = DemoOn(file);
    EXPECT_THAT(output, HasSubstr("Class Kyt:shapes (fid int32, name string)\n  (no point: a class has one where its "
                                  "table has number columns named X and Y"));
    // Lacking a point does not stop the class's rows from being listed.
    EXPECT_THAT(output, HasSubstr("  fid=1  name=Oslo\n"));
}

}  // namespace
