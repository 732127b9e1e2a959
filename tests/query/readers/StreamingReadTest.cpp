#include "api/KytException.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/connection/KytITransaction.h"
#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KYT_SANITIZED_HEAP 1
#elif defined(__has_feature)
#define KYT_SANITIZED_HEAP (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
#endif
#if KYT_SANITIZED_HEAP
// The sanitizers' runtime has it; not every compiler installs the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rows = PlainConnection::Rows;

/// More rows than a driver that streams fetches at once, and than a select's first fetch.
constexpr int kRows = 25'000;

/// A read that the application interleaves with other work on the same connection. The drivers of SQLite and
/// PostgreSQL can hand a result over as it is read, which what runs meanwhile must not change.
class StreamingRead : public ProviderTest {
protected:
    void SetUp() override
    {
        Execute("create table numbers (id integer not null primary key, name varchar(20))");
        std::string values;
        for (int id = 1; id <= kRows; ++id)
            values += (id == 1 ? "(" : ", (") + std::to_string(id) + ", 'n" + std::to_string(id) + "')";
        Execute("insert into numbers values " + values);
        Execute("create table scratch (id integer)");
        Execute("create index numbers_by_name on numbers (name)");
    }

    /// The ODBC connection strings to try: the plain one, and those with the settings that a user may give: on SQLite
    /// to step through every read or through none, on PostgreSQL to read through the driver's cursors in small steps.
    std::vector<std::string> OdbcStrings() const
    {
        const std::string plain = database.ConnectionString();
        std::vector<std::string> strings{plain};
        for (const char* settings :
             Pick<std::vector<const char*>>({"StepAPI=1;", "StepAPI=0;"}, {"UseDeclareFetch=1;Fetch=100;"}, {}))
            strings.push_back(plain + settings);
        return strings;
    }

    /// Reads a reader to its end, and counts its rows.
    static int CountRows(KytIReader& reader)
    {
        int rows = 0;
        while (reader.ReadNext())
            ++rows;
        return rows;
    }

    /// Every row of the select of all numbers, as "id|name", with `meanwhile` run inside its fifth row: that stands
    /// among the rows of the select's first fetch.
    static Rows ReadAll(KytIConnection& connection, const std::function<void()>& meanwhile)
    {
        const auto select = connection.CreateCommand<KytISelect>();
        select->SetClassName(L"numbers");
        const auto reader = select->Execute();
        Rows rows;
        while (reader->ReadNext()) {
            const std::string id = std::to_string(reader->GetInt32(L"id"));
            if (rows.size() == 4)
                meanwhile();
            rows.push_back(id + '|' + reader->GetString(L"name").ToUtf8());
        }
        std::ranges::sort(rows);
        return rows;
    }

    Rows Stored()
    {
        Rows rows = Query("select id, name from numbers");
        std::ranges::sort(rows);
        return rows;
    }
};

void InsertNumber(KytIConnection& connection, int id)
{
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"numbers");
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"id", KytDataValue::Create(id)));
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"name", KytDataValue::Create(L"new")));
    insert->Execute();
}

void RunSql(KytIConnection& connection, std::wstring_view sql)
{
    const auto command = connection.CreateCommand<KytISQLCommand>();
    command->SetSQLStatement(sql);
    command->ExecuteNonQuery();
}

