/*
 * Times the load of one CSV file of points into a new table, by this program in a child process
 * and by ogr2ogr. CompareLoad writes the file once; before each run it clears away what the last
 * one loaded, then it times one shell command and summarises the table off the clock. LoadOnce is
 * what the child process runs: it makes the table, parses the file and inserts all rows as one
 * batch. The writer and LoadOnce must agree on the header and on the order of the five fields.
 */
#include "Cases.h"
#include "Places.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/PlainConnection.h"
#include "support/ProviderTest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::int32_t kLoaded = 50'000;
/// The columns of the file, in its first line.
constexpr std::string_view kCsvHeader = "id,population,name,x,y";

// Writes the header and then one line for each place. ogr2ogr names its columns by the header, and
// LoadOnce refuses a file without it.
void WriteLoadCsv(const std::filesystem::path& path)
{
    std::ofstream csv(path);
    csv << kCsvHeader << '\n';
    for (std::int32_t number = 0; number < kLoaded; ++number) {
        const NewPlace place(number);
        csv << place.id << ',' << place.population << ',' << place.name << ',' << Literal(place.position.x) << ','
            << Literal(place.position.y) << '\n';
    }
    // Flushing here brings out a failed write, such as on a full disk, before a truncated file is
    // loaded by both sides.
    if (!csv.flush())
        throw std::runtime_error("Cannot write " + path.string());
}

template <class Number>
Number ParseNumber(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that it cannot use, so "12a" would give 12 with end
    // at the "a"; requiring the end of the text rejects that. Empty text and numbers out of range
    // come back as errors.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("Not a number in the file: " + std::string(text));
    return number;
}

/// The fields of one line of the file, which quotes none.
std::array<std::string_view, 5> SplitLine(std::string_view line)
{
    // The views point into the caller's line, and are good only until that changes.
    std::array<std::string_view, 5> fields;
    for (std::string_view& field : fields) {
        // Without a further comma, find gives npos and min makes it the length, so the field is
        // all that remains. For "8,9" the first pass takes "8" and leaves "9"; the second takes
        // "9" and leaves nothing. Fields beyond the end of a short line come out empty, which
        // ParseNumber rejects.
        const std::size_t comma = std::min(line.find(','), line.size());
        field = line.substr(0, comma);
        line.remove_prefix(std::min(comma + 1, line.size()));
    }
    return fields;
}

/// ogr2ogr loading the file into a new table places, whose columns it types by their values; x and y stay columns.
/// SQLite's table is in a new file, `sqliteFile`. The login is the test servers'.
std::string OgrLoad(const TestDatabase& database, const std::filesystem::path& csv,
                    const std::filesystem::path& sqliteFile)
{
    const std::string options = " '" + csv.string() + "' -nln places -oo AUTODETECT_TYPE=YES";
    const auto& [user, password] = TestDatabase::kAdministrator;
    switch (database.GetDbms()) {
    case Dbms::SQLite:
        return "ogr2ogr -f SQLite '" + sqliteFile.string() + "'" + options;
    case Dbms::PostgreSQL:
        // Into a new table, it sends the rows with COPY.
        return "PGPASSWORD='" + password + "' ogr2ogr -f PostgreSQL 'PG:host=" + SharedServerFolder() +
               "/postgresql port=5432 user=" + user + " dbname=" + database.GetName() + "'" + options;
    case Dbms::MariaDB:
        break;
    }
    // Its MySQL driver takes no socket but the client library's own setting.
    return "MYSQL_UNIX_PORT='" + SharedServerFolder() +
           "/mariadb/socket' ogr2ogr -f MySQL 'MYSQL:" + database.GetName() + ",host=localhost,user=" + user +
           ",password=" + password + "'" + options;
}

void RequireOgr2ogr()
{
    // Asked before anything is written or timed, so that a missing tool is reported by name and
    // not as a failed load.
    if (std::system("command -v ogr2ogr >/dev/null") != 0)
        throw std::runtime_error("ogr2ogr is missing: install gdal-bin, as scripts/bench does");
}

