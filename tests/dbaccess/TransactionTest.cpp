/*
 * Checks when rows written through one connection become visible to another, by writing to t
 * inside and outside of transactions and then reading it back through Stored(). Run() and Insert()
 * go through the connection under test, while Execute() and Query() use a second one, so
 * uncommitted rows stay out of the result. Failures are provoked by writing a number that numbers
 * already holds. The derived fixtures add connections on which such a failure undoes the whole
 * transaction, and a reading of PostgreSQL's own log.
 */
#include "dbaccess/ConnectedTest.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

class Transaction : public ConnectedTest {
protected:
    Transaction()
    {
        CreateNumbers(25);
        Execute("create table t (id integer primary key)");
    }

    void Insert(int id) { Run("insert into t values (" + std::to_string(id) + ')'); }
    /// What a second connection sees.
    Rows Stored() { return Query("select id from t order by id"); }
    void FailAStatement() { EXPECT_RAISES(Run("insert into numbers values (1)"), GdbiException, L"RDBMS: "); }

    // Counts from the row after the current one. FirstRow has already stepped onto the first, so
    // an undisturbed read of the 25 numbers gives 24 here.
    static int CountRest(GdbiResultSet& rows)
    {
        int count = 0;
        while (rows.ReadNext())
            ++count;
        return count;
    }
};

TEST_P(Transaction, OnlyTheOutermostCommitsAndAReaderDoesNotDelayIt)
{
    const auto before = FirstRow(L"select n from numbers");
    NamedTransaction outer(calls, "a name of more than thirty-two characters");
    NamedTransaction inner(calls, "inner");
    Insert(1);
    const auto within = FirstRow(L"select n from numbers");
    inner.Commit();
    EXPECT_EQ(Stored(), Rows{});
    outer.Commit();
    EXPECT_EQ(Stored(), Rows{"1"});
    EXPECT_EQ(CountRest(*before), 24);
    EXPECT_EQ(CountRest(*within), 24);
}

TEST_P(Transaction, RollbackUndoesEveryWriteWithAReaderOpenAndAfterAFailure)
{
    const auto reader = FirstRow(L"select n from numbers");
    {
        NamedTransaction transaction(calls, "abandoned");
        Insert(1);
        FailAStatement();
        // Still belongs to the transaction, so leaving the block without a commit undoes 1 and 2
        // alike. Had the failure ended the transaction, 2 would have been stored by itself.
        Insert(2);
    }
    Insert(3);
    EXPECT_EQ(Stored(), Rows{"3"});
    EXPECT_EQ(CountRest(*reader), 24);
}

TEST_P(Transaction, CommitsRightAfterAFailedStatement)
{
    NamedTransaction transaction(calls, "survivor");
    Insert(1);
    FailAStatement();
    EXPECT_RAISES(session.ExecuteQuery(L"select * from absent"), GdbiException, L"absent");
    transaction.Commit();
    EXPECT_EQ(Stored(), Rows{"1"});
}

TEST_P(Transaction, IsCommittedWholeOrNotAtAllAfterAMalformedDirectStatement)
{
    NamedTransaction transaction(calls, "malformed");
    Insert(1);
    EXPECT_RAISES(session.ExecuteNonQuery(L"nonsense", true), GdbiException, L"syntax");
    Insert(2);
    // Either outcome is accepted: if the commit raises, nothing may be stored, and if it returns,
    // both rows must be. A lone 1 or 2 would mean that the transaction was split.
    const bool committed = !Raises([&] { transaction.Commit(); });
    EXPECT_EQ(Stored(), committed ? (Rows{"1", "2"}) : Rows{});
}

TEST_P(Transaction, OutsideOneAStatementCommitsAtOnceAndAReaderHoldsNobodyUp)
{
    NamedTransaction(calls, "earlier").Commit();
    const auto reader = FirstRow(L"select n from numbers");
    Insert(1);
    EXPECT_EQ(Stored(), Rows{"1"});
    Execute("delete from numbers");
    Execute("drop table numbers");
}