TEST_P(StreamingRead, ReturnsTheRowsOfItsStartWhateverRunsMeanwhile)
{
    struct Meanwhile {
        const char* what;
        std::function<void(KytIConnection&)> run;
    };
    ZolObjectP<KytIFeatureReader> leftOpen;
    int nextId = kRows;
    const Meanwhile cases[]{
        {"a second select, read to its end",
         [](KytIConnection& connection) {
             const auto select = connection.CreateCommand<KytISelect>();
             select->SetClassName(L"numbers");
             select->SetFilter(L"id < 5");
             EXPECT_EQ(CountRows(*select->Execute()), 4);
         }},
        {"a second select, left open",
         [&](KytIConnection& connection) {
             const auto select = connection.CreateCommand<KytISelect>();
             select->SetClassName(L"numbers");
             leftOpen = select->Execute();
             EXPECT_TRUE(leftOpen->ReadNext());
         }},
        {"an insert", [&](KytIConnection& connection) { InsertNumber(connection, ++nextId); }},
        {"an update by the SQL command",
         [](KytIConnection& connection) {
             RunSql(connection, L"update numbers set name = 'changed' where id > 100 and id <= 25000");
         }},
        {"a transaction that commits",
         [&](KytIConnection& connection) {
             const auto transaction = connection.BeginTransaction();
             InsertNumber(connection, ++nextId);
             transaction->Commit();
         }},
        {"a transaction that rolls back",
         [&](KytIConnection& connection) {
             const auto transaction = connection.BeginTransaction();
             InsertNumber(connection, ++nextId);
             transaction->Rollback();
         }},
        {"a failing SQL command",
         [](KytIConnection& connection) {
             EXPECT_RAISES(RunSql(connection, L"delete from nowhere"), KytCommandException, L"nowhere");
         }},
        // SQLite refuses to drop a table or an index while a statement steps through the database.
        {"a table dropped and made again by the SQL command",
         [](KytIConnection& connection) {
             RunSql(connection, L"drop table scratch");
             RunSql(connection, L"create table scratch (id integer)");
         }},
        {"an index dropped and made again by the SQL command",
         [this](KytIConnection& connection) {
             RunSql(connection, Pick(L"drop index numbers_by_name", L"drop index numbers_by_name",
                                     L"drop index numbers_by_name on numbers"));
             RunSql(connection, L"create index numbers_by_name on numbers (name)");
         }},
    };
    for (const std::string& odbcString : OdbcStrings()) {
        const auto connection = OpenConnection(ProviderString(odbcString));
        for (const Meanwhile& meanwhile : cases) {
            SCOPED_TRACE(std::string(meanwhile.what) + " on " + odbcString);
            const Rows before = Stored();
            EXPECT_EQ(ReadAll(*connection, [&] { meanwhile.run(*connection); }), before);
            leftOpen = nullptr;
        }
    }
    // What ran meanwhile took effect: two inserts of each connection outside a rolled back transaction.
    EXPECT_EQ(Query("select count(*) from numbers where name = 'new'"), Rows{std::to_string(2 * OdbcStrings().size())});
    EXPECT_EQ(Query("select count(*) from numbers where name = 'changed'"), Rows{std::to_string(kRows - 100)});
}

TEST_P(StreamingRead, LeftOpenWhenTheConnectionClosesEndsAndHoldsNothing)
{
    for (const std::string& odbcString : OdbcStrings()) {
        SCOPED_TRACE(odbcString);
        const auto connection = OpenConnection(ProviderString(odbcString));
        const auto select = connection->CreateCommand<KytISelect>();
        select->SetClassName(L"numbers");
        const auto reader = select->Execute();
        ASSERT_TRUE(reader->ReadNext());
        connection->Close();
        EXPECT_RAISES(reader->ReadNext(), ZolException, L"Connection not established");

        // Another program can write at once: SQLite's driver, told to wait for no lock, would fail otherwise.
        PlainConnection(database.ConnectionString() + Pick("Timeout=0;", "", ""))
            .Execute("update numbers set name = 'later' where id = 1");
        connection->Open();
        EXPECT_EQ(ReadAll(*connection, [] {}), Stored());
    }
}

