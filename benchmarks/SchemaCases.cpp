#include "Cases.h"
#include "Digest.h"
#include "Odbc.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/schema/KytFeatureClass.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"

#include <vector>

namespace {

constexpr std::int32_t kTables = 1'000;
constexpr std::wstring_view kSchemaName = L"Survey";

// The columns of ODBC's catalogue results.
constexpr SQLUSMALLINT kSchemaColumn = 2;
constexpr SQLUSMALLINT kTableColumn = 3;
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

std::vector<TableName> ListTables(const OdbcConnection& connection)
{
    OdbcTextColumn schema;
    OdbcTextColumn table;
    OdbcStatement list(connection);
    list.BindColumn(kSchemaColumn, schema);
    list.BindColumn(kTableColumn, table);
    list.Check(SQLTables(list, nullptr, 0, nullptr, 0, OdbcText("%"), SQL_NTS, OdbcText("TABLE,VIEW"), SQL_NTS));
    std::vector<TableName> names;
    list.ForEachRow([&](std::size_t row) {
        names.push_back({std::string(schema.lengths[row] > 0 ? schema[row] : ""), std::string(table[row])});
    });
    return names;
}

std::uint64_t PlainDescribe(const std::string& connectionString)
{
    const OdbcConnection connection(connectionString);
    OdbcTextColumn column;
    OdbcStatement list(connection);
    list.BindColumn(kNameColumn, column);

    std::uint64_t digest = 0;
    for (const TableName& name : ListTables(connection)) {
        const auto addRows = [&](bool isKey) {
            list.ForEachRow([&](std::size_t row) { digest += Digest::Of(name.table, column[row], isKey); });
        };
        SQLCHAR* const schema = name.schema.empty() ? nullptr : OdbcText(name.schema);
        list.Check(SQLColumns(list, nullptr, 0, schema, SQL_NTS, OdbcText(name.table), SQL_NTS, nullptr, 0));
        addRows(/*isKey=*/false);
        list.Check(SQLPrimaryKeys(list, nullptr, 0, schema, SQL_NTS, OdbcText(name.table), SQL_NTS));
        addRows(/*isKey=*/true);
    }
    return digest;
}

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
    TestDatabase store(dbms);
    InstallMetaSchema(store);
    const auto connect = [&] { return OpenConnection(ProviderString(store.ConnectionString())); };

    const auto schema = KytFeatureSchema::Create(kSchemaName);
    for (std::int32_t number = 0; number < count; ++number)
        schema->GetClasses()->Add(NewClass(L"Parcel" + ZolStringP::FromNumber(number)));
    const auto apply = connect()->CreateCommand<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    const Sample applied = Timed([&] {
        apply->Execute();
        return 0;
    });

    const auto stored = connect()->CreateCommand<KytIDescribeSchema>()->Execute()->GetItem(kSchemaName);
    return {applied.cost, std::to_string(count - stored->GetClasses()->GetCount())};
}

}  // namespace

Comparison CompareDescribe(TestDatabase& database)
{
    CreateTables(database);
    const std::string source = database.ConnectionString();
    return Compare(
        5, [&] { return Timed([&] { return ProviderDescribe(source); }); },
        [&] { return Timed([&] { return PlainDescribe(source); }); });
}

Comparison CompareApply(TestDatabase& database)
{
    const Dbms dbms = database.GetDbms();
    return Compare(
        3, [&] { return ApplyClasses(dbms, 400); }, [&] { return ApplyClasses(dbms, 100); });
}
