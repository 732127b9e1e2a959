#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "support/FakeDatabase.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"
#include "system/Places.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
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
    // first. Every other thread names a data source, whose definition its connection reads from odbc.ini.
    std::vector<ZolStringP> settings;
    for (int number = 0; number < kOpening; ++number)
        settings.push_back(number % 2 ? L"DataSourceName=" + ZolStringP(database.DataSourceName(true))
                                      : ProviderString(database.ConnectionString()));
    std::latch start(kOpening);
    const auto open = [&](ZolObjectP<KytIConnection> connection, int number) {
        connection->SetConnectionString(settings[number]);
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

/// Long enough for anything that is not held up to be done, on any machine.
constexpr std::chrono::seconds kBound{30};

/// A server on the loopback address that takes connections and never answers them, until it closes.
class SilentServer {
public:
    SilentServer()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const auto* const name = reinterpret_cast<sockaddr*>(&address);
        if (m_socket < 0 || bind(m_socket, name, length) != 0 || listen(m_socket, 16) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("Cannot listen on the loopback address");
        m_port = ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    ~SilentServer() { Close(); }

    /// A login to it through the driver of that database.
    std::string LoginString(Dbms dbms) const
    {
        const std::string port = std::to_string(m_port);
        return (dbms == Dbms::PostgreSQL ? "Driver=PostgreSQL Unicode;Servername=127.0.0.1;Port="
                                         : "Driver=MariaDB Unicode;Server=127.0.0.1;Port=") +
               port + ";Database=silent;UID=kyt;PWD=kyt-secret;";
    }

    /// Whether a client has connected, and so is waiting for the server to speak.
    bool WaitForClient() const
    {
        pollfd waiting{m_socket, POLLIN, 0};
        return poll(&waiting, 1, std::chrono::milliseconds(kBound).count()) == 1;
    }

    /// Resets the connections that wait, and refuses any more.
    void Close()
    {
        if (m_socket >= 0)
            close(std::exchange(m_socket, -1));
    }

private:
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
    int m_port = 0;
};

class SilentLogin : public testing::TestWithParam<Dbms> {};

TEST_P(SilentLogin, HoldsUpNoOtherConnectionsOpenOrClose)
{
    SilentServer server;
    const TestDatabase file(Dbms::SQLite);
    const ZolStringP fileString = ProviderString(file.ConnectionString());
    auto open = OpenConnection(fileString);

    const auto silent = NewConnection();
    silent->SetConnectionTimeout(0);
    silent->SetConnectionString(ProviderString(server.LoginString(GetParam())));
    auto login = std::async(std::launch::async, [&] { silent->Open(); });
    if (!server.WaitForClient()) {
        server.Close();
        FAIL() << "the login has not reached the server";
    }

    auto other = std::async(std::launch::async, [&, closing = std::move(open)]() mutable {
        closing->Close();
        closing = nullptr;
        OpenConnection(fileString)->Close();
    });
    const bool otherEnded = other.wait_for(kBound) == std::future_status::ready;
    const bool loginWaits = login.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    server.Close();
    EXPECT_TRUE(otherEnded) << "another connection's close and open waited for the silent login";
    EXPECT_TRUE(loginWaits);
    EXPECT_THROW(login.get(), ZolException);
    other.get();
}

TEST_P(SilentLogin, FailsOnceTheConnectionTimeoutHasPassed)
{
    SilentServer server;
    const auto connection = NewConnection();
    EXPECT_EQ(connection->GetConnectionTimeout(), 60);
    connection->SetConnectionTimeout(1);
    EXPECT_EQ(connection->GetConnectionTimeout(), 1);
    connection->SetConnectionString(ProviderString(server.LoginString(GetParam())));

    auto login = std::async(std::launch::async, [&] { connection->Open(); });
    const bool ended = login.wait_for(kBound) == std::future_status::ready;
    server.Close();
    EXPECT_TRUE(ended) << "the login outlasted its timeout";
    EXPECT_THROW(login.get(), ZolException);
    EXPECT_EQ(connection->GetConnectionState(), KytConnectionState::Closed);
}

RUN_ON_SERVERS(SilentLogin);

/// A fake whose logins wait, up to a bound, for another to be under way beside them, and which counts how many are
/// under way at once.
class MeetingDatabase : public FakeDatabase {
public:
    explicit MeetingDatabase(std::chrono::seconds wait) : FakeDatabase(kUnknown), m_wait(wait) {}

    FakeAnswer Respond(const std::string& call) override
    {
        std::unique_lock lock(m_mutex);
        if (call != "SQLDriverConnect()")
            return FakeDatabase::Respond(call);
        m_most = std::max(m_most, ++m_underWay);
        m_changed.notify_all();
        m_changed.wait_for(lock, m_wait, [&] { return m_most > 1; });
        --m_underWay;
        return {};
    }

    int GetMostAtOnce()
    {
        const std::lock_guard lock(m_mutex);
        return m_most;
    }

private:
    std::chrono::seconds m_wait;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_underWay = 0;
    int m_most = 0;
};

/// The fake driver under the name of PostgreSQL's, which sets the process's locale while it connects.
std::string LocaleSettingDriver()
{
    const std::filesystem::path link = ScratchFolder() / "psqlodbcw.so";
    if (!std::filesystem::exists(link))
        std::filesystem::create_symlink(FakeDatabase::DriverFile(), link);
    return link;
}

TEST(Logins, RunAtOnceButThoseThroughADriverThatSetsTheLocale)
{
    struct Case {
        const char* what;
        std::string first;
        std::string second;
        int atOnce;
    };
    const std::string plain = FakeDatabase::DriverFile();
    const Case cases[]{
        {"two through a driver that leaves the locale alone", plain, plain, 2},
        {"one through PostgreSQL's driver and one through another", LocaleSettingDriver(), plain, 2},
        {"two through PostgreSQL's driver", LocaleSettingDriver(), LocaleSettingDriver(), 1},
    };
    for (const auto& [what, first, second, atOnce] : cases) {
        SCOPED_TRACE(what);
        // Logins that may meet wait long for each other; those that must not, only a moment each.
        MeetingDatabase fake(atOnce > 1 ? kBound : std::chrono::seconds(1));
        const auto open = [&](const std::string& driver) {
            OpenConnection(ProviderString(fake.ConnectionStringThrough(driver)));
        };
        auto one = std::async(std::launch::async, open, first);
        auto other = std::async(std::launch::async, open, second);
        one.get();
        other.get();
        EXPECT_EQ(fake.GetMostAtOnce(), atOnce);
    }
}

}  // namespace