/// The bytes that this process holds on its heap, which a sanitizer's allocator counts itself.
std::int64_t HeapInUse()
{
#if KYT_SANITIZED_HEAP
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

/// A read of many rows, of which PostgreSQL's driver holds a few at a time. SQLite's driver does so only when the
/// user's own string says StepAPI=1, and MariaDB's never.
class StreamingMemory : public StreamingRead {
protected:
    static constexpr int kWideRows = 4 * kRows;
    static constexpr std::string_view kWideText = "a text of sixty characters, which makes each row take room";

    void SetUp() override
    {
        StreamingRead::SetUp();
        Execute("create table wide (id integer not null primary key, name varchar(80), x double precision, "
                "y double precision)");
        Execute("insert into wide select 4 * n.id + k.k, '" + std::string(kWideText) + "', 4 * n.id + k.k, 0 " +
                "from numbers n, (select 0 as k union all select 1 union all select 2 union all select 3) k");
    }

    /// The rows of the wide table whose x lies between the two, read by one select command, and what reading the first
    /// of them has added to the heap.
    struct Read {
        int rows = 0;
        std::int64_t idSum = 0;
        std::int64_t heldByFirstRow = 0;
    };

    static Read ReadWindow(KytISelect& select, double fromX, double toX)
    {
        const auto geometries = ZolGeometryFactory::GetInstance();
        select.SetFilter(KytSpatialCondition::Create(
            L"Geometry", KytSpatialOperation::Intersects,
            KytGeometryValue::Create(
                geometries->GetBytes(*geometries->CreateGeometry(geometries->CreateEnvelopeXY(fromX, -1, toX, 1))))));
        Read read;
        const std::int64_t before = HeapInUse();
        const auto reader = select.Execute();
        for (; reader->ReadNext(); ++read.rows) {
            if (read.rows == 0)
                read.heldByFirstRow = HeapInUse() - before;
            read.idSum += reader->GetInt32(L"id");
            EXPECT_EQ(reader->GetString(L"name"), ZolStringP(kWideText));
        }
        return read;
    }

    /// What reading the first row of the wide table adds to the heap, through a connection that has read before.
    std::int64_t HeldByFirstRow(const std::string& odbcString)
    {
        const auto connection = OpenConnection(ProviderString(odbcString));
        const auto select = connection->CreateCommand<KytISelect>();
        select->SetClassName(L"wide");
        select->SetFilter(L"id = 4");
        EXPECT_TRUE(select->Execute()->ReadNext());
        select->SetFilter(nullptr);
        const std::int64_t before = HeapInUse();
        const auto reader = select->Execute();
        EXPECT_TRUE(reader->ReadNext());
        EXPECT_EQ(reader->GetString(L"name"), ZolStringP(kWideText));
        return HeapInUse() - before;
    }
};

TEST_P(StreamingMemory, AReadHoldsFewOfItsRowsUnlessTheUsersOwnSettingSaysOtherwise)
{
    const std::string plain = database.ConnectionString();
    const std::int64_t streamed = HeldByFirstRow(plain);
    const std::int64_t whole = HeldByFirstRow(plain + "UseDeclareFetch=0;");
    EXPECT_GT(whole, kWideRows * std::ssize(kWideText));
    EXPECT_LT(4 * streamed, whole);

    // The SQL command's reader streams as well.
    const auto connection = OpenConnection(ProviderString(plain));
    const auto command = connection->CreateCommand<KytISQLCommand>();
    command->SetSQLStatement(L"select name from wide");
    const std::int64_t before = HeapInUse();
    const auto reader = command->ExecuteReader();
    EXPECT_TRUE(reader->ReadNext());
    EXPECT_LT(4 * (HeapInUse() - before), whole);
}

/// A select that its command runs again, as a map that is panned or zoomed runs its window, holds few rows of each
/// result, whatever the size of the one before.
TEST_P(StreamingMemory, EveryReadHoldsFewRowsWhateverItsCommandReadLast)
{
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    const auto select = connection->CreateCommand<KytISelect>();
    select->SetClassName(L"wide");
    const auto whole = [&] { return ReadWindow(*select, 0, kWideRows + 4); };
    const auto few = [&] { return ReadWindow(*select, 100, 109); };
    const std::int64_t allIds = std::stoll(Query("select sum(id) from wide").front());
    const std::int64_t heldWhole = HeldByFirstRow(database.ConnectionString() + "UseDeclareFetch=0;");

    std::vector<Read> wholes{whole()};
    std::vector<Read> smalls{few()};
    wholes.push_back(whole());
    wholes.push_back(whole());
    smalls.push_back(few());
    smalls.push_back(few());
    wholes.push_back(whole());
    // A result that was closed before its end.
    few();
    EXPECT_TRUE(select->Execute()->ReadNext());
    wholes.push_back(whole());

    for (const Read& read : wholes) {
        EXPECT_EQ(read.rows, kWideRows);
        EXPECT_EQ(read.idSum, allIds);
        EXPECT_LT(4 * read.heldByFirstRow, heldWhole);
    }
    for (const Read& read : smalls) {
        EXPECT_EQ(read.rows, 10);
        EXPECT_EQ(read.idSum, 1045);
    }
}

/// The statements that the server's log shows of one connection's session between the last Open and Close, each a
/// message of the connection's; the connection turns the log on.
class LoggedSession {
public:
    explicit LoggedSession(KytIConnection& connection) : m_connection(connection)
    {
        const auto pid = connection.CreateCommand<KytISQLCommand>();
        pid->SetSQLStatement(L"select pg_backend_pid() as pid");
        const auto pidRow = pid->ExecuteReader();
        EXPECT_TRUE(pidRow->ReadNext());
        m_pid = std::to_string(pidRow->GetInt32(L"pid"));
        pidRow->Close();
        RunSql(connection, L"set log_statement = 'all'");
    }

    const std::string& Pid() const { return m_pid; }

    void Open() { RunSql(m_connection, L"select 'logged session opens'"); }

    std::vector<std::string> Close()
    {
        RunSql(m_connection, L"select 'logged session closes'");
        const std::string prefix = "[" + m_pid + "] LOG:  ";
        std::ifstream log(SharedServerFolder() + "/postgresql/server.log");
        std::vector<std::string> statements;
        bool open = false;
        // The server logs a statement of many lines as its first, and the others each after a tab.
        bool continues = false;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with('\t')) {
                if (continues)
                    statements.back() += '\n' + line.substr(1);
                continue;
            }
            continues = false;
            const std::size_t at = line.find(prefix);
            if (at == std::string::npos || line.find("DETAIL:") != std::string::npos)
                continue;
            if (line.find("'logged session opens'") != std::string::npos) {
                statements.clear();
                open = true;
            } else if (line.find("'logged session closes'") != std::string::npos) {
                open = false;
            } else if (open) {
                statements.push_back(line.substr(at + prefix.size()));
                continues = true;
            }
        }
        return statements;
    }

private:
    KytIConnection& m_connection;
    std::string m_pid;
};

