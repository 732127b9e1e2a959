/*
 * Checks the SQL texts and ODBC calls that edits produce, using a fake server that answers a
 * statement by its opening words and records what it receives. Most tests share a fixture that
 * describes two tables, lets each SELECT return 450 keys and clears the records before the test
 * begins. A test then runs commands and examines the statements, the prepared texts or the raw
 * calls. Taking a record empties it, so the order of the takes matters. The last test sets up its
 * own server, which presents itself as MariaDB, to follow the identities returned by a batch
 * insert.
 */
#include "api/expression/KytParameter.h"
#include "edit/EditTest.h"
#include "support/FakeDatabase.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// What SQL Server is sent for a table in which every filter selects 450 rows.
class SqlServerEdits : public testing::Test {
protected:
    // The schema is described first, so the records cleared at the end hold that work and not the
    // test's. The answer for SELECT is set after it, so it cannot reach a query that describing
    // the schema makes.
    void SetUp() override
    {
        const FakeColumn id{"ID", SQL_INTEGER, 10, 0, false};
        server.AddTable("dbo", "PARCEL", {id, {"NAME"}, {"X", SQL_DOUBLE, 15}, {"Y", SQL_DOUBLE, 15}}, {"ID"});
        server.AddTable("dbo", "ROAD", {id, {"X", SQL_DOUBLE, 15}, {"Y", SQL_DOUBLE, 15}}, {"ID"});
        connection = OpenConnection(ProviderString(server.ConnectionString()));
        connection->CreateCommand<KytIDescribeSchema>()->Execute();

        FakeAnswer keys{{id}};
        for (int key = 0; key < 450; ++key)
            keys.rows.push_back({std::to_string(key)});
        server.On("SELECT", keys);
        server.TakeCalls();
        server.TakePrepared();
    }

    template <class Command>
    ZolObjectP<Command> Create(std::wstring_view className = L"PARCEL")
    {
        const auto command = connection->CreateCommand<Command>();
        command->SetClassName(className);
        return command;
    }

    // Takes the whole record and drops what does not begin with the verb, case included.
    // Statements of another kind are lost to a later call, so a test that needs two verbs from one
    // run must take the statements itself.
    FakeDatabase::Texts Sent(std::string_view verb)
    {
        FakeDatabase::Texts statements = server.TakeStatements();
        std::erase_if(statements, [&](const std::string& sql) { return !sql.starts_with(verb); });
        return statements;
    }

    FakeDatabase server;
    ZolObjectP<KytIConnection> connection;
};

// The insert names NAME, X and Y although only ID is given, so its text does not depend on which
// values are set. The update names just the column that changes and runs once for each of the 450
// keys.
TEST_F(SqlServerEdits, InsertNamesEveryColumnAndUpdateRunsOnceARow)
{
    const auto insert = Create<KytIInsert>();
    insert->GetPropertyValues()->Set(L"ID", KytInt32Value::Create(1));
    insert->Execute();
    EXPECT_THAT(Sent("insert"),
                ElementsAre(R"(insert into "dbo"."PARCEL"   ("ID","NAME","X","Y" ) values (?,?,?,? ))"));

    const auto update = Create<KytIUpdate>();
    update->GetPropertyValues()->Set(L"NAME", KytStringValue::Create(L"a"));
    update->Execute();
    EXPECT_EQ(Sent("update"), FakeDatabase::Texts(450, R"(update "dbo"."PARCEL" set "NAME"=? where "ID" =?)"));
}

// The class changes back and forth over five runs, yet each of the two texts is prepared once. The
// command therefore has to keep the statement for PARCEL while it works on ROAD.
TEST_F(SqlServerEdits, InsertIsPreparedOnceForEachTextThatItRuns)
{
    const auto insert = Create<KytIInsert>();
    for (const wchar_t* className : {L"PARCEL", L"PARCEL", L"ROAD", L"PARCEL", L"ROAD"}) {
        insert->SetClassName(className);
        insert->GetPropertyValues()->Set(L"ID", KytInt32Value::Create(1));
        insert->Execute();
    }
    EXPECT_THAT(server.TakePrepared(),
                ElementsAre(StartsWith(R"(insert into "dbo"."PARCEL")"), StartsWith(R"(insert into "dbo"."ROAD")")));
    EXPECT_EQ(Sent("insert").size(), 5);
}

// Four inserts run and the second fails. The first run prepares a statement, the failure discards
// it, the third run prepares another, and the fourth uses that one again: two prepares in all.
TEST_F(SqlServerEdits, FailedInsertLetsItsStatementsGoAndTheNextPreparesAnew)
{
    const auto insert = Create<KytIInsert>();
    insert->GetPropertyValues()->Set(L"ID", KytInt32Value::Create(1));
    insert->Execute();
    server.Fail("insert", {{.text = "refused"}});
    EXPECT_RAISES(insert->Execute(), KytCommandException, L"refused");
    // Replaces the failure with an empty answer, so inserts succeed from here on.
    server.On("insert", {});
    insert->Execute();
    insert->Execute();
    EXPECT_THAT(server.TakePrepared(), ElementsAre(StartsWith("insert into"), StartsWith("insert into")));
    EXPECT_EQ(Sent("insert").size(), 4);
}

