// What cannot run here: SQL Server, Oracle, and drivers that number rows in other ways than ODBC's.

#include "dbaccess/ConnectedTest.h"
#include "dbaccess/odbcdr/OdbcdrContext.h"
#include "dbaccess/rdbms/RdbmsContext.h"
#include "support/FakeDatabase.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The calls as the fake records them. Attribute 102 is ODBC's SQL_ATTR_AUTOCOMMIT: with 0 the
// statements run in a transaction, and with 1 each is committed by itself.
const std::string kAutocommitOff = "SQLSetConnectAttr(102, 0)";
const std::string kAutocommitOn = "SQLSetConnectAttr(102, 1)";

// Both ends are included: Numbers(7, 7) has one row and Numbers(1, 30) has thirty. The values are
// text, though the column says SQL_BIGINT.
FakeAnswer Numbers(int first, int last)
{
    FakeAnswer answer{.columns = {{"n", SQL_BIGINT}}};
    for (int number = first; number <= last; ++number)
        answer.rows.push_back({std::to_string(number)});
    return answer;
}

/// An open connection to a fake that has recorded nothing yet.
struct Faked {
    explicit Faked(FakeDatabase::Product product = FakeDatabase::kSqlServer,
                   RdbmsDriverInitializer driver = odbcdr_initialize)
        : fake(std::move(product)), connection(driver)
    {
        OpenWith(connection, fake.ConnectionString());
        // Taking the calls also empties the record, so the session setup sent by the open does not
        // show in what a test compares later.
        fake.TakeCalls();
    }

    // Declared before the connection, so it is made first and destroyed last: a connection that
    // closes in its destructor still calls the fake.
    FakeDatabase fake;
    DbiConnection connection;
    GdbiCallSet& calls = connection.GetCallSet();
};

TEST(ScriptedFake, EachProductGetsItsOwnSessionSetup)
{
    // The driver's file name or the DBMS name can mark SQL Server, but "Oracle" behind another
    // driver gets no statement. The data store is parsed to a name with one quote in it, and that
    // quote is doubled again when the name is written as an identifier.
    const std::pair<FakeDatabase::Product, FakeDatabase::Texts> cases[]{
        {{"sqlsrv32.dll", ""}, {"SET NOCOUNT OFF", R"(USE "my""store")"}},
        {{"other.so", "Microsoft SQL Server"}, {"SET NOCOUNT OFF", R"(USE "my""store")"}},
        {FakeDatabase::kOracle, {R"(alter session set current_schema = "my""store")"}},
        {{"other.so", "Oracle"}, {}},
        {{"ODBCJT32.DLL", "ACCESS"}, {}},
        {FakeDatabase::kUnknown, {}},
        // Drivers that do not name themselves are known by their DBMS.
        {{"", "Microsoft SQL Server"}, {"SET NOCOUNT OFF", R"(USE "my""store")"}},
        {{"", "MDBTOOLS"}, {}},
    };
    for (const auto& [product, statements] : cases) {
        FakeDatabase fake(product);
        // SET NOCOUNT fails for each product that sends it. The expected USE after it shows that
        // opening goes on regardless.
        fake.Fail("SET NOCOUNT", {{1, "ignored"}});
        DbiConnection connection(odbcdr_initialize);
        OpenWith(connection, fake.ConnectionString(), LR"(DataStore="my""store")");
        EXPECT_EQ(fake.TakeStatements(), statements) << product.driverFile << ' ' << product.dbmsName;
    }
}

