#include "api/KytException.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "system/Places.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Rows = PlainConnection::Rows;

/// A server that no other test uses, in a folder that scripts/with-databases clears should the test crash.
class OwnServer {
public:
    explicit OwnServer(Dbms dbms) : m_name(dbms == Dbms::PostgreSQL ? "postgresql" : "mariadb")
    {
        using std::filesystem::perms;
        if (!mkdtemp(m_folder.data()))
            throw std::runtime_error("Cannot create " + m_folder);
        std::filesystem::permissions(m_folder, perms::owner_all | perms::group_exec | perms::others_exec);
        Run("create");
        Run("start");
    }

    ~OwnServer()
    {
        EXPECT_NO_THROW(Run("stop"));
        std::filesystem::remove_all(m_folder);
    }

    const std::string& GetFolder() const { return m_folder; }

    void Run(const std::string& action) const
    {
        const std::string command = "'" KYT_SOURCE_FOLDER "/scripts/database-server' " + action + ' ' + m_name;
        if (std::system((command + " '" + m_folder + "'").c_str()) != 0)
            throw std::runtime_error("Failed: " + command);
    }

private:
    std::string m_name;
    std::string m_folder = SharedServerFolder() + "/own-XXXXXX";
};

class KilledServer : public testing::TestWithParam<Dbms> {
protected:
    Rows Query(const std::string& sql) const { return PlainConnection(database.ConnectionString()).Query(sql); }

    /// Brings the server back, and opens the same connection object again.
    void Recover(KytIConnection& connection) const
    {
        server.Run("start");
        connection.Close();
        ASSERT_EQ(connection.Open(), KytConnectionState::Open);
    }

    const bool postgresql = GetParam() == Dbms::PostgreSQL;
    OwnServer server{GetParam()};
    TestDatabase database{GetParam(), server.GetFolder()};
};

TEST_P(KilledServer, AReadRaisesAndNeverEndsEarly)
{
    constexpr int kRows = 50'000;
    const std::string rows = std::to_string(kRows);
    Query(kCreatePlaces);
    Query("insert into places select seq, 'somewhere', 1, 2 from " +
          (postgresql ? "generate_series(1, " + rows + ") seq" : "seq_1_to_" + rows));
    Query("create table locked (id integer primary key)");

    // Unless told otherwise, a driver takes in the whole result before it hands out the first row.
    const auto fetching = OpenConnection(ProviderString(database.ConnectionString() + "UseDeclareFetch=1;"));
    const auto halfRead = ReadPlaces(*fetching);
    ASSERT_TRUE(halfRead->ReadNext());

    const auto waiting = OpenConnection(ProviderString(database.ConnectionString()));
    ReadPlaces(*waiting, L"id > 0", L"locked");
    PlainConnection locker(database.ConnectionString());
    locker.Execute(postgresql ? "begin; lock table locked" : "lock table locked write");
    auto blocked =
        std::async(std::launch::async, [&] { return CountRemaining(*ReadPlaces(*waiting, L"id > 0", L"locked")); });
    while (Query(postgresql ? "select 1 from pg_locks where not granted"
                            : "select 1 from information_schema.processlist where state like 'Waiting for table%'")
               .empty())
        ASSERT_EQ(blocked.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout) << blocked.get();
    server.Run("stop");

    EXPECT_THROW(blocked.get(), KytCommandException);
    if (postgresql)
        EXPECT_THROW(CountRemaining(*halfRead), ZolException);
    else  // MariaDB's driver has every row already
        EXPECT_EQ(CountRemaining(*halfRead), kRows - 1);
    EXPECT_THROW(ReadPlaces(*fetching), KytCommandException);
    waiting->Close();
    EXPECT_THROW(waiting->Open(), ZolException);

    Recover(*fetching);
    EXPECT_EQ(CountRemaining(*ReadPlaces(*fetching)), kRows);
    EXPECT_EQ(waiting->Open(), KytConnectionState::Open);
}

