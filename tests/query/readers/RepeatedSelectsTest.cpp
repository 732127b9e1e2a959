// One select command run many times, as a program that pans a map runs it. The command keeps what it has prepared for
// its next Execute, with the numbers of a window as parameters, and none of that may show.

#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/FakeDatabase.h"
#include "support/PlainConnection.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

/// Places and roads have the same columns. Each holds a point at every whole x and y from 0 to 4, whose id is 10 x + y;
/// a road's name is "road" and its id, a place's "place" and its id.
class RepeatedSelects : public ProviderTest {
protected:
    void SetUp() override
    {
        for (const std::string table : {"places", "roads"}) {
            Execute("create table " + table +
                    " (id integer not null primary key, name varchar(20), x double precision, y double precision)");
            std::string rows;
            // Gives 25 rows with ids from 0 to 44, whose last digit is at most 4.
            for (int x = 0; x <= 4; ++x)
                for (int y = 0; y <= 4; ++y)
                    rows += (rows.empty() ? "" : ", ") + Row(table, x * 10 + y, std::to_string(x), std::to_string(y));
            Execute("insert into " + table + " values " + rows);
        }
    }

    // The name is the table's without its last letter, followed by the id: "places" and 42 give
    // "place42". The coordinates come as text, so a test decides exactly which digits the
    // statement holds.
    static std::string Row(const std::string& table, int id, const std::string& x, const std::string& y)
    {
        return "(" + std::to_string(id) + ", '" + table.substr(0, table.size() - 1) + std::to_string(id) + "', " + x +
               ", " + y + ")";
    }

public:
    // The edges belong to the window, so one without height still finds points: from (3.5, 2) to
    // (9, 2) it holds place42. It is public because the test on the fake server, which doesn't use
    // this fixture, calls it too.
    static ZolObjectP<KytFilter> Window(double minX, double minY, double maxX, double maxY)
    {
        const auto geometries = ZolGeometryFactory::GetInstance();
        return KytSpatialCondition::Create(L"Geometry", KytSpatialOperation::Intersects,
                                           KytGeometryValue::Create(geometries->GetBytes(*geometries->CreateGeometry(
                                               geometries->CreateEnvelopeXY(minX, minY, maxX, maxY)))));
    }

protected:
    /// The names of the rows that the reader has left, in the order of their ids.
    static std::string Names(KytIFeatureReader& reader, int most = -1)
    {
        std::vector<std::pair<std::int32_t, std::string>> rows;
        // The count is checked before ReadNext is called, so a reader left after some rows has not
        // moved past them. The default of -1 counts away from 0, and the reader is read to its
        // end.
        while (most-- != 0 && reader.ReadNext())
            rows.emplace_back(reader.GetInt32(L"id"), ZolStringP(reader.GetString(L"name")).ToUtf8());
        // Sorts by the id as a number, so place2 comes before place10 and the database may return
        // the rows in whatever order it likes.
        std::ranges::sort(rows);
        std::string names;
        for (const auto& [id, name] : rows)
            names += (names.empty() ? "" : ",") + name;
        return names;
    }

    /// A select of places in the order of their ids, so that a reader can be left after some of its rows.
    ZolObjectP<KytISelect> SelectPlaces()
    {
        const auto select = Create<KytISelect>(L"places");
        select->GetOrdering()->Add(L"id");
        return select;
    }

    // Changes the command it is given instead of making a new one, so whatever the command kept
    // from its last run is put to the test. The reader is released on return.
    static std::string Run(KytISelect& select, std::wstring_view className, ZolObjectP<KytFilter> filter)
    {
        select.SetClassName(className);
        select.SetFilter(std::move(filter));
        return Names(*select.Execute());
    }
};

TEST_P(RepeatedSelects, EachExecuteReadsWhatItsClassAndFilterNowSelect)
{
    // Neighbouring cases often differ in one thing, such as the window's numbers or the class, so
    // something wrongly kept from the case before would show. In the case with parentheses, the
    // lone window gives ids 0, 10, 20, 30 and 40, and the pair leaves 20, 30 and 40. If the
    // numbers were bound in the order of the tree and not of the text, place20 would be missing.
    const struct {
        const wchar_t* className;
        ZolObjectP<KytFilter> filter;
        const char* names;
    } cases[]{
        {L"places", Window(0, 0, 1, 1), "place0,place1,place10,place11"},
        {L"places", Window(3.5, 2, 9, 2), "place42"},
        {L"roads", Window(3.5, 2, 9, 2), "road42"},
        {L"places", Window(-1, -1, -0.5, 9), ""},
        {L"places", KytFilter::Parse(L"id = 42"), "place42"},
        {L"places", KytFilter::Parse(L"id = 43"), "place43"},
        {L"places", Window(4, 4, 4, 4), "place44"},
        {L"places", KytFilter::Parse(L"name = 'place3' OR Geometry INSIDE GeomFromText('POINT (2 2)')"), "place3"},
        // The window within parentheses is written first, before the one that stands alone.
        {L"places",
         KytBinaryLogicalOperator::Create(
             Window(0, 0, 4, 0), KytBinaryLogicalOperation::And,
             KytBinaryLogicalOperator::Create(Window(2, -1, 2, 1), KytBinaryLogicalOperation::Or, Window(3, 0, 9, 0))),
         "place20,place30,place40"},
        {L"places",
         KytBinaryLogicalOperator::Create(
             Window(0, 0, 0, 4), KytBinaryLogicalOperation::Or,
             KytBinaryLogicalOperator::Create(
                 Window(4, 0, 4, 4), KytBinaryLogicalOperation::And,
                 KytUnaryLogicalOperator::Create(Window(0, 1, 9, 9), KytUnaryLogicalOperation::Not))),
         "place0,place1,place2,place3,place4,place40"},
    };
    const auto select = Create<KytISelect>();
    // The second round runs the same filters after all the others have been through the command,
    // and its first case follows the last one of the first round.
    for (int round = 1; round <= 2; ++round)
        for (const auto& [className, filter, names] : cases) {
            SCOPED_TRACE(ZolStringP(className).ToUtf8() + " " + ZolStringP(filter->ToString()).ToUtf8() + ", round " +
                         std::to_string(round));
            EXPECT_EQ(Run(*select, className, filter), names);
        }
}

