/*
 * Checks how connection strings, driver settings, number text, traces and connections behave,
 * partly on plain functions and partly on real databases. The TEST cases set up what they need
 * themselves, while the TEST_P suites take their database from a fixture, and the RUN_ON macro
 * after each suite says where it runs. Tests that need data sources append sections to odbc.ini in
 * the scratch folder before they look them up. The trace tests run their action in a child process
 * and read the file that it leaves.
 */
#include "dbaccess/ConnectedTest.h"
#include "dbaccess/NumberText.h"
#include "dbaccess/Trace.h"
#include "dbaccess/odbcdr/OdbcdrCatalogue.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"
#include "dbaccess/odbcdr/OdbcdrLogin.h"
#include "dbaccess/rdbms/RdbmsContext.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST(ConnectionString, KeysMatchByTheirBeginningAndTheLastEntryWins)
{
    // Expected texts join the five parsed fields with bars, so a value that lands in the wrong
    // field shows too. A key needs only the right beginning: UserIdX still gives the user. Spaces
    // before a value go, but the one after `p` stays part of the password. A quoted value may hold
    // semicolons, and a doubled quote in it stands for one. An unquoted ConnectionString with an
    // equals sign in its value yields nothing.
    const std::pair<std::wstring_view, std::wstring_view> cases[]{
        // data source | user | password | data store | ODBC connection string
        {L"Username=u;Password=p ;DataSourceName=d;DataStore=s", L"d|u|p |s|"},
        {L" userid = bob;Foo=1;Password=", L"|bob|||"},
        {L"UserIdX=bob;Service=a;;DataSourceName=b", L"b|bob|||"},
        {L"ConnectionString=\"DSN=x;UID=y\";DataStore=s", L"|||s|DSN=x;UID=y"},
        {L"ConnectionString=DSN=x;DataStore", L"||||"},
        {L"ConnectionString=\"\";DataStore=s", L"|||s|"},
        {L"Password=\"a;DataStore=\"\"b\"\"\";UserId=u", L"|u|a;DataStore=\"b\"||"},
    };
    for (const auto& [text, expected] : cases) {
        const DbiParseInfo info = ParseConnectionString(text);
        EXPECT_EQ(ZolStringP::Format(L"%s|%s|%s|%s|%s", info.dataSource, info.user, info.password, info.dataStore,
                                     info.connectionString),
                  expected);
    }
}

