/*
 * Times inserts, updates and deletes of rows in the table places, through the provider and through
 * another route, and checks that both leave the same table behind. The single edits go through
 * CompareEdits, which makes the table anew before each run, connects, times the edit alone and
 * appends a summary of the table to the answer. The batch inserts call Compare themselves, because
 * their other side is a shell command and not an ODBC connection. The inserting sides build their
 * rows from NewPlace by number, so that both write the same values.
 */
#include "Cases.h"
#include "Odbc.h"
#include "Places.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDestroySchema.h"
#include "api/connection/KytITransaction.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"
#include "support/SchemaBuilding.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::int32_t kInserted = 20'000;
/// The update and the delete each select half of these.
constexpr std::int32_t kTableRows = 20'000;
// The 10,000 keys that the delete selects thus take 50 statements.
constexpr std::size_t kKeysPerDelete = 200;
constexpr std::wstring_view kPlacesSchema = L"Places";

/// Each run starts from a new table, and answers with the number of rows it changed and a summary of what it left.
Comparison CompareEdits(TestDatabase& database, const std::function<void()>& makePlaces,
                        std::uint64_t (*provider)(KytIConnection&), std::uint64_t (*plain)(OdbcConnection&))
{
    // Generic in both arguments, so that one body serves the provider's connection and the ODBC
    // one. Making the table and connecting stay off the clock.
    const auto run = [&](auto connect, auto edit) {
        makePlaces();
        const auto connection = connect(database.ConnectionString());
        Sample sample = Timed([&] { return edit(*connection); });
        // Read once the clock has stopped, while the edit's connection is still open, so an edit
        // must have committed its changes by the time it returns. Equal counts alone would not
        // show that the same rows were changed.
        sample.answer += ' ' + SummarisePlaces(database);
        return sample;
    };
    const auto connectPlain = [](const std::string& source) { return std::make_unique<OdbcConnection>(source); };
    return Compare(
        7, [&] { return run(ConnectProvider, provider); }, [&] { return run(connectPlain, plain); });
}

// For the cases whose table is made by SQL: each run starts with rowsBefore places, or with an
// empty table for 0.
Comparison CompareEdits(TestDatabase& database, std::int32_t rowsBefore, std::uint64_t (*provider)(KytIConnection&),
                        std::uint64_t (*plain)(OdbcConnection&))
{
    return CompareEdits(
        database, [&] { CreatePlaces(database, rowsBefore); }, provider, plain);
}

/// Inserts the new places, but for their ids when the class generates them.
void ProviderInsertPlaces(KytIConnection& connection, bool givesIds)
{
    const auto geometries = ZolGeometryFactory::GetInstance();
    // One transaction spans all the rows, as on the plain side, so that the two sides pay for the
    // same number of commits.
    const auto transaction = connection.BeginTransaction();
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"places");
    // The command and its values are made once; the loop sets the values anew by name and executes
    // the same command for each row.
    const auto values = insert->GetPropertyValues();
    for (std::int32_t number = 0; number < kInserted; ++number) {
        const NewPlace place(number);
        if (givesIds)
            values->Set(L"id", KytInt32Value::Create(place.id));
        values->Set(L"population", KytInt32Value::Create(place.population));
        values->Set(L"name", KytStringValue::Create(ZolStringP(place.name)));
        values->Set(L"Geometry",
                    KytGeometryValue::Create(geometries->GetPointBytes(ZolDimensionality::XY, place.position)));
        insert->Execute();
    }
    transaction->Commit();
}

std::uint64_t ProviderInsert(KytIConnection& connection)
{
    ProviderInsertPlaces(connection, /*givesIds=*/true);
    // This is the constant and not a count from the database, so it is the summary appended by
    // CompareEdits that has to tell whether the rows arrived.
    return kInserted;
}

std::uint64_t ProviderInsertFeatures(KytIConnection& connection)
{
    ProviderInsertPlaces(connection, /*givesIds=*/false);
    return kInserted;
}

