#include "Cases.h"
#include "Digest.h"
#include "Odbc.h"
#include "Places.h"
#include "api/commands/feature/KytISelect.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kReadRows = 1'000'000;
constexpr std::int32_t kWindowTableRows = 100'000;
constexpr std::int32_t kWindows = 1'000;
constexpr std::int32_t kWindowSide = 10;
constexpr std::int32_t kSmallSelects = 1'000;
constexpr std::int32_t kSmallSelectRows = 10;

/// The first id of each small select's rows, scattered over the table.
std::int32_t SmallSelectStart(std::int32_t select)
{
    return select * 7'919 % (kWindowTableRows - kSmallSelectRows);
}

/// The filter of a small select, which the provider and the plain side both write into their SQL.
std::string SmallSelectFilter(std::int32_t select)
{
    const std::int32_t start = SmallSelectStart(select);
    return "id >= " + std::to_string(start) + " and id < " + std::to_string(start + kSmallSelectRows);
}

/// The select of every place. SQLite's driver gives doubles with 15 digits, so there a program that wants every digit
/// has SQLite write them, as the provider does.
std::string SelectPlaces(const OdbcConnection& connection)
{
    std::array<char, 64> dbms{};
    SQLGetInfo(connection, SQL_DBMS_NAME, dbms.data(), dbms.size(), nullptr);
    if (std::string_view(dbms.data()) == "SQLite")
        return "select id, population, name, printf('%!.18g', x), printf('%!.18g', y) from places";
    return "select id, population, name, x, y from places";
}

/// X and Y follow the byte order and the type in a point's well-known binary form.
std::array<double, 2> OrdinatesOf(const ZolByteArray& point)
{
    std::array<double, 2> ordinates;
    std::memcpy(ordinates.data(), point.GetData() + 1 + sizeof(std::uint32_t), sizeof ordinates);
    return ordinates;
}

ZolObjectP<KytISelect> SelectPlaces(KytIConnection& connection)
{
    const auto select = connection.CreateCommand<KytISelect>();
    select->SetClassName(L"places");
    return select;
}

std::uint64_t ProviderSelect(KytISelect& select)
{
    std::uint64_t digest = 0;
    for (const auto features = select.Execute(); features->ReadNext();) {
        const std::int32_t id = features->GetInt32(L"id");
        const std::int32_t population = features->GetInt32(L"population");
        const std::wstring_view name = features->GetString(L"name");
        const auto [x, y] = OrdinatesOf(*features->GetGeometry(L"Geometry"));
        digest += Digest::Of(id, population, name, x, y);
    }
    return digest;
}

std::uint64_t ProviderSelect(KytIConnection& connection)
{
    return ProviderSelect(*SelectPlaces(connection));
}

/// A select of places whose columns are bound once, however often it runs.
class PlainSelect : public OdbcStatement {
public:
    explicit PlainSelect(const OdbcConnection& connection) : OdbcStatement(connection)
    {
        BindColumn(1, m_id);
        BindColumn(2, m_population);
        BindColumn(3, m_name);
        BindColumn(4, m_x);
        BindColumn(5, m_y);
    }

    std::uint64_t ReadRows()
    {
        std::uint64_t digest = 0;
        ForEachRow([&](std::size_t row) {
            digest += Digest::Of(m_id[row], m_population[row], m_name[row], m_x[row], m_y[row]);
        });
        return digest;
    }

private:
    OdbcColumn<std::int32_t> m_id;
    OdbcColumn<std::int32_t> m_population;
    OdbcTextColumn m_name;
    OdbcColumn<double> m_x;
    OdbcColumn<double> m_y;
};

/// Not prepared, because PostgreSQL's driver then takes more time and memory over a large result.
std::uint64_t PlainRead(const OdbcConnection& connection)
{
    PlainSelect select(connection);
    select.ExecuteDirect(SelectPlaces(connection));
    return select.ReadRows();
}

std::vector<ZolEnvelope> ScatteredWindows()
{
    constexpr std::int32_t kGridWidth = kWindowTableRows / kGridHeight;
    std::vector<ZolEnvelope> windows;
    for (std::int32_t i = 0; i < kWindows; ++i)
        windows.push_back(GridWindow(i * 367 % (kGridWidth - kWindowSide), i * 37 % (kGridHeight - kWindowSide),
                                     kWindowSide, kWindowSide));
    return windows;
}

/// One select command, given each window in turn, as a program that pans a map runs it. The plain side prepares its
/// select once and binds each window's bounds.
std::uint64_t ProviderWindows(KytIConnection& connection, const std::vector<ZolEnvelope>& windows)
{
    const auto select = SelectPlaces(connection);
    std::uint64_t digest = 0;
    for (const ZolEnvelope& window : windows) {
        select->SetFilter(InWindow(window));
        digest += ProviderSelect(*select);
    }
    return digest;
}

