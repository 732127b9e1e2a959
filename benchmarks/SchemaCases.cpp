/*
 * Measures schema work: describing many tables, applying new classes, and opening a connection to
 * read one feature. Describing sets the provider against ODBC's catalogue calls, while the other
 * cases set the provider against itself on a larger and a smaller job. Each case builds its tables
 * before the timed part, and each sample carries an answer beside its cost. The peak-memory case
 * starts processes of its own, which come back in through FirstFeatureOnce.
 */
#include "Cases.h"
#include "Digest.h"
#include "Odbc.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/schema/KytFeatureClass.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::int32_t kTables = 1'000;
// ApplyClasses both stores its schema and looks it up again under this name.
constexpr std::wstring_view kSchemaName = L"Survey";

constexpr std::int32_t kOtherSchemas = 30;
// With 30 schemas this makes 6000 tables outside the connection's own schema, against 20 inside
// it.
constexpr std::int32_t kTablesPerOtherSchema = 200;
/// The tables of the connection's own schema, pts among them.
constexpr std::int32_t kOwnTables = 20;
constexpr std::int32_t kPoints = 100;

// The columns of ODBC's catalogue results.
constexpr SQLUSMALLINT kSchemaColumn = 2;
constexpr SQLUSMALLINT kTableColumn = 3;
// The column's name is the fourth column of both SQLColumns and SQLPrimaryKeys, so PlainDescribe
// can bind one buffer for the two.
constexpr SQLUSMALLINT kNameColumn = 4;

void CreateTables(TestDatabase& database)
{
    for (std::int32_t table = 0; table < kTables; ++table)
        database.Plain().Execute("create table survey" + std::to_string(table) +
                                 " (id integer primary key, code varchar(10) not null, name varchar(40), "
                                 "owner varchar(40), floors smallint, visits integer, serial bigint, "
                                 "area double precision, built date, checked timestamp)");
}

/// Both sides answer with a digest of each table's name with its columns' names and its key's.
std::uint64_t ProviderDescribe(const std::string& connectionString)
{
    // The digests are summed, and unsigned sums wrap, so the order in which tables and columns
    // arrive does not affect the answer.
    std::uint64_t digest = 0;
    const auto schemas =
        OpenConnection(ProviderString(connectionString))->CreateCommand<KytIDescribeSchema>()->Execute();
    for (const auto& schema : *schemas) {
        for (const auto& definition : *schema->GetClasses()) {
            const std::wstring_view table = definition->GetName();
            for (const auto& property : *definition->GetProperties())
                digest += Digest::Of(table, std::wstring_view(property->GetName()), /*isKey=*/false);
            for (const auto& property : *definition->GetIdentityProperties())
                digest += Digest::Of(table, std::wstring_view(property->GetName()), /*isKey=*/true);
        }
    }
    return digest;
}

struct TableName {
    std::string schema;  ///< empty where the database has no schemas
    std::string table;
};

// Collects every name before returning, so the listing's cursor is closed before PlainDescribe
// asks about the single tables.
std::vector<TableName> ListTables(const OdbcConnection& connection)
{
    OdbcTextColumn schema;
    OdbcTextColumn table;
    OdbcStatement list(connection);
    list.BindColumn(kSchemaColumn, schema);
    list.BindColumn(kTableColumn, table);
    // The null catalogue and schema leave the search unrestricted, and "%" matches every table
    // name.
    list.Check(SQLTables(list, nullptr, 0, nullptr, 0, OdbcText("%"), SQL_NTS, OdbcText("TABLE,VIEW"), SQL_NTS));
    std::vector<TableName> names;
    list.ForEachRow([&](std::size_t row) {
        // A null schema has a negative length, which would become a huge size in the column's
        // string_view, so the length is tested first. The texts are copied because the next fetch
        // overwrites the buffers.
        names.push_back({std::string(schema.lengths[row] > 0 ? schema[row] : ""), std::string(table[row])});
    });
    return names;
}

