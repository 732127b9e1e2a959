/*
 * Follows a connection through opening, failing, closing and being released, together with the
 * commands, readers and transactions that it hands out. Many tests provoke a failure, check the
 * state it leaves, and then show that the same object still works. The transaction tests write
 * through the provider and read back with Query, which does not see uncommitted rows. The server
 * tests log in with separate properties, and the last group of connection strings checks the
 * advice given for common mistakes.
 */
#include "api/commands/datastore/KytDataStoreCommands.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/connection/KytProviderLibrary.h"
#include "support/ProviderTest.h"

#include <filesystem>

namespace {

using Rows = PlainConnection::Rows;
using State = KytConnectionState;

// The table has a single column, so a row is known by its id alone. Transaction inherits this
// table.
class Opening : public ProviderTest {
protected:
    Opening() { Execute("create table places (id integer primary key)"); }
};
RUN_ON_ALL_DATABASES(Opening);

TEST_P(Opening, PropertiesOpenTheConnectionAndAreFixedUntilItCloses)
{
    connection = NewConnection();
    const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
    properties->SetProperty(L"ConnectionString", ZolStringP(database.ConnectionString()));

    // The second round shows that a closed connection can be opened again with the properties it
    // already has.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(connection->Open(), State::Open);
        // Opening an open connection just reports Open, and the second Close below is equally
        // harmless.
        EXPECT_EQ(connection->Open(), State::Open);
        EXPECT_TRUE(Create<KytIDescribeSchema>()->Execute()->GetItem(0)->GetClasses()->Contains(L"places"));
        EXPECT_RAISES(properties->SetProperty(L"UserId", L""), KytConnectionException, L"Connection already opened");

        connection->Close();
        connection->Close();
        EXPECT_EQ(connection->GetConnectionState(), State::Closed);
        // The same call was refused while the connection was open. Here it stands without an
        // expectation, so an exception would fail the test.
        properties->SetProperty(L"UserId", L"");
    }
}

TEST_P(Opening, AFailureAfterTheLoginLeavesTheConnectionClosed)
{
    connection = NewConnection();
    connection->SetConnectionString(ProviderString(database.ConnectionString()));
    // The XML is well formed, but the tolerance is a word where a number belongs. The error has to
    // quote that word.
    connection->SetConfiguration(
        ZolIoMemoryStream::Create(R"(<Configuration><SpatialContext name="A" xyTolerance="wide"/></Configuration>)"));
    // The second attempt must fail in the same way, which shows that the first left nothing half
    // open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_RAISES(connection->Open(), ZolException, L"wide");
        EXPECT_EQ(connection->GetConnectionState(), State::Closed);
    }

    // Taking the configuration away is enough to open the same connection, with its connection
    // string unchanged.
    connection->SetConfiguration(nullptr);
    EXPECT_EQ(connection->Open(), State::Open);
}

TEST_P(Opening, WhatTheConnectionHandedOutRaisesAfterCloseAndSurvivesItsRelease)
{
    const auto describe = Create<KytIDescribeSchema>();
    const auto select = Create<KytISelect>(L"places");
    const auto contexts = Create<KytIGetSpatialContexts>()->Execute();
    const auto stores = Create<KytIListDataStores>()->Execute();
    const auto schemas = describe->Execute();
    // The reader must stand on a row before the connection closes, because its name is read
    // afterwards.
    ASSERT_TRUE(contexts->ReadNext());

    // This drops only the fixture's own pointer. The commands still hold the connection, so the
    // next line can execute and GetConnection can still reach it.
    connection = nullptr;
    EXPECT_EQ(describe->Execute()->GetCount(), 1);

    describe->GetConnection()->Close();
    const std::wstring_view closed = L"Connection not established";
    EXPECT_RAISES(describe->Execute(), KytSchemaException, closed);
    EXPECT_RAISES(select->Execute(), KytCommandException, closed);
    EXPECT_RAISES(select->SetClassName(L"places"), KytCommandException, closed);
    // The current row stays readable after the close, as do the schemas checked below. Only moving
    // to the next row needs the connection.
    EXPECT_EQ(contexts->GetName(), L"Default");
    EXPECT_RAISES(contexts->ReadNext(), KytCommandException, closed);
    EXPECT_RAISES(stores->ReadNext(), KytCommandException, closed);
    EXPECT_RAISES(describe->GetConnection()->BeginTransaction(), KytCommandException, closed);
    EXPECT_EQ(schemas->GetItem(0)->GetClasses()->GetItem(0)->GetName(), L"places");
}

