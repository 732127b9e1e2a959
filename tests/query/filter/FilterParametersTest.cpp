// The parameters ":name" of a filter, whose values each command takes from its own parameter values at Execute. The
// values are bound, so a text changes no statement and a kept select runs again with new values.

#include "api/commands/KytParameterValue.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "api/filter/KytGeometricConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/FakeDatabase.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Values = std::vector<std::pair<std::wstring_view, ZolObjectP<KytDataValue>>>;

/// Rows 1 and 2 differ in each column by as little as its type lets them; row 3 is null in each.
class FilterParameters : public ProviderTest {
protected:
    void SetUp() override
    {
        // No column holds a geometry: the property `Geometry` used below is made of `x` and `y`.
        Execute("create table t (id integer not null primary key, name varchar(40), x double precision, "
                "y double precision, level double precision, ratio double precision, flag boolean, day date, seen " +
                Pick<std::string>("timestamp", "timestamp", "datetime") +
                ", amount numeric(12,2), small smallint, big bigint)");
        // The neighbours are chosen to expose lost precision. 9007199254740993 is 2 to the power
        // of 53 plus 1, which a double rounds to the value of row 2; the two ratios are adjacent
        // doubles; the amounts differ by a hundredth and the times by a second. The first name has
        // a quote, characters beyond Latin and one beyond 16 bits.
        Execute("insert into t values "
                "(1, 'O''Neil 東京😀', 0.5, 1, 1, 0.30000000000000004, '1', '2006-05-17', '2006-05-17 13:45:30', "
                "1234567.89, -32768, 9007199254740993), "
                "(2, 'Oslo', 0.5, 2, 2, 0.3, '0', '2006-05-18', '2006-05-17 13:45:31', 1234567.88, 32767, "
                "9007199254740992), "
                "(3, null, null, null, null, null, null, null, null, null, null, null)");
    }

    /// Sets the values in the command's own collection, in place of those it had.
    static void Give(KytICommand& command, const Values& values)
    {
        const auto parameters = command.GetParameterValues();
        // Without this a second call would add to the values of the first, and commands are reused
        // in these tests.
        parameters->Clear();
        for (const auto& [name, value] : values)
            parameters->Add(KytParameterValue::Create(name, value));
    }

    /// The ids that the select reads, in order, as "1 2".
    static std::string Ids(KytISelect& select)
    {
        std::string ids;
        // The reader lives in the head of the loop, so it is released before the ids are returned
        // and the select can run again.
        for (const auto reader = select.Execute(); reader->ReadNext();)
            ids += (ids.empty() ? "" : " ") + std::to_string(reader->GetInt32(L"id"));
        return ids;
    }

    // Orders by id, because without that the database may return the rows in whichever order it
    // likes.
    std::string Ids(std::wstring_view filter, const Values& values)
    {
        const auto select = Create<KytISelect>(L"t", filter);
        select->GetOrdering()->Add(L"id");
        Give(*select, values);
        return Ids(*select);
    }

    /// What the table holds, read past the provider.
    std::vector<std::string> Table() { return Query("select id, name from t order by id"); }
};

// The C++ type of the argument decides the type of the value, so `Of(2)` and `Of(2.5)` are bound
// differently. That is why the tests write out std::int16_t or std::int64_t where the width
// matters.
template <class T>
ZolObjectP<KytDataValue> Of(const T& value)
{
    return KytDataValue::Create(value);
}