TEST(ScriptedFake, InsertReturnsItsGeneratedKeyOnlyFromAVersionThatCan)
{
    // The product counts as well as the number: MariaDB can from 10.5 and SQLite from 3.35, while
    // MySQL 11.0.0 cannot although its number is higher. A MariaDB that gives no version is
    // treated as too old.
    const std::tuple<FakeDatabase::Product, std::string, bool> cases[]{
        {{"libmaodbc.so", "MariaDB"}, "10.11.000019", true},
        {{"libmaodbc.so", "MariaDB"}, "10.05.0000", true},
        {{"libmaodbc.so", "MariaDB"}, "10.04.0032", false},
        {{"libmaodbc.so", "MariaDB"}, "", false},
        {{"other.so", "MySQL"}, "11.0.0", false},
        {{"sqlite3odbc.so", "SQLite"}, "3.35.0", true},
        {{"sqlite3odbc.so", "SQLite"}, "3.34.1", false},
        {{"psqlodbcw.so", "PostgreSQL"}, "9.6.24", true},
    };
    for (const auto& [product, version, returns] : cases) {
        SCOPED_TRACE(product.dbmsName + ' ' + version);
        FakeDatabase fake(product);
        // Set before the open, so that the version is known when the session's dialect is chosen.
        fake.SetDbmsVersion(version);
        DbiConnection connection(odbcdr_initialize);
        OpenWith(connection, fake.ConnectionString());
        const SqlDialect& dialect = connection.GetSession().GetDialect();
        EXPECT_EQ(!dialect.insertReturning.empty(), returns);
        EXPECT_THAT(ZolStringP(dialect.keyword).ToUtf8(), testing::AnyOf("MariaDB", "SQLite", "PostgreSQL"))
            << "an older version still runs the scripts of its database";
    }
}

TEST(ScriptedFake, MySqlIsNotConnectedWhenItsQuotingCannotBeMadeSafe)
{
    FakeDatabase fake({"other.so", "MySQL"});
    fake.Fail("set sql_mode", {{1231, "not that mode"}});
    DbiConnection connection(odbcdr_initialize);
    EXPECT_RAISES(OpenWith(connection, fake.ConnectionString()), KytRdbmsException, L"not that mode");
    // The driver had already connected when the mode was refused, so the connection must be given
    // back and not left open.
    EXPECT_EQ(fake.TakeCalls().back(), "SQLDisconnect()");
}

TEST(ScriptedFake, ACallThatFailsWithoutAReasonIsNamed)
{
    FakeDatabase fake;
    // An empty list makes the call fail without any diagnostic record, so the message has to name
    // the ODBC function instead.
    fake.Fail("SQLDriverConnect", {});
    DbiConnection connection(odbcdr_initialize);
    EXPECT_RAISES(OpenWith(connection, fake.ConnectionString()), KytRdbmsException,
                  L"RDBMS: The driver gave no reason why SQLDriverConnect failed.");

    // The same holds after a successful open, but a failing statement raises GdbiException where a
    // failing open raises KytRdbmsException.
    Faked server;
    server.fake.Fail("select", {});
    EXPECT_RAISES(server.connection.GetSession().ExecuteQuery(L"select 1"), GdbiException,
                  L"RDBMS: The driver gave no reason why SQLExecute failed.");
}

TEST(ScriptedFake, AFailureTellsEveryRecordThatTheDriverGivesButANotice)
{
    Faked other(FakeDatabase::kUnknown);
    // The records keep their order and are joined by line breaks. The second already ends in one,
    // which is dropped so that no blank line appears. A native error of 0 does not make a record a
    // notice.
    other.fake.Fail("update", {{8, "internal SAVEPOINT failed", "57P01"},
                               {113, "no connection to the server\n", "08S01"},
                               {0, "the transaction is lost", "40001"}});
    EXPECT_RAISES(other.calls.RunSql(L"update t"), GdbiException,
                  L"RDBMS: internal SAVEPOINT failed\nno connection to the server\nthe transaction is lost");

    Faked server;
    // 5701 and 5703 are notices and are left out, even when one comes first. The record with
    // native error 0 stays, since it tells of a real failure.
    server.fake.Fail("update", {{5701, "Changed database context"},
                                {208, "Invalid object name 't'"},
                                {5703, "Changed language setting"},
                                {0, "Statement(s) could not be prepared"}});
    EXPECT_RAISES(server.calls.RunSql(L"update t"), GdbiException,
                  L"RDBMS: Invalid object name 't'\nStatement(s) could not be prepared");
}