TEST_P(RepeatedSelects, WindowBoundKeepsEveryDigit)
{
    // The two x values are neighbouring doubles. A y of 7 lies outside the grid, so no other row
    // can match.
    Execute("insert into places values " + Row("places", 100, "0.3", "7") + ", " +
            Row("places", 101, "0.30000000000000004", "7"));
    const auto select = Create<KytISelect>();
    // The sum is 0.30000000000000004. Written with 16 digits or fewer it would become 0.3 and let
    // place100 in.
    EXPECT_EQ(Run(*select, L"places", Window(0.1 + 0.2, 7, 1, 7)), "place101");
    // The same pair seen from the other side: an upper bound of 0.3 has to leave place101 out.
    EXPECT_EQ(Run(*select, L"places", Window(0.2, 7, 0.3, 7)), "place100");
    // The lower bound is the double just below 0.3, and the upper one is the x of place101 itself.
    EXPECT_EQ(Run(*select, L"places", Window(0.29999999999999993, 7, 0.30000000000000004, 7)), "place100,place101");
}

TEST_P(RepeatedSelects, ReadersOfOneSelectOpenAtOnceEachReadTheirOwnRows)
{
    const auto select = SelectPlaces();
    select->SetFilter(Window(0, 0, 1, 1));
    const auto first = select->Execute();
    // Leaves the reader after one of its four rows, with the command about to change under it.
    EXPECT_EQ(Names(*first, 1), "place0");

    select->SetFilter(Window(4, 3, 4, 4));
    const auto second = select->Execute();
    select->SetFilter(Window(0, 0, 1, 1));
    // Has the same class and window as the first reader, which is still open. It has to begin at
    // place0 and not where the first one stopped, and reading it to its end must not use up the
    // three rows the first has left.
    const auto third = select->Execute();
    EXPECT_EQ(Names(*second, 1), "place43");
    EXPECT_EQ(Names(*third), "place0,place1,place10,place11");
    EXPECT_EQ(Names(*first), "place1,place10,place11");
    EXPECT_EQ(Names(*second), "place44");

    // The three readers are read out by now but still held, and the command has to run beside
    // them.
    select->SetFilter(Window(2, 2, 2, 2));
    EXPECT_EQ(Names(*select->Execute()), "place22");
}

TEST_P(RepeatedSelects, ReaderClosedEarlyHoldsNothingAndTheNextExecuteReadsEveryRow)
{
    // With the option of PostgreSQL's driver that streams a result, a result left open holds its table, and no other
    // connection could alter it.
    connection = OpenConnection(ProviderString(database.ConnectionString() + Pick("", "UseDeclareFetch=1;", "")));
    PlainConnection other(database.ConnectionString());
    // A table that is still held then fails the test after five seconds, where the statement would
    // otherwise wait without end.
    if (GetParam() == Dbms::PostgreSQL)
        other.Execute("set lock_timeout = '5s'");

    const auto select = SelectPlaces();
    select->SetFilter(Window(0, 0, 4, 4));
    for (const char* name : {"first", "second"}) {
        const auto reader = select->Execute();
        EXPECT_EQ(Names(*reader, 2), "place0,place1");
        // The variable keeps the reader alive during the statements below, so Close itself has to
        // let go of the table, with 23 of the 25 rows unread.
        reader->Close();
        // Row 44 comes last in the order, beyond the rows read so far. Its new name shows whether
        // a later Execute reads the table afresh and to the end.
        other.Execute(std::string("update places set name = '") + name + "' where id = 44");
        other.Execute("alter table places add column " + std::string(name) + " integer");
    }
    std::string every;
    // Picks the ids of the grid in rising order. The last of them bears the name from the second
    // update.
    for (int id = 0; id <= 44; ++id)
        if (id % 10 <= 4)
            every += (every.empty() ? "" : ",") + (id == 44 ? std::string("second") : "place" + std::to_string(id));
    EXPECT_EQ(Names(*select->Execute()), every);
}