/// Sends each place as an INSERT of its own with literal values, as a user's script or the database's own shell does.
/// `columns` and `before` name and give the values that come first: the id, or what stands for it.
std::uint64_t PlainInsertPlaces(OdbcConnection& connection, const std::string& columns,
                                const std::function<std::string(const NewPlace&)>& before)
{
    // With columns "id" this gives "insert into places (id, population, name, x, y) values (", and
    // a place with id 7 continues it with "7, ". The values from before must match columns in
    // number and order.
    const std::string start = "insert into places (" + columns + ", population, name, x, y) values (";
    std::uint64_t count = 0;
    connection.Begin();
    OdbcStatement insert(connection);
    for (std::int32_t number = 0; number < kInserted; ++number) {
        const NewPlace place(number);
        // Each INSERT reports one changed row, so the sum comes to 20,000, which is what the
        // provider's side answers. The name goes between single quotes as it is, so it must not
        // contain one.
        count +=
            insert.ExecuteDirect(start + before(place) + ", " + std::to_string(place.population) + ", '" + place.name +
                                 "', " + Literal(place.position.x) + ", " + Literal(place.position.y) + ")");
    }
    connection.Commit();
    return count;
}

std::uint64_t PlainInsert(OdbcConnection& connection)
{
    return PlainInsertPlaces(connection, "id", [](const NewPlace& place) { return std::to_string(place.id); });
}

std::uint64_t PlainInsertFeatures(OdbcConnection& connection)
{
    OdbcColumn<std::int32_t> id;
    OdbcStatement select(connection);
    select.BindColumn(1, id);
    // The class must have been applied before this, or classId stays empty and the INSERTs are
    // malformed. The lookup is done once and counts in the time.
    select.ExecuteDirect("select classid from f_classdefinition where classname = 'places'");
    std::string classId;
    select.ForEachRow([&](std::size_t row) { classId = std::to_string(id[row]); });

    // Two values for the two columns: the class id and a revision number of 0. The feature id is
    // left out, since the database generates it.
    return PlainInsertPlaces(connection, "classid, revisionnumber", [&](const NewPlace&) { return classId + ", 0"; });
}

/// Gives the data store, which has the metaschema, a new feature class "places" whose ids the provider generates.
void ApplyPlaces(TestDatabase& database)
{
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    // The first run finds no such class and goes straight on. Each later one finds the class of
    // the run before, empties its table and destroys its schema, so that every run applies the
    // schema from the same start.
    if (database.Plain().Query("select count(*) from f_classdefinition where classname = 'places'").front() != "0") {
        database.Plain().Execute("delete from places");
        const auto destroy = connection->CreateCommand<KytIDestroySchema>();
        destroy->SetSchemaName(kPlacesSchema);
        destroy->Execute();
    }

    const auto schema = KytFeatureSchema::Create(kPlacesSchema);
    auto& places = AddFeatureClass(*schema, L"places");
    AddData(places, L"population", KytDataType::Int32);
    AddData(places, L"name").SetLength(40);
    const auto mapping = KytOdbcOvPhysicalSchemaMapping::Create(kPlacesSchema);
    // The geometry is kept as ordinates in the columns x and y, the same two that the plain INSERT
    // fills.
    MapOrdinates(MapClass(*mapping, L"places", L"places"), L"Geometry", L"x", L"y");
    const auto apply = connection->CreateCommand<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->SetPhysicalMapping(mapping);
    apply->Execute();
}

// Returns the ids of the places that meet the condition. The parameters are taken by value because
// binding keeps their addresses: the copies live until this function returns, which is after the
// statement has run. All rows are read into the vector first, so the caller can change the table
// without an open cursor on it.
std::vector<std::int32_t> SelectKeys(const OdbcConnection& connection, const std::string& condition, auto... parameters)
{
    OdbcColumn<std::int32_t> id;
    OdbcStatement select(connection);
    select.BindParameters(parameters...);
    select.BindColumn(1, id);
    select.ExecuteDirect("select id from places where " + condition);
    std::vector<std::int32_t> keys;
    select.ForEachRow([&](std::size_t row) { keys.push_back(id[row]); });
    return keys;
}

std::uint64_t ProviderUpdate(KytIConnection& connection)
{
    const auto update = connection.CreateCommand<KytIUpdate>();
    update->SetClassName(L"places");
    // PlainUpdate selects by the same condition, with 500 as a parameter; the two must change
    // together, or the answers differ.
    update->SetFilter(L"population < 500");
    update->GetPropertyValues()->Set(L"name", KytStringValue::Create(L"Village"));
    return static_cast<std::uint64_t>(update->Execute());
}