std::uint64_t PlainWindows(const OdbcConnection& connection, const std::vector<ZolEnvelope>& windows)
{
    std::array<double, 4> bounds{};
    PlainSelect select(connection);
    select.Prepare(SelectPlaces(connection) + " where " + kInWindowSql);
    select.BindParameters(bounds[0], bounds[1], bounds[2], bounds[3]);

    std::uint64_t digest = 0;
    for (const ZolEnvelope& window : windows) {
        bounds = {window.GetMinX(), window.GetMaxX(), window.GetMinY(), window.GetMaxY()};
        select.Execute();
        digest += select.ReadRows();
    }
    return digest;
}

/// Each select a new command, as a program that looks features up one at a time makes them.
std::uint64_t ProviderSmallSelects(KytIConnection& connection)
{
    std::uint64_t digest = 0;
    for (std::int32_t i = 0; i < kSmallSelects; ++i) {
        const auto select = SelectPlaces(connection);
        const std::string filter = SmallSelectFilter(i);
        select->SetFilter(std::wstring(filter.begin(), filter.end()));
        digest += ProviderSelect(*select);
    }
    return digest;
}

/// Each select a new statement, executed directly.
std::uint64_t PlainSmallSelects(const OdbcConnection& connection)
{
    const std::string sql = SelectPlaces(connection) + " where ";
    std::uint64_t digest = 0;
    for (std::int32_t i = 0; i < kSmallSelects; ++i) {
        PlainSelect select(connection);
        select.ExecuteDirect(sql + SmallSelectFilter(i));
        digest += select.ReadRows();
    }
    return digest;
}

Sample ReadInOwnProcess(std::string_view side, const TestDatabase& database)
{
    return SampleOfOwnProcess({std::string(kReadOnceOption), std::string(side), database.ConnectionString()});
}

/// Times the provider's work against the plain program's, each on a connection of its own to the database, and
/// takes the median of so many runs.
Comparison CompareConnected(const TestDatabase& database, int runs,
                            const std::function<std::uint64_t(KytIConnection&)>& provider,
                            const std::function<std::uint64_t(const OdbcConnection&)>& plain)
{
    const auto providerConnection = ConnectProvider(database.ConnectionString());
    const OdbcConnection plainConnection(database.ConnectionString());
    return Compare(
        runs, [&] { return Timed([&] { return provider(*providerConnection); }); },
        [&] { return Timed([&] { return plain(plainConnection); }); });
}

}  // namespace

Comparison CompareRead(TestDatabase& database)
{
    CreatePlaces(database, kReadRows);
    return CompareConnected(
        database, 7, [](KytIConnection& connection) { return ProviderSelect(connection); }, PlainRead);
}

void ReadOnce(std::string_view side, const std::string& connectionString)
{
    const std::uint64_t digest = side == "provider" ? ProviderSelect(*ConnectProvider(connectionString))
                                                    : PlainRead(OdbcConnection(connectionString));
    std::cout << PeakMebibytes() << ' ' << digest << '\n';
}

Comparison CompareMemory(TestDatabase& database)
{
    CreatePlaces(database, kReadRows);
    return Compare(
        1, [&] { return ReadInOwnProcess("provider", database); }, [&] { return ReadInOwnProcess("plain", database); });
}

namespace {

/// The peak of the provider's read, which must agree with the plain program's read of the same table.
Sample ProviderPeak(const TestDatabase& database)
{
    const Sample provider = ReadInOwnProcess("provider", database);
    const Sample plain = ReadInOwnProcess("plain", database);
    if (provider.answer != plain.answer)
        throw std::runtime_error("The provider's read and the plain program's disagree");
    std::fprintf(stderr, "    the provider peaks at %.4g MiB where the plain program does at %.4g MiB\n", provider.cost,
                 plain.cost);
    return {provider.cost, "agrees"};
}

}  // namespace

Comparison CompareMemoryGrowth(TestDatabase& database)
{
    CreatePlaces(database, kReadRows);
    TestDatabase tenth(database.GetDbms());
    CreatePlaces(tenth, kReadRows / 10);
    return Compare(
        1, [&] { return ProviderPeak(database); }, [&] { return ProviderPeak(tenth); });
}

Comparison CompareWindow(TestDatabase& database)
{
    CreatePlaces(database, kWindowTableRows);
    IndexOrdinates(database);
    const std::vector<ZolEnvelope> windows = ScatteredWindows();
    return CompareConnected(
        database, 9, [&](KytIConnection& connection) { return ProviderWindows(connection, windows); },
        [&](const OdbcConnection& connection) { return PlainWindows(connection, windows); });
}

Comparison CompareSmallSelects(TestDatabase& database)
{
    CreatePlaces(database, kWindowTableRows);
    return CompareConnected(database, 9, ProviderSmallSelects, PlainSmallSelects);
}
