/*
 * Runs SQL text as the caller wrote it, through the provider's SQL command, and checks the row
 * counts, readers and errors that come back. A small table of towns, made anew by the fixture,
 * supplies nulls, a number beyond 32 bits and an early date. Further tests follow the schema:
 * tables made, altered, dropped or rolled back by such statements have to show in the next schema
 * description. The rest look at the digits of doubles and at statements that end in comments or
 * are run repeatedly.
 */
#include "api/KytException.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "support/ProviderTest.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

class SqlCommand : public ProviderTest {
protected:
    void SetUp() override
    {
        Execute("create table towns (id integer not null primary key, name varchar(40), people bigint, founded date)");
        // The ids 0 and 2 double as false and true for GetBoolean. The row of id 2 is null in its
        // other columns, and 5000000000 doesn't fit in 32 bits.
        Execute("insert into towns values (0, 'Oslo', 5000000000, '1040-01-02'), (2, null, null, null), "
                "(3, 'Nil', 1, null)");
    }

    // Returns just the reader. The command that made it is local and is released here.
    ZolObjectP<KytISQLDataReader> Read(std::wstring_view sql)
    {
        const auto command = Create<KytISQLCommand>();
        command->SetSQLStatement(sql);
        return command->ExecuteReader();
    }

    // Asks for a new description at each call and looks in the first schema of the result.
    bool HasClass(std::wstring_view name)
    {
        return Create<KytIDescribeSchema>()->Execute()->GetItem(0)->GetClasses()->Contains(name);
    }
};

TEST_P(SqlCommand, CountsTheRowsItTouchesAndReportsFailures)
{
    // The question mark and the colon with a number look like parameter marks but stand inside a
    // literal, so they have to be stored as they are, next to a letter beyond ASCII.
    EXPECT_EQ(ExecuteThroughProvider(L"update towns set name = '\u0127?:1'"), 3);
    EXPECT_EQ(ExecuteThroughProvider(L"delete from towns where id = 99"), 0);
    EXPECT_EQ(Query("select distinct name from towns"), PlainConnection::Rows{"\u0127?:1"});

    EXPECT_RAISES(ExecuteThroughProvider(L"delete from nowhere"), KytCommandException, L"nowhere");
    EXPECT_RAISES(Read(L"select * from nowhere"), ZolException, L"nowhere");

    const auto command = Create<KytISQLCommand>();
    EXPECT_RAISES(command->ExecuteNonQuery(), KytCommandException, L"SQL string not initialized");
    EXPECT_RAISES(command->ExecuteReader(), KytCommandException, L"SQL string not initialized");
    // The command still has no SQL, yet the error is now about the connection, so that is checked
    // first.
    connection->Close();
    EXPECT_RAISES(command->ExecuteNonQuery(), KytCommandException, L"Connection not established");
    EXPECT_RAISES(command->ExecuteReader(), KytCommandException, L"Connection not established");
}

TEST_P(SqlCommand, ItsReaderGoesByColumnNamesInAnyCase)
{
    const auto reader = Read(L"select id, name as label, people, founded from towns where id < 3 order by id");
    EXPECT_RAISES(reader->IsNull(L"id"), KytCommandException, L"End of rows or ReadNext not called");

    ASSERT_TRUE(reader->ReadNext());
    // The id is 0 here and 2 in the next row: zero reads as false, and a number other than 1 can
    // read as true.
    EXPECT_FALSE(reader->GetBoolean(L"id"));
    EXPECT_EQ(reader->GetString(L"LaBeL"), L"Oslo");
    // A column is also found by its name with the table's in front.
    EXPECT_EQ(reader->GetInt64(L"towns.people"), 5000000000);
    EXPECT_EQ(reader->GetDateTime(L"founded").ToString(), L"1040-01-02 00:00:00");
    // The alias has taken the place of the column's own name.
    EXPECT_RAISES(reader->IsNull(L"name"), KytCommandException, L"Column name not found");
    EXPECT_RAISES(reader->GetGeometry(L"people"), KytCommandException, L"Unsupported geometry type");
    EXPECT_RAISES(reader->GetLOBStreamReader(L"label"), KytCommandException, L"GetLOBStreamReader");

    ASSERT_TRUE(reader->ReadNext());
    EXPECT_TRUE(reader->GetBoolean(L"id"));
    EXPECT_TRUE(reader->IsNull(L"label"));
    EXPECT_RAISES(reader->GetString(L"label"), KytCommandException, L"Column 'label' value is NULL");
    EXPECT_RAISES(reader->GetLOB(L"label"), KytCommandException, L"Column 'label' value is NULL");
    // A null is reported as such here, whereas the number in the row before raised an error about
    // its type.
    EXPECT_RAISES(reader->GetGeometry(L"label"), KytCommandException, L"Property 'label' value is NULL");

    // Running off the end is told once by false. Another ReadNext raises, and so does reading a
    // value.
    EXPECT_FALSE(reader->ReadNext());
    EXPECT_RAISES(reader->ReadNext(), KytCommandException, L"Query ended");
    EXPECT_RAISES(reader->GetInt32(L"id"), KytCommandException, L"End of rows or ReadNext not called");

    // The columns can still be described after the last row. Their names come in upper case, so
    // the alias "label" is given as "LABEL", and their indexes run from 0 to 3.
    ASSERT_EQ(reader->GetColumnCount(), 4);
    EXPECT_EQ(reader->GetColumnName(1), L"LABEL");
    EXPECT_EQ(reader->GetColumnType(L"label"), KytDataType::String);
    EXPECT_EQ(reader->GetColumnType(L"people"), KytDataType::Int64);
    EXPECT_EQ(reader->GetColumnType(L"founded"), KytDataType::DateTime);
    EXPECT_EQ(reader->GetPropertyType(L"id"), KytPropertyType::Data);
    for (const int index : {-1, 4})
        EXPECT_RAISES(reader->GetColumnName(index), KytCommandException, L"Index out of range");
}