TEST_P(Transaction, OutsideOneAReaderKeepsTheRowsOfItsStartWhileAPreparedWriteRunsAgain)
{
    const auto insert = session.Prepare(L"insert into numbers values (?)");
    insert->Bind(1, 26);
    insert->ExecuteNonQuery();
    // The table holds 26 rows when this read starts and FirstRow consumes one, which leaves 25.
    // The 27 that the same prepared statement writes afterwards must not appear among them,
    // although the table itself then counts 27 rows.
    const auto reader = FirstRow(L"select n from numbers");
    insert->Bind(1, 27);
    insert->ExecuteNonQuery();
    EXPECT_EQ(CountRest(*reader), 25);
    EXPECT_EQ(Query("select count(*) from numbers"), Rows{"27"});
}

TEST_P(Transaction, ClosingRollsBack)
{
    calls.BeginTransaction("unfinished");
    Insert(1);
    connection.Close();
    Open();
    Insert(2);
    EXPECT_EQ(Stored(), Rows{"2"});
}

TEST_P(Transaction, OneThatEndedWithItsConnectionLeavesALaterOneAlone)
{
    // Held by pointer so that the test chooses when it is destroyed: while the reopened connection
    // has a transaction of the same name. Neither its refused commit nor its destruction may end
    // that later one.
    auto stale = std::make_unique<NamedTransaction>(calls, "same");
    connection.Close();
    Open();
    NamedTransaction later(calls, "same");
    Insert(1);
    EXPECT_RAISES(stale->Commit(), GdbiException, L"no transactions to end");
    stale.reset();
    later.Commit();
    EXPECT_EQ(Stored(), Rows{"1"});
}

TEST_P(Transaction, AnInnerRollbackMakesTheOuterCommitFail)
{
    NamedTransaction outer(calls, "outer");
    Insert(1);
    {
        // Destroyed at once without a commit, which takes the outer transaction's row 1 away too
        // and leaves the outer commit nothing to end.
        NamedTransaction inner(calls, "inner");
    }
    EXPECT_RAISES(outer.Commit(), GdbiException, L"There are no transactions to end. ['outer']");
    EXPECT_EQ(Stored(), Rows{});
}

TEST_P(Transaction, TheTextRollbackUndoesTheWorkSoFar)
{
    NamedTransaction transaction(calls, "open");
    Insert(1);
    Run("rollback");
    // Not yet visible to the other connection: a rollback sent as text undoes 1 but leaves the
    // named transaction open, so 2 waits for the commit instead of being stored at once.
    Insert(2);
    EXPECT_EQ(Stored(), Rows{});
    transaction.Commit();
    EXPECT_EQ(Stored(), Rows{"2"});
}

TEST_P(Transaction, NamesMustNest)
{
    EXPECT_RAISES(calls.BeginTransaction(""), GdbiException, L"Illegal (null or empty) transaction id.");
    calls.BeginTransaction("a");
    calls.BeginTransaction("b");
    EXPECT_RAISES(calls.CommitTransaction("a"), GdbiException, L"Transaction nesting error. '[a vs b]'");
    calls.CommitTransaction("b");
    calls.CommitTransaction("a");
    EXPECT_FALSE(calls.InTransaction());
}

RUN_ON_ALL_DATABASES(Transaction);

using RefusedCommit = Transaction;

TEST_P(RefusedCommit, RaisesAndLeavesNothingForALaterStatementToCommit)
{
    if (GetParam() == Dbms::SQLite)
        Run("pragma foreign_keys = on");
    Execute("create table child (n integer references numbers deferrable initially deferred)");
    NamedTransaction transaction(calls, "doomed");
    Insert(1);
    // There is no number 99, but the constraint is deferred, so this statement succeeds and the
    // violation surfaces at the commit.
    Run("insert into child values (99)");
    EXPECT_RAISES(transaction.Commit(), GdbiException, L"constraint");
    // SQLite keeps a transaction open when its commit fails on a deferred constraint. Unless the
    // refused commit also rolls back, 2 would join the doomed work instead of being stored by
    // itself.
    Insert(2);
    EXPECT_EQ(Stored(), Rows{"2"});
}

// MariaDB has no deferred constraints.
RUN_ON_DATABASES(RefusedCommit, Dbms::SQLite, Dbms::PostgreSQL);