TEST(ScriptedFake, APasswordThatTheDriverEchoesIsLeftOutOfTheMessage)
{
    FakeDatabase fake;
    // The driver echoes the first password as it reads it, not as it was written: within braces
    // `}}` stands for one `}`. Both the written keys, in lower case and with spaces around the
    // equals sign, must be recognised for the two values to be masked.
    fake.Fail("SQLDriverConnect", {{0, "cannot use hush;}hush or mum here", "28000"}});
    DbiConnection connection(odbcdr_initialize);
    EXPECT_RAISES(OpenWith(connection, fake.ConnectionString() + "pwd={hush;}}hush}; Password = mum"),
                  KytRdbmsException, L"cannot use *** or *** here");
}

TEST(ScriptedFake, SqlServerNativeErrorsGiveTheStatus)
{
    // The records are read in order. 913 alone gives plain Failure, but with 2627 after it the
    // status is DuplicateKey. 547 settles the matter at once: a 2601 behind it no longer makes the
    // failure a duplicate key.
    const std::pair<std::vector<FakeDiagnostic>, RdbmsStatus> cases[]{
        {{{208, "a"}}, RdbmsStatus::NoSuchObject},
        {{{3701, "a"}}, RdbmsStatus::NoSuchObject},
        {{{916, "a"}}, RdbmsStatus::PermissionDenied},
        {{{1555, "a"}}, RdbmsStatus::LockConflict},
        {{{2714, "a"}}, RdbmsStatus::ObjectExists},
        {{{18456, "a"}}, RdbmsStatus::LoginRefused},
        {{{913, "a"}, {2627, "b"}}, RdbmsStatus::DuplicateKey},
        {{{913, "a"}}, RdbmsStatus::Failure},
        {{{547, "a", "23000"}, {2601, "b", "23000"}}, RdbmsStatus::Failure},
    };
    FakeDatabase fake;
    const auto context = rdbms_create_context(odbcdr_initialize);
    int id = 0;
    ASSERT_EQ(rdbms_connect(*context, fake.ConnectionString(), "", "", kDefaultLoginTimeout, id), RdbmsStatus::Success);
    std::int64_t rows = 0;
    for (const auto& [errors, status] : cases) {
        fake.Fail("bad", errors);
        EXPECT_EQ(rdbms_run_sql(*context, "bad", false, rows), status) << errors.front().nativeError;
    }

    // With a notice as the only record the statement has still failed, and the message is left
    // with nothing after its prefix.
    fake.Fail("bad", {{5701, "Changed database context"}});
    EXPECT_EQ(rdbms_run_sql(*context, "bad", true, rows), RdbmsStatus::Failure);
    EXPECT_EQ(rdbms_get_message(*context), L"RDBMS: ");
}

TEST(ScriptedFake, SqlServerDeadlockVictimCannotCommit)
{
    Faked server;
    // SQL Server rolls the whole transaction back when it picks a deadlock victim, so the work
    // done so far is already gone.
    server.fake.Fail("update", {{1205, "deadlock victim", "40001"}});
    NamedTransaction transaction(server.calls, "victim");
    EXPECT_RAISES(server.calls.RunSql(L"update t"), GdbiException, L"deadlock victim");
    // Commit must raise instead of reporting success for work that is lost, and the check below
    // shows that no commit reaches the driver.
    EXPECT_RAISES(transaction.Commit(), GdbiException, L"rolled the transaction back");
    EXPECT_THAT(server.fake.TakeCalls(), testing::Not(Contains("SQLEndTran(commit)")));
}