TEST_P(SqlCommand, ItsReaderEndsWithCloseOfEitherItselfOrTheConnection)
{
    const auto closed = Read(L"select id from towns");
    const auto abandoned = Read(L"select id from towns");
    ASSERT_TRUE(closed->ReadNext() && abandoned->ReadNext());

    // Closing one reader must not end the other, although both come from the same statement on the
    // same connection. The second is ended by the connection's Close below.
    closed->Close();
    EXPECT_RAISES(closed->GetInt32(L"id"), KytCommandException, L"End of rows");
    EXPECT_RAISES(closed->ReadNext(), KytCommandException, L"Query ended");

    connection->Close();
    connection = nullptr;
    EXPECT_THROW(abandoned->GetInt32(L"id"), ZolException);
    EXPECT_THROW(abandoned->ReadNext(), ZolException);
}

TEST_P(SqlCommand, TablesItMakesAndDropsAreSeenAtOnce)
{
    // The schema is described before the table exists, so a description kept from here would be
    // out of date after the create.
    EXPECT_FALSE(HasClass(L"lakes"));
    // The line break and the mixed case must not hide that this statement changes the schema, nor
    // may the two comments ahead of the alter further down.
    ExecuteThroughProvider(L"\n CREATE table lakes (id integer primary key)");
    EXPECT_TRUE(HasClass(L"lakes"));

    ExecuteThroughProvider(L"-- in metres\n/* at most */ alter table lakes add depth integer");
    ExecuteThroughProvider(L"insert into lakes values (1, 514)");
    const auto reader = Create<KytISelect>(L"lakes")->Execute();
    ASSERT_TRUE(reader->ReadNext());
    // The select knows the new column, so the class was read again after the alter and not just
    // after the create.
    EXPECT_EQ(reader->GetInt32(L"depth"), 514);
    // Closed before the drop, since an open result can hold its table.
    reader->Close();

    ExecuteThroughProvider(L"drop table lakes");
    EXPECT_FALSE(HasClass(L"lakes"));
}

TEST_P(SqlCommand, ATableThatIsRolledBackIsForgotten)
{
    const auto transaction = Connection().BeginTransaction();
    ExecuteThroughProvider(L"create table lakes (id integer primary key)");
    // Makes the table known to the provider inside the transaction, so the rollback has something
    // to make it forget.
    EXPECT_TRUE(HasClass(L"lakes"));
    transaction->Rollback();
    EXPECT_EQ(HasClass(L"lakes"), GetParam() == Dbms::MariaDB);  // which commits such statements
}