TEST_P(KilledServer, ATransactionRaisesAndLeavesNothing)
{
    Query(kCreatePlaces);
    Query("insert into places (id, name) values (1, 'first')");

    // Each learns of the loss in another way: by a write, by its commit, and by neither before the server is back.
    struct Writer {
        ZolObjectP<KytIConnection> connection;
        ZolObjectP<KytITransaction> transaction;
    } writing, committing, late;
    int id = 1;
    for (Writer* writer : {&writing, &committing, &late}) {
        writer->connection = OpenConnection(ProviderString(database.ConnectionString()));
        writer->transaction = writer->connection->BeginTransaction();
        InsertPlace(*writer->connection, ++id);
    }
    EXPECT_EQ(RenamePlaces(*writing.connection, L"id = 1", L"changed"), 1);
    server.Run("stop");

    EXPECT_THROW(InsertPlace(*writing.connection, 10), KytCommandException);
    EXPECT_THROW(committing.transaction->Commit(), ZolException);
    Recover(*committing.connection);
    for (const Writer* writer : {&writing, &late}) {
        EXPECT_THROW(InsertPlace(*writer->connection, 11), KytCommandException);
        EXPECT_THROW(writer->transaction->Commit(), ZolException);
    }
    EXPECT_EQ(Query("select id, name from places"), Rows{"1|first"});

    const auto transaction = committing.connection->BeginTransaction();
    InsertPlace(*committing.connection, 2, L"second");
    transaction->Commit();
    EXPECT_EQ(Query("select name from places order by id"), (Rows{"first", "second"}));
}

TEST_P(KilledServer, StatementPreparedBeforeItsConnectionIsLostSaysSo)
{
    Query(kCreatePlaces);
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    const auto transaction = connection->BeginTransaction();
    const auto insert = connection->CreateCommand<KytIInsert>();
    insert->SetClassName(L"places");
    insert->GetPropertyValues()->Set(L"id", KytDataValue::Create(1));
    insert->Execute();

    // Each waits until the other session has gone.
    const std::string others =
        postgresql ? "select pid from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid()"
                   : "select id from information_schema.processlist where db = database() and id <> connection_id()";
    PlainConnection killer(database.ConnectionString());
    for (const std::string& session : killer.Query(others))
        killer.Query(postgresql ? "select pg_terminate_backend(" + session + ", 60000)" : "kill connection " + session);
    while (!killer.Query(others).empty())
        ASSERT_FALSE(postgresql) << "PostgreSQL has waited for the session to end";

    insert->GetPropertyValues()->Set(L"id", KytDataValue::Create(2));
    std::wstring message = L"(nothing raised)";
    try {
        insert->Execute();
    } catch (const KytCommandException& error) {
        message = error.GetFullMessage().GetWide();
    }
    EXPECT_TRUE(message.find(L"lost") != std::wstring::npos || message.find(L"gone away") != std::wstring::npos)
        << ZolStringP(message).ToUtf8();
}

RUN_ON_SERVERS(KilledServer);

/// How a PostgreSQL backend goes: ended by the server at another connection's request, killed, or with its server.
enum class Loss { Terminated, Killed, Stopped };

/// A read that loses its backend.
struct LostRead {
    Loss loss;
    /// The rows read when the loss sets out, and how long it takes on the way. The way spreads the losses over the
    /// work of a fetch: some of them come while a block of rows is on its way, which PostgreSQL's driver, reading
    /// through cursors of its own, did not survive. Wherever a loss comes, the read must raise.
    int afterRows;
    std::chrono::milliseconds way;
    std::string settings = {};
};

class LostBackend : public KilledServer {
protected:
    static int BackendOf(KytIConnection& connection)
    {
        const auto command = connection.CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(L"select pg_backend_pid() as pid");
        const auto reader = command->ExecuteReader();
        EXPECT_TRUE(reader->ReadNext());
        return reader->GetInt32(L"pid");
    }