std::ptrdiff_t CountHolding(const std::vector<std::string>& statements, std::string_view text)
{
    return std::ranges::count_if(
        statements, [&](const std::string& statement) { return statement.find(text) != std::string::npos; });
}

/// A new select of a few rows is one message to the server, which declares its cursor and fetches the first block,
/// and one more that ends the cursor, in the application's transaction and outside it. A command whose last read ended
/// within its first block, as a window that a map pans, runs in one message: its prepared statement cut after a block
/// and a row outside a transaction, and inside one a declaration, fetch and close. A read that then proves larger is
/// opened again as a new one and fetched a block at a time.
TEST_P(StreamingMemory, ASmallSelectIsOneMessageAndItsEndOneMore)
{
    constexpr int kSelects = 20;
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
        LoggedSession session(*connection);
        const auto transaction = inTransaction ? connection->BeginTransaction() : nullptr;
        // The first select reads the class's definition, and the first statement of a transaction marks it.
        const auto first = connection->CreateCommand<KytISelect>();
        first->SetClassName(L"wide");
        EXPECT_EQ(ReadWindow(*first, 100, 109).rows, 10);
        session.Open();
        for (int run = 0; run < kSelects; ++run) {
            const auto select = connection->CreateCommand<KytISelect>();
            select->SetClassName(L"wide");
            EXPECT_EQ(ReadWindow(*select, 100 + run, 109 + run).rows, 10);
        }
        const std::vector<std::string> statements = session.Close();
        EXPECT_EQ(std::ssize(statements), 2 * kSelects) << testing::PrintToString(statements);
        EXPECT_EQ(CountHolding(statements, "declare"), kSelects) << testing::PrintToString(statements);
        EXPECT_EQ(CountHolding(statements, inTransaction ? "close " : "commit"), kSelects);

        session.Open();
        const auto select = connection->CreateCommand<KytISelect>();
        select->SetClassName(L"wide");
        for (int run = 0; run < kSelects; ++run)
            EXPECT_EQ(ReadWindow(*select, 100 + run, 109 + run).rows, 10);
        const std::vector<std::string> panned = session.Close();
        EXPECT_EQ(std::ssize(panned), kSelects + 1) << testing::PrintToString(panned);
        EXPECT_EQ(CountHolding(panned, "declare"), inTransaction ? kSelects : 1) << testing::PrintToString(panned);
        EXPECT_EQ(CountHolding(panned, "close kyt_read"), inTransaction ? kSelects : 0);
        EXPECT_EQ(CountHolding(panned, "kyt_probe limit 10001"), inTransaction ? 0 : kSelects - 1);

        session.Open();
        EXPECT_EQ(ReadWindow(*select, 0, kWideRows + 4).rows, kWideRows);
        EXPECT_EQ(ReadWindow(*select, 100, 109).rows, 10);
        const std::vector<std::string> zoomed = session.Close();
        // The whole read ends with a last block that is not full, and the next read is a new one again.
        if (inTransaction) {
            EXPECT_EQ(std::ssize(zoomed), 5 + kWideRows / 10'000) << testing::PrintToString(zoomed);
        }
        EXPECT_EQ(CountHolding(zoomed, "kyt_probe limit 10001"), inTransaction ? 0 : 1);
        EXPECT_EQ(CountHolding(zoomed, "declare"), inTransaction ? 3 : 2) << testing::PrintToString(zoomed);
        EXPECT_EQ(CountHolding(zoomed, "fetch forward"), (inTransaction ? 3 : 2) + kWideRows / 10'000)
            << testing::PrintToString(zoomed);
        if (transaction)
            transaction->Commit();
    }
}

/// A small read ends its cursor, and the transaction that it began, with its last row, also while its reader stays
/// open: no lock or snapshot of the read's outlives it.
TEST_P(StreamingMemory, ASmallReadLeavesNoCursorOrTransactionOpenAfterItsLastRow)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
        const LoggedSession session(*connection);
        const auto transaction = inTransaction ? connection->BeginTransaction() : nullptr;
        const auto select = connection->CreateCommand<KytISelect>();
        select->SetClassName(L"wide");
        select->SetFilter(L"id >= 100 and id < 110");
        const auto reader = select->Execute();
        EXPECT_EQ(CountRows(*reader), 10);
        const std::string state = "select state from pg_stat_activity where pid = " + session.Pid();
        EXPECT_EQ(Query(state), Rows{inTransaction ? "idle in transaction" : "idle"});
        const auto cursors = connection->CreateCommand<KytISQLCommand>();
        cursors->SetSQLStatement(L"select count(*) as open from pg_cursors where statement not like '%pg_cursors%'");
        const auto count = cursors->ExecuteReader();
        ASSERT_TRUE(count->ReadNext());
        EXPECT_EQ(count->GetInt64(L"open"), 0);
    }
}