TEST(ScriptedFake, SqlServerRollbackThatFailsNeverTurnsIntoACommit)
{
    Faked server;
    server.fake.Fail("SQLEndTran(rollback)", {{1, "link failure"}});
    server.calls.BeginTransaction("stuck");
    // A rollback that fails is told by the return value, not by an exception.
    EXPECT_FALSE(server.calls.Rollback());
    // The transaction still counts as one to be rolled back, so asking for a commit now is
    // refused.
    EXPECT_RAISES(server.calls.CommitTransaction("stuck"), GdbiException, L"");
    server.connection.Close();

    auto calls = server.fake.TakeCalls();
    // How often the rollback is tried is left open. What remains must hold neither a commit nor a
    // switch to autocommit, because in ODBC turning autocommit on commits the open transaction.
    std::erase(calls, "SQLEndTran(rollback)");
    EXPECT_THAT(calls, ElementsAre(kAutocommitOff, "SQLDisconnect()"));
}

TEST(ScriptedFake, SqlServerRowsComeTenToAFetchUnlessAColumnIsLong)
{
    // Rows 1 to 25 come in blocks of 10, 10 and 5, and a fourth fetch finds the end. With a long
    // column each row has a fetch of its own, so there are 25 and one more.
    for (const auto& [sqlType, fetch, fetches] :
         {std::tuple(SQL_WCHAR, "SQLFetch(10)", 4), std::tuple(SQL_WLONGVARCHAR, "SQLFetch(1)", 26)}) {
        Faked server;
        FakeAnswer answer = Numbers(1, 25);
        answer.columns.front().sqlType = sqlType;
        server.fake.On("select", answer);
        std::int64_t sum = 0;
        for (const auto rows = server.connection.GetSession().ExecuteQuery(L"select"); rows->ReadNext();)
            sum += rows->GetInt64(L"n");
        // 1 to 25 add up to 325, so no row is lost or read twice where one block ends and the next
        // begins.
        EXPECT_EQ(sum, 325);
        EXPECT_EQ(std::ranges::count(server.fake.TakeCalls(), fetch), fetches);
    }
}

TEST(ScriptedFake, ADecimalCommaFromTheDriverIsReadAsAPoint)
{
    Faked server(FakeDatabase::kUnknown);
    // Both columns hold the same text. Only the numeric one may have its comma read as a point,
    // since in a string the comma is part of the data.
    server.fake.On("select", {{{"n", SQL_NUMERIC, 5, 2}, {"s"}}, {{"2,50", "2,50"}}});
    const auto row = server.connection.GetSession().ExecuteQuery(L"select");
    ASSERT_TRUE(row->ReadNext());
    EXPECT_EQ(row->GetDouble(L"n"), 2.5);
    EXPECT_EQ(row->GetString(L"s"), L"2,50");
}

TEST(ScriptedFake, OracleTakesAMissingKeyFromTheLtCompanion)
{
    // Both products get the same two tables, so a difference in the answer comes from the product
    // alone.
    for (const auto& product : {FakeDatabase::kOracle, FakeDatabase::kSqlServer}) {
        Faked server(product);
        server.fake.AddTable("MAP", "ROADS",
                             {{"ID"}, {.name = "SERIAL", .autoincrement = true}, {.name = "NAME", .nullable = false}});
        // ROADS has no primary key of its own. On Oracle the key is taken from this table's key
        // without its versioning columns, `NextVer` included despite its mixed case, which leaves
        // ID. SQL Server gives the autoincrement column SERIAL instead.
        server.fake.AddTable("MAP", "ROADS_LT", {}, {"ID", "VERSION", "NextVer", "DELSTATUS", "LTLOCK"});
        EXPECT_THAT(server.calls.ListPkeys(L"MAP", L"ROADS"),
                    ElementsAre(product.dbmsName == "Oracle" ? L"ID" : L"SERIAL"));
    }
}