// Each value must arrive in its own type and full precision: going through text or a double would
// find the neighbouring row or none.
TEST_P(FilterParameters, EveryTypeOfValueFindsItsRowExactly)
{
    struct Case {
        std::wstring_view filter;
        ZolObjectP<KytDataValue> value;
        std::string ids;
    };
    // An empty `ids` means that the filter runs and finds nothing. So 255 is accepted for a
    // smallint, which can hold it, though no row has it. A string value without content is null,
    // and a comparison with null is not true even for row 3, whose name is null; `OR id = 3` still
    // finds that row. The integer 2 is also accepted for the double column `level`.
    const Case cases[]{
        {L"id = :v", Of(2), "2"},
        {L"big = :v", Of(std::int64_t{9007199254740993}), "1"},
        {L"small = :v", Of(std::int16_t{-32768}), "1"},
        {L"small = :v", Of(std::uint8_t{255}), ""},
        {L"ratio = :v", Of(0.1 + 0.2), "1"},
        {L"ratio = :v", Of(0.3), "2"},
        {L"amount = :v", KytDecimalValue::Create(1234567.89), "1"},
        {L"name = :v", Of(L"O'Neil 東京😀"), "1"},
        {L"name LIKE :v", Of(L"O%"), "1 2"},
        {L"flag = :v", Of(true), "1"},
        {L"flag = :v", Of(false), "2"},
        {L"day = :v", Of(ZolDateTime::Date(2006, 5, 17)), "1"},
        {L"seen = :v", Of(ZolDateTime::DateAndTime(2006, 5, 17, 13, 45, 30)), "1"},
        {L"seen > :v", Of(ZolDateTime::DateAndTime(2006, 5, 17, 13, 45, 30)), "2"},
        {L"id IN (:v, 3)", Of(1), "1 3"},
        {L"id + :v = 3", Of(1), "2"},
        {L"name = :v", KytStringValue::Create(), ""},
        {L"name = :v OR id = 3", KytStringValue::Create(), "3"},
        {L"level = :v", Of(2), "2"},
    };
    for (const Case& each : cases) {
        // Several cases share one filter, so the trace adds the number of the value's type to tell
        // them apart.
        SCOPED_TRACE(ZolStringP(each.filter).ToUtf8() + " with a " +
                     std::to_string(static_cast<int>(each.value->GetDataType())));
        EXPECT_EQ(Ids(each.filter, {{L"v", each.value}}), each.ids);
    }
}

// Values are matched by name, although a bound statement takes them by position. Filters that
// nest, or that join a window, put their parts in another order and would show values that had
// been swapped.
TEST_P(FilterParameters, EachParameterTakesItsOwnValueWhereverItStands)
{
    // All four are given to each filter, also to those that use fewer, so a value without a
    // parameter must do no harm.
    const Values values{{L"low", Of(0.5)}, {L"high", Of(2.5)}, {L"name", Of(L"Oslo")}, {L"id", Of(3)}};
    EXPECT_EQ(Ids(L"level > :low AND level < :high", values), "1 2");
    // No level is above 2.5, so row 2 is found by its name alone. With the two values swapped the
    // result would be different.
    EXPECT_EQ(Ids(L"level > :high OR name = :name", values), "2");
    // The nested operand is written first, and its parameters go with it.
    EXPECT_EQ(Ids(L"id = :id OR (name = :name AND level < :high) OR level < :low", values), "2 3");
    EXPECT_EQ(Ids(L"level < :high AND (name = :name OR id = :id)", values), "2");
    // Row 1 passes because its name differs. For row 3 both comparisons are null, and the negation
    // of null is null, so it is not found.
    EXPECT_EQ(Ids(L"NOT (level > :low AND name = :name)", values), "1");

    // With a window, whose numbers are parameters too.
    const auto geometries = ZolGeometryFactory::GetInstance();
    // Reaches from (0, 0.5) to (1, 2.5) and so holds the points of rows 1 and 2, (0.5, 1) and
    // (0.5, 2). Row 3 has no coordinates and drops out.
    const auto window =
        KytSpatialCondition::Create(L"Geometry", KytSpatialOperation::Intersects,
                                    KytGeometryValue::Create(geometries->GetBytes(
                                        *geometries->CreateGeometry(geometries->CreateEnvelopeXY(0, 0.5, 1, 2.5)))));
    const auto select = Create<KytISelect>(L"t");
    select->GetOrdering()->Add(L"id");
    // The window stands behind the named condition, before it, and behind a nested one. In the
    // last case `id = 3` would let row 3 through, but the window keeps it out.
    for (const auto& [filter, ids] :
         {std::pair(KytFilter::Combine(KytFilter::Parse(L"name = :name"), KytBinaryLogicalOperation::And, window), "2"),
          std::pair(KytFilter::Combine(window, KytBinaryLogicalOperation::And, KytFilter::Parse(L"level < :high")),
                    "1 2"),
          std::pair(KytFilter::Combine(KytFilter::Parse(L"id = :id OR (level > :low AND level < :high)"),
                                       KytBinaryLogicalOperation::And, window),
                    "1 2")}) {
        SCOPED_TRACE(ZolStringP(filter->ToString()).ToUtf8());
        // The select is reused, so a new filter must also replace the parameters of the former
        // one.
        select->SetFilter(filter);
        Give(*select, values);
        EXPECT_EQ(Ids(*select), ids);
    }
}