class AbortedTransaction : public Transaction {
protected:
    /// The ways to connect where a failure undoes the whole transaction: PostgreSQL's driver then either rolls it back
    /// or leaves it refusing every statement.
    std::vector<std::string> RollingBackSettings() const
    {
        return Pick<std::vector<std::string>>({""}, {"Protocol=7.4-1;", "Protocol=7.4-0;"}, {});
    }
    void Reopen(const std::string& settings)
    {
        connection.Close();
        OpenWith(connection, database.ConnectionString() + settings);
    }
    /// A failure that undoes the whole transaction on a connection opened with those settings, as a deadlock does.
    void FailAndRollBack()
    {
        // On SQLite it is "or rollback" that makes the duplicate undo the whole transaction, since
        // a plain insert would undo only itself. On PostgreSQL any failed statement aborts the
        // transaction.
        EXPECT_RAISES(Run(Pick("insert or rollback into numbers values (1)", "insert into numbers values (1)", "")),
                      GdbiException, L"RDBMS: ");
    }
    /// How many tables named `made` there are.
    Rows Made()
    {
        return Query(Pick("select count(*) from sqlite_master where name = 'made'",
                          "select count(*) from pg_class where relname = 'made'", ""));
    }
};

TEST_P(AbortedTransaction, IsNeverReportedAsCommitted)
{
    // Both make a failure undo the whole transaction, as a deadlock does.
    connection.Close();
    OpenWith(connection, database.ConnectionString() + Pick("", "Protocol=7.4-1;", ""));
    NamedTransaction transaction(calls, "aborted");
    Insert(1);
    EXPECT_RAISES(Run(Pick("insert or rollback into t values (1)", "insert into t values (1)", "")), GdbiException,
                  L"RDBMS: ");

    Insert(2);
    EXPECT_RAISES(transaction.Commit(), GdbiException, L"rolled the transaction back");
    EXPECT_EQ(Stored(), Rows{});
    EXPECT_FALSE(calls.InTransaction());
}

TEST_P(AbortedTransaction, RaisesWhicheverStatementMadeTheLostChange)
{
    // A change that reports no changed row, as DDL does or a query that writes, counts as much as one that does; and
    // so does a read, since the transaction that it read in is gone.
    const std::pair<std::string, bool> changes[]{
        {"select n from numbers", true},
        {"insert into t values (7)", false},
        {"create table made (n integer)", false},
        {Pick("with w as (select 1) insert into t values (7) returning id", "insert into t values (7) returning id",
              ""),
         true},
    };
    for (const std::string& settings : RollingBackSettings()) {
        Reopen(settings);
        for (const auto& [change, isQuery] : changes) {
            NamedTransaction transaction(calls, "lost");
            if (isQuery)
                FirstRow(ZolStringP(change));
            else
                Run(change);
            FirstRow(L"select n from numbers");
            FailAndRollBack();
            EXPECT_RAISES(transaction.Commit(), GdbiException, L"rolled the transaction back") << settings << change;
            EXPECT_FALSE(calls.InTransaction());
        }
        EXPECT_EQ(Stored(), Rows{});
        EXPECT_EQ(Made(), Rows{"0"});
    }
}

TEST_P(AbortedTransaction, EachTransactionIsJudgedOnItsOwn)
{
    for (const std::string& settings : RollingBackSettings()) {
        Reopen(settings);
        const auto endsWith = [&](int id, bool fails) {
            NamedTransaction transaction(calls, "one of many");
            Insert(id);
            FirstRow(L"select n from numbers");
            if (fails)
                FailAndRollBack();
            if (!fails)
                transaction.Commit();
            else
                EXPECT_RAISES(transaction.Commit(), GdbiException, L"rolled the transaction back") << settings << id;
        };
        endsWith(1, false);
        endsWith(2, true);
        endsWith(3, false);
        {
            NamedTransaction abandoned(calls, "abandoned");
            Insert(4);
        }
        endsWith(5, true);
        endsWith(6, false);
        // Only committed transactions leave rows: 2 and 5 were undone by failures and 4 was
        // abandoned, and none of these may affect the verdict on the next.
        EXPECT_EQ(Stored(), (Rows{"1", "3", "6"})) << settings;
        // Frees the ids, which the pass for the next setting inserts again into the primary key.
        Execute("delete from t");
    }
}

RUN_ON_DATABASES(AbortedTransaction, Dbms::SQLite, Dbms::PostgreSQL);