/// Reads of many rows where the driver can hand a result over as it is read. What a read holds is measured against
/// the same read through a connection whose user has told the driver to hold every result whole.
class StreamingSelect : public StreamingMemory {
protected:
    using Open = std::function<ZolObjectP<KytIValueReader>(KytIConnection&)>;

    /// What opening a reader and reading its first row adds to the heap, on a connection of its own.
    std::int64_t HeldByFirstRowOf(const std::string& odbcString, const Open& open)
    {
        const auto connection = OpenConnection(ProviderString(odbcString));
        const std::int64_t before = HeapInUse();
        const auto reader = open(*connection);
        EXPECT_TRUE(reader->ReadNext());
        EXPECT_EQ(reader->GetString(L"name"), ZolStringP(kWideText));
        return HeapInUse() - before;
    }

    static ZolObjectP<KytISelect> SelectWide(KytIConnection& connection)
    {
        const auto select = connection.CreateCommand<KytISelect>();
        select->SetClassName(L"wide");
        return select;
    }
};

TEST_P(StreamingSelect, OfAClassHoldsFewRowsWithAFilterASpatialConditionOrAnOrderWhereOtherReadsHoldTheirTypes)
{
    struct Read {
        const char* what;
        Open open;
        bool streamsOnSqlite;
    };
    const Read reads[]{
        {"a select of the class", [](KytIConnection& connection) { return SelectWide(connection)->Execute(); }, true},
        {"a select with a filter",
         [](KytIConnection& connection) {
             const auto select = SelectWide(connection);
             select->SetFilter(L"id > 3 and name like 'a text%'");
             return select->Execute();
         },
         true},
        {"a select with a spatial condition",
         [](KytIConnection& connection) {
             const auto geometries = ZolGeometryFactory::GetInstance();
             const auto select = SelectWide(connection);
             select->SetFilter(
                 KytSpatialCondition::Create(L"Geometry", KytSpatialOperation::Intersects,
                                             KytGeometryValue::Create(geometries->GetBytes(*geometries->CreateGeometry(
                                                 geometries->CreateEnvelopeXY(0.5, -1, kWideRows + 4, 1))))));
             return select->Execute();
         },
         true},
        {"a select in an order",
         [](KytIConnection& connection) {
             const auto select = SelectWide(connection);
             select->GetOrdering()->Add(L"name");
             return select->Execute();
         },
         true},
        // The driver can type what is computed only from the rows that it holds.
        {"a select with a computed property",
         [](KytIConnection& connection) {
             const auto select = SelectWide(connection);
             select->GetPropertyNames()->Add(L"name");
             select->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"twice", L"id * 2"));
             return select->Execute();
         },
         false},
        {"the SQL command's reader",
         [](KytIConnection& connection) {
             const auto command = connection.CreateCommand<KytISQLCommand>();
             command->SetSQLStatement(L"select id, name from wide");
             return command->ExecuteReader();
         },
         false},
    };
    const std::string plain = database.ConnectionString();
    const std::int64_t whole = HeldByFirstRowOf(plain + Pick("StepAPI=0;", "UseDeclareFetch=0;", ""), reads[0].open);
    EXPECT_GT(whole, kWideRows * std::ssize(kWideText));
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        const std::int64_t held = HeldByFirstRowOf(plain, read.open);
        if (read.streamsOnSqlite || GetParam() == Dbms::PostgreSQL)
            EXPECT_LT(4 * held, whole);
        else
            EXPECT_GT(held, kWideRows * std::ssize(kWideText));
    }
}

/// A read left open while another statement runs on the connection is read into memory first, unless the driver
/// holds its whole result already: then the statement costs no more memory.
class HeldResult : public StreamingSelect {};

TEST_P(HeldResult, IsNotHeldAgainWhenAnotherStatementRuns)
{
    struct Read {
        const char* what;
        std::string settings;
        Open open;
        bool heldByTheDriver;
    };
    const auto sqlReader = [](KytIConnection& connection) {
        const auto command = connection.CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(L"select id, name from wide");
        return ZolObjectP<KytIValueReader>(command->ExecuteReader());
    };
    const auto select = [](KytIConnection& connection) {
        return ZolObjectP<KytIValueReader>(SelectWide(connection)->Execute());
    };
    const Read reads[]{
        {"the SQL command's reader", "", sqlReader, GetParam() != Dbms::PostgreSQL},
        {"a select", "", select, GetParam() == Dbms::MariaDB},
        {"a select told to hold its result", Pick("StepAPI=0;", "UseDeclareFetch=0;", ""), select, true},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        const auto connection = OpenConnection(ProviderString(database.ConnectionString() + read.settings));
        const auto reader = read.open(*connection);
        ASSERT_TRUE(reader->ReadNext());
        const std::int64_t before = HeapInUse();
        RunSql(*connection, L"update numbers set name = 'changed' where id = 1");
        const std::int64_t added = HeapInUse() - before;
        if (read.heldByTheDriver)
            EXPECT_LT(4 * added, kWideRows * std::ssize(kWideText));
        else
            EXPECT_GT(added, kWideRows * std::ssize(kWideText));
        std::int64_t idSum = reader->GetInt32(L"id");
        int rows = 1;
        for (; reader->ReadNext(); ++rows) {
            idSum += reader->GetInt32(L"id");
            EXPECT_EQ(reader->GetString(L"name"), ZolStringP(kWideText));
        }
        EXPECT_EQ(rows, kWideRows);
        EXPECT_EQ(std::to_string(idSum), Query("select sum(id) from wide").front());
    }
}

