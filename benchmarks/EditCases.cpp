#include "Cases.h"
#include "Odbc.h"
#include "Places.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/connection/KytITransaction.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "geometry/ZolGeometryFactory.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kInserted = 20'000;
/// The update and the delete each select half of these.
constexpr std::int32_t kTableRows = 20'000;
constexpr std::size_t kKeysPerDelete = 200;

/// Each run starts from a new table, and answers with the number of rows it changed and a summary of what it left.
Comparison CompareEdits(TestDatabase& database, std::int32_t rowsBefore, std::uint64_t (*provider)(KytIConnection&),
                        std::uint64_t (*plain)(OdbcConnection&))
{
    const auto run = [&](auto connect, auto edit) {
        CreatePlaces(database, rowsBefore);
        const auto connection = connect(database.ConnectionString());
        Sample sample = Timed([&] { return edit(*connection); });
        sample.answer += ' ' + SummarisePlaces(database);
        return sample;
    };
    const auto connectPlain = [](const std::string& source) { return std::make_unique<OdbcConnection>(source); };
    return Compare(
        7, [&] { return run(ConnectProvider, provider); }, [&] { return run(connectPlain, plain); });
}

std::string NewName(std::int32_t id)
{
    return "New place " + std::to_string(id);
}

std::uint64_t ProviderInsert(KytIConnection& connection)
{
    const auto geometries = ZolGeometryFactory::GetInstance();
    const auto transaction = connection.BeginTransaction();
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"places");
    const auto values = insert->GetPropertyValues();
    for (std::int32_t id = 0; id < kInserted; ++id) {
        const ZolPosition position{id * 0.25, id * 0.125};
        values->Set(L"id", KytInt32Value::Create(id));
        values->Set(L"population", KytInt32Value::Create(3 * id));
        values->Set(L"name", KytStringValue::Create(ZolStringP(NewName(id))));
        values->Set(L"Geometry", KytGeometryValue::Create(geometries->GetPointBytes(ZolDimensionality::XY, position)));
        insert->Execute();
    }
    transaction->Commit();
    return kInserted;
}

std::uint64_t PlainInsert(OdbcConnection& connection)
{
    const std::string sql = "insert into places (id, population, name, x, y) values (?, ?, ?, ?, ?)";
    std::uint64_t count = 0;
    connection.Begin();
    for (std::int32_t id = 0; id < kInserted; ++id) {
        ZolPosition position{id * 0.25, id * 0.125};
        std::int32_t population = 3 * id;
        std::string name = NewName(id);
        OdbcStatement insert(connection);
        insert.Prepare(sql);
        insert.BindParameters(id, population, name, position.x, position.y);
        count += insert.Execute();
    }
    connection.Commit();
    return count;
}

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
    update.BindParameters(name, id);
    for (const std::int32_t key : SelectKeys(connection, "population < ?", 500)) {
        id = key;
        count += update.Execute();
    }
    connection.Commit();
    return count;
}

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
    const std::vector<std::int32_t> keys =
        SelectKeys(connection, kInWindowSql, window.GetMinX(), window.GetMaxX(), window.GetMinY(), window.GetMaxY());

    std::uint64_t count = 0;
    OdbcStatement remove(connection);
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerDelete) {
        std::string sql = "delete from places where id in (";
        for (std::size_t key = first; key < std::min(first + kKeysPerDelete, keys.size()); ++key)
            sql.append(std::to_string(keys[key])).push_back(',');
        sql.back() = ')';
        count += remove.ExecuteDirect(sql);
    }
    connection.Commit();
    return count;
}

}  // namespace

Comparison CompareInsert(TestDatabase& database)
{
    return CompareEdits(database, 0, ProviderInsert, PlainInsert);
}

Comparison CompareUpdate(TestDatabase& database)
{
    return CompareEdits(database, kTableRows, ProviderUpdate, PlainUpdate);
}

Comparison CompareDelete(TestDatabase& database)
{
    return CompareEdits(database, kTableRows, ProviderDelete, PlainDelete);
}