/// Runs the command, whose process is timed whole, and takes the summary of the table that it has loaded. The failure
/// names the loader, since the command may hold a password.
Sample TimedProcess(std::string_view loader, const std::string& command, const std::function<std::string()>& summarise)
{
    Sample sample = Timed([&] {
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("The load by " + std::string(loader) + " has failed");
        return std::uint64_t{kLoaded};
    });
    // The number from Timed is the same constant for both loaders, so only the summary tells
    // whether they left the same rows.
    sample.answer += ' ' + summarise();
    return sample;
}

}  // namespace

void LoadOnce(const std::string& csvPath, const std::string& connectionString)
{
    const auto connection = OpenConnection(ProviderString(connectionString));
    const auto create = connection->CreateCommand<KytISQLCommand>();
    create->SetSQLStatement(ZolStringP(kCreatePlacesSql));
    create->ExecuteNonQuery();
    // So that the connection knows the new table.
    connection->Close();
    connection->Open();

    const auto insert = connection->CreateCommand<KytIInsert>();
    insert->SetClassName(L"places");
    for (const wchar_t* name : {L"id", L"population", L"name", L"Geometry"})
        insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
    const auto batch = insert->GetBatchParameterValues();
    const auto geometries = ZolGeometryFactory::GetInstance();
    std::ifstream csv(csvPath);
    std::string line;
    // Also catches a file that cannot be opened, since reading its first line fails.
    if (!std::getline(csv, line) || line != kCsvHeader)
        throw std::runtime_error("Not the file that the load case writes: " + csvPath);
    while (std::getline(csv, line)) {
        // The five views refer to line, so the entry has to be complete before the next getline
        // overwrites it.
        const auto [id, population, name, x, y] = SplitLine(line);
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"id", KytInt32Value::Create(ParseNumber<std::int32_t>(id))));
        entry->Add(
            KytParameterValue::Create(L"population", KytInt32Value::Create(ParseNumber<std::int32_t>(population))));
        entry->Add(KytParameterValue::Create(L"name", KytStringValue::Create(ZolStringP(std::string(name)))));
        const ZolPosition position{ParseNumber<double>(x), ParseNumber<double>(y)};
        entry->Add(KytParameterValue::Create(
            L"Geometry", KytGeometryValue::Create(geometries->GetPointBytes(ZolDimensionality::XY, position))));
        batch->Add(entry);
    }
    // Reached only when every line has parsed, so a malformed one ends the process before any row
    // is inserted.
    insert->Execute();
}

Comparison CompareLoad(TestDatabase& database)
{
    RequireOgr2ogr();
    const std::filesystem::path csv = ScratchFolder() / "load.csv";
    WriteLoadCsv(csv);
    const std::filesystem::path ogrFile = ScratchFolder() / "ogr2ogr.db";
    const std::string ogrLoad = OgrLoad(database, csv, ogrFile);
    const std::string ownLoad =
        OwnProcessCommand({std::string(kLoadOnceOption), csv.string(), database.ConnectionString()});
    const bool separateFile = database.GetDbms() == Dbms::SQLite;
    // The first run finds no table, hence "if exists". Outside SQLite both loaders use the same
    // table name in the same database, so each has to drop what the other left.
    const auto dropPlaces = [&] { database.Plain().Execute("drop table if exists places"); };
    return Compare(
        7,
        [&] {
            dropPlaces();
            return TimedProcess("the library", ownLoad, [&] { return SummarisePlaces(database); });
        },
        [&] {
            if (separateFile) {
                // Off the clock, and no error when the file is not there yet, as in the first run.
                std::filesystem::remove(ogrFile);
                return TimedProcess("ogr2ogr", ogrLoad, [&] {
                    // ogr2ogr's table is in a file of its own here, so the summary needs a
                    // connection to that file and not to the case's database.
                    PlainConnection loaded("Driver=SQLite3;Database=" + ogrFile.string());
                    return SummarisePlaces(loaded);
                });
            }
            dropPlaces();
            return TimedProcess("ogr2ogr", ogrLoad, [&] { return SummarisePlaces(database); });
        });
}