// Four columns take four parameters a row, so 2000 parameters make 500 rows. The 1234 entries
// become statements of 500, 500 and 234 rows, and as the first two share a text, only two are
// prepared.
TEST_F(SqlServerEdits, BatchFillsStatementsOfAtMost2000ParametersWithItsOwnText)
{
    const auto insert = Create<KytIInsert>();
    for (const wchar_t* name : {L"ID", L"NAME"})
        insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
    for (int id = 0; id < 1234; ++id) {
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"ID", KytInt32Value::Create(id)));
        entry->Add(KytParameterValue::Create(L"NAME", KytStringValue::Create(L"a")));
        insert->GetBatchParameterValues()->Add(entry);
    }
    insert->Execute();
    // Four columns, of which only the coordinates are not given.
    std::vector<std::size_t> rows;
    for (const std::string& sql : Sent("insert")) {
        EXPECT_THAT(sql, StartsWith(R"(insert into "dbo"."PARCEL"   ("ID","NAME","X","Y" ) values (?,?,?,? ), ()"));
        // Each row opens one bracket and the list of columns one more, hence the one taken off.
        rows.push_back(static_cast<std::size_t>(std::ranges::count(sql, '(')) - 1);
    }
    EXPECT_THAT(rows, ElementsAre(500, 500, 234));
    EXPECT_EQ(server.TakePrepared().size(), 2);
}

// Each update sets a savepoint before it writes, and only the failed one goes back to it. No
// release follows the first, because SQL Server has no statement for releasing a savepoint.
TEST_F(SqlServerEdits, EditInTheApplicationsTransactionIsUndoneAloneBackToItsSavepoint)
{
    const auto transaction = connection->BeginTransaction();
    const auto update = Create<KytIUpdate>();
    update->GetPropertyValues()->Set(L"NAME", KytStringValue::Create(L"a"));
    update->Execute();
    server.Fail("update", {{.text = "refused"}});
    EXPECT_RAISES(update->Execute(), KytCommandException, L"refused");
    FakeDatabase::Texts statements = server.TakeStatements();
    std::erase_if(statements, [](const std::string& sql) { return sql.find("transaction") == std::string::npos; });
    const std::string name = R"("KytRdbmsUpdateCommand::Execute")";
    EXPECT_THAT(statements,
                ElementsAre("save transaction " + name, "save transaction " + name, "rollback transaction " + name));
}

// Both the update and the return to its savepoint fail, so the whole transaction is rolled back.
// The next update succeeds, but Commit must still raise, as the work before the failure is gone.
TEST_F(SqlServerEdits, EditThatCannotBeUndoneAloneLeavesATransactionThatIsNeverCommitted)
{
    const auto transaction = connection->BeginTransaction();
    const auto update = Create<KytIUpdate>();
    update->GetPropertyValues()->Set(L"NAME", KytStringValue::Create(L"a"));
    server.Fail("update", {{.text = "refused"}});
    server.Fail("rollback transaction", {{.text = "no such savepoint"}});
    EXPECT_RAISES(update->Execute(), KytCommandException, L"refused");
    server.On("update", {});
    update->Execute();
    EXPECT_RAISES(transaction->Commit(), ZolException, L"");
    const FakeDatabase::Texts calls = server.TakeCalls();
    EXPECT_EQ(std::ranges::count(calls, "SQLEndTran(commit)"), 0);
    // The rollback has switched autocommit on, so the next edit must run in a transaction begun anew.
    const auto startsWith = [](std::string_view beginning) {
        return [=](const std::string& call) { return call.starts_with(beginning); };
    };
    // Finds the first key query after the rollback, then searches backwards from it for the latest
    // switch of autocommit. The switch must be to 0, or the later update would be committed
    // statement by statement.
    const auto next = std::find_if(std::ranges::find(calls, "SQLEndTran(rollback)"), calls.end(), startsWith("SELECT"));
    const auto lastSwitch =
        std::find_if(std::make_reverse_iterator(next), calls.rend(), startsWith("SQLSetConnectAttr(102,"));
    ASSERT_NE(lastSwitch, calls.rend());
    EXPECT_EQ(*lastSwitch, "SQLSetConnectAttr(102, 0)");
}

// Without a filter, or with one on a column, a single statement does the work. The spatial filter
// makes the delete go by keys, at most 200 in each statement: 450 keys give 200, 200 and 50.
TEST_F(SqlServerEdits, DeleteIsOneStatementUnlessItNeedsBatchesOfKeys)
{
    const auto remove = Create<KytIDelete>();
    remove->Execute();
    remove->SetFilter(L"NAME = 'a'");
    remove->Execute();
    EXPECT_THAT(Sent("delete"),
                ElementsAre(R"(delete from "dbo"."PARCEL")", StartsWith(R"(delete from "dbo"."PARCEL" WHERE )")));

    remove->SetFilter(L"Geometry INTERSECTS GeomFromText('POINT (1 2)')");
    remove->Execute();
    std::vector<std::ptrdiff_t> batchSizes;
    for (const std::string& sql : Sent("delete"))
        batchSizes.push_back(std::ranges::count(sql, ',') + 1);
    // The keys are the only list in the statement, so their number is the number of commas plus
    // one.
    EXPECT_THAT(batchSizes, ElementsAre(200, 200, 50));
}