std::uint64_t PlainUpdate(OdbcConnection& connection)
{
    std::string name = "Village";
    std::int32_t id = 0;
    std::uint64_t count = 0;
    connection.Begin();
    OdbcStatement update(connection);
    update.Prepare("update places set name = ? where id = ?");
    // Binds the addresses of the two variables, not their present values. Assigning to id in the
    // loop is therefore enough to change the row that the next Execute updates, while name must
    // stay as it is, since its buffer is bound.
    update.BindParameters(name, id);
    // SelectKeys runs once, before the first pass, and its vector lives until the loop ends.
    for (const std::int32_t key : SelectKeys(connection, "population < ?", 500)) {
        id = key;
        count += update.Execute();
    }
    connection.Commit();
    return count;
}

// The window of both deletes: the full width of the grid, kTableRows / kGridHeight, but only half
// its height, and so half of the table's 20,000 rows.
ZolEnvelope LowerHalf()
{
    return GridWindow(0, 0, kTableRows / kGridHeight, kGridHeight / 2);
}

std::uint64_t ProviderDelete(KytIConnection& connection)
{
    const auto remove = connection.CreateCommand<KytIDelete>();
    remove->SetClassName(L"places");
    remove->SetFilter(InWindow(LowerHalf()));
    return static_cast<std::uint64_t>(remove->Execute());
}

std::uint64_t PlainDelete(OdbcConnection& connection)
{
    const ZolEnvelope window = LowerHalf();
    connection.Begin();
    // The bounds go in as minimum and maximum x, then minimum and maximum y, which has to be the
    // order of the markers in kInWindowSql.
    const std::vector<std::int32_t> keys =
        SelectKeys(connection, kInWindowSql, window.GetMinX(), window.GetMaxX(), window.GetMinY(), window.GetMaxY());

    std::uint64_t count = 0;
    OdbcStatement remove(connection);
    // Takes the keys in slices: 450 keys would give statements of 200, 200 and 50. The inner bound
    // stops the last slice at the end, and without keys no statement is sent at all.
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerDelete) {
        std::string sql = "delete from places where id in (";
        for (std::size_t key = first; key < std::min(first + kKeysPerDelete, keys.size()); ++key)
            sql.append(std::to_string(keys[key])).push_back(',');
        // Turns the comma after the last key into the closing parenthesis, so "in (4,5," becomes
        // "in (4,5)". A slice has at least one key, so the last character is that comma.
        sql.back() = ')';
        count += remove.ExecuteDirect(sql);
    }
    connection.Commit();
    return count;
}

constexpr std::int32_t kBatched = 50'000;

/// Without the ids where the database generates them.
std::uint64_t ProviderInsertBatch(KytIConnection& connection, bool givesIds)
{
    const auto geometries = ZolGeometryFactory::GetInstance();
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"places");
    // Each property gets a parameter of its own name, and the entries of the batch below give
    // their values under these names. Comparing with a wstring_view compares the text and not the
    // pointers.
    for (const wchar_t* name : {L"id", L"population", L"name", L"Geometry"})
        if (givesIds || name != std::wstring_view(L"id"))
            insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
    // Filling the batch is part of the timed work, as reading the file is for the shell.
    const auto batch = insert->GetBatchParameterValues();
    for (std::int32_t number = 0; number < kBatched; ++number) {
        const NewPlace place(number);
        const auto entry = KytParameterValueCollection::Create();
        if (givesIds)
            entry->Add(KytParameterValue::Create(L"id", KytInt32Value::Create(place.id)));
        entry->Add(KytParameterValue::Create(L"population", KytInt32Value::Create(place.population)));
        entry->Add(KytParameterValue::Create(L"name", KytStringValue::Create(ZolStringP(place.name))));
        entry->Add(KytParameterValue::Create(
            L"Geometry", KytGeometryValue::Create(geometries->GetPointBytes(ZolDimensionality::XY, place.position))));
        batch->Add(entry);
    }
    insert->Execute();
    return kBatched;
}

/// The same rows as ProviderInsertBatch writes.
void WriteBatchCsv(const std::filesystem::path& path)
{
    std::ofstream csv(path);
    for (std::int32_t number = 0; number < kBatched; ++number) {
        const NewPlace place(number);
        // The order is that of the table's columns, and there is no header line, because the
        // shells load by position into a table that exists and would take a header for a row. The
        // stream's destructor closes the file, so it is complete when the function returns.
        csv << place.id << ',' << place.population << ',' << place.name << ',' << Literal(place.position.x) << ','
            << Literal(place.position.y) << '\n';
    }
}