/// Every reader's types are those that the driver gives where it holds the whole result, as it does on SQLite unless
/// it is told StepAPI=1: there a column that has no declared type, or an expression, takes the type of its first value.
class ReadTypes : public ProviderTest {
protected:
    void SetUp() override
    {
        Execute("create table typed (id integer not null primary key, name varchar(20), x double precision, untyped, "
                "born date, ok boolean)");
        Execute("insert into typed values (1, 'one', 1.5, 7, '2001-02-03', 1), (2, null, null, 'text', null, 0)");
    }

    /// Each column's name and type as the readers of a connection see them.
    static std::vector<std::string> TypesSeen(KytIConnection& connection)
    {
        std::vector<std::string> seen;
        const auto note = [&](const char* reader, std::wstring_view name, KytDataType type) {
            seen.push_back(std::string(reader) + ' ' + ZolStringP(name).ToUtf8() + ' ' +
                           std::to_string(static_cast<int>(type)));
        };
        const auto command = connection.CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(L"select id, name, x, untyped, born, ok, count(*) over () as n, 1.5 as f, "
                                 L"cast(x as real) as r, x * 2 as twice from typed order by id");
        const auto rows = command->ExecuteReader();
        EXPECT_TRUE(rows->ReadNext());
        for (std::int32_t column = 0; column < rows->GetColumnCount(); ++column)
            note("sql", rows->GetColumnName(column), rows->GetColumnType(rows->GetColumnName(column)));

        const auto select = connection.CreateCommand<KytISelect>();
        select->SetClassName(L"typed");
        const auto features = select->Execute();
        EXPECT_TRUE(features->ReadNext());
        for (const auto& property : *features->GetClassDefinition()->GetProperties())
            if (const auto data = ZolCast<KytDataPropertyDefinition>(property))
                note("class", data->GetName(), data->GetDataType());

        select->GetPropertyNames()->Add(L"id");
        select->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"twice", L"x * 2"));
        const auto computed = select->Execute();
        EXPECT_TRUE(computed->ReadNext());
        note("computed", L"twice",
             ZolCast<KytDataPropertyDefinition>(computed->GetClassDefinition()->GetProperties()->GetItem(L"twice"))
                 ->GetDataType());

        const auto aggregates = connection.CreateCommand<KytISelectAggregates>();
        aggregates->SetClassName(L"typed");
        aggregates->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"n", L"count(id)"));
        aggregates->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"top", L"max(x)"));
        const auto values = aggregates->Execute();
        EXPECT_TRUE(values->ReadNext());
        for (const wchar_t* name : {L"n", L"top"})
            note("aggregate", name, values->GetDataType(name));
        return seen;
    }
};

TEST_P(ReadTypes, AreThoseOfAResultThatTheDriverHoldsWhole)
{
    const auto plain = OpenConnection(ProviderString(database.ConnectionString()));
    const std::vector<std::string> seen = TypesSeen(*plain);
    const auto holding = OpenConnection(ProviderString(database.ConnectionString() + "StepAPI=0;"));
    EXPECT_EQ(seen, TypesSeen(*holding));
    const auto type = [](KytDataType type) { return ' ' + std::to_string(static_cast<int>(type)); };
    for (const std::string& expected :
         {"sql UNTYPED" + type(KytDataType::Int64), "sql N" + type(KytDataType::Int64),
          "sql F" + type(KytDataType::Double), "sql R" + type(KytDataType::Double),
          "computed twice" + type(KytDataType::Double), "aggregate n" + type(KytDataType::Int64)})
        EXPECT_THAT(seen, testing::Contains(expected));
}

/// Another program that writes to the file waits for a read that steps through it, and only for that.
class FileLock : public StreamingRead {};