    /// Returns once the backend has gone.
    void Lose(const LostRead& read, int backend) const
    {
        std::this_thread::sleep_for(read.way);
        switch (read.loss) {
        case Loss::Terminated:
            Query("select pg_terminate_backend(" + std::to_string(backend) + ", 60000)");
            break;
        case Loss::Killed:
            ::kill(backend, SIGKILL);
            while (::kill(backend, 0) == 0 || errno != ESRCH)
                std::this_thread::yield();
            break;
        case Loss::Stopped:
            server.Run("stop");
            break;
        }
    }

    /// Waits for a server that has killed its backends to take connections again, or starts a stopped one.
    void Restore(Loss loss) const
    {
        if (loss == Loss::Stopped)
            return server.Run("start");
        for (;;) {
            try {
                Query("select 1");
                return;
            } catch (const std::exception&) {
                std::this_thread::yield();
            }
        }
    }
};

TEST_P(LostBackend, AReadRaisesWhereverItLosesItsBackend)
{
    // The rows of three blocks after the last point where a loss sets out, and more.
    constexpr int kRows = 60'000;
    constexpr int kRowsBeforeTheLossIsAwaited = 20'000;
    Query(kCreatePlaces);
    Query("insert into places select seq, 'somewhere', 1, 2 from generate_series(1, " + std::to_string(kRows) +
          ") seq");

    std::vector<LostRead> reads;
    for (const Loss loss : {Loss::Terminated, Loss::Killed})
        for (int way = 0; way <= 14; way += 2)
            reads.push_back({loss, 10'000, std::chrono::milliseconds(way)});
    for (const int afterRows : {1, 9'999, 25'000})
        reads.push_back({Loss::Terminated, afterRows, {}});
    for (const int way : {0, 5, 10})
        reads.push_back({Loss::Stopped, 10'000, std::chrono::milliseconds(way)});
    // The user's own settings turn the driver's cursors on, in small blocks.
    for (const int way : {0, 1, 2})
        reads.push_back({Loss::Terminated, 150, std::chrono::milliseconds(way), "UseDeclareFetch=1;Fetch=100;"});

    for (const LostRead& read : reads) {
        SCOPED_TRACE(testing::Message() << "loss " << static_cast<int>(read.loss) << " after " << read.afterRows
                                        << " rows and " << read.way.count() << " ms, " << read.settings);
        const auto connection = OpenConnection(ProviderString(database.ConnectionString() + read.settings));
        const int backend = BackendOf(*connection);
        const auto reader = ReadPlaces(*connection);
        std::optional<std::jthread> losing;
        std::wstring failure;
        int rows = 0;
        try {
            for (; reader->ReadNext(); ++rows) {
                if (rows == read.afterRows)
                    losing.emplace([&] { Lose(read, backend); });
                else if (rows == read.afterRows + kRowsBeforeTheLossIsAwaited)
                    losing->join();
            }
        } catch (const ZolException& error) {
            failure = std::wstring_view(error.GetFullMessage());
        }
        losing.reset();
        EXPECT_THAT(failure, testing::HasSubstr(L"connection")) << "after " << rows << " rows";
        connection->Close();
        Restore(read.loss);
    }
}

/// The select's first message to the server, which declares its cursor and fetches the first block, finds the
/// connection lost, in the application's transaction and outside it.
TEST_P(LostBackend, ASelectWhoseBackendIsLostBeforeItRunsRaises)
{
    Query(kCreatePlaces);
    Query("insert into places select seq, 'somewhere', 1, 2 from generate_series(1, 10) seq");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
        const auto transaction = inTransaction ? connection->BeginTransaction() : nullptr;
        const int backend = BackendOf(*connection);
        Lose({Loss::Terminated, 0, {}}, backend);
        std::wstring failure;
        try {
            const auto reader = ReadPlaces(*connection);
            while (reader->ReadNext()) {
            }
        } catch (const ZolException& error) {
            failure = std::wstring_view(error.GetFullMessage());
        }
        EXPECT_THAT(failure, testing::HasSubstr(L"connection"));
        connection->Close();
    }
}

RUN_ON_DATABASES(LostBackend, Dbms::PostgreSQL);

}  // namespace