// Between the runs nothing but the values changes; neither the filter nor the command is set anew.
TEST_P(FilterParameters, KeptSelectRunsAgainWithTheNewValues)
{
    const auto select = Create<KytISelect>(L"t", L"name = :name OR id = :id");
    select->GetOrdering()->Add(L"id");
    const auto parameters = select->GetParameterValues();
    // The command gives out its own collection and no copy. The changes made below through
    // `parameters` reach the select for that reason.
    EXPECT_EQ(parameters.Peek(), select->GetParameterValues().Peek());
    parameters->Add(KytParameterValue::Create(L"name", Of(L"Oslo")));
    parameters->Add(KytParameterValue::Create(L"id", Of(3)));
    EXPECT_EQ(Ids(*select), "2 3");
    // Replaces one value and leaves the other: the name now finds row 1, while the id still finds
    // row 3.
    parameters->GetItem(L"name")->SetValue(Of(L"O'Neil 東京😀"));
    EXPECT_EQ(Ids(*select), "1 3");
    parameters->GetItem(L"id")->SetValue(Of(2));
    EXPECT_EQ(Ids(*select), "1 2");
}

TEST_P(FilterParameters, AggregatesUpdateAndDeleteTakeTheirParameters)
{
    // The level of row 1 is 1 and that of row 2 is 2, so a limit of 1.5 counts one row; the null
    // of row 3 is not counted.
    const auto aggregates = Create<KytISelectAggregates>(L"t", L"level < :high");
    aggregates->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"n", KytExpression::Parse(L"Count(id)")));
    Give(*aggregates, {{L"high", Of(1.5)}});
    const auto counted = aggregates->Execute();
    ASSERT_TRUE(counted->ReadNext());
    EXPECT_EQ(counted->GetInt64(L"n"), 1);
    counted->Close();

    // Uses a parameter on both sides of the statement: `:new` in the value to set and `:old` in
    // the condition. They are given in the opposite order, so a match by position would find no
    // row called Bergen.
    const auto update = Create<KytIUpdate>(L"t", L"name = :old");
    update->GetPropertyValues()->Add(KytPropertyValue::Create(L"name", KytParameter::Create(L"new")));
    Give(*update, {{L"old", Of(L"Oslo")}, {L"new", Of(L"Bergen 🌧")}});
    EXPECT_EQ(update->Execute(), 1);
    EXPECT_EQ(Table(), (std::vector<std::string>{"1|O'Neil 東京😀", "2|Bergen 🌧", "3|NULL"}));

    // As a double this number would equal that of row 2, and the wrong row would go. Exactly one
    // row may be removed.
    const auto remove = Create<KytIDelete>(L"t", L"big = :big");
    Give(*remove, {{L"big", Of(std::int64_t{9007199254740993})}});
    EXPECT_EQ(remove->Execute(), 1);
    // A filter that the DELETE cannot hold itself: its identities are selected first.
    remove->SetFilter(L"id IN (:id, 3) AND Geometry INTERSECTS GEOMFROMTEXT('POLYGON ((0 0, 1 0, 1 3, 0 3, 0 0))')");
    // Row 2 lies in the polygon at (0.5, 2). Row 3 is named in the list as well but has no
    // geometry, so it stays and the count is 1.
    Give(*remove, {{L"id", Of(2)}});
    EXPECT_EQ(remove->Execute(), 1);
    EXPECT_EQ(Table(), std::vector<std::string>{"3|NULL"});
}

// A parameter counts as missing both when it was not given and when it was given with a null
// pointer. The error must come before anything is written.
TEST_P(FilterParameters, MissingValueIsRefusedByNameAndNothingIsWritten)
{
    const auto update = Create<KytIUpdate>(L"t", L"id = :id");
    update->GetPropertyValues()->Add(KytPropertyValue::Create(L"name", KytParameter::Create(L"name")));
    const auto remove = Create<KytIDelete>(L"t", L"id = :id OR name = :name");
    // Property values take theirs before the filter.
    for (const Values& values : {Values{{L"name", Of(L"a")}}, Values{{L"name", Of(L"a")}, {L"id", nullptr}}}) {
        // `:name` has its value in both rounds, so the error must name `:id`.
        Give(*update, values);
        Give(*remove, values);
        EXPECT_RAISES(update->Execute(), KytCommandException, L"Parameter ':id' has no value");
        EXPECT_RAISES(remove->Execute(), KytCommandException, L"Parameter ':id' has no value");
        // The same filter in both orders: the parameter at fault is reported wherever it stands.
        EXPECT_RAISES(Ids(L"name = :name AND id > :id", values), KytCommandException, L"Parameter ':id' has no value");
        EXPECT_RAISES(Ids(L"id > :id AND name = :name", values), KytCommandException, L"Parameter ':id' has no value");
    }
    // Now the other one is missing. For the update it belongs to a property value and for the
    // delete to the filter, with the same message for both.
    Give(*update, {{L"id", Of(1)}});
    EXPECT_RAISES(update->Execute(), KytCommandException, L"Parameter ':name' has no value");
    Give(*remove, {{L"id", Of(1)}});
    EXPECT_RAISES(remove->Execute(), KytCommandException, L"Parameter ':name' has no value");

    const auto insert = Create<KytIInsert>(L"t");
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"id", KytParameter::Create(L"id")));
    // A parameter may also supply a whole geometry, which becomes two columns in the statement.
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"Geometry", KytParameter::Create(L"at")));
    Give(*insert, {{L"id", Of(4)}});
    EXPECT_RAISES(insert->Execute(), KytCommandException, L"Parameter ':at' has no value");
    EXPECT_EQ(Table(), (std::vector<std::string>{"1|O'Neil 東京😀", "2|Oslo", "3|NULL"}));

    // Adds the missing value to the collection that still has `:id`. The insert that failed before
    // must now succeed, so a refusal leaves the command usable.
    insert->GetParameterValues()->Add(KytParameterValue::Create(L"at", KytGeometryValue::Create(L"POINT (7 8)")));
    insert->Execute();
    // The point (7, 8) must have arrived as x = 7 and y = 8, each in its own column.
    EXPECT_EQ(Query("select id from t where x = 7 and y = 8"), std::vector<std::string>{"4"});
}