TEST_P(SqlCommand, ADoubleHasEveryDigitOnSQLiteWhenTheStatementWritesItOut)
{
    // Each needs 17 significant digits. SQLite's driver has only SQLite's own text of a double, in 15, whatever type
    // it is fetched as: that names another double, or one too large, whose reading raises. A statement has SQLite write
    // them all with printf and 18 digits, as its 17th is wrong for some doubles, such as the last.
    const struct {
        double stored;
        // What a plain select gives on SQLite, or nullopt where the 15 digits name a number too
        // large for a double. For example, 179.99999999999997 comes back as 180.
        std::optional<double> unwrittenOnSQLite;
    } doubles[]{
        {184080.13636557307, 184080.136365573},
        {0.1 + 0.2, 0.3},
        {179.99999999999997, 180},
        {-1.2234559435016964e260, -1.2234559435017e260},
        {-2.2250738585072014e-308, -2.2250738585072e-308},
        {1.7976931348623157e308, std::nullopt},
        {2.7335487904581383e306, 2.73354879045814e306},
    };
    Execute("create table exact (id integer not null primary key, v double precision)");
    // The id is the index in the array, so reading in the order of ids meets the values in the
    // order they are listed.
    for (std::size_t id = 0; id < std::size(doubles); ++id)
        Execute(
            ZolStringP::Format(L"insert into exact values (%d, %ls)", id, ZolStringP::FromNumber(doubles[id].stored))
                .ToUtf8());
    Execute("create view exact_view as select id, v from exact");

    // Turns the text back into a double, so GetString is held to the same exactness as GetDouble
    // without fixing how the number is written.
    const auto readBack = [](const ZolStringP& text) { return std::strtod(text.ToUtf8().c_str(), nullptr); };
    for (const std::wstring_view from : {L"exact", L"exact_view"}) {
        SCOPED_TRACE(from);
        const auto plain = Read(ZolStringP::Format(L"select v from %ls order by id", from));
        // The exclamation mark lets SQLite's printf go beyond 16 significant digits. The alias
        // keeps the column's name the same for all databases.
        const ZolStringP v = Pick(L"printf('%!.18g', v) as v", L"v", L"v");
        const auto written = Read(ZolStringP::Format(L"select %ls from %ls order by id", v, from));
        for (const auto& [stored, unwrittenOnSQLite] : doubles) {
            SCOPED_TRACE(stored);
            ASSERT_TRUE(plain->ReadNext() && written->ReadNext());
            EXPECT_EQ(written->GetDouble(L"v"), stored);
            EXPECT_EQ(readBack(written->GetString(L"v")), stored);
            // On the other databases a plain select also has to give the stored value, so the
            // optional is empty just for SQLite and the largest double.
            if (const auto unwritten = Pick(unwrittenOnSQLite, std::optional(stored), std::optional(stored)))
                EXPECT_EQ(plain->GetDouble(L"v"), *unwritten);
            else
                EXPECT_RAISES(plain->GetDouble(L"v"), ZolException, L"does not fit");
        }
        // Neither reader may have a row more than the array has values.
        EXPECT_FALSE(plain->ReadNext() || written->ReadNext());
    }
}

RUN_ON_ALL_DATABASES(SqlCommand);

}  // namespace

TEST_P(SqlCommand, AStatementReadsTheSameRowsEachRunWhateverEndsItsText)
{
    // A read on PostgreSQL runs in messages that hold the statement's text with more after it.
    const std::wstring_view statements[] = {
        L"select id from towns where id < 3 -- the first two",
        L"select id from towns where id < 3 --",
        L"select id from towns where id < 3 /* the first two */",
        L"select id from towns where id < 3 ;  ",
        L"with first as (select id from towns where id < 3) select id from first -- the first two",
    };
    // The statements end in ways that could swallow or cut off text put after them. A bare "--",
    // for one, turns the rest of its line into a comment. The last one also reads although it
    // begins with "with".
    for (const bool inTransaction : {false, true}) {
        const auto transaction = inTransaction ? Connection().BeginTransaction() : nullptr;
        for (const std::wstring_view statement : statements) {
            const auto command = Create<KytISQLCommand>();
            command->SetSQLStatement(statement);
            // The same command runs three times, so a run that relies on what an earlier one left
            // behind is covered too.
            for (int run = 0; run < 3; ++run) {
                std::vector<std::int32_t> ids;
                for (const auto reader = command->ExecuteReader(); reader->ReadNext();)
                    ids.push_back(reader->GetInt32(L"id"));
                // The statements set no order, so the ids are sorted before they are compared with
                // 0 and 2.
                std::ranges::sort(ids);
                EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 2}))
                    << testing::PrintToString(ZolStringP(statement).ToUtf8()) << " run " << run
                    << (inTransaction ? " in a transaction" : "");
            }
        }
        if (transaction)
            transaction->Rollback();
    }
}