TEST(ScriptedFake, ACatalogueCallWithoutResultColumnsHasNoRows)
{
    // Fetching from this answer crashes, so the catalogue code has to see that there are no result
    // columns before it asks for a row.
    const FakeAnswer noResult{.fetchCrashes = true};
    Faked access({"", "MDBTOOLS"});
    access.fake.AddTable("", "pts", {{"id", SQL_INTEGER, 10, 0, false}, {"x", SQL_DOUBLE}});
    access.fake.On("SQLSpecialColumns(", noResult);
    // The key is still found without SQLSpecialColumns: `id` is the only column of the table that
    // takes no nulls.
    EXPECT_THAT(access.calls.ListPkeys(L"", L"pts"), ElementsAre(L"id"));

    // Now the select on the table fails as well, so nothing is left to learn the columns from, and
    // each list must be empty instead of raising.
    access.fake.Fail("select * from", {{0, "cannot be read"}});
    for (const char* call : {"SQLTables(", "SQLColumns(", "SQLPrimaryKeys("})
        access.fake.On(call, noResult);
    EXPECT_THAT(access.calls.ListOwners(), IsEmpty());
    EXPECT_THAT(access.calls.ListObjects(L"", L"pts"), IsEmpty());
    EXPECT_THAT(access.calls.ListColumns(L"", L"pts"), IsEmpty());
    EXPECT_THAT(access.calls.ListPkeys(L"", L"pts"), IsEmpty());
}

TEST(ScriptedFake, SqlServerColumnsComeFromTheCatalogueWhenTheProbeFails)
{
    // Builds one of the 18-column rows that SQLColumns gives. The second field is the schema,
    // followed by table, column, type and type name, and the `1` in the eleventh says that nulls
    // are allowed.
    const auto row = [](const char* table, const char* name, const char* type, const char* typeName) {
        return FakeAnswer::Row{{}, "dbo", table, name, type, typeName, "20", {},  "0",
                               {}, "1",   {},    {},   {},   {},       {},   "1", {}};
    };
    Faked server;
    server.fake.Fail("select", {{229, "permission denied"}});
    // In a catalogue call `_` matches any one character, so asking for `a_b` also brings rows of
    // `axb`, which must be dropped. The column with a point in its name is left out too, and one
    // of a type that cannot be handled is listed as unsupported.
    server.fake.On("SQLColumns(", {std::vector<FakeColumn>(18),
                                   {row("a_b", "picture", "-4", "image"), row("a_b", "shape", "-4", "SDO_GEOMETRY"),
                                    row("a_b", "x.y", "4", "int"), row("axb", "stray", "4", "int")}});

    FakeDatabase::Texts described;
    for (const RdbmsColumnEntry& column : server.calls.ListColumns(L"dbo", L"a_b"))
        described.push_back(column.name + ' ' + column.typeName + (column.nullable ? " null" : ""));
    EXPECT_THAT(described, ElementsAre("picture longvarbinary null", "shape unsupported null"));
    // The select is tried first, with a condition that no row meets, and the catalogue is asked
    // only because it failed.
    EXPECT_THAT(server.fake.TakeStatements(), ElementsAre(R"(select * from "dbo"."a_b" where 1 = 2)"));
}

TEST(ScriptedFake, SqlServerIdentityStrategyAsksAfterTheInsert)
{
    Faked server;
    server.fake.On("select", Numbers(7, 7));
    // With no name the number is the last identity of the session, and with a name it is the last
    // one of that sequence's table. The insert must therefore come before the question.
    for (const char* id : {"", "class", "plan", "plan_group"})
        EXPECT_EQ(server.calls.NextSequenceNumber(id), 7);
    EXPECT_THAT(server.fake.TakeStatements(),
                ElementsAre("select @@IDENTITY", "select IDENT_CURRENT('F_CLASSDEFINITION')",
                            "select IDENT_CURRENT('F_SPATIALCONTEXT')",
                            "select IDENT_CURRENT('F_SPATIALCONTEXTGROUP')"));
    // The column name is compared with its case, so only CLASSID counts as assigned, while the
    // lower-case table name is accepted.
    EXPECT_FALSE(server.calls.IsSequenceAssigned(L"f_classdefinition", L"classid"));
    EXPECT_TRUE(server.calls.IsSequenceAssigned(L"f_classdefinition", L"CLASSID"));

    // The identity is null when nothing has been inserted, and that must raise instead of passing
    // for a number.
    server.fake.On("select", {{{"n"}}, {{std::nullopt}}});
    EXPECT_RAISES(server.calls.NextSequenceNumber(), GdbiException, L"no identity");
}