TEST_P(FileLock, IsHeldByASelectUntilItEndsOrIsSetAsideAndByNoOtherRead)
{
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    // Told to wait a millisecond for a lock, the other program's driver fails where it would wait.
    PlainConnection other(database.ConnectionString() + "Timeout=1;");
    const auto write = [&] { other.Execute("update numbers set name = 'other' where id = 1"); };

    const auto command = connection->CreateCommand<KytISQLCommand>();
    command->SetSQLStatement(L"select id, name from numbers");
    const auto rows = command->ExecuteReader();
    ASSERT_TRUE(rows->ReadNext());
    write();

    const auto select = connection->CreateCommand<KytISelect>();
    select->SetClassName(L"numbers");
    for (const auto& [what, release] :
         std::initializer_list<std::pair<const char*, std::function<void(KytIFeatureReader&)>>>{
             {"closed", [](KytIFeatureReader& reader) { reader.Close(); }},
             {"read to its end",
              [](KytIFeatureReader& reader) {
                  while (reader.ReadNext()) {
                  }
              }},
             {"set aside", [&](KytIFeatureReader&) { RunSql(*connection, L"select 1"); }}}) {
        SCOPED_TRACE(what);
        const auto features = select->Execute();
        ASSERT_TRUE(features->ReadNext());
        EXPECT_THROW(write(), std::exception);
        release(*features);
        write();
    }
    EXPECT_EQ(Query("select name from numbers where id = 1"), Rows{"other"});
}

/// A failure in a late row of a select. MariaDB's select fails in no row: a division by zero there is null.
class StreamingFailure : public StreamingRead {
protected:
    /// Fails at the row of id 20000 alone: SQLite cannot take the absolute value of its smallest integer.
    std::wstring FailingSelect() const
    {
        return Pick(L"select id, abs(id - 20000 - 9223372036854775807 - 1) as q from numbers",
                    L"select id, 1 / (id - 20000) as q from numbers", L"");
    }

    /// The failure's message, after reading as far as the reader lets, with `meanwhile` run after the first row.
    std::wstring FailureOfRead(KytIConnection& connection, const std::function<void()>& meanwhile)
    {
        const auto command = connection.CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(FailingSelect());
        try {
            const auto reader = command->ExecuteReader();
            for (int row = 0; reader->ReadNext(); ++row)
                if (row == 0)
                    meanwhile();
        } catch (const ZolException& failure) {
            return std::wstring(failure.GetExceptionMessage());
        }
        return L"the read has ended without a failure";
    }
};

TEST_P(StreamingFailure, IsRaisedByTheReadThatReachesItAlsoWhenOtherWorkRanMeanwhile)
{
    const std::wstring expected = Pick(L"integer overflow", L"division by zero", L"");
    for (const std::string& odbcString : OdbcStrings()) {
        SCOPED_TRACE(odbcString);
        const auto connection = OpenConnection(ProviderString(odbcString));
        EXPECT_THAT(FailureOfRead(*connection, [] {}), testing::HasSubstr(expected));
        EXPECT_THAT(FailureOfRead(*connection, [&] { InsertNumber(*connection, kRows + 1); }),
                    testing::HasSubstr(expected));
        // A failed read leaves no transaction open that would keep the next statement from being committed.
        RunSql(*connection, L"insert into numbers (id, name) values (25002, 'later')");
        EXPECT_EQ(Query("select name from numbers where id = 25002"), Rows{"later"});
        RunSql(*connection, L"delete from numbers where id > 25000");
    }
}

/// A read that fails among the rows of its first fetch, inside the application's transaction, leaves the transaction
/// as it was: what it wrote before is committed with what it writes after. Also where PostgreSQL's driver is told not
/// to undo a failed statement on its own.
TEST_P(StreamingFailure, InTheFirstRowsLeavesTheApplicationsTransactionAsItWas)
{
    const std::wstring failing = Pick(L"select id, abs(id - 5 - 9223372036854775807 - 1) as q from numbers",
                                      L"select id, 1 / (id - 5) as q from numbers", L"");
    for (const std::string settings : {"", Pick("", "Protocol=7.4-0;", "")}) {
        SCOPED_TRACE(settings);
        Execute("delete from numbers where id > " + std::to_string(kRows));
        const auto connection = OpenConnection(ProviderString(database.ConnectionString() + settings));
        const auto transaction = connection->BeginTransaction();
        InsertNumber(*connection, kRows + 1);
        const auto command = connection->CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(failing);
        const auto readAll = [&] {
            const auto reader = command->ExecuteReader();
            while (reader->ReadNext()) {
            }
        };
        EXPECT_RAISES(readAll(), ZolException, Pick(L"integer overflow", L"division by zero", L""));
        InsertNumber(*connection, kRows + 2);
        transaction->Commit();
        EXPECT_EQ(Query("select count(*) from numbers where name = 'new'"), Rows{"2"});
    }
}

/// Statements that return rows, which PostgreSQL declares no cursor for because they write.
class StreamingWrites : public ProviderTest {
protected:
    void SetUp() override { Execute("create table items (id integer not null primary key, v integer)"); }