using SurvivingTransaction = Transaction;

TEST_P(SurvivingTransaction, CommitsEveryChangeAfterFailuresInThisAndEarlierTransactions)
{
    for (int id = 1; id <= 3; ++id) {
        NamedTransaction transaction(calls, "survivor");
        Run("create table made" + std::to_string(id) + " (n integer)");
        FirstRow(L"select n from numbers");
        FailAStatement();
        Insert(id);
        FailAStatement();
        transaction.Commit();
    }
    {
        NamedTransaction abandoned(calls, "abandoned");
        Insert(4);
        FailAStatement();
    }
    // The text rollback takes 5 away and 6 is committed after it; with 4 abandoned above, 1, 2, 3
    // and 6 remain.
    NamedTransaction transaction(calls, "last");
    Insert(5);
    Run("rollback");
    Insert(6);
    FailAStatement();
    transaction.Commit();
    EXPECT_EQ(Stored(), (Rows{"1", "2", "3", "6"}));
    EXPECT_EQ(Query("select count(*) from made3"), Rows{"0"});
}

RUN_ON_ALL_DATABASES(SurvivingTransaction);

/// What PostgreSQL logs of this connection's statements, one entry a message. The log is the server's, which the
/// code under test cannot write to.
class ServerLog : public Transaction {
protected:
    // Logging is switched on for this session only, and the number of its server process tells its
    // lines from those of other connections. For process 4711 the prefix is "[4711] LOG:
    // statement: ", so the server has to log the number in brackets right before the level.
    ServerLog()
    {
        Run("set log_statement = 'all'");
        const auto rows = FirstRow(L"select pg_backend_pid() as pid");
        m_prefix = "[" + std::to_string(rows->GetInt64(L"pid")) + "] LOG:  statement: ";
    }

    /// The statements that the server received from this connection while `work` ran.
    std::vector<std::string> StatementsDuring(const std::function<void()>& work)
    {
        // The marks are ordinary queries, logged just before and after the work. The database's
        // name in them keeps apart windows that different tests leave in the same log, even if a
        // process number is used again.
        const std::string mark = "select 'window of " + database.GetName() + "'";
        Run(mark + " as opens");
        work();
        Run(mark + " as closes");

        std::ifstream log(SharedServerFolder() + "/postgresql/server.log");
        std::vector<std::string> statements;
        bool open = false;
        for (std::string line; std::getline(log, line);) {
            const std::size_t start = line.find(m_prefix);
            if (start == std::string::npos)
                continue;
            const std::string statement = line.substr(start + m_prefix.size());
            if (statement == mark + " as closes")
                return statements;
            if (open)
                statements.push_back(statement);
            // Set only after the line was considered for the result, so the opening mark is not
            // returned. The closing mark is tested before the append for the same reason.
            open = open || statement == mark + " as opens";
        }
        ADD_FAILURE() << "The server's log does not show the statements.";
        return statements;
    }

private:
    std::string m_prefix;
};

TEST_P(ServerLog, ATransactionAsksAtMostOneQuestionOfItsOwnHoweverManyItsQueries)
{
    constexpr int kQueries = 20;
    const std::string query = "select n from numbers where n > 5";
    // The driver looks the table's columns up at its first query: that question is its own.
    FirstRow(ZolStringP(query));
    const auto statements = StatementsDuring([&] {
        NamedTransaction transaction(calls, "reads");
        for (int count = 0; count < kQueries; ++count)
            FirstRow(ZolStringP(query));
        transaction.Commit();
    });

    std::vector<std::string> others;
    // A query is recognised by containing the text, so it still counts if the driver sends
    // something along with it. The 20 queries and one COMMIT make 21 recognised statements, and at
    // most one other may remain.
    for (const std::string& statement : statements)
        if (statement.find(query) == std::string::npos && statement != "COMMIT")
            others.push_back(statement);
    EXPECT_EQ(std::ranges::count(statements, "COMMIT"), 1);
    EXPECT_EQ(statements.size() - others.size(), kQueries + 1u);
    EXPECT_LE(others.size(), 1u) << testing::PrintToString(others);
}

RUN_ON_DATABASES(ServerLog, Dbms::PostgreSQL);

}  // namespace