std::uint64_t PlainDescribe(const std::string& connectionString)
{
    const OdbcConnection connection(connectionString);
    OdbcTextColumn column;
    OdbcStatement list(connection);
    // One binding serves every catalogue call below: ForEachRow closes the cursor but leaves the
    // columns bound.
    list.BindColumn(kNameColumn, column);

    std::uint64_t digest = 0;
    for (const TableName& name : ListTables(connection)) {
        // Must run after each catalogue call, to add its rows and close the cursor before the
        // statement is used again.
        const auto addRows = [&](bool isKey) {
            list.ForEachRow([&](std::size_t row) { digest += Digest::Of(name.table, column[row], isKey); });
        };
        // A null pointer means no restriction by schema, whereas an empty string would ask for
        // tables without one. The text belongs to name, which outlives both calls.
        SQLCHAR* const schema = name.schema.empty() ? nullptr : OdbcText(name.schema);
        list.Check(SQLColumns(list, nullptr, 0, schema, SQL_NTS, OdbcText(name.table), SQL_NTS, nullptr, 0));
        addRows(/*isKey=*/false);
        // SQLColumns has already listed the key columns, so a key column enters the digest twice,
        // once with each isKey.
        list.Check(SQLPrimaryKeys(list, nullptr, 0, schema, SQL_NTS, OdbcText(name.table), SQL_NTS));
        addRows(/*isKey=*/true);
    }
    return digest;
}

// Builds a class with an Id key, a Name, an Area and a point Location; only the name differs
// between classes.
ZolObjectP<KytFeatureClass> NewClass(std::wstring_view name)
{
    const auto definition = KytFeatureClass::Create(name);
    const auto addProperty = [&](std::wstring_view propertyName, KytDataType type, std::int32_t length = 0) {
        const auto property = KytDataPropertyDefinition::Create(propertyName);
        property->SetDataType(type);
        property->SetLength(length);
        definition->GetProperties()->Add(property);
        return property;
    };
    const auto id = addProperty(L"Id", KytDataType::Int32);
    id->SetNullable(false);
    // The key is the same property object that addProperty has put among the class's properties,
    // so it stands in both collections.
    definition->GetIdentityProperties()->Add(id);
    addProperty(L"Name", KytDataType::String, 40);
    addProperty(L"Area", KytDataType::Double);

    const auto location = KytGeometricPropertyDefinition::Create(L"Location");
    location->SetGeometryTypes(KytGeometricType::Point);
    definition->GetProperties()->Add(location);
    definition->SetGeometryProperty(location);
    return definition;
}

/// Applies a schema to a new data store, and answers with the number of its classes that a new connection misses.
Sample ApplyClasses(Dbms dbms, std::int32_t count)
{
    // Each sample gets a store of its own, so no run finds the classes of an earlier one.
    TestDatabase store(dbms);
    InstallMetaSchema(store);
    const auto connect = [&] { return OpenConnection(ProviderString(store.ConnectionString())); };

    const auto schema = KytFeatureSchema::Create(kSchemaName);
    for (std::int32_t number = 0; number < count; ++number)
        schema->GetClasses()->Add(NewClass(L"Parcel" + ZolStringP::FromNumber(number)));
    const auto apply = connect()->CreateCommand<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    // Only Execute is timed; building the classes and connecting are done by now. The 0 merely
    // gives Timed an answer, which is dropped.
    const Sample applied = Timed([&] {
        apply->Execute();
        return 0;
    });

    // A second connection describes the schema, so the count comes from the store and not from the
    // connection that applied it.
    const auto stored = connect()->CreateCommand<KytIDescribeSchema>()->Execute()->GetItem(kSchemaName);
    // The answer is the number missing, not the number stored, so that runs of 400 and of 100
    // classes both answer "0" when all are there.
    return {applied.cost, std::to_string(count - stored->GetClasses()->GetCount())};
}

/// Makes pts, with the ids from 1 to kPoints, beside further tables of the same columns.
void CreatePoints(TestDatabase& database)
{
    const std::string columns = " (id integer primary key, name varchar(40), x double precision, y double precision)";
    database.Plain().Execute("create table pts" + columns);
    // Point 3 is named 'Point 3' and lies at (3, -3). generate_series includes both of its ends.
    database.Plain().Execute("insert into pts select i, 'Point ' || i, i, -i from generate_series(1, " +
                             std::to_string(kPoints) + ") as i");
    // Starts at 1 because pts is the first of the kOwnTables, which leaves 19 to make.
    for (std::int32_t table = 1; table < kOwnTables; ++table)
        database.Plain().Execute("create table own" + std::to_string(table) + columns);
}

/// Schemas other0, other1, ..., each with tables t1, t2, ...
void CreateOtherSchemas(TestDatabase& database)
{
    // One block makes all the schemas on the server, sparing a round trip for each table. Its
    // loops include both ends, hence the - 1 for schemas counted from 0.
    database.Plain().Execute(
        "do $$ begin for s in 0.." + std::to_string(kOtherSchemas - 1) +
        " loop execute format('create schema other%s', s); "
        "for t in 1.." +
        std::to_string(kTablesPerOtherSchema) +
        " loop execute format('create table other%s.t%s (id integer primary key, code varchar(10) not null, "
        "name varchar(40), x double precision, y double precision, built date)', s, t); end loop; end loop; end $$");
}