TEST_P(Opening, ASetterThatFailsLeavesTheCommandAsItWas)
{
    Execute("insert into places values (1), (2)");
    const auto remove = Create<KytIDelete>(L"places", L"id = 1");
    EXPECT_RAISES(remove->SetFilter(L"id = = 2"), ZolException, L"");
    EXPECT_RAISES(remove->SetClassName(L"palaces"), KytSchemaException, L"Class 'palaces' not found");
    // Both refused setters must leave the old class and filter in force. With id = 1 still
    // applied, one row of the two goes and 2 remains; a lost filter would have deleted both.
    EXPECT_EQ(remove->Execute(), 1);
    EXPECT_EQ(Query("select id from places"), Rows{"2"});
}

class Login : public ProviderTest {
protected:
    // Passes user and password as separate properties instead of parts of one connection string.
    // The connection must be closed, since properties are fixed while it is open.
    State OpenAs(const TestDatabase::Login& login)
    {
        const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
        properties->SetProperty(L"DataSourceName", ZolStringP(database.DataSourceName()));
        properties->SetProperty(L"UserId", ZolStringP(login.user));
        properties->SetProperty(L"Password", ZolStringP(login.password));
        return connection->Open();
    }
};
RUN_ON_SERVERS(Login);

TEST_P(Login, AWrongPasswordRaisesTheDriversReasonAndAnAwkwardOneArrivesWhole)
{
    connection = NewConnection();
    // The user is right and only the password is wrong, so the refusal can be about nothing else.
    // Each server words it differently, hence Pick.
    EXPECT_RAISES(OpenAs({TestDatabase::kAwkwardLogin.user, "wrong"}), ZolException,
                  Pick(L"", L"password authentication failed", L"Access denied"));
    EXPECT_EQ(connection->GetConnectionState(), State::Closed);
    // The same connection is used again, so the failed login must not have fixed its properties.
    EXPECT_EQ(OpenAs(TestDatabase::kAwkwardLogin), State::Open);
}

TEST_P(Login, AMissingDataStoreOrDriverLeavesTheConnectionClosed)
{
    connection = NewConnection();
    // The missing data store and the missing driver share the name "absent", so one expected text
    // serves both and proves that the message names what was not found.
    for (const ZolStringP& settings : {ProviderString(database.ConnectionString(), L"DataStore=absent"),
                                       ProviderString("Driver=absent;Server=here")}) {
        connection->SetConnectionString(settings);
        EXPECT_RAISES(connection->Open(), ZolException, L"absent");
        EXPECT_EQ(connection->GetConnectionState(), State::Closed);
    }
}