// Here the value exists but its type or size is wrong for the column. The provider raises an error
// that names both the parameter and the property.
TEST_P(FilterParameters, ValueThatItsColumnCannotTakeIsRefusedByNameAndNothingIsWritten)
{
    // Text is not converted, even when it reads like the number, flag or date wanted. 40000 is
    // above the smallint limit of 32767, 2 to the power of 40 is above that of an integer, 2.5 is
    // not whole and HUGE_VAL is infinite. The parameter may stand left of the column or inside an
    // IN list, and its property must still be found.
    const struct {
        std::wstring_view filter;
        ZolObjectP<KytDataValue> value;
        std::wstring_view property;
    } refused[]{
        {L"id = :v", Of(L"2"), L"id"},
        {L"id = :v", Of(2.5), L"id"},
        {L"small = :v", Of(40000), L"small"},
        {L":v < id", Of(std::int64_t{1} << 40), L"id"},
        {L"flag = :v", Of(L"1"), L"flag"},
        {L"day = :v", Of(L"2006-05-17"), L"day"},
        {L"name = :v", Of(ZolDateTime::Date(2006, 5, 17)), L"name"},
        {L"ratio = :v", Of(HUGE_VAL), L"ratio"},
        {L"id IN (1, :v)", Of(L"1"), L"id"},
    };
    const auto update = Create<KytIUpdate>(L"t");
    // A literal that fits, so an update that ran after all would show as "changed" in the table at
    // the end.
    update->GetPropertyValues()->Add(KytPropertyValue::Create(L"name", KytDataValue::Create(L"changed")));
    const auto remove = Create<KytIDelete>(L"t");
    for (const auto& [filter, value, property] : refused) {
        const std::wstring message =
            L"The value of parameter ':v' does not fit property '" + std::wstring(property) + L"'";
        SCOPED_TRACE(ZolStringP(filter).ToUtf8());
        EXPECT_RAISES(Ids(filter, {{L"v", value}}), KytCommandException, message);
        // Both are held as the same command type, so that one loop can set the filter and the
        // values.
        for (const ZolObjectP<KytIFeatureCommand>& command :
             {ZolObjectP<KytIFeatureCommand>(update), ZolObjectP<KytIFeatureCommand>(remove)}) {
            command->SetFilter(filter);
            Give(*command, {{L"v", value}});
        }
        EXPECT_RAISES(update->Execute(), KytCommandException, message);
        EXPECT_RAISES(remove->Execute(), KytCommandException, message);
    }
    // The property values of an update and an insert too.
    update->SetFilter(L"id = 1");
    update->GetPropertyValues()->Add(KytPropertyValue::Create(L"small", KytParameter::Create(L"small")));
    const auto insert = Create<KytIInsert>(L"t");
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"id", KytDataValue::Create(4)));
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"small", KytParameter::Create(L"small")));
    for (const ZolObjectP<KytICommand>& command : {ZolObjectP<KytICommand>(update), ZolObjectP<KytICommand>(insert)})
        Give(*command, {{L"small", Of(40000)}});
    const std::wstring_view message = L"The value of parameter ':small' does not fit property 'small'";
    EXPECT_RAISES(update->Execute(), KytCommandException, message);
    EXPECT_RAISES(insert->Execute(), KytCommandException, message);
    // `:small` is now 1 and fits, so the check gets as far as `:at`, where a number is given for a
    // geometry.
    insert->GetPropertyValues()->Add(KytPropertyValue::Create(L"Geometry", KytParameter::Create(L"at")));
    Give(*insert, {{L"small", Of(1)}, {L"at", Of(7)}});
    EXPECT_RAISES(insert->Execute(), KytCommandException,
                  L"The value of parameter ':at' does not fit property 'Geometry'");
    EXPECT_EQ(Table(), (std::vector<std::string>{"1|O'Neil 東京😀", "2|Oslo", "3|NULL"}));
}