/// The ODBC driver, claiming to have no identity columns.
template <bool kSequences>
std::unique_ptr<RdbmsDriverVector> WithoutIdentity()
{
    // These two answers choose the strategy: with identity ruled out, `kSequences` decides between
    // the database's own sequences and numbers kept in a table.
    struct Driver : OdbcdrContext {
        bool SupportsSequences() const override { return kSequences; }
        bool SupportsIdentity() const override { return false; }
    };
    return std::make_unique<Driver>();
}

TEST(ScriptedFake, NativeSequenceStrategyDrawsFeatureNumbersTwentyAtATime)
{
    Faked oracle(FakeDatabase::kOracle, WithoutIdentity<true>);
    oracle.fake.On("select", Numbers(1, 30));
    // Draws 0 to 19 use up the first select and give 1 to 20. Draw 20 needs a second select, which
    // the fake answers with the same rows, so it gives 1 again. The rows beyond the twentieth are
    // not handed out.
    for (int draw = 0; draw <= 20; ++draw)
        EXPECT_EQ(oracle.calls.NextSequenceNumber("feature"), draw % 20 + 1);
    EXPECT_EQ(oracle.calls.NextSequenceNumber("class"), 1);
    // The name would become part of the SQL, so one that is not known is refused before any
    // statement is sent, as the list below confirms.
    EXPECT_RAISES(oracle.calls.NextSequenceNumber("x; drop"), GdbiException, L"no sequence");
    EXPECT_THAT(oracle.fake.TakeStatements(),
                ElementsAre("select F_FEATURESEQ.nextval from F_SEQUENCE",
                            "select F_FEATURESEQ.nextval from F_SEQUENCE",
                            "select F_CLASSSEQ.nextval from F_SEQUENCE where seqid = 'F_CLASSSEQ'"));
}

TEST(ScriptedFake, TableSequenceStrategyCountsDownThroughABlockAndDropsItOnRollback)
{
    Faked server(FakeDatabase::kUnknown, WithoutIdentity<false>);
    server.fake.On("select", Numbers(120, 120));
    // The update moves the stored number up by 20 and the select reads 120, so the block is 101 to
    // 120. It is handed out from the top, and the whole loop costs a single update and select.
    for (int number = 120; number > 100; --number)
        EXPECT_EQ(server.calls.NextSequenceNumber("plan"), number);
    // The commit first reads the rest of the still open select, which a driver may not yet have handed over.
    EXPECT_THAT(server.fake.TakeCalls(),
                ElementsAre(kAutocommitOff, "update F_SEQUENCE set startnum=startnum+20 where seqid='F_PLANSEQ';",
                            "select startnum from F_SEQUENCE where seqid='F_PLANSEQ';", "SQLFetch(10)", "SQLFetch(10)",
                            "SQLEndTran(commit)", kAutocommitOn));
    // Here the lower-case `classid` counts as assigned, unlike with the identity strategy.
    EXPECT_TRUE(server.calls.IsSequenceAssigned(L"f_classdefinition", L"classid"));
    {
        // The first block ended at 101, so this draw takes a new one within the transaction.
        // Leaving the scope without a commit undoes the update that reserved it.
        NamedTransaction abandoned(server.calls, "abandoned");
        EXPECT_EQ(server.calls.NextSequenceNumber("plan"), 120);
    }
    // 120 and not 119: the rest of the undone block must be forgotten, because the table no longer
    // reserves those numbers and could give them out again.
    EXPECT_EQ(server.calls.NextSequenceNumber("plan"), 120);
}

}  // namespace