/// The database's shell loading the file into places in its fastest plain form. The login is the test servers'.
std::string ShellLoad(TestDatabase& database, const std::filesystem::path& csv)
{
    const std::string file = csv.string();
    const auto& [user, password] = TestDatabase::kAdministrator;
    switch (database.GetDbms()) {
    case Dbms::SQLite:
        return "sqlite3 '" + (ScratchFolder() / (database.GetName() + ".db")).string() + "' \".import --csv '" + file +
               "' places\"";
    case Dbms::PostgreSQL:
        return "PGPASSWORD='" + password + "' psql -q -v ON_ERROR_STOP=1 'host=" + SharedServerFolder() +
               "/postgresql port=5432 user=" + user + " dbname=" + database.GetName() + "' -c \"\\copy places from '" +
               file + "' with (format csv)\"";
    case Dbms::MariaDB:
        // MariaDB takes the return after the switch, so that the function ends in a return on
        // every path.
        break;
    }
    return "MYSQL_PWD='" + password + "' mariadb --local-infile=1 --socket=" + SharedServerFolder() +
           "/mariadb/socket -u " + user + " " + database.GetName() + " -e \"load data local infile '" + file +
           "' into table places fields terminated by ','\"";
}

}  // namespace

/// Where `generated`, the provider's side writes into a table whose ids the database generates, and the ids, which
/// count from 1 there, are left out of the comparison of what the two sides have written.
Comparison CompareInsertBatch(TestDatabase& database, bool generated)
{
    const std::filesystem::path csv = ScratchFolder() / "places.csv";
    WriteBatchCsv(csv);
    const std::string load = ShellLoad(database, csv);
    const auto summarised = [&](Sample sample) {
        // Both sides answer with the constant kBatched, so this summary is what reveals missing or
        // altered rows. The form for generated ids covers every column but id.
        sample.answer += ' ' + (generated ? database.Plain()
                                                .Query("select count(*), sum(population), sum(length(name)), "
                                                       "max(name), sum(x), sum(y) from places")
                                                .front()
                                          : SummarisePlaces(database));
        return sample;
    };
    const std::string generatedKey = database.GetDbms() == Dbms::SQLite       ? "integer primary key autoincrement"
                                     : database.GetDbms() == Dbms::PostgreSQL ? "serial primary key"
                                                                              : "integer auto_increment primary key";
    return Compare(
        7,
        [&] {
            // CreatePlaces gives the usual table; where ids are generated, it is replaced by one
            // with the same other columns and a key that the database fills.
            CreatePlaces(database, 0);
            if (generated) {
                database.Plain().Execute("drop table places");
                database.Plain().Execute("create table places (id " + generatedKey +
                                         ", population integer, name varchar(40), x double precision, "
                                         "y double precision)");
            }
            // Connects once the table has its final form, and before the clock starts.
            const auto connection = ConnectProvider(database.ConnectionString());
            return summarised(Timed([&] { return ProviderInsertBatch(*connection, !generated); }));
        },
        [&] {
            // This side keeps the usual table even when generated is true, since its file holds
            // the ids.
            CreatePlaces(database, 0);
            return summarised(Timed([&] {
                // Starting the shell and connecting count in its time. A failed load throws, so
                // that it cannot pass for a fast one.
                if (std::system(load.c_str()) != 0)
                    throw std::runtime_error("The shell has failed: " + load);
                return std::uint64_t{kBatched};
            }));
        });
}

Comparison CompareInsertBatch(TestDatabase& database)
{
    return CompareInsertBatch(database, /*generated=*/false);
}

Comparison CompareInsertBatchGenerated(TestDatabase& database)
{
    return CompareInsertBatch(database, /*generated=*/true);
}

Comparison CompareInsert(TestDatabase& database)
{
    return CompareEdits(database, 0, ProviderInsert, PlainInsert);
}

Comparison CompareInsertFeatures(TestDatabase& database)
{
    // Needed once, before the first run: ApplyPlaces queries the metaschema's tables from the
    // start.
    InstallMetaSchema(database);
    return CompareEdits(
        database, [&] { ApplyPlaces(database); }, ProviderInsertFeatures, PlainInsertFeatures);
}

Comparison CompareUpdate(TestDatabase& database)
{
    return CompareEdits(database, kTableRows, ProviderUpdate, PlainUpdate);
}

Comparison CompareDelete(TestDatabase& database)
{
    return CompareEdits(database, kTableRows, ProviderDelete, PlainDelete);
}