    static Rows ReadValues(KytIConnection& connection, std::wstring_view sql)
    {
        const auto command = connection.CreateCommand<KytISQLCommand>();
        command->SetSQLStatement(sql);
        const auto reader = command->ExecuteReader();
        Rows rows;
        while (reader->ReadNext())
            rows.push_back(std::to_string(reader->GetInt32(L"v")));
        return rows;
    }
};

/// Each runs once, as it is, inside the application's transaction and outside it, also where the driver is told not
/// A select whose last result was small, run again, meets a failure in its rows, and leaves the application's
/// transaction as it was, its writes kept, also where the driver undoes nothing itself.
TEST_P(StreamingMemory, ASmallReadRunAgainThatFailsLeavesTheApplicationsTransactionAsItWas)
{
    const std::wstring failing =
        L"1 / (id - " + std::to_wstring(kRows + 2) + L") < 5 and id > " + std::to_wstring(kRows);
    for (const std::string settings : {"", "Protocol=7.4-0;"}) {
        SCOPED_TRACE(settings);
        Execute("delete from numbers where id > " + std::to_string(kRows));
        const auto connection = OpenConnection(ProviderString(database.ConnectionString() + settings));
        const auto transaction = connection->BeginTransaction();
        const auto select = connection->CreateCommand<KytISelect>();
        select->SetClassName(L"numbers");
        select->SetFilter(failing);
        const auto readAll = [&] { return CountRows(*select->Execute()); };
        InsertNumber(*connection, kRows + 1);
        EXPECT_EQ(readAll(), 1);
        InsertNumber(*connection, kRows + 2);
        EXPECT_RAISES(readAll(), ZolException, L"division by zero");
        InsertNumber(*connection, kRows + 3);
        transaction->Commit();
        EXPECT_EQ(Query("select count(*) from numbers where name = 'new'"), Rows{"3"});
    }
}

/// to undo a failed statement on its own, and where it is told to read through cursors of its own.
TEST_P(StreamingWrites, RunOnceAndReturnTheirRowsInATransactionAndOutside)
{
    const std::pair<std::wstring_view, Rows> statements[]{
        {L"with added as (insert into items (id, v) values (2, 20) returning v) select v from added", {"20"}},
        {L"update items set v = v + 1 where id = 1 returning v", {"11"}},
        {L"with changed as (update items set v = v + 1 where id = 2 returning v) select v from changed", {"21"}},
    };
    for (const std::string settings : {"", "Protocol=7.4-0;", "UseDeclareFetch=1;"}) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(settings + (inTransaction ? " in a transaction" : " outside a transaction"));
            Execute("delete from items");
            Execute("insert into items values (1, 10)");
            const auto connection = OpenConnection(ProviderString(database.ConnectionString() + settings));
            const auto transaction = inTransaction ? connection->BeginTransaction() : nullptr;
            for (const auto& [sql, returned] : statements)
                EXPECT_EQ(ReadValues(*connection, sql), returned) << ZolStringP(sql).ToUtf8();
            if (transaction)
                transaction->Commit();
            EXPECT_EQ(Query("select id, v from items order by id"), (Rows{"1|11", "2|21"}));
        }
    }
}

/// A transaction that the application began by its own statement is the application's to end: a read in it neither
/// commits it nor leaves it.
TEST_P(StreamingWrites, AReadInsideATransactionBegunByAStatementLeavesItOpen)
{
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    RunSql(*connection, L"begin");
    RunSql(*connection, L"insert into items values (1, 10)");
    EXPECT_EQ(ReadValues(*connection, L"select v from items"), Rows{"10"});
    // Nor does one that PostgreSQL declares no cursor for, which then runs as it is.
    EXPECT_EQ(
        ReadValues(*connection, L"with added as (insert into items values (2, 20) returning v) select v from added"),
        Rows{"20"});
    EXPECT_EQ(ReadValues(*connection, L"select v from items order by v"), (Rows{"10", "20"}));
    EXPECT_EQ(Query("select count(*) from items"), Rows{"0"});
    // The provider takes the statement "rollback" for its own, which has no transaction to end here.
    RunSql(*connection, L"rollback work");
    EXPECT_EQ(ReadValues(*connection, L"select v from items"), Rows{});
}

}  // namespace

RUN_ON_DATABASES(StreamingRead, Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB);
RUN_ON_DATABASES(StreamingMemory, Dbms::PostgreSQL);
RUN_ON_DATABASES(StreamingSelect, Dbms::SQLite, Dbms::PostgreSQL);
RUN_ON_DATABASES(HeldResult, Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB);
RUN_ON_DATABASES(ReadTypes, Dbms::SQLite);
RUN_ON_DATABASES(FileLock, Dbms::SQLite);
RUN_ON_DATABASES(StreamingFailure, Dbms::SQLite, Dbms::PostgreSQL);
RUN_ON_DATABASES(StreamingWrites, Dbms::PostgreSQL);