TEST(FirstLogin, AMistakeSaysWhatIsWrongAndWhatToDo)
{
    const std::string missing = (ScratchFolder() / "nothere.db").string();
    // A file left by an earlier run would let the first case open successfully.
    std::filesystem::remove(missing);
    const std::pair<ZolStringP, ZolStringP> cases[]{
        {ProviderString("Driver=SQLite3;NoCreat=1;Database=" + missing),
         ZolStringP::Format(L"The database file '%hs' does not exist", missing.c_str())},
        {ProviderString("Driver=SQLite3;NoCreat=1;Database=" + ScratchFolder().string()), L"is a folder"},
        // The driver's own string given as the provider's, and the provider's given as the driver's.
        {L"Driver=SQLite3;Database=cities.db",
         L"An ODBC driver's own string, such as Driver=SQLite3;Database=cities.db, "
         L"goes inside ConnectionString=\"\u2026\""},
        {ProviderString(R"(ConnectionString="Driver=SQLite3;Database=cities.db")"),
         L"names neither a Driver nor a DSN. It is the driver's own string"},
    };
    for (const auto& [settings, advice] : cases) {
        // Each case gets its own connection, so no setting carries over from the one before.
        const auto connection = KytProviderLibrary(L"KytOdbc").CreateConnection();
        connection->SetConnectionString(settings);
        EXPECT_RAISES(connection->Open(), ZolException, advice) << settings;
        EXPECT_EQ(connection->GetConnectionState(), State::Closed);
    }
    // SQLite normally creates a missing database file when it opens one. This checks that the
    // refused attempt left none behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Insert runs on the provider's connection and so inside its transaction. Stored looks from
// outside and shows what has been committed.
class Transaction : public Opening {
protected:
    void Insert(int id) { ExecuteThroughProvider(ZolStringP::Format(L"insert into places values (%d)", id)); }
    Rows Stored() { return Query("select id from places order by id"); }
};
RUN_ON_ALL_DATABASES(Transaction);

TEST_P(Transaction, OnlyCommitStoresItsWrites)
{
    auto transaction = Connection().BeginTransaction();
    EXPECT_RAISES(connection->BeginTransaction(), KytConnectionException, L"already has an active transaction");
    Insert(1);
    EXPECT_EQ(Stored(), Rows{});
    transaction->Commit();
    // Committing again after a successful commit does nothing and raises nothing, unlike a commit
    // after a rollback, which is tested further down.
    transaction->Commit();
    EXPECT_EQ(Stored(), Rows{"1"});

    const auto rolledBack = connection->BeginTransaction();
    Insert(2);
    transaction->Rollback();  // has ended, and must leave its successor alone
    // If the stale Rollback had ended the new transaction, this row would be stored on its own and
    // turn up in the final check.
    Insert(3);
    rolledBack->Rollback();
    EXPECT_RAISES(rolledBack->Commit(), KytCommandException, L"rolled back");

    transaction = connection->BeginTransaction();
    Insert(4);
    // Releasing the last pointer to an active transaction rolls it back, so 4 never appears.
    transaction = nullptr;

    // No transaction is active now, so this row is stored at once. Of the five inserts only 1 and
    // 5 survive.
    Insert(5);
    EXPECT_EQ(Stored(), (Rows{"1", "5"}));
}

TEST_P(Transaction, CommitRaisesWhenAWriteThatReturnedRowsWasLostToALaterFailure)
{
    const auto transaction = Connection().BeginTransaction();
    const auto sql = Create<KytISQLCommand>();
    sql->SetSQLStatement(L"insert into places (id) values (7) returning id");
    // The reader is closed without fetching the returned id; the insert must count as a write all
    // the same.
    sql->ExecuteReader()->Close();
    // In PostgreSQL an error inside a transaction aborts the whole of it, so the earlier insert is
    // lost there.
    EXPECT_RAISES(ExecuteThroughProvider(L"selec 1"), KytCommandException, L"syntax");

    // Either outcome is accepted as long as it is truthful: a commit that does not raise must have
    // stored 7, and one that raises must have stored nothing.
    const bool committed = !Raises([&] { transaction->Commit(); });
    EXPECT_EQ(Stored(), committed ? Rows{"7"} : Rows{});
    // A syntax error loses nothing there.
    if (GetParam() != Dbms::PostgreSQL) {
        EXPECT_TRUE(committed);
    }
}

TEST_P(Transaction, CloseRollsItBackAndFreesTheConnectionForAnother)
{
    auto unfinished = Connection().BeginTransaction();
    Insert(1);
    connection->Close();
    EXPECT_EQ(Stored(), Rows{});

    connection->Open();
    // This would raise if the transaction cut off by Close still counted as active.
    const auto next = connection->BeginTransaction();
    Insert(2);
    EXPECT_RAISES(unfinished->Commit(), KytCommandException, L"rolled back");
    // Releasing an active transaction rolls it back, but this one has already ended, so its
    // release must not touch the row that next has yet to commit.
    unfinished = nullptr;
    // The transaction itself keeps the connection alive, so next can still commit without the
    // fixture's pointer.
    connection = nullptr;
    next->Commit();
    EXPECT_EQ(Stored(), Rows{"2"});
}

TEST_P(Transaction, NoWriteEscapesItAfterAFailedSchemaChangeHasRolledItBack)
{
    const auto transaction = Connection().BeginTransaction();
    Insert(1);
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(KytFeatureSchema::Create(L"Atlas"));
    EXPECT_RAISES(apply->Execute(), ZolException, L"");

    // The failed schema change has already ended the transaction underneath. This write must not
    // be stored on its own as if none had been begun, because the caller still believes it can be
    // undone.
    Insert(2);
    EXPECT_RAISES(transaction->Commit(), KytCommandException, L"rolled back");
    EXPECT_EQ(Stored(), Rows{});
    // Shows that the failed commit has freed the connection for a new transaction.
    connection->BeginTransaction()->Commit();
}

}  // namespace
