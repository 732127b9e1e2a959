/*
 * Runs inserts, updates and deletes through the provider on each test database and reads the
 * outcome back with plain SQL. A test creates a table, edits it by class name and filter, then
 * compares both the reported row count and the rows left. Several tables pair selected rows inside
 * kInBox with rows at X 999 whose keys are close to the selected ones, so a key that changes on
 * its way shows as a wrong count or a wrong survivor. The later tests turn to failure: what an
 * edit undoes, what a transaction keeps, and what a command may do after its connection has
 * closed. Where the databases differ, Pick takes its values in the order SQLite, PostgreSQL,
 * MariaDB.
 */
#include "edit/EditTest.h"

#include <functional>

namespace {

/// Selects the points with an X of 0 to 449. A spatial condition makes a delete go by keys.
const ZolStringP kInBox = L"Geometry INTERSECTS GeomFromText('POLYGON ((-1 -1, 449.5 -1, 449.5 1, -1 1, -1 -1))')";

// The x and y columns of these tables serve as the property Geometry that kInBox filters on, while
// n marks a row independently of its key.
class EditedRows : public EditTest {
protected:
    // A row lists x, y and n first, then the key columns. The text in keyColumns goes into the
    // statement as it stands, so it may hold a table constraint such as primary key (a, b). As n
    // is unique, a test can pick a row without using its key, and a foreign key can refer to n.
    void CreatePoints(const std::string& table, const std::string& keyColumns, const std::string& rows)
    {
        Execute("create table " + table + " (x integer, y integer, n integer unique, " + keyColumns + ")");
        Execute("insert into " + table + " values " + rows);
    }
};

// The update on n = 1 and the spatial delete must each reach the selected row and leave its
// neighbour. Passed through a double, 9007199254740993 would become 9007199254740992 and hit the
// neighbour instead.
TEST_P(EditedRows, KeysOfEveryTypeTravelExactly)
{
    struct Case {
        std::string type, selected, neighbour;
    };
    // Each neighbour is what a selected key turns into, or comes close to, when precision is lost.
    // With 15 digits 0.30000000000000004 reads 0.3, and with six digits 16777215 reads 16777200.
    // SQLite holds the long decimal as a double, in which the close neighbour would be the same
    // key, so there the neighbour is 1.
    std::vector<Case> cases = {
        {"bigint", "1234567890123", "1234567890120"},
        {"bigint", "9007199254740993", "9007199254740992"},
        {"double precision", "0.30000000000000004", "0.3"},
        {"double precision", "1.2345678901234567e300", "1.2345678901234e300"},
        {"double precision", "440.83822424866503", "440.83822424866497"},
        {Pick("real", "real", "float"), "3.14", "3.1400003"},
        {Pick("real", "real", "float"), "16777215", "16777200"},
        {"numeric(12,2)", "1234567.89", "1234567.9"},
        {"decimal(20,0)", "9007199254740993", "9007199254740992"},
        {"decimal(30,10)", "12345678901234567890.0123456789",
         Pick("1", "12345678901234567890.0123456788", "12345678901234567890.0123456788")},
        {"varchar(20)", "'O''Neil 東京😀'", "'O''Neil'"},
        {"varchar(20)", "'007'", "'7'"},
        {"varchar(20)", "''", "'a'"},
        {"char(5)", "'ab'", "'abc'"},
        {"boolean", "'1'", "'0'"},
        {"date", "'2006-05-17'", "'2006-05-18'"},
        {Pick("time", "time", "time(6)"), "'13:45:30.000001'", "'13:45:30'"},
        {TimestampType(), "'2006-05-17 13:45:30.123456'", "'2006-05-17 13:45:30.123457'"},
        {TimestampType(), "'2006-05-17T13:45'", "'2006-05-17 13:46:00'"},
    };
    // A SQLite column may have no type, and then the integer 1 and the text '1' are two different
    // keys. Even a real column keeps the text 'a' as text.
    if (GetParam() == Dbms::SQLite)
        cases.insert(cases.end(), {{"", "1", "'1'"}, {"", "'1'", "1"}, {"", "0.1", "'0.1'"}, {"real", "'a'", "1"}});
    if (GetParam() == Dbms::PostgreSQL) {
        // The clocks there show half past two at both of the first two moments.
        Execute("alter database " + database.GetName() + " set timezone = 'Europe/Oslo'");
        // Oslo's clocks go back at 01:00 UTC that day, so 00:30 UTC is 02:30 in summer time and
        // 01:30 UTC is 02:30 again in winter time. A key sent as local time without its offset
        // could not tell the two rows apart.
        cases.insert(cases.end(), {{"timestamptz", "'2020-10-25 00:30+00'", "'2020-10-25 01:30+00'"},
                                   {"timestamp", "'infinity'", "'9999-12-31 23:59:59'"}});
    }
    // Both loops number the tables in the order of the cases, so the first case owns t0 in each.
    // Changing the order in one loop only would test a case against another's table.
    for (int index = 0; const auto& [type, selected, neighbour] : cases)
        CreatePoints("t" + std::to_string(index++), "k " + type + " not null primary key",
                     "(0, 0, 1, " + selected + "), (999, 0, 2, " + neighbour + ")");

    for (int index = 0; const Case& each : cases) {
        SCOPED_TRACE(each.type + " " + each.selected);
        const std::string table = "t" + std::to_string(index++);
        // The outer EXPECT_NO_THROW records an exception as a failure of this case and lets the
        // loop go on to the next type.
        EXPECT_NO_THROW(EXPECT_EQ(Update(ZolStringP(table), L"n = 1", {{L"n", 3}}), 1));
        EXPECT_EQ(Query("select n from " + table + " order by x"), (Rows{"3", "2"}));
        EXPECT_NO_THROW(EXPECT_EQ(Delete(ZolStringP(table), kInBox), 1));
        EXPECT_EQ(Query("select n from " + table), Rows{"2"});
    }
}

// An update accepts a binary key, while a delete that has to go by keys refuses it and removes
// nothing. The two keys differ in their last byte only.
TEST_P(EditedRows, BinaryKeyServesAnUpdateAndIsRefusedByASpatialDelete)
{
    CreatePoints("t", std::string("k ") + Pick("blob", "bytea", "varbinary(9)") + " not null primary key",
                 "(0, 0, 1, " + BlobLiteral("0027ff") + "), (999, 0, 2, " + BlobLiteral("0027fe") + ")");
    Configure(R"(<DataProperty name="k" type="blob" nullable="false"/><DataProperty name="n" type="int32"/>)", "k");
    EXPECT_EQ(Update(L"t", L"n = 1", {{L"n", 3}}), 1);
    EXPECT_RAISES(Delete(L"t", kInBox), KytCommandException, L"Unsupported");
    EXPECT_EQ(Query("select n from t order by x"), (Rows{"3", "2"}));
}

// The configuration calls k not nullable although the column holds a null. A comparison with null
// matches no row, so going by that key would pass the row over in silence; the edit has to fail
// instead and leave the row with key 1 as it was too.
TEST_P(EditedRows, NullKeyIsRefusedInsteadOfPassedOver)
{
    CreatePoints("t", "k integer", "(0, 0, 1, 1), (0, 0, 2, null)");
    Configure(R"(<DataProperty name="k" type="int32" nullable="false"/><DataProperty name="n" type="int32"/>)", "k");
    EXPECT_RAISES(Update(L"t", {}, {{L"Geometry", Shape(L"POINT (5 0)")}}), KytCommandException, L"'k' is null");
    EXPECT_RAISES(Delete(L"t", kInBox), KytCommandException, L"'k' is null");
    EXPECT_EQ(Query("select x from t"), (Rows{"0", "0"}));
    // This condition needs no keys, so a row whose key is null can still be deleted.
    EXPECT_EQ(Delete(L"t", L"n = 2"), 1);
}

TEST_P(EditedRows, SpatialDeleteGoesThroughEveryBatch)
{
    std::string rows;
    // For x = 7 this adds ,(7, 0, 7, 'k''7'), a row whose key is k'7. The quote in each key must
    // survive the trip from the query to the delete.
    for (int x = 0; x < 500; ++x)
        rows += ZolStringP::Format(L"%1$s(%2$d, 0, %2$d, 'k''%2$d')", x ? L"," : L"", x).ToUtf8();
    CreatePoints("t", "k varchar(9) not null primary key", rows);
    const auto remove = Create<KytIDelete>(L"t", kInBox);
    EXPECT_EQ(remove->Execute(), 450);
    EXPECT_EQ(Query("select count(*), min(x) from t"), Rows{"50|450"});
    // The same command runs again with nothing left to select, and must report 0 rather than fail.
    EXPECT_EQ(remove->Execute(), 0);
    EXPECT_EQ(Delete(L"t"), 50);
}

// The row with n = 1 could be deleted, but the one with n = 2 is held back. Both must still be
// there afterwards, so the failure has to take back deletes that had already succeeded.
TEST_P(EditedRows, FailedBatchUndoesTheOnesBefore)
{
    CreatePoints("t", "a integer not null, b integer not null, primary key (a, b)", "(0, 0, 1, 1, 1), (0, 0, 2, 2, 2)");
    // SQLite does not enforce foreign keys by default, so a trigger does the refusing there.
    // Elsewhere a row of another table refers to n = 2.
    if (GetParam() == Dbms::SQLite) {
        Execute("create trigger keep before delete on t when old.n = 2 begin select raise(abort, 'kept'); end");
    } else {
        Execute("create table other (n integer, foreign key (n) references t (n))");
        Execute("insert into other values (2)");
    }
    EXPECT_RAISES(Delete(L"t", kInBox), KytCommandException, L"");
    EXPECT_EQ(Query("select count(*) from t"), Rows{"2"});
}

// The rows to be kept cross the selected keys: (1, 'q') and (2, 'p') against (1, 'p') and (2,
// 'q'). Matching a and b each against its own list of values would reach all four rows.
TEST_P(EditedRows, CompositeKeysReachOnlyTheirOwnRows)
{
    CreatePoints("t", "a integer not null, b varchar(9) not null, primary key (a, b)",
                 "(0, 0, 1, 1, 'p'), (0, 0, 2, 2, 'q'), (999, 0, 3, 1, 'q'), (999, 0, 4, 2, 'p')");
    // The new X of 5 still lies in kInBox, so the delete below selects the same two rows.
    EXPECT_EQ(Update(L"t", kInBox, {{L"Geometry", Shape(L"POINT (5 0)")}}), 2);
    EXPECT_EQ(Query("select x from t order by n"), (Rows{"5", "5", "999", "999"}));
    EXPECT_EQ(Delete(L"t", kInBox), 2);
    EXPECT_EQ(Query("select n from t order by n"), (Rows{"3", "4"}));
}

// The table declares no primary key and k, its one not null column, serves as the key. The key 7
// belongs to the rows n = 1 and n = 2, of which each filter here selects one, so an edit by key
// would also reach a row that was not asked for. The refusal is tried with and without a
// transaction of the application.
TEST_P(EditedRows, GuessedKeyThatIsNotUniqueChangesNothing)
{
    Execute("create table t (x integer, y integer, n integer, k integer not null)");
    Execute("insert into t values (0, 0, 1, 7), (999, 0, 2, 7), (999, 0, 3, 8)");
    const Values moved = {{L"Geometry", Shape(L"POINT (5 0)")}};
    for (const bool inTransaction : {false, true}) {
        auto transaction = inTransaction ? Connection().BeginTransaction() : nullptr;
        EXPECT_RAISES(Update(L"t", L"n = 1", moved), KytCommandException, L"is not unique");
        if (transaction) {
            // Inside the application's transaction this refusal also makes Commit fail, so nothing
            // done in that transaction is kept.
            EXPECT_RAISES(transaction->Commit(), ZolException, L"");
            // The old transaction is released in a step of its own, because in a single assignment
            // BeginTransaction would run while the old one still existed.
            transaction = nullptr;
            transaction = Connection().BeginTransaction();
        }
        EXPECT_RAISES(Delete(L"t", kInBox), KytCommandException, L"is not unique");
        if (transaction) {
            // This delete comes after the refusal and is lost as well: row n = 3 is still found
            // below.
            Delete(L"t", L"n = 3");
            EXPECT_RAISES(transaction->Commit(), ZolException, L"");
        }
        EXPECT_EQ(Query("select x from t order by n"), (Rows{"0", "999", "999"}));
    }
    EXPECT_EQ(Update(L"t", L"n < 3", moved), 2) << "all the rows with the key are selected";
    EXPECT_EQ(Delete(L"t", kInBox), 2);
}

// Of the rows, 252 lie in the box: X 0, X 1 to 250, and X 5 for the second row with key 7. Both
// rows with that key are selected, so the edit is allowed, although the first batch already
// reaches the one that is read last. Whether a key is unique among the selected rows can be judged
// only over all of them.
TEST_P(EditedRows, GuessedKeyFoundFarApartCountsBothItsRows)
{
    // The rows come in the order they were written: the key 7 first and last, more than a batch apart.
    Execute("create table t (x integer, y integer, n integer, k integer not null)");
    std::string rows = "(0, 0, 0, 7)";
    for (int n = 1; n <= 250; ++n)
        rows += ", (" + std::to_string(n) + ", 0, " + std::to_string(n) + ", " + std::to_string(100 + n) + ")";
    Execute("insert into t values " + rows + ", (5, 0, 251, 7), (999, 0, 252, 8)");

    EXPECT_NO_THROW(EXPECT_EQ(Update(L"t", kInBox, {{L"Geometry", Shape(L"POINT (5 0)")}}), 252));
    EXPECT_EQ(Query("select count(*) from t where x = 5"), Rows{"252"});
    EXPECT_NO_THROW(EXPECT_EQ(Delete(L"t", kInBox), 252));
    EXPECT_EQ(Query("select k from t"), Rows{"8"});
}

TEST_P(EditedRows, KeysOfEveryKindInOneColumnFindTheirOwnRows)
{
    // SQLite keeps each value's own kind, whatever the column's type. The first row holds an integer.
    using Keys = std::vector<std::string>;
    // In SQLite each key has a partner that differs in kind or in the last digit, such as the
    // integer 1 and the text '1'. Elsewhere the texts would be equal if compared as numbers, such
    // as '1' and '01'. MariaDB's usual collations ignore trailing spaces, so 'x ' would collide
    // with 'x' and 'y' stands in its place.
    const Keys selected = Pick<Keys>({"1", "'1.5'", "2.5", "'x'", "9007199254740993"},
                                     {"'1'", "'1.5'", "'2.5'", "'x'", "'9'"}, {"'1'", "'1.5'", "'2.5'", "'x'", "'9'"});
    const Keys kept = Pick<Keys>({"'1'", "1.5", "'2.5'", "9007199254740992"}, {"'01'", "'1.50'", "'x '", "'09'"},
                                 {"'01'", "'1.50'", "'y'", "'09'"});
    std::string rows;
    for (std::size_t n = 0; n < selected.size(); ++n)
        rows += (n ? ", (0, 0, " : "(0, 0, ") + std::to_string(n) + ", " + selected[n] + ")";
    // The rows to be kept are numbered from 10, so the numbers left at the end tell them from the
    // selected 0 to 4.
    for (std::size_t n = 0; n < kept.size(); ++n)
        rows += ", (999, 0, " + std::to_string(10 + n) + ", " + kept[n] + ")";
    CreatePoints("t", "k" + Pick<std::string>("", " varchar(9)", " varchar(9)") + " not null primary key", rows);

    EXPECT_NO_THROW(EXPECT_EQ(Delete(L"t", kInBox), 5));
    EXPECT_EQ(Query("select n from t order by n"), (Rows{"10", "11", "12", "13"}));
}

TEST_P(EditedRows, NamesAndTextCannotChangeTheStatement)
{
    const std::string table = Pick("\"a WHERE b\"", "\"a WHERE b\"", "`a WHERE b`");
    CreatePoints(table, "name varchar(30) not null primary key", "(0, 0, 1, 'a'), (0, 0, 2, 'b')");
    const auto named = [](const wchar_t* name) { return L"name = " + KytStringValue::Create(name)->ToString(); };
    // The backslash before the quote matters in MariaDB, which by default reads the pair as an
    // escaped quote. Doubling the quote alone would then end the text early and make the rest part
    // of the condition.
    const wchar_t* const hostile = LR"(x\' ) OR 1=1 -- )";
    // No row has this name yet, so the count must be 0. Were the OR taken as a condition, both
    // rows would go.
    EXPECT_EQ(Delete(L"a WHERE b", named(hostile)), 0);
    Insert(L"a WHERE b", {{L"name", hostile}, {L"Geometry", Shape(L"POINT (0 0)")}});
    EXPECT_EQ(Delete(L"a WHERE b", named(hostile) + L" AND " + kInBox), 1);
    EXPECT_EQ(Delete(L"a WHERE b", named(L"a")), 1);
    EXPECT_EQ(Query("select name from " + table), Rows{"b"});
}

TEST_P(EditedRows, TransactionHoldsEveryEditUntilItsCommit)
{
    CreatePoints("t", "k integer primary key", "(0, 0, 1, 1), (0, 0, 2, 2)");
    // Leaves a transaction open with one insert, one update and one delete in it. The second
    // insert repeats the key 3 and fails; PostgreSQL refuses further statements in a transaction
    // after an error unless it goes back to a savepoint, so the edits that follow show that the
    // failure was undone alone.
    const auto edit = [&] {
        auto transaction = Connection().BeginTransaction();
        Insert(L"t", {{L"k", 3}, {L"n", 3}});
        EXPECT_RAISES(Insert(L"t", {{L"k", 3}}), KytCommandException, L"");
        EXPECT_EQ(Update(L"t", L"k = 1", {{L"n", 9}}), 1);
        EXPECT_EQ(Delete(L"t", L"k = 2 AND " + kInBox), 1);
        return transaction;
    };
    const auto stored = [&] { return Query("select k, n from t order by k"); };
    const Rows before = stored();

    edit()->Rollback();
    EXPECT_EQ(stored(), before);
    // The returned transaction is dropped at once, without commit or rollback, and its edits must
    // go with it.
    edit();
    EXPECT_EQ(stored(), before);
    // Here the transaction is still held when the connection closes, which must discard it as
    // well.
    const auto unfinished = edit();
    connection->Close();
    EXPECT_EQ(stored(), before);
    connection->Open();
    edit()->Commit();
    EXPECT_EQ(stored(), (Rows{"1|9", "3|3"}));
}

TEST_P(EditedRows, FailedEditInTheApplicationsTransactionUndoesItselfAlone)
{
    std::string rows;
    for (int k = 1; k <= 1000; ++k)
        rows += (k > 1 ? ", (0, 0, " : "(0, 0, ") + std::to_string(k) + ", " + std::to_string(k) + ")";
    CreatePoints("t", "k integer primary key", rows);

    // Each edit reaches row 501 after others. What the transaction writes around an edit that fails stays.
    const auto edit = [&](std::wstring_view failure) {
        SCOPED_TRACE(ZolStringP(failure).ToUtf8());
        const auto transaction = Connection().BeginTransaction();
        EXPECT_RAISES(Update(L"t", {}, {{L"Geometry", Shape(L"POINT (5 0)")}}), KytCommandException, failure);
        // This row is given no Geometry, so its x is null: it stays out of kInBox and adds nothing
        // to sum(x).
        Insert(L"t", {{L"k", 0}, {L"n", 0}});
        EXPECT_RAISES(Delete(L"t", kInBox), KytCommandException, failure);
        EXPECT_EQ(Update(L"t", L"k = 0", {{L"n", -1}}), 1);
        transaction->Commit();
        // The count of 1001 shows that the delete was undone and the row added in between was
        // kept. The sum of 0 shows that no x stayed at 5, and the least n of -1 that the last
        // update took effect.
        EXPECT_EQ(Query("select count(*), sum(x), min(n), max(n) from t"), Rows{"1001|0|-1|1000"});
        Execute("delete from t where k = 0");
    };

    if (GetParam() != Dbms::SQLite) {
        // A short wait makes the edit fail soon at a locked row: 100 milliseconds in PostgreSQL,
        // one second in MariaDB.
        ExecuteThroughProvider(Pick(L"", L"set lock_timeout = 100", L"set innodb_lock_wait_timeout = 1"));
        // The second connection keeps the rows above 500 locked. It must be gone before the
        // triggers below are tried, or the lock would again be what stops the edits.
        PlainConnection holder(database.ConnectionString());
        holder.Execute(Pick("", "begin", "start transaction"));
        holder.Query("select k from t where k > 500 for update");
        edit(Pick(L"", L"lock timeout", L"Lock wait timeout"));
    }

    // One function serves both events. A row trigger that returns null before the event skips the
    // row, and new is null in a delete, so old is returned there.
    if (GetParam() == Dbms::PostgreSQL) {
        Execute("create function keep() returns trigger language plpgsql as 'begin if old.k = 501 then raise "
                "exception ''kept''; end if; if tg_op = ''DELETE'' then return old; end if; return new; end'");
        Execute("create trigger keep before update or delete on t for each row execute function keep()");
    }
    for (const std::string verb : {"update", "delete"}) {
        if (GetParam() == Dbms::SQLite)
            Execute("create trigger keep_" + verb + " before " + verb +
                    " on t when old.k = 501 begin select raise(abort, 'kept'); end");
        else if (GetParam() == Dbms::MariaDB)
            Execute("create trigger keep_" + verb + " before " + verb +
                    " on t for each row begin if old.k = 501 then signal sqlstate '45000' set message_text = 'kept'; "
                    "end if; end");
    }
    edit(L"kept");
}

// Without a filter the update sets n to 9 in three rows, and as n is unique the second row refuses
// it. The first must get its 1 back, and the same command must then work with a narrower filter.
TEST_P(EditedRows, FailedUpdateChangesNothingAndCanBeRunAgain)
{
    CreatePoints("t", "k integer primary key", "(0, 0, 1, 1), (0, 0, 2, 2), (0, 0, 3, 3)");
    const auto update = Prepare<KytIUpdate>(L"t", {{L"n", 9}});
    EXPECT_RAISES(update->Execute(), KytCommandException, L"");
    EXPECT_EQ(Query("select n from t order by k"), (Rows{"1", "2", "3"}));
    update->SetFilter(L"k = 3");
    EXPECT_EQ(update->Execute(), 1);
    EXPECT_EQ(Query("select n from t order by k"), (Rows{"1", "2", "9"}));
}

TEST_P(EditedRows, CommandOutlastsACloseWithoutTouchingLaterCursors)
{
    CreatePoints("t", "k integer primary key", "(0, 0, 1, 1)");
    auto insert = Prepare<KytIInsert>(L"t", {{L"k", 2}});
    insert->Execute();
    connection->Close();
    EXPECT_RAISES(insert->Execute(), ZolException, L"Connection not established");
    connection->Open();

    // The reader stays open while the insert runs twelve more times and is then released. A
    // statement that the command held before the close must not disturb the one the reader now
    // uses.
    const auto reader = Create<KytISelect>(L"t", L"k = 1")->Execute();
    for (int key = 3; key < 15; ++key) {
        insert->GetPropertyValues()->Set(L"k", KytInt32Value::Create(key));
        insert->Execute();
    }
    insert = nullptr;
    EXPECT_TRUE(reader->ReadNext());
    reader->Close();
    // Keys 1 and 2 and the twelve from 3 to 14 make 14 rows. Their n is null except in the first,
    // which a unique column allows.
    EXPECT_EQ(Query("select count(*) from t"), Rows{"14"});
}

TEST_P(EditedRows, EditOfAClassThatDoesNotExistNamesIt)
{
    CreatePoints("t", "k integer primary key", "(0, 0, 1, 1)");
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"insert",
         [&] {
             Insert(L"x", {{L"n", 2}});
         }},
        {"update",
         [&] {
             Update(L"x", {}, {{L"n", 2}});
         }},
        {"delete", [&] { Delete(L"x"); }},
    };
    for (const auto& [verb, edit] : edits) {
        SCOPED_TRACE(verb);
        EXPECT_RAISES(edit(), ZolException, L"Class 'x' not found");
    }
    EXPECT_EQ(Query("select k, n from t"), Rows{"1|1"});
}

RUN_ON_ALL_DATABASES(EditedRows);

}  // namespace