TEST(ConnectionString, PostgreSqlReadsArePagedInTheUsersBlocksUnlessTheUserSaysOtherwise)
{
    // Append mode keeps the sections that odbc.ini already has. The entries must be there before
    // the calls below, which look up the driver behind each DSN.
    std::ofstream(ScratchFolder() / "odbc.ini", std::ios::app)
        << "[streaming]\nDriver=PostgreSQL Unicode\n[streamless]\nDriver=PostgreSQL Unicode\nUseDeclareFetch=0\n"
        << "[declaring]\nDriver=PostgreSQL Unicode\nUseDeclareFetch=1\nFetch=200\n";
    /// What the user gives, and the rows of each block that the provider then fetches itself, or 0.
    const std::pair<std::string, std::size_t> strings[]{
        {"Driver={PostgreSQL Unicode};Port=1", 10'000},
        {" driver = PostgreSQL ANSI ; usedeclarefetch=0", 0},
        {"Driver=PostgreSQL Unicode;FETCH=50;", 50},
        {"Driver=PostgreSQL Unicode;Fetch=0;", 10'000},
        {"Driver=PostgreSQL Unicode;Fetch=many;", 10'000},
        {"Driver=/usr/lib/odbc/psqlodbcw.so;Database={x;UseDeclareFetch=0}", 10'000},
        {"Driver=PostgreSQL Unicode;UseDeclareFetch=1", 10'000},
        {"DSN=streaming;UID=u", 10'000},
        {"DSN=streamless;UID=u", 0},
        {"DSN=streamless;UseDeclareFetch=1", 10'000},
        {"DSN=declaring", 200},
        {"Driver=MariaDB Unicode;Server=h", 0},
        {"Driver=Unregistered;Database=a.db", 0},
    };
    // A Fetch that is zero or no number falls back to 10'000 rows, while Fetch=50 is taken as it
    // stands. Text inside the braces of another value is no setting, so
    // `Database={x;UseDeclareFetch=0}` still pages. A setting in the string beats the entry of its
    // DSN: streamless has UseDeclareFetch=0, yet pages when the string says 1.
    for (const auto& [given, pageRows] : strings) {
        const OdbcdrStreaming streaming = odbcdr_with_streaming(given);
        // Paging adds nothing to the string. It shows in pageRows and in the switch attribute,
        // which must be set exactly when there are rows to page.
        EXPECT_EQ(streaming.connectionString, given);
        EXPECT_EQ(streaming.pageRows, pageRows) << given;
        EXPECT_EQ(streaming.switchAttribute != 0, pageRows > 0) << given;
        EXPECT_FALSE(streaming.steps) << given;
    }
    // A data source named on its own is read as its entry says.
    const std::pair<std::string, std::size_t> names[]{{"streaming", 0}, {"streamless", 0}, {"declaring", 200}};
    // No default applies to a bare name: "streaming" gives 0 here, though `DSN=streaming` gave
    // 10'000 above. "declaring" gives 200 both ways, because its entry turns the fetching on and
    // sets the size itself.
    for (const auto& [name, pageRows] : names)
        EXPECT_EQ(odbcdr_streaming_of_data_source(name).pageRows, pageRows) << name;
}

TEST(ConnectionString, SqliteStepsUnlessTheUserSaysOtherwiseAndOnlyKnownDriversHoldTheirResults)
{
    // One entry leaves StepAPI out, one turns it on and one turns it off, so that the default can
    // be told from a choice made in odbc.ini.
    std::ofstream(ScratchFolder() / "odbc.ini", std::ios::app)
        << "[file]\nDriver=SQLite3\nDatabase=a.db\n[stepping]\nDriver=SQLite3\nStepAPI=yes\n"
        << "[holding]\nDriver=SQLite3\nStepAPI=0\n";
    // `sent` is the string expected back. It also tells whether the setting was added, from which
    // the loop works out stepsWhereChosen.
    struct Case {
        std::string given;
        std::string sent;
        bool steps;
        bool holdsResults;
    };
    // The setting is added at the end, after a semicolon that is put in only when the given string
    // lacks one: `Database=a.db` and `Database=a.db;` both end in `a.db;StepAPI=1;`.
    const std::string added = "StepAPI=1;";
    // The key is found in any case and with spaces around it. `0` and `No` turn stepping off,
    // while `1`, `true` and `yes` turn it on. A driver that is not recognised does not step even
    // when the string asks for it, as the last case shows.
    const Case cases[]{
        {"Driver=SQLite3;Database=a.db", "Driver=SQLite3;Database=a.db;" + added, true, true},
        {"Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=a.db;",
         "Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=a.db;" + added, true, true},
        {"Driver=SQLite3;stepapi = 0;Database=a.db", "Driver=SQLite3;stepapi = 0;Database=a.db", false, true},
        {"Driver=SQLite3;StepAPI=No", "Driver=SQLite3;StepAPI=No", false, true},
        {"Driver=SQLite3;StepAPI=true", "Driver=SQLite3;StepAPI=true", true, true},
        {"DSN=file", "DSN=file;" + added, true, true},
        {"DSN=stepping", "DSN=stepping", true, true},
        {"DSN=holding", "DSN=holding", false, true},
        {"DSN=holding;StepAPI=1", "DSN=holding;StepAPI=1", true, true},
        {"Driver=MariaDB Unicode;Server=h", "Driver=MariaDB Unicode;Server=h", false, true},
        {"Driver=PostgreSQL Unicode;UseDeclareFetch=0", "Driver=PostgreSQL Unicode;UseDeclareFetch=0", false, true},
        // Paged, the driver holds a result only once its cursors have been turned off.
        {"Driver=PostgreSQL Unicode", "Driver=PostgreSQL Unicode", false, false},
        {"Driver=Unregistered;Database=a.db;StepAPI=1", "Driver=Unregistered;Database=a.db;StepAPI=1", false, false},
    };
    for (const Case& known : cases) {
        const OdbcdrStreaming streaming = odbcdr_with_streaming(known.given);
        EXPECT_EQ(streaming.connectionString, known.sent);
        EXPECT_EQ(streaming.steps, known.steps) << known.given;
        // True only where the setting was added, not where the user gave it: `DSN=file` steps by
        // choice of the provider, `DSN=stepping` by its own entry. The second half keeps a given
        // string that already ends in the setting from counting as changed.
        EXPECT_EQ(streaming.stepsWhereChosen, known.sent.ends_with(added) && !known.given.ends_with(added))
            << known.given;
        EXPECT_EQ(streaming.holdsResults, known.holdsResults) << known.given;
    }
    // A data source named on its own takes no other setting.
    const std::pair<std::string, bool> names[]{{"file", false}, {"stepping", true}, {"holding", false}};
    for (const auto& [name, steps] : names) {
        const OdbcdrStreaming streaming = odbcdr_streaming_of_data_source(name);
        EXPECT_EQ(streaming.steps, steps) << name;
        // There is no string to add a setting to, so "file" stays without stepping here, though
        // `DSN=file` gets it above.
        EXPECT_FALSE(streaming.stepsWhereChosen) << name;
        EXPECT_TRUE(streaming.holdsResults) << name;
    }
}

TEST(NumberText, IsFixedWithoutTrailingZerosAndNeverCut)
{
    // Negative zero, and a value too small for the digits kept, must both come out as a bare 0
    // without a minus sign.
    const std::pair<double, std::wstring_view> cases[]{
        {-0.0, L"0"},  {-1e-20, L"0"},          {2.5, L"2.5"},
        {100, L"100"}, {0.000123, L"0.000123"}, {1e20, L"100000000000000000000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ut_format_double(value), text);
    // 1e300 has a leading digit and 300 more, so the text must grow with the value instead of
    // fitting a buffer of fixed size.
    EXPECT_EQ(ut_format_double(1e300).GetLength(), 301u);
    // The 15-digit function may use an exponent, so the same 1e20 has a different text in each of
    // the two functions.
    EXPECT_EQ(double_to_wstring15(1e20), L"1e+20");
}

/// Runs the action in a new process that traces, and gives what is then in the file.
std::string TraceOf(const std::string& prefix, void (*action)())
{
    // In this style the child starts the test program afresh and runs the test again up to
    // EXPECT_EXIT, so the action meets no threads or state left by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path path = ScratchFolder() / "trace.log";
    // This line shows afterwards whether the trace replaced the file or was appended to it.
    std::ofstream(path) << "earlier\n";
    // The new process comes through here too, and must keep its parent's file.
    setenv("KYT_TRACE_FILE_OF_CHILD", (prefix + path.string()).c_str(), 0);
    // The comma expression runs in the child: it sets the variable, runs the action and exits with
    // 0. The parent's own KYT_TRACE_FILE is left as it was, and an action that crashes or throws
    // fails the test by its exit status.
    EXPECT_EXIT((setenv("KYT_TRACE_FILE", std::getenv("KYT_TRACE_FILE_OF_CHILD"), 1), action(), std::exit(0)),
                testing::ExitedWithCode(0), "");
    // The setenv above does not overwrite, so a value left here would give the next call in this
    // process the old prefix and path.
    unsetenv("KYT_TRACE_FILE_OF_CHILD");
    return (std::ostringstream() << std::ifstream(path).rdbuf()).str();
}

void RunTwoStatements()
{
    DbiConnection connection(odbcdr_initialize);
    // The password is given only so that the trace can be searched for it.
    OpenWith(connection, "Driver=SQLite3;Database=:memory:;PWD=hush-hush;");
    connection.GetSession().ExecuteNonQuery(L"create table t (名 integer)");
    // The result set is a temporary that dies at the end of this statement. That closes its cursor
    // while the trace is still running, after one row has been read.
    connection.GetSession().ExecuteQuery(L"select 42")->ReadNext();
}

TEST(Trace, TellsEachStatementAndCursorButNoPassword)
{
    const std::string trace = TraceOf("", RunTwoStatements);
    // The pattern is tied to the start of the text, so a remaining "earlier" line would fail it:
    // without a plus the file is begun anew.
    EXPECT_THAT(trace, ContainsRegex("^Cum. E: [0-9.]+, CPU: U [0-9.]+, S [0-9.]+\n\n!!1: KYT\n"));
    // Each entry must stand directly between its header and a line end, so a cut or mixed entry
    // does not match. The column name that is not ASCII checks that the trace is written as UTF-8.
    for (const char* entry : {"create table t (名 integer)", "Rows processed: 0", "Open Cursor: 0", "select 42",
                              "Closed cursor: 0, executions: 1, rows processed:1"})
        EXPECT_THAT(trace, HasSubstr(std::string("KYT\n") + entry + '\n'));
    // A piece of the password is looked for, so a copy that is cut short is found as well.
    EXPECT_THAT(trace, Not(HasSubstr("hush")));
    // Without a data store no schema is set, and the trace does not say so with an empty name.
    EXPECT_THAT(trace, Not(HasSubstr("set current_schema")));
}

TEST(Trace, IsAppendedToWithAPlusAndKeepsTheEntriesOfThreadsApart)
{
    const std::string trace = TraceOf("+", [] {
        // A jthread joins when it is destroyed, so the vector's end waits for all four threads
        // before the action returns and the child exits.
        std::vector<std::jthread> threads;
        while (threads.size() < 4)
            threads.emplace_back([] {
                for (int entry = 0; entry < 100; ++entry)
                    ut_trace("entry");
            });
    });
    EXPECT_TRUE(trace.starts_with("earlier\n"));
    // Four threads with 100 entries each give the numbers 1 to 400. A number used twice would
    // leave another one missing, and text from two threads mixed together would part a header from
    // its entry. ASSERT stops at the first miss, so the long trace is not printed hundreds of
    // times.
    for (int number = 1; number <= 400; ++number)
        ASSERT_THAT(trace, HasSubstr("\n\n!!" + std::to_string(number) + ": KYT\nentry\n"));
}

TEST(SetupLock, KeepsTheDriverManagersSetupApart)
{
    // Each of these races with the others in the driver manager, so it waits while another thread holds the lock. One
    // that does not wait ends at once, and fails the test; a machine too busy to end it within the second can only
    // let such a fault pass, never fail a sound lock.
    auto freed = std::make_unique<OdbcdrHandle>();
    // Made before the lock is held, as is `freed`, because making an environment waits for the
    // same lock. The listing needs one that exists already.
    const OdbcdrHandle environment;
    const std::pair<const char*, std::function<void()>> cases[]{
        {"making an environment", [] { OdbcdrHandle made; }},
        {"freeing an environment", [&] { freed.reset(); }},
        {"reading odbc.ini", [] { odbcdr_data_source_setting("anything", "Driver"); }},
        {"reading odbcinst.ini", [] { odbcdr_driver_setting("SQLite3", "Driver"); }},
        {"listing the data sources", [&] { odbcdr_data_sources(environment); }},
    };
    for (const auto& [what, action] : cases) {
        std::unique_lock held(OdbcdrHandle::SetupLock());
        // The async policy forces a thread of its own. With the default policy the action could be
        // deferred, and wait_for would then give `deferred` instead of `timeout`.
        auto done = std::async(std::launch::async, action);
        EXPECT_EQ(done.wait_for(std::chrono::seconds(1)), std::future_status::timeout) << what;
        // Unlocked before get(), which waits for the action. In the other order the two would wait
        // for each other without end.
        held.unlock();
        done.get();
    }
}

using Connection = ConnectedTest;

TEST_P(Connection, ThroughADataSourceIsPendingUntilForced)
{
    const ZolStringP name(database.DataSourceName());
    const auto& [user, password] = TestDatabase::kAwkwardLogin;
    // The fixture has already opened this connection in its constructor, so it is closed before it
    // gets new settings.
    connection.Close();
    EXPECT_THAT(calls.ListDataSources(), Contains(name));

    // The password goes through ConnectionStringValue, so that characters with a meaning in the
    // string stay part of the value.
    connection.SetConnectionString(ZolStringP::Format(L"DataSourceName=%s;UserId=%s;Password=%s", name, user,
                                                      ConnectionStringValue(ZolStringP(password))));
    EXPECT_EQ(connection.Open(false), DbiConnectionState::Pending);
    // Open(false) has left the connection pending, yet a statement sent now must reach the
    // database. The count after the forced open shows that the table was made.
    Run("create table t (id integer)");
    EXPECT_EQ(connection.Open(true), DbiConnectionState::Open);
    EXPECT_EQ(Query("select count(*) from t"), Rows{"0"});
}

TEST_P(Connection, TakesADataSourceNamedInAConnectionStringWithoutASemicolon)
{
    // Selecting from this table shows that the data source leads to the test's own database, not
    // just to one that opens.
    Execute("create table seen (id integer)");
    const std::string source = "DSN=" + database.DataSourceName(/*withLogin=*/true);
    for (const std::string& text : {source, source + ';'}) {
        connection.Close();
        EXPECT_EQ(OpenWith(connection, text), DbiConnectionState::Open) << text;
        EXPECT_EQ(FirstRow(L"select count(*) as n from seen")->GetInt64(L"n"), 0) << text;
    }
}

TEST_P(Connection, TellsFailuresApartByTheirStatus)
{
    // Works on the rdbms functions directly, since they return a status where the session raises
    // an exception.
    const auto context = rdbms_create_context(odbcdr_initialize);
    int id = 0;
    ASSERT_EQ(rdbms_connect(*context, database.ConnectionString(), "", "", kDefaultLoginTimeout, id),
              RdbmsStatus::Success);
    // One table with one row serves two cases: inserting 1 again breaks the primary key, and
    // creating `numbers` again meets a table that exists.
    CreateNumbers(1);
    // SQLite's driver has one SQLSTATE for everything.
    const std::pair<const char*, RdbmsStatus> cases[]{
        {"insert into numbers values (1)",
         Pick(RdbmsStatus::Failure, RdbmsStatus::DuplicateKey, RdbmsStatus::DuplicateKey)},
        {"delete from absent", Pick(RdbmsStatus::Failure, RdbmsStatus::NoSuchObject, RdbmsStatus::NoSuchObject)},
        {"create table numbers (n integer)",
         Pick(RdbmsStatus::Failure, RdbmsStatus::ObjectExists, RdbmsStatus::ObjectExists)},
        {"nonsense", RdbmsStatus::Failure},
    };
    std::int64_t rows = 0;
    for (const auto& [sql, status] : cases)
        EXPECT_EQ(rdbms_run_sql(*context, sql, false, rows), status) << sql;
}

TEST_P(Connection, CursorsGoWithTheirConnectionAndNoneIsFreedWithoutOne)
{
    const auto context = rdbms_create_context(odbcdr_initialize);
    int first = -1;
    int second = -1;
    int kept = -1;
    int closed = -1;
    ASSERT_EQ(rdbms_connect(*context, database.ConnectionString(), "", "", kDefaultLoginTimeout, first),
              RdbmsStatus::Success);
    ASSERT_EQ(rdbms_open_cursor(*context, kept), RdbmsStatus::Success);
    ASSERT_EQ(rdbms_connect(*context, database.ConnectionString(), "", "", kDefaultLoginTimeout, second),
              RdbmsStatus::Success);
    // The second connect has made its connection the current one, so this cursor belongs to it,
    // while `kept` belongs to the first.
    ASSERT_EQ(rdbms_open_cursor(*context, closed), RdbmsStatus::Success);
    ASSERT_EQ(rdbms_disconnect(*context), RdbmsStatus::Success);
    EXPECT_FALSE(rdbms_find_cursor(*context, closed));

    // The disconnect ended the second connection and did not return to the first, so there is no
    // current one on which to open a cursor.
    EXPECT_EQ(rdbms_open_cursor(*context, closed), RdbmsStatus::NotConnected);
    // Without a current connection the cursor is left in place. The refusal shows only in the
    // message, while the status is Success. `kept` was the first cursor opened, hence the 0.
    rdbms_free_cursor(*context, kept);
    EXPECT_EQ(context->lastStatus, RdbmsStatus::Success);
    EXPECT_EQ(rdbms_get_message(*context), L"No current database is open; cannot free cursor 0");
    EXPECT_TRUE(rdbms_find_cursor(*context, kept));
}

RUN_ON_ALL_DATABASES(Connection);

using Login = DatabaseTest;

TEST_P(Login, ThatIsRefusedTellsWhyWithoutThePasswordAndPrintsNothing)
{
    DbiConnection connection(odbcdr_initialize);
    // Capturing starts before the first attempt, so anything printed while connecting is caught.
    testing::internal::CaptureStdout();
    // Each call is a new attempt with a wrong login. The first checks the reason, and the second
    // that the password is not in the message.
    const auto open = [&] { OpenWith(connection, database.ConnectionStringWithoutLogin() + "UID=kyt;PWD=hush-hush;"); };
    EXPECT_TRUE(Raises<KytRdbmsException>(open, Pick(L"", L"password authentication failed", L"Access denied")));
    EXPECT_FALSE(Raises(open, L"hush"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(connection.GetState(), DbiConnectionState::Closed);
    // A refusal must leave the connection object fit for another attempt with the right login.
    EXPECT_EQ(OpenWith(connection, database.ConnectionString()), DbiConnectionState::Open);
}

RUN_ON_SERVERS(Login);

TEST(DataSources, ALongNameIsListedWholeAndDoesNotEndTheList)
{
    // ODBC's SQL_MAX_DSN_LENGTH is 32, so a buffer of that size would cut this name. The entry
    // after it shows that the listing goes on past a long name.
    const std::string longName(40, 'n');
    std::ofstream(ScratchFolder() / "odbc.ini", std::ios::app)
        << '[' << longName << "]\nDriver=SQLite3\n[after]\nDriver=SQLite3\nUserID=map\n";
    DbiConnection connection(odbcdr_initialize);
    EXPECT_THAT(connection.GetCallSet().ListDataSources(),
                testing::IsSupersetOf({ZolStringP(longName), ZolStringP(L"after")}));
    EXPECT_EQ(odbcdr_data_source_setting("after", "UserID"), "map");
    EXPECT_EQ(odbcdr_data_source_setting("after", "absent"), "");
}

/// Holds a SQLite file with an exclusive lock, from a child sqlite3 shell, for as long as it lasts.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::filesystem::path& file)
        : m_taken(file.string() + ".taken"), m_ended(file.string() + ".ended")
    {
        // The second command runs once sqlite3 has ended for whatever reason, so its marker file
        // also appears when the program is missing or gives up.
        m_shell = popen(("sqlite3 '" + file.string() + "'; touch '" + m_ended.string() + "'").c_str(), "w");
        EXPECT_NE(m_shell, nullptr);
        // The pipe stays open after these commands, so the shell waits for more input with its
        // transaction, and so its lock, still open.
        std::fputs(("begin exclusive;\n.shell touch '" + m_taken.string() + "'\n").c_str(), m_shell);
        // Without the flush the commands could stay in this process's buffer, and the loop below
        // would wait for ever.
        std::fflush(m_shell);
        // Waits for either marker: the first means that the commands have run, the second that the
        // shell has gone and waiting is useless.
        while (!std::filesystem::exists(m_taken) && !std::filesystem::exists(m_ended))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(std::filesystem::exists(m_taken)) << "sqlite3 took no lock";
    }
    // A copy would hold the same stream and close it a second time.
    ExclusiveLock(const ExclusiveLock&) = delete;
    /// The shell ends at the end of its input, and the lock with it.
    ~ExclusiveLock() { pclose(m_shell); }

private:
    std::filesystem::path m_taken;
    std::filesystem::path m_ended;
    FILE* m_shell = nullptr;
};

TEST(SQLiteFile, ThatIsNoDatabaseOrIsLockedIsRefusedWithTheDatabasesReason)
{
    const std::filesystem::path text = ScratchFolder() / "text.db";
    const std::filesystem::path locked = ScratchFolder() / "locked.db";
    // SQLite takes an empty file for a new database, so the file needs real text to be refused.
    std::ofstream(text) << "Only some text, which is long enough to hold the header that a database would have.\n";
    ASSERT_EQ(std::system(("sqlite3 '" + locked.string() + "' 'create table pts (id integer)'").c_str()), 0);
    // The driver waits for a lock twice for its Timeout, in milliseconds, which is 100 seconds unless it is given.
    const auto open = [](DbiConnection& connection, const std::filesystem::path& file) {
        connection.Close();
        return OpenWith(connection, "Driver=SQLite3;Database=" + file.string() + ";Timeout=50;");
    };

    DbiConnection connection(odbcdr_initialize);
    {
        // Held only to the end of this block, so the same file must open right after it.
        const ExclusiveLock lock(locked);
        const std::pair<std::filesystem::path, std::wstring_view> cases[]{
            {text, L"file is not a database"},
            {locked, L"database is locked"},
        };
        for (const auto& [file, reason] : cases) {
            // The refusal must come from opening, not from a first statement later. The short
            // Timeout in `open` keeps the wait for the lock brief.
            EXPECT_RAISES(open(connection, file), KytRdbmsException, reason);
            EXPECT_EQ(connection.GetState(), DbiConnectionState::Closed);
        }
    }
    EXPECT_EQ(open(connection, locked), DbiConnectionState::Open);
    // The one object is the table `pts` made above, so the connection really reads the file that
    // was locked.
    EXPECT_EQ(connection.GetCallSet().ListObjects(L"").size(), 1U);
}

}  // namespace
