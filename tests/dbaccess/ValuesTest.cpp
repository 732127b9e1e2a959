/*
 * Sends values into columns of many types and checks that they come back unchanged, or that an
 * error is raised where they cannot. Most tests create a table t, fill it through a prepared
 * insert and read it back, either through typed getters on the connection under test or as text
 * through Query() on another. Pick() supplies type names and values for SQLite, PostgreSQL and
 * MariaDB, in that order. The last group covers the statements themselves: column lookup, row
 * counts, use after the connection has closed, and generated keys.
 */
#include "dbaccess/ConnectedTest.h"
#include "dbaccess/SqlText.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

using namespace std::string_literals;
using Values = ConnectedTest;

// The type is pasted into a create table statement. The values are dealt out to the rows in turn,
// so the list must not be empty.
struct ColumnCase {
    std::string type;
    std::vector<RdbmsValue> values;
};

std::string Repeated(const std::string& text, int times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

// The pattern repeats every 251 bytes, so it does not line up with blocks of 256: byte 255 is 4
// while byte 511 is 9. A block that is dropped, doubled or swapped therefore changes the content
// and not just the length.
RdbmsBytes EveryByte(std::size_t count)
{
    RdbmsBytes bytes(count);
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<std::uint8_t>(index % 251);
    return bytes;
}

/// Reads the column as the kind of value that is expected of it.
testing::AssertionResult Holds(const GdbiColumn& column, const RdbmsValue& expected)
{
    // Nullness must agree in both directions. If it does not, the short circuits below keep the
    // typed getters from being called; if null was expected, no branch applies and this comparison
    // decides alone.
    bool equal = column.IsNull() == std::holds_alternative<RdbmsNull>(expected);
    if (const auto* integer = std::get_if<std::int64_t>(&expected))
        equal = equal && column.GetInt64() == *integer;
    else if (const auto* real = std::get_if<double>(&expected))
        equal = equal && column.GetDouble() == *real;
    else if (const auto* text = std::get_if<std::string>(&expected))
        equal = equal && column.GetString() == ZolStringP(*text).View();
    else if (const auto* bytes = std::get_if<RdbmsBytes>(&expected))
        equal = equal && std::ranges::equal(column.GetBinaryValue(), *bytes);
    if (equal)
        return testing::AssertionSuccess();
    // Cut to 200 characters, since some of the values run to more than a million bytes.
    return testing::AssertionFailure() << "read " << testing::PrintToString(column.GetValue()).substr(0, 200);
}

TEST_P(Values, ComeBackAsTheyWereStored)
{
    using Limits = std::numeric_limits<std::int64_t>;
    // The values sit at the edges of their types. 9007199254740993 is 2^53 + 1, which a detour
    // through a double would turn into 9007199254740992. A tinytext holds 255 bytes, which is 85
    // characters of three bytes each. Where SQLite is given another value than the servers, it is
    // often because it does not enforce the declared size: its integer takes 64 bits and its
    // varchar(3) takes 500 characters.
    const ColumnCase cases[]{
        {"smallint", {-32768L, 32767L}},
        {Pick("tinyint", "smallint", "tinyint"), {1L, 0L, -128L}},
        {"integer", {-2147483648L, Pick(9007199254740993L, 2147483647L, 2147483647L)}},
        {"bigint", {9007199254740993L, Limits::min(), Limits::max()}},
        {"numeric(10,0)", {9999999999L, -9999999999L}},
        {"numeric(18,0)", {9007199254740993L}},
        {"numeric(12,3)", {5123456.789, -0.5}},
        {"decimal(12,3)", {5123456.789, -0.5}},
        {"double precision", {5123456.789, -1e300, 1e-300, Pick(0.3, 0.1 + 0.2, 0.1 + 0.2)}},
        {"char(1)", {"x"s, "😀"s}},
        {"char(3)", {"ééé"s, "😀😀😀"s}},
        {"varchar(20)", {""s, "O'Neil 東京😀"s, "back\\slash\\"s, Repeated("😀", 20), " padded "s}},
        {"varchar(3)", {Pick(Repeated("unenforced", 50), "abc"s, "abc"s)}},
        {"varchar(4000)", {Repeated("東", 4000)}},
        {Pick("text", "text", "longtext"), {""s, Repeated("a東😀", 23334), "short"s, Repeated("x", 256)}},
        {Pick("varchar", "varchar", "tinytext"), {"short"s, Repeated("東", Pick(9000, 9000, 85))}},
        {Pick("integer", "bigint", "integer unsigned"), {4294967295L}},
        {"boolean", {"1"s, "0"s}},
        {"date", {"2006-05-17"s}},
        {"time", {"13:45:30"s}},
        {"time(3)", {"13:45:30.125"s}},
        {Pick("timestamp", "timestamp", "datetime(6)"), {"2006-05-17 13:45:30.123456"s}},
        {Pick("blob", "bytea", "longblob"),
         {RdbmsBytes{0, 1, 0, 0}, RdbmsBytes{}, EveryByte(200000), RdbmsBytes{'X', '\'', '0', '0', '\''}}},
        {Pick("varbinary(4)", "bytea", "varbinary(4)"), {RdbmsBytes{0, 255, 0, 0}, RdbmsBytes{}}},
    };
    constexpr std::size_t kRows = 25;

    for (auto [type, values] : cases) {
        SCOPED_TRACE(type);
        // Every type is also tried with a null, which is told whether the column is binary. The
        // loop variable is a copy, so the table of cases stays as it is.
        values.emplace_back(RdbmsNull{std::holds_alternative<RdbmsBytes>(values.front())});
        Run("create table t (v " + type + ", id integer)");
        {
            NamedTransaction transaction(calls, "fill");
            const auto insert = session.Prepare(L"insert into t values (?, ?)");
            for (std::size_t id = 0; id < kRows; ++id) {
                // Values repeat in turn: with two values and the null, rows 0, 3, 6 and so on hold
                // the first. Long, short and null values thus follow each other through the same
                // buffers.
                insert->BindValue(1, values[id % values.size()]);
                insert->Bind(2, id);
                ASSERT_EQ(insert->ExecuteNonQuery(), 1);
            }
            transaction.Commit();
        }

        const auto rows = session.ExecuteQuery(L"select v, id from t order by id");
        for (std::size_t id = 0; id < kRows; ++id) {
            ASSERT_TRUE(rows->ReadNext());
            ASSERT_EQ(rows->GetInt64(L"id"), id);
            if (const auto held = Holds(rows->GetColumn(L"v"), values[id % values.size()]); !held) {
                ADD_FAILURE() << "row " << id << ": " << held.message();
                break;
            }
        }
        // SQLite refuses to drop a table that an open query is still reading, so the result set is
        // closed first, even after the loop broke off early.
        rows->Close();
        Run("drop table t");
    }
}

TEST_P(Values, LongOnesComeBackWholeWhereverTheyLieAmongTheRows)
{
    // A long column's values are fetched into a buffer of a few hundred bytes, rows in blocks where the driver allows.
    // The long ones lie at the first and last rows, on either side of where a block ends, and around a buffer's size;
    // a character of several bytes straddles the buffer's end.
    const std::string huge = Repeated("a東😀ħ\"' ", 1 << 17);
    // Rows 9 and 10 lie on either side of 256 bytes. In row 11 the four-byte character occupies
    // bytes 254 to 257 and so crosses that point, and the 300 characters of row 12 take 900 bytes.
    // Row 29 is the last and is long in both columns.
    const std::map<std::size_t, std::string> longTexts{{0, huge},
                                                       {9, Repeated("x", 255)},
                                                       {10, Repeated("x", 256)},
                                                       {11, Repeated("x", 254) + "😀"},
                                                       {12, Repeated("東", 300)},
                                                       {29, huge + "end"}};
    const std::map<std::size_t, RdbmsBytes> longBytes{
        {1, EveryByte(1 << 20)}, {10, EveryByte(256)}, {29, RdbmsBytes(257, 0x5a)}};
    constexpr std::size_t kRows = 30;
    Run("create table t (id integer, t " + std::string(Pick("text", "text", "longtext")) + ", b " +
        Pick("blob", "bytea", "longblob") + ", n integer)");
    {
        NamedTransaction transaction(calls, "fill");
        const auto insert = session.Prepare(L"insert into t values (?, ?, ?, ?)");
        for (std::size_t id = 0; id < kRows; ++id) {
            insert->Bind(1, id);
            insert->BindValue(2, longTexts.contains(id) ? longTexts.at(id) : "short " + std::to_string(id));
            // Both arms are spelled out as RdbmsValue because bytes and null have no common type
            // of their own.
            insert->BindValue(3, longBytes.contains(id) ? RdbmsValue(longBytes.at(id)) : RdbmsValue(RdbmsNull{true}));
            insert->Bind(4, id * 10);
            ASSERT_EQ(insert->ExecuteNonQuery(), 1);
        }
        transaction.Commit();
    }

    // A streamed read is paged on PostgreSQL. Another statement sets an open read aside, with the row that it stands on
    // and those that it has still to hand over.
    for (const auto execution : {RdbmsExecution::Plain, RdbmsExecution::Streamed})
        for (const bool setAside : {false, true}) {
            SCOPED_TRACE(std::string(execution == RdbmsExecution::Plain ? "plain, " : "streamed, ") +
                         (setAside ? "set aside" : "read straight"));
            const auto rows = session.ExecuteQuery(L"select id, t, b, n from t order by id", execution);
            for (std::size_t id = 0; id < kRows; ++id) {
                ASSERT_TRUE(rows->ReadNext());
                // The interruption comes after the step onto row 1 but before any of its columns
                // is read. That row holds the megabyte of bytes, so its long value has to survive
                // the other statement too.
                if (setAside && id == 1) {
                    EXPECT_EQ(FirstRow(L"select count(*) as c from t")->GetInt32(L"c"), kRows);
                }
                EXPECT_EQ(rows->GetInt64(L"id"), id);
                EXPECT_TRUE(Holds(rows->GetColumn(L"t"),
                                  longTexts.contains(id) ? longTexts.at(id) : "short " + std::to_string(id)))
                    << "row " << id;
                EXPECT_TRUE(Holds(rows->GetColumn(L"b"),
                                  longBytes.contains(id) ? RdbmsValue(longBytes.at(id)) : RdbmsValue(RdbmsNull{true})))
                    << "row " << id;
                EXPECT_EQ(rows->GetInt64(L"n"), id * 10);
            }
            EXPECT_FALSE(rows->ReadNext());
        }
}

TEST_P(Values, BoundAndQuotedReachTheDatabaseWhole)
{
    Execute("create table t (\"a\"\"b\" varchar(40), n bigint, flag boolean)");
    const auto insert = session.Prepare(L"insert into t values (?, ?, ?)");
    insert->Bind(1, L"O'Neil 東京😀");
    insert->Bind(2, 9007199254740993);
    insert->Bind(3, true);
    insert->ExecuteNonQuery();
    // Quoting has to double the quote inside the column's name and carry a backslash, a quote and
    // a comment mark through the literal. The 70000 trailing spaces make the statement longer than
    // a 16-bit length can express.
    session.ExecuteNonQuery(L"insert into t (" + QuoteIdentifier(L"a\"b") + L", n, flag) values (" +
                            QuoteLiteral(L"\\' or ħ -- ") + L", 1, '0')" + std::wstring(70000, L' '));

    EXPECT_EQ(Query("select * from t order by n"), (Rows{"\\' or ħ -- |1|0", "O'Neil 東京😀|9007199254740993|1"}));
    EXPECT_TRUE(FirstRow(L"select flag from t where n > 1")->GetBoolean(L"flag"));
    EXPECT_FALSE(FirstRow(L"select flag from t where n = 1")->GetBoolean(L"flag"));
    // The s suffix keeps the text after the zero character. Were the statement cut there, it would
    // read "delete from t" and empty the table, so it has to be refused.
    EXPECT_RAISES(session.ExecuteNonQuery(L"delete from t\0 where n = 1"s), GdbiException, L"zero character");
}

TEST_P(Values, ADoubleIsStoredWithEveryDigit)
{
    Execute("create table t (v double precision)");
    const auto insert = session.Prepare(L"insert into t values (?)");
    insert->Bind(1, 0.1 + 0.2);
    insert->ExecuteNonQuery();
    EXPECT_EQ(Query("select count(*) from t where v = 3.0000000000000004e-1"), Rows{"1"});
}

TEST_P(Values, OfExpressionsKeepTheirFractionsWhateverTheFirstRowHolds)
{
    CreateNumbers(3);
    // The numbers 1, 2 and 3 become 1.25, 2.5 and 3.75, whose average of 2.5 a double holds
    // exactly.
    const auto totals = FirstRow(L"select count(*) as c, avg(n * 1.25) as a from numbers");
    EXPECT_EQ(totals->GetInt32(L"c"), 3);
    EXPECT_EQ(totals->GetDouble(L"a"), 2.5);
    EXPECT_NE(RdbmsTypeToDataType(totals->GetColumnDesc(1).type), KytDataType::String);

    const auto mixed = FirstRow(L"select case n when 1 then 1 else 2.5 end as v from numbers order by n");
    // The first row gave the integer 1. The second must still yield 2.5, so the column's type may
    // not be settled by the first value.
    ASSERT_TRUE(mixed->ReadNext());
    EXPECT_EQ(mixed->GetDouble(L"v"), 2.5);
}

TEST_P(Values, ConvertOrRaiseButNeverComeOutWrong)
{
    Execute("create table t (s varchar(9), word varchar(9), big bigint, d double precision, nothing_ integer)");
    Execute("insert into t values ('2.5', 'many', 9007199254740993, 1234.56789012345, null)");
    const auto row = FirstRow(L"select * from t");

    EXPECT_EQ(row->GetDouble(L"s"), 2.5);
    // Text is converted on demand and an integer getter drops the fraction, so 2.5 gives 2. A null
    // reads as 0, whereas a value outside the target's range or a word that is no number raises.
    EXPECT_EQ(row->GetInt32(L"s"), 2);
    EXPECT_EQ(row->GetString(L"big"), L"9007199254740993");
    EXPECT_EQ(row->GetString(L"d"), L"1234.56789012345");
    EXPECT_EQ(row->GetTextValue(L"d"), "1234.56789012");
    EXPECT_EQ(row->GetInt32(L"nothing_"), 0);
    EXPECT_RAISES(row->GetInt32(L"big"), GdbiException, L"does not fit");
    EXPECT_RAISES(row->GetDouble(L"word"), GdbiException, L"does not fit");
}

RUN_ON_ALL_DATABASES(Values);

using StrictValues = ConnectedTest;

TEST_P(StrictValues, TooLongForTheColumnAreRefusedRatherThanCut)
{
    Execute("create table t (v varchar(3))");
    const auto insert = session.Prepare(L"insert into t values (?)");
    insert->Bind(1, L"abcd");
    EXPECT_RAISES(insert->ExecuteNonQuery(), GdbiException, L"too long");
    // The refused execution leaves the prepared statement usable: a new value is bound and it runs
    // again.
    insert->Bind(1, L"abc");
    insert->ExecuteNonQuery();
    EXPECT_EQ(Query("select * from t"), Rows{"abc"});
}

TEST_P(StrictValues, BeyondEveryMachineTypeKeepTheirDigitsAsText)
{
    const std::string type = Pick("", "numeric(20,0)", "bigint unsigned");
    Execute("create table t (a " + type + ", b decimal(30,10))");
    // The first value is 2^64 - 1, beyond a signed 64-bit integer, and the second has 30 digits,
    // more than a double can keep. Only the text getter can return them whole.
    Execute("insert into t values (18446744073709551615, 12345678901234567890.0123456789)");
    const auto row = FirstRow(L"select * from t");
    EXPECT_EQ(row->GetString(L"a"), L"18446744073709551615");
    EXPECT_EQ(row->GetString(L"b"), L"12345678901234567890.0123456789");
    EXPECT_RAISES(row->GetInt64(L"a"), GdbiException, L"does not fit");
}

RUN_ON_SERVERS(StrictValues);

using UnenforcedValues = ConnectedTest;

TEST_P(UnenforcedValues, LongerThanTheirColumnsBufferAreRefusedRatherThanCut)
{
    // SQLite keeps text of any length in any column, and these are fetched into a buffer that fits any value of their
    // type.
    for (const char* type : {"integer", "double precision", "numeric(10,2)", "date", "timestamp"}) {
        SCOPED_TRACE(type);
        Run("create table t (v " + std::string(type) + ")");
        // The x at the end keeps SQLite from converting the digits to a number, so 1001 characters
        // of text are stored whatever the column's type says.
        Run("insert into t values ('" + std::string(1000, '7') + "x')");
        EXPECT_RAISES(session.ExecuteQuery(L"select v from t")->ReadNext(), GdbiException, L"truncation");
        Run("drop table t");
    }
}

RUN_ON_DATABASES(UnenforcedValues, Dbms::SQLite);

using Statements = ConnectedTest;

TEST_P(Statements, ColumnsAreFoundInAnyCaseAndTheFirstOfANameWins)
{
    const auto row = session.ExecuteQuery(L"select 1 as name, 2 as name, 3 as other");
    EXPECT_RAISES(row->GetInt32(L"name"), GdbiException, L"not on a row");
    ASSERT_TRUE(row->ReadNext());
    EXPECT_EQ(row->GetColumnCount(), 2);
    EXPECT_EQ(row->GetColumnDesc(3).name, L"OTHER");
    // Only the part after the last dot counts, in any case, and of the two columns called name the
    // first supplies the value.
    EXPECT_EQ(row->GetInt32(L"x.y.Name"), 1);
    EXPECT_RAISES(row->GetInt32(L"absent"), GdbiException, L"Column X not selected");
    EXPECT_FALSE(row->ReadNext());
    EXPECT_FALSE(row->ReadNext());
}

TEST_P(Statements, CountTheRowsTheyChangeAndHandTheirCursorToOneQuery)
{
    CreateNumbers(5);
    EXPECT_EQ(session.ExecuteNonQuery(L"delete from numbers where n > 3"), 2);
    EXPECT_EQ(session.ExecuteNonQuery(L"delete from numbers where n > 3", true), 0);

    const auto select = session.Prepare(L"select n from numbers where n > ?");
    select->Bind(1, 2);
    const auto rows = select->ExecuteQuery();
    // The first result set has taken over the statement's cursor. The refusal must not disturb it,
    // so it is read afterwards.
    EXPECT_RAISES(select->ExecuteQuery(), GdbiException, L"Not a valid query");
    ASSERT_TRUE(rows->ReadNext());
    EXPECT_EQ(rows->GetInt32(L"n"), 3);
}

TEST_P(Statements, OutlivingTheirConnectionRaiseAndLeaveLaterOnesAlone)
{
    CreateNumbers(25);
    auto stale = FirstRow(L"select n from numbers");
    const auto statement = session.Prepare(L"delete from numbers");
    connection.Close();
    EXPECT_RAISES(session.ExecuteQuery(L"select 1"), GdbiException, L"Connection not established");

    Open();
    const auto fresh = FirstRow(L"select n from numbers");
    EXPECT_RAISES(stale->ReadNext(), GdbiException, L"Connection not established");
    EXPECT_RAISES(statement->ExecuteNonQuery(), GdbiException, L"Connection not established");
    // Destroying a result set of the closed connection must not close the read that is now open on
    // the new one.
    stale.reset();
    int count = 1;
    while (fresh->ReadNext())
        ++count;
    EXPECT_EQ(count, 25);

    {
        DbiConnection shortLived(odbcdr_initialize);
        OpenWith(shortLived, database.ConnectionString());
        stale = shortLived.GetSession().ExecuteQuery(L"select n from numbers");
    }
    EXPECT_RAISES(stale->ReadNext(), GdbiException, L"Connection not established");
}

TEST_P(Statements, TheLastIdentityIsThisConnectionsOwn)
{
    Execute("create table t (id " + IdentityKey() + ", v integer)");
    Execute("insert into t values (5000000000, 0)");
    // An explicit id does not advance a PostgreSQL sequence, so it is moved by hand to make the
    // next id 5000000001 there too.
    if (GetParam() == Dbms::PostgreSQL)
        Execute("select setval('t_id_seq', 5000000000)");
    Run("insert into t (v) values (1)");
    Execute("insert into t (v) values (2)");

    // The second insert, made by the other connection, took a later id, which must not show here.
    // Asking twice gives the same number, as the call reports the last identity and does not draw
    // a new one. The ids lie beyond 32 bits.
    EXPECT_EQ(calls.NextSequenceNumber(), 5000000001);
    EXPECT_EQ(calls.NextSequenceNumber("class"), 5000000001);
    EXPECT_RAISES(calls.NextSequenceNumber("other"), GdbiException, L"other");
}

RUN_ON_ALL_DATABASES(Statements);

}  // namespace