/// Opens a connection and reads the first feature of the class; answers with its id.
std::uint64_t FirstFeature(const std::string& connectionString, std::wstring_view className)
{
    const auto select = OpenConnection(ProviderString(connectionString))->CreateCommand<KytISelect>();
    select->SetClassName(className);
    const auto features = select->Execute();
    // Without a feature there is no id to answer with, so an empty class fails the case and yields
    // no sample.
    if (!features->ReadNext())
        throw std::runtime_error("The class has no feature");
    return static_cast<std::uint64_t>(features->GetInt32(L"id"));
}

Sample FirstFeatureInOwnProcess(const TestDatabase& database, const std::string& className)
{
    // main recognises the option only with exactly two arguments after it, and hands them to
    // FirstFeatureOnce in this order.
    return SampleOfOwnProcess({std::string(kFirstFeatureOption), className, database.ConnectionString()});
}

/// The two databases of the open cases: the one given, with other schemas, and one that has none.
class PointDatabases {
public:
    // Both databases get the same points and own tables and run on the same system; the other
    // schemas are the only difference made here. All of it is done before any sample is taken.
    explicit PointDatabases(TestDatabase& crowded) : m_crowded(crowded), m_alone(crowded.GetDbms())
    {
        CreatePoints(m_crowded);
        CreateOtherSchemas(m_crowded);
        CreatePoints(m_alone);
    }

    Comparison CompareTimes(std::wstring_view className) const
    {
        // The timed part opens the connection anew, so it includes whatever the provider reads
        // about the database before the first row.
        const auto firstFeature = [&](const TestDatabase& database) {
            return Timed([&] { return FirstFeature(database.ConnectionString(), className); });
        };
        return Compare(
            9, [&] { return firstFeature(m_crowded); }, [&] { return firstFeature(m_alone); });
    }

    /// Each side's sample is the greater peak of the two ways of naming the class.
    Comparison ComparePeaks() const
    {
        const auto peak = [&](const TestDatabase& database) {
            Sample unqualified = FirstFeatureInOwnProcess(database, "pts");
            const Sample qualified = FirstFeatureInOwnProcess(database, "public:pts");
            // Peaks of 40 and 42 MiB give 42. The joined answers keep both ids, so a wrong row
            // under either name shows.
            return Sample{std::max(unqualified.cost, qualified.cost), unqualified.answer + ' ' + qualified.answer};
        };
        return Compare(
            3, [&] { return peak(m_crowded); }, [&] { return peak(m_alone); });
    }

private:
    // Only referred to, so the caller's database must outlive this object; m_alone is owned and
    // goes with it.
    TestDatabase& m_crowded;
    TestDatabase m_alone;
};

}  // namespace

void FirstFeatureOnce(const std::string& className, const std::string& connectionString)
{
    // The read has to finish before PeakMebibytes is called, or the peak would not cover it.
    const std::uint64_t id = FirstFeature(connectionString, ZolStringP(std::string_view(className)));
    std::cout << PeakMebibytes() << ' ' << id << '\n';
}

Comparison CompareOpen(TestDatabase& database)
{
    return PointDatabases(database).CompareTimes(L"pts");
}

Comparison CompareOpenNamed(TestDatabase& database)
{
    // The same table as in CompareOpen, but named with its schema before the colon.
    return PointDatabases(database).CompareTimes(L"public:pts");
}

Comparison CompareOpenMemory(TestDatabase& database)
{
    return PointDatabases(database).ComparePeaks();
}

Comparison CompareDescribe(TestDatabase& database)
{
    // The tables are made once, outside the timing. Both sides then open a new connection in each
    // run, so connecting counts for both.
    CreateTables(database);
    const std::string source = database.ConnectionString();
    return Compare(
        5, [&] { return Timed([&] { return ProviderDescribe(source); }); },
        [&] { return Timed([&] { return PlainDescribe(source); }); });
}

Comparison CompareApply(TestDatabase& database)
{
    // Only the kind of database is taken from the argument, as ApplyClasses makes its own stores.
    // Four times the classes should cost about four times as much if the work grows linearly;
    // quadratic growth would give about 16.
    const Dbms dbms = database.GetDbms();
    return Compare(
        3, [&] { return ApplyClasses(dbms, 400); }, [&] { return ApplyClasses(dbms, 100); });
}
