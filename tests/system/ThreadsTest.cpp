#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"
#include "system/Places.h"

#include <future>
#include <latch>
#include <string>
#include <vector>

namespace {

constexpr int kWorkers = 8;
constexpr int kRounds = 10;
constexpr int kSchemas = 5;

/// Applies a schema whose one class has the same name.
void ApplySchema(KytIConnection& connection, const ZolStringP& name)
{
    const auto schema = KytFeatureSchema::Create(name);
    auto& places = AddClass<KytFeatureClass>(*schema, name);
    AddKey(places, L"id", KytDataType::Int32);
    AddData(places, L"name");
    AddGeometry(places);
    const auto apply = connection.CreateCommand<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->Execute();
}

/// Writes the place, changes it, and reads it back.
void Visit(KytIConnection& connection, int id)
{
    const ZolStringP filter = ZolStringP::Format(L"id = %d", id);
    InsertPlace(connection, id);
    EXPECT_EQ(RenamePlaces(connection, filter, filter), 1);
    const auto reader = ReadPlaces(connection, filter);
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(reader->GetString(L"name"), filter);
    EXPECT_EQ(GeometryText(*reader), L"POINT (1.5 2.25)");
}

using Threads = ProviderTest;

TEST_P(Threads, EightReadAndWriteWhileAnotherAppliesSchemas)
{
    InstallMetaSchema(database);
    ApplySchema(Connection(), L"places");

    std::latch start(kWorkers + 1);
    const auto work = [&](int worker) {
        start.arrive_and_wait();
        const auto own = Connect();
        for (int round = 1; round <= kRounds; ++round)
            Visit(*own, worker * kRounds + round);
        return own;
    };
    std::vector<std::future<ZolObjectP<KytIConnection>>> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.push_back(std::async(std::launch::async, work, worker));

    start.arrive_and_wait();
    for (int schema = 1; schema <= kSchemas; ++schema)
        ApplySchema(Connection(), ZolStringP::Format(L"added%d", schema));

    int id = 0;
    for (auto& worker : workers)
        InsertPlace(*worker.get(), ++id, L"seen", ZolStringP::Format(L"added%d", kSchemas));
    EXPECT_EQ(Query("select count(distinct name) from places"),
              PlainConnection::Rows{std::to_string(kWorkers * kRounds)});
    EXPECT_EQ(Query("select count(*) from added" + std::to_string(kSchemas)),
              PlainConnection::Rows{std::to_string(kWorkers)});
}

TEST_P(Threads, SixteenOpenTheFirstConnectionsOfTheProcessAtOnce)
{
    constexpr int kOpening = 16;
    // The driver manager sets itself up with the first environments of the process, so nothing connects before the
    // threads do but the making of a server's database. Each thread's connection is made, and the library loaded,
    // first.
    std::latch start(kOpening);
    const auto open = [&](ZolObjectP<KytIConnection> connection, int number) {
        connection->SetConnectionString(ProviderString(database.ConnectionString()));
        start.arrive_and_wait();
        connection->Open();
        const auto command = connection->CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(ZolStringP::Format(L"create table opened%d (id integer)", number));
        command->ExecuteNonQuery();
    };
    std::vector<std::future<void>> opening;
    for (int number = 0; number < kOpening; ++number)
        opening.push_back(std::async(std::launch::async, open, NewConnection(), number));
    for (auto& thread : opening)
        thread.get();

    for (int number = 0; number < kOpening; ++number)
        EXPECT_EQ(Query("select count(*) from opened" + std::to_string(number)), PlainConnection::Rows{"0"});
}

RUN_ON_ALL_DATABASES(Threads);

}  // namespace