// The texts contain quotes, comment marks and wildcards. As bound values they are plain characters
// to compare with, so each condition keeps its meaning.
TEST_P(FilterParameters, HostileTextChangesNoStatement)
{
    // Pasted into a statement, the first would make its condition true for each row, the second
    // would end it and drop the table, the third would match Oslo and cut off the rest, and the
    // last would widen a LIKE.
    const std::wstring_view hostile[]{L"x' or '1'='1", L"1); drop table t; --", L"Oslo' --", L"%' OR name LIKE '%"};
    const auto update = Create<KytIUpdate>(L"t", L"name = :v");
    update->GetPropertyValues()->Add(KytPropertyValue::Create(L"name", KytParameter::Create(L"v")));
    // One parameter stands twice, so its one value has to be bound in both places.
    const auto remove = Create<KytIDelete>(L"t", L"name = :v OR name LIKE :v");
    for (const std::wstring_view text : hostile) {
        SCOPED_TRACE(ZolStringP(text).ToUtf8());
        EXPECT_EQ(Ids(L"name = :v", {{L"v", Of(text.data())}}), "");
        // `id = 3` must still find its row, which shows that the part behind the parameter was
        // neither cut off nor changed. The wildcards in the last text do work in a LIKE, but no
        // name contains what stands between them.
        EXPECT_EQ(Ids(L"name LIKE :v OR id = 3", {{L"v", Of(text.data())}}), "3");
        Give(*update, {{L"v", Of(text.data())}});
        EXPECT_EQ(update->Execute(), 0);
        Give(*remove, {{L"v", Of(text.data())}});
        EXPECT_EQ(remove->Execute(), 0);
    }
    EXPECT_EQ(Table(), (std::vector<std::string>{"1|O'Neil 東京😀", "2|Oslo", "3|NULL"}));
}

RUN_ON_ALL_DATABASES(FilterParameters);

// Looks at the statement text itself, which the tests on real databases cannot see: it must hold
// markers in place of values and be prepared once for two runs.
TEST(FilterParametersOnSqlServer, ValuesAreBoundToATextThatIsPreparedOnce)
{
    using testing::ContainsRegex;
    using testing::ElementsAre;
    using testing::HasSubstr;
    using testing::Not;

    FakeDatabase server;
    const std::vector<FakeColumn> columns{{"ID", SQL_INTEGER, 10, 0, false}, {"NAME", SQL_VARCHAR, 40}};
    server.AddTable("dbo", "PARCEL", columns, {"ID"});
    const auto connection = OpenConnection(ProviderString(server.ConnectionString()));
    // Has the schema read now, so that statements prepared for it do not get mixed up with those
    // of the select.
    connection->CreateCommand<KytIDescribeSchema>()->Execute();
    server.On("SELECT", {.columns = columns, .rows = {{"1", "a"}}});
    // Discards what was prepared so far; the list compared at the end then starts with the select.
    server.TakePrepared();

    const auto select = connection->CreateCommand<KytISelect>();
    select->SetClassName(L"PARCEL");
    select->SetFilter(L"NAME = :name AND ID > :id");
    // The texts differ in length and content, the second with quotes in it, so a value written
    // into the statement would force a second one. The values are added with `id` first, opposite
    // to their order in the filter.
    for (const wchar_t* name : {L"first", L"x' or '1'='1"}) {
        const auto parameters = select->GetParameterValues();
        parameters->Clear();
        parameters->Add(KytParameterValue::Create(L"id", Of(7)));
        parameters->Add(KytParameterValue::Create(L"name", Of(name)));
        // Closes the reader of the first run before the select is executed again.
        select->Execute()->Close();
    }
    // A single element for two executions proves that the prepared statement was kept. Neither
    // "first" nor "7" may occur in it, and no table or column name here contains either, so a
    // match would have to come from a value.
    EXPECT_THAT(server.TakePrepared(),
                ElementsAre(AllOf(ContainsRegex(R"("NAME" += +\?)"), ContainsRegex(R"("ID" +> +\?)"),
                                  Not(HasSubstr("first")), Not(HasSubstr("7")))));
}

}  // namespace