TEST_P(RepeatedSelects, FailedExecuteRaisesAndTheNextRunsAsBefore)
{
    const auto select = Create<KytISelect>(L"places");
    select->SetFilter(Window(4, 4, 4, 4));
    // A run that succeeds comes first, so the command has already been used when its table goes
    // away.
    EXPECT_EQ(Names(*select->Execute()), "place44");

    Execute("alter table places rename to gone");
    EXPECT_RAISES(select->Execute(), KytCommandException, L"places");
    // Neither class nor filter is set again below, so the failure must have left both in the
    // command.
    Execute("alter table gone rename to places");
    EXPECT_EQ(Names(*select->Execute()), "place44");
}

TEST_P(RepeatedSelects, ClassMadeAnewWithTheSameColumnsIsReadAsItNowIs)
{
    const auto select = Create<KytISelect>(L"places");
    select->SetFilter(Window(4, 4, 4, 4));
    EXPECT_EQ(Names(*select->Execute()), "place44");

    // The new table differs in the width of the name, 40 in place of 20. The value put in has 25
    // characters, so a length remembered from the old table would be too short for it.
    ExecuteThroughProvider(L"drop table places");
    ExecuteThroughProvider(L"create table places (id integer not null primary key, name varchar(40), "
                           L"x double precision, y double precision)");
    ExecuteThroughProvider(L"insert into places values (7, 'a name longer than twenty', 4, 4)");
    EXPECT_EQ(Names(*select->Execute()), "a name longer than twenty");
}

TEST_P(RepeatedSelects, ReopenedConnectionIsReadWhereItNowLeads)
{
    // In this database the point (4, 4) belongs to id 7 and not to 44, so the name that is read
    // tells which database answered.
    TestDatabase second(GetParam());
    second.Plain().Execute("create table places (id integer not null primary key, name varchar(20), x double "
                           "precision, y double precision)");
    second.Plain().Execute("insert into places values " + Row("places", 7, "4", "4"));
    const auto select = Create<KytISelect>(L"places");
    select->SetFilter(Window(4, 4, 4, 4));
    EXPECT_EQ(Names(*select->Execute()), "place44");

    // The command lives on while its connection closes and opens. A statement prepared in the old
    // session can't be run in the new one, so the command has to prepare it again.
    connection->Close();
    connection->SetConnectionString(ProviderString(second.ConnectionString()));
    connection->Open();
    EXPECT_EQ(Names(*select->Execute()), "place7");
    // This time the connection string stays the same, so nothing but the closing itself tells that
    // the session is a new one.
    second.Plain().Execute("insert into places values " + Row("places", 8, "4", "4"));
    connection->Close();
    connection->Open();
    EXPECT_EQ(Names(*select->Execute()), "place7,place8");
}

RUN_ON_ALL_DATABASES(RepeatedSelects);

TEST(RepeatedSelectsOnSqlServer, EachTextIsPreparedOnceAndAgainOnlyBesideAReaderThatHoldsIt)
{
    using testing::ElementsAre;
    using testing::HasSubstr;

    FakeDatabase server;
    const std::vector<FakeColumn> columns{
        {"ID", SQL_INTEGER, 10, 0, false}, {"X", SQL_DOUBLE, 15}, {"Y", SQL_DOUBLE, 15}};
    server.AddTable("dbo", "PARCEL", columns, {"ID"});
    const auto connection = OpenConnection(ProviderString(server.ConnectionString()));
    connection->CreateCommand<KytIDescribeSchema>()->Execute();
    // The answer has two rows whatever the window is, so a reader that has read one of them still
    // has one to come.
    server.On("SELECT", {.columns = columns, .rows = {{"1", "2", "3"}, {"4", "5", "6"}}});
    // Empties the record of prepared statements, so the check at the end sees just those that
    // follow.
    server.TakePrepared();

    const auto select = connection->CreateCommand<KytISelect>();
    select->SetClassName(L"PARCEL");
    // The three windows differ in numbers that go as parameters, so their text is the same. Each
    // reader is read out and released before the next Execute.
    for (const double x : {0.5, 1.5, 2.5}) {
        select->SetFilter(RepeatedSelects::Window(x, 0, x + 1, 1));
        const auto reader = select->Execute();
        while (reader->ReadNext()) {
        }
    }
    // Runs the statement that the loop left ready and then keeps it busy, with a row unread.
    const auto open = select->Execute();
    ASSERT_TRUE(open->ReadNext());
    // The open reader holds the first statement, so this run needs a second one. Closing its
    // reader frees that one for the next line.
    select->Execute()->Close();
    select->Execute()->Close();
    // Six runs need two preparations: one serves the loop and the open reader, the other the two
    // runs beside it.
    EXPECT_THAT(server.TakePrepared(), ElementsAre(HasSubstr(R"("X" >= ? AND "X" <= ?)"), HasSubstr("?")));
}

}  // namespace