// No real driver has been seen to return a batch's generated identities in any order but that of its rows, nor to
// miss one: the fake does. Such an INSERT is undone, and its entries are written again one at a time, as single
// inserts, which the fake numbers 21.
TEST(ReturnedIdentities, BatchTakesThemInTheOrderOfItsRowsOnlyWhileTheyRise)
{
    // Each with the identities that the batch gives, and what fails it where savepoints fail.
    const std::tuple<std::vector<std::optional<std::string>>, std::vector<std::int64_t>, std::wstring_view> cases[]{
        {{"7", "8", "10"}, {7, 8, 10}, {}},
        {{"10", "8", "7"}, {21, 21, 21}, L"do not rise in the order of the rows"},
        {{"7", "7", "8"}, {21, 21, 21}, L"do not rise in the order of the rows"},
        {{"7", std::nullopt, "8"}, {21, 21, 21}, L"has generated no identity"},
        {{"7", "8"}, {21, 21, 21}, L"has written no row"},
    };
    constexpr std::string_view kInsert = R"(insert into "PARCEL"   ("NAME","X","Y" ) values (?,?,? ))";
    for (const auto& [returned, identities, refusal] : cases) {
        SCOPED_TRACE(testing::PrintToString(returned));
        FakeDatabase server({"libmaodbc.so", "MariaDB"});
        server.SetDbmsVersion("10.11.000019");
        const FakeColumn id{"ID", SQL_INTEGER, 10, 0, false, /*autoincrement=*/true};
        server.AddTable("", "PARCEL", {id, {"NAME"}, {"X", SQL_DOUBLE, 15}, {"Y", SQL_DOUBLE, 15}}, {"ID"});
        const auto connection = OpenConnection(ProviderString(server.ConnectionString()));
        const auto insert = connection->CreateCommand<KytIInsert>();
        insert->SetClassName(L"PARCEL");
        insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"NAME", KytParameter::Create(L"NAME")));
        for (const wchar_t* name : {L"a", L"b", L"c"}) {
            const auto entry = KytParameterValueCollection::Create();
            entry->Add(KytParameterValue::Create(L"NAME", KytStringValue::Create(name)));
            insert->GetBatchParameterValues()->Add(entry);
        }
        // A single insert is answered with identity 21. The longer beginning set below, with a
        // comma after the first row, matches only an insert of several rows and gives the
        // identities of the case.
        server.On("insert", FakeAnswer{{id}, {{"21"}}});
        FakeAnswer rows{{id}};
        for (const auto& number : returned)
            rows.rows.push_back({number});
        server.On(std::string(kInsert) + ", ", rows);
        server.TakeCalls();

        const auto reader = insert->Execute();
        std::vector<std::int64_t> ids;
        while (reader && reader->ReadNext())
            ids.push_back(reader->GetInt64(L"ID"));
        EXPECT_EQ(ids, identities);
        // The statements are taken before the command runs again below, so they belong to the
        // first run alone.
        FakeDatabase::Texts statements = server.TakeStatements();
        if (!refusal.empty()) {
            // Without savepoints the statement cannot be undone alone, and so fails the batch.
            server.Fail("savepoint", {});
            const std::wstring message = FullMessageOf([&] { insert->Execute(); });
            EXPECT_NE(message.find(L"nothing of the batch is"), std::wstring::npos) << ZolStringP(message).ToUtf8();
            EXPECT_NE(message.find(refusal), std::wstring::npos) << ZolStringP(message).ToUtf8();
        }
        std::erase_if(statements, [](const std::string& sql) {
            return !sql.starts_with("insert") && sql.find("avepoint") == std::string::npos;
        });
        const std::string many = std::string(kInsert) + R"(, (?,?,? ), (?,?,? ) returning "ID")";
        const std::string one = std::string(kInsert) + R"( returning "ID")";
        const std::string savepoint = R"(savepoint "KytRdbmsInsertCommand::BatchStatement")";
        // Identities other than 21 mean that the batch was accepted, and its savepoint is just
        // released. Otherwise the batch is rolled back to the savepoint, which still exists after
        // that and has to be released, before the three rows are written singly.
        if (identities.front() != 21) {
            EXPECT_THAT(statements, ElementsAre(savepoint, many, "release " + savepoint));
        } else {
            EXPECT_THAT(statements, ElementsAre(savepoint, many, "rollback to " + savepoint, "release " + savepoint,
                                                one, one, one));
        }
    }
}

}  // namespace
