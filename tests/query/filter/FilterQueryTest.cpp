/*
 * Runs KYT filters against a small table of cities on each database under test and compares the
 * ids that come back with lists worked out by hand or by a truth-table model. Most tests pass a
 * filter, as text or as built objects, to a helper that selects by it in id order and joins the
 * ids into one string, so that one comparison checks a whole result. SetUp creates the four rows
 * that these lists rest on, and some tests add rows or columns of their own before they query. The
 * deep nestings come from a generator that writes the filter text and computes its three-valued
 * result side by side. Further tests cover refused filters, computed properties, ordering,
 * aggregates and grouping.
 */
#include "api/KytException.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "support/ProviderTest.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The fixture for all tests here. Its helpers turn results into short strings, so the expected
// values in the tests depend on the rows inserted in SetUp: changing a row there changes many
// lists.
class FilterQuery : public ProviderTest {
protected:
    void SetUp() override
    {
        // Pick takes one value for each database, SQLite's first; here only the type of the last
        // column differs. The column "order" is quoted because the word is an SQL keyword, which
        // lets a filter on it show that property names get quoted too.
        Execute(
            std::string("create table cities (id integer not null primary key, name varchar(40), x double precision, "
                        "y double precision, \"order\" boolean, day date, hour time, seen ") +
            Pick("timestamp)", "timestamp)", "datetime)"));
        // Row 4 has an x but no y, so it has no point, and its other optional columns are null as
        // well. Row 3 gives seen as a date alone, which has to equal the midnight of row 2. Rows 1
        // and 3 share a name, for the distinct and grouping tests.
        Execute("insert into cities values "
                "(1, 'Oslo', 1.5, 2, '1', '2006-05-17', '13:45:30', '2006-05-17 13:45:30'), "
                "(2, 'O''Neil', 3, 0, '0', '2006-05-18', '08:00:00', '2006-05-18 00:00:00'), "
                "(3, 'Oslo', 0.5, 1, '0', '1999-12-31', null, '2006-05-18'), "
                "(4, 'Nil', 5, null, null, null, null, null)");
    }

    /// The values of some properties, as "1 Oslo,2 O'Neil".
    static ZolStringP Rows(KytIReader& reader, std::initializer_list<const wchar_t*> names)
    {
        std::vector<ZolStringP> rows;
        // Reads the reader to its end. No rows give an empty string, which is what tests expecting
        // L"" compare with.
        while (reader.ReadNext())
            rows.push_back(
                ZolStringP::Join(names, L" ", [&](const wchar_t* name) { return ZolStringP(reader.GetString(name)); }));
        return ZolStringP::Join(rows, L",");
    }

    ZolStringP Ids(ZolObjectP<KytFilter> filter)
    {
        // The ordering by id is needed because SQL promises no order of rows without one, and the
        // expected strings list the ids ascending.
        const auto select = Create<KytISelect>(L"cities");
        select->SetFilter(std::move(filter));
        select->GetOrdering()->Add(L"id");
        return Rows(*select->Execute(), {L"id"});
    }

    ZolStringP Ids(std::wstring_view filter) { return Ids(KytFilter::Parse(filter)); }

    /// The ids, or what went wrong.
    ZolStringP IdsOrError(std::wstring_view filter)
    {
        // Returning the message in place of the ids lets an EXPECT_EQ print it and the loop around
        // it go on to the next case.
        try {
            return Ids(filter);
        } catch (const ZolException& error) {
            return error.GetFullMessage();
        }
    }

    static ZolObjectP<KytFilter> Equals(std::wstring_view property, ZolObjectP<KytExpression> value)
    {
        // Builds the condition from objects, without the parser, so a test can pass values as they
        // are: NaN, a byte, a text with quotes, or no expression at all.
        return KytComparisonCondition::Create(KytIdentifier::Create(property), KytComparisonOperation::EqualTo,
                                              std::move(value));
    }

    ZolObjectP<KytISelectAggregates> Aggregates(std::wstring_view filter, std::initializer_list<const wchar_t*> items)
    {
        // Each item must parse to an identifier, as the cast shows: a plain property such as name,
        // or an expression named with AS, such as Count(id) AS n.
        auto command = Create<KytISelectAggregates>(L"cities", filter);
        for (const wchar_t* item : items)
            command->GetPropertyNames()->Add(ZolCast<KytIdentifier>(KytExpression::Parse(item)));
        return command;
    }
};

TEST_P(FilterQuery, EachFilterFindsItsFeatures)
{
    // The points of rows 1 (1.5, 2) and 2 (3, 0) are corners of this box, and row 3 (0.5, 1) lies
    // outside. INTERSECTS, WITHIN and ENVELOPEINTERSECTS thus have to count the boundary, while
    // INSIDE must find nothing.
    const ZolStringP box = L" GeomFromText('POLYGON ((1.5 0, 3 0, 3 2, 1.5 2, 1.5 0))')";
    // Some cases hinge on one detail. In 'O%l_' a character must follow the l, so O'Neil fails.
    // 5000000000 exceeds 32 bits. Concat(id) < '10' compares texts: '1' sorts before '10', but '2'
    // does not. The fraction in 13:45:30.7 has to be dropped for row 1 to match. The points of
    // rows 1 and 3 lie off the line from (0 0) to (9 9) but within its bounding box, and INSIDE is
    // expected to find them.
    const std::pair<ZolStringP, const wchar_t*> cases[]{
        {L"id = 2", L"2"},
        {L"id <> 2", L"1,3,4"},
        {L"id > 2", L"3,4"},
        {L"id >= 2", L"2,3,4"},
        {L"id < 2", L"1"},
        {L"id <= 2", L"1,2"},
        {L"name LIKE 'O%l_'", L"1,3"},
        {L"name IN ('Nil', 'O''Neil')", L"2,4"},
        {L"id NOT IN (1, 5000000000)", L"2,3,4"},
        {L"day IS NULL", L"4"},
        {L"name = NULL", L""},
        {L"NOT name = 'Oslo'", L"2,4"},
        {L"id = 1 OR id = 2 AND name = 'Nil'", L"1"},
        {L"(id = 1 OR id = 2) AND name = 'O''Neil'", L"2"},
        {L"id + 2 * 3 = 7 OR -id - -1 = -3", L"1,4"},
        {L"id / 2.0 = 1.5", L"3"},
        {L"Ceil(id / 2.0) = 1 AND Floor(id / 2.0) = 0", L"1"},
        {L"Lower(name) = 'nil' OR Upper(name) = 'O''NEIL'", L"2,4"},
        {L"Concat(name, '-', id) = 'Oslo-3' OR name || '!' = 'Nil!'", L"3,4"},
        {L"Concat(name) = 'Nil'", L"4"},
        {L"Concat(id) < '10'", L"1"},
        {L"order = TRUE", L"1"},
        {L"order IN (FALSE)", L"2,3"},
        {L"day < DATE '2006-05-18'", L"1,3"},
        {L"day IN (TIMESTAMP '2006-05-17 00:00:00')", L"1"},
        {L"hour > TIME '09:00:00'", L"1"},
        {L"seen = TIMESTAMP '2006-05-17 13:45:30.7'", L"1"},
        {L"seen = TIMESTAMP '2006-05-18 00:00:00'", L"2,3"},
        {L"seen <= DATE '2006-05-18'", L"1,2,3"},
        {L"Geometry INTERSECTS" + box, L"1,2"},
        {L"Geometry WITHIN" + box, L"1,2"},
        {L"Geometry ENVELOPEINTERSECTS" + box, L"1,2"},
        {L"Geometry INSIDE" + box, L""},
        {L"Geometry INSIDE GeomFromText('LINESTRING (0 0, 9 9)') AND name = 'Oslo'", L"1,3"},
        {L"Geometry IS NULL", L"4"},
        {L"Geometry IS NOT NULL", L"1,2,3"},
    };
    // The outer EXPECT_NO_THROW keeps an exception in one case from ending the loop, and both
    // expectations print the filter that failed.
    for (const auto& [filter, ids] : cases)
        EXPECT_NO_THROW(EXPECT_EQ(Ids(filter), ids) << filter) << filter;
}

TEST_P(FilterQuery, APointWithoutElevationIsNotNull)
{
    // The new column is null in every row, yet only row 4, which lacks its y, may count as having
    // no geometry. The filter also uses the short form NULL, without IS.
    Execute("alter table cities add z double precision");
    EXPECT_EQ(Ids(L"Geometry NULL"), L"4");
}

// A point is null when its X or its Y is, and a condition on it is then unknown: no NOT, however it reaches the
// condition, selects the point.
TEST_P(FilterQuery, NoSpatialConditionSelectsAPointWithANullOrdinate)
{
    // Rows 4 (5, null) and 5 (null, 3) each lack one ordinate. Compared with POINT (1 2), the X of
    // row 4 is already false by itself, and false AND unknown is false, which a NOT would turn
    // into true. The expected lists leave row 4 out throughout, and row 5 appears only where id =
    // 5 selects it.
    Execute("insert into cities (id, x, y) values (5, null, 3), (6, 1, 2)");
    const ZolStringP point = L" GeomFromText('POINT (1 2)')";
    const ZolStringP box = L" GeomFromText('POLYGON ((1 0, 5 0, 5 3, 1 3, 1 0))')";
    const std::pair<ZolStringP, const wchar_t*> cases[]{
        {L"Geometry INTERSECTS" + point, L"6"},
        {L"NOT Geometry INTERSECTS" + point, L"1,2,3"},
        {L"NOT Geometry INSIDE" + box, L"2,3,6"},
        {L"NOT (Geometry INTERSECTS" + point + L" AND id > 0)", L"1,2,3"},
        {L"NOT (Geometry WITHIN" + box + L" OR id = 3)", L""},
        {L"NOT (id = 1 OR NOT Geometry ENVELOPEINTERSECTS" + box + L")", L"2,6"},
        {L"NOT NOT Geometry INTERSECTS" + box, L"1,2,6"},
        {L"NOT Geometry INTERSECTS" + point + L" OR id = 5", L"1,2,3,5"},
    };
    for (const auto& [filter, ids] : cases)
        EXPECT_NO_THROW(EXPECT_EQ(Ids(filter), ids) << filter) << filter;
}

TEST_P(FilterQuery, TextIsOnlyEverAValue)
{
    int id = 10;
    // The texts hold quotes, backslashes, comment marks, parameter markers and braces, which mean
    // something in SQL outside a value. The last one adds a character beyond 16 bits, which takes
    // four bytes in UTF-8.
    for (const ZolStringP name : {L"\\' OR 1=1 ) -- ", L"\\", L"?; {d 'x'} /* $1 $$ \"", L"\u0127\U0001F600"}) {
        // Before the row exists the text must match nothing. Were any part of it read as SQL, the
        // query could fail or return other rows.
        EXPECT_EQ(Ids(Equals(L"name", KytDataValue::Create(name))), L"") << name;
        // This insert is plain SQL, so the quotes are doubled by hand. The id is raised here and
        // used again in the check below, which gives the rows 11 to 14.
        Execute(ZolStringP::Format(L"insert into cities (id, name) values (%d, '%ls')", ++id, name.Replace(L"'", L"''"))
                    .ToUtf8());
        EXPECT_EQ(Ids(Equals(L"name", KytDataValue::Create(name))), ZolStringP::FromNumber(id)) << name;
    }
}

// Each database limits how many texts one concatenation may join, or how deeply they nest.
TEST_P(FilterQuery, ConcatJoinsAnyNumberOfTexts)
{
    // This row has a null name and shows what the long concatenation makes of a null among its
    // texts.
    Execute("insert into cities (id) values (5)");
    for (const int count : {150, 1'000}) {
        std::vector<std::wstring> texts;
        std::wstring ofOslo;
        std::wstring literalsOnly;
        for (int place = 0; place < count; ++place) {
            // Every seventh text is the property, at places 3, 10, 17 and so on, and the others
            // are literals of their place. The value for Oslo thus starts 012Oslo456789Oslo11, and
            // a text lost or moved where the SQL splits the list would show.
            const bool named = place % 7 == 3;
            texts.push_back(named ? L"name" : L"'" + std::to_wstring(place) + L"'");
            ofOslo += named ? L"Oslo" : std::to_wstring(place);
            literalsOnly += named ? L"" : std::to_wstring(place);
        }
        std::wstring concat = L"Concat(";
        // The first text is recognised by its address, so the loop has to go by reference: a copy
        // would never match, and the list would start with a comma.
        for (const std::wstring& text : texts)
            concat += (&text == &texts.front() ? L"" : L", ") + text;
        concat += L")";

        // Ordered by id, row 1 comes first with the name Oslo, then row 5 with the null name; the
        // reads below rely on that order.
        const auto select = Create<KytISelect>(L"cities", L"id IN (1, 5)");
        select->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"joined", concat));
        select->GetOrdering()->Add(L"id");
        const auto reader = select->Execute();
        ASSERT_TRUE(reader->ReadNext()) << count;
        EXPECT_EQ(reader->GetString(L"joined"), ofOslo) << count;
        // Of a null name, as of Concat('a', NULL).
        ASSERT_TRUE(reader->ReadNext()) << count;
        // On the first and third database a null text makes the whole result null. The second
        // skips it and joins the rest, so only the literals remain.
        EXPECT_EQ(reader->IsNull(L"joined") ? L"null" : ZolStringP(reader->GetString(L"joined")),
                  Pick<ZolStringP>(L"null", literalsOnly, L"null"))
            << count;
        EXPECT_FALSE(reader->ReadNext()) << count;
        // The same concatenation also has to work inside a filter, where both rows named Oslo
        // match.
        EXPECT_EQ(Ids(concat + L" = '" + ofOslo + L"'"), L"1,3") << count;
    }
}

TEST_P(FilterQuery, NumbersKeepEveryDigit)
{
    // 0.1 + 0.2 in doubles is 0.30000000000000004, not 0.3, so the point below equals the stored
    // one only if all 17 digits reach the database. The id 65 is also the code of the letter A, so
    // a byte written as a character would miss the row.
    Execute("insert into cities (id, x, y) values (65, 0.30000000000000004, 1.25e-20)");
    const auto point = ZolGeometryFactory::GetInstance()->CreatePoint(0.1 + 0.2, 1.25e-20);

    EXPECT_EQ(Ids(KytSpatialCondition::Create(L"Geometry", KytSpatialOperation::Intersects,
                                              KytGeometryValue::Create(*point))),
              L"65");
    EXPECT_EQ(Ids(Equals(L"id", KytByteValue::Create(65))), L"65");
    // Rounded to a few decimals this value would become 65 and find the row; so would the next one
    // become 1, as 1.0000000000000002 is the double right after 1.
    EXPECT_EQ(Ids(Equals(L"id", KytDecimalValue::Create(65.000000001))), L"");
    EXPECT_EQ(Ids(L"id = 1.0000000000000002"), L"");
}

TEST_P(FilterQuery, ThousandsOfOrsAndAndsRun)
{
    ZolStringP ors = L"id = 3";
    // Starts as null, so the first round combines a filter with none; the expected ids rely on
    // Combine then giving the filter itself.
    ZolObjectP<KytFilter> ands;
    for (int id = 4; id < 5000; ++id) {
        ors += L" OR id = " + ZolStringP::FromNumber(id);
        // The new condition goes on the left, so this tree grows to the right, one level for each
        // id, while the ORs above are one flat text for the parser.
        ands = KytFilter::Combine(KytFilter::Parse(L"id <> " + ZolStringP::FromNumber(id)),
                                  KytBinaryLogicalOperation::And, ands);
    }
    EXPECT_EQ(Ids(ors), L"3,4");
    EXPECT_EQ(Ids(ands), L"1,2,3");
}

// Each operand of a run decides for some row wherever it stands, also where the SQL groups a long run in parts.
TEST_P(FilterQuery, EveryOperandOfALongRunCounts)
{
    for (const int length : {17, 65})
        for (int decisive = 0; decisive < length; ++decisive) {
            ZolObjectP<KytFilter> ors;
            ZolObjectP<KytFilter> ands;
            for (int place = 0; place < length; ++place) {
                // Only the decisive operand names an existing row, since ids from 100 up are not
                // in the table. If it were dropped, the ORs would find nothing and the ANDs all
                // four rows.
                const ZolStringP id = ZolStringP::FromNumber(place == decisive ? 2 : 100 + place);
                ors = KytFilter::Combine(ors, KytBinaryLogicalOperation::Or, KytFilter::Parse(L"id = " + id));
                ands = KytFilter::Combine(ands, KytBinaryLogicalOperation::And, KytFilter::Parse(L"id <> " + id));
            }
            EXPECT_EQ(Ids(ors), L"2") << length << " " << decisive;
            EXPECT_EQ(Ids(ands), L"1,3,4") << length << " " << decisive;
            // NOT over the ORs must give the same rows as the ANDs of the opposite comparisons,
            // though it gets there by turning the whole run around.
            EXPECT_EQ(Ids(KytUnaryLogicalOperator::Create(ors)), L"1,3,4") << length << " " << decisive;
        }
}

// A NOT turns each AND under it into an OR and back, and the parentheses follow what is written.
TEST_P(FilterQuery, NotTurnsEveryOperatorUnderIt)
{
    // The first case becomes id <> 4 AND (id <= 1 OR id >= 3), which gives 1,3. Without the new
    // parentheses, AND would bind first and row 4 would pass through id >= 3. An even number of
    // NOTs has to give the rows of the bare condition, as the second case does.
    const std::pair<const wchar_t*, const wchar_t*> cases[]{
        {L"NOT (id = 4 OR id > 1 AND id < 3)", L"1,3"},
        {L"NOT NOT (id = 4 OR id > 1 AND id < 3)", L"2,4"},
        {L"NOT NOT NOT (id = 4 OR id > 1 AND id < 3)", L"1,3"},
        {L"NOT (id = 1 AND (id = 2 OR id < 4)) AND id < 4", L"2,3"},
        {L"NOT ((id = 1 OR id = 2) AND (id = 2 OR id = 3)) OR id = 2 AND id > 1", L"1,2,3,4"},
        {L"NOT ((id = 1 OR id = 2) AND (id = 2 OR id = 3) AND NOT id = 2)", L"1,2,3,4"},
        {L"NOT (NOT (id = 1 OR id = 4) OR id = 1) AND id > 1", L"4"},
    };
    for (const auto& [filter, ids] : cases)
        EXPECT_EQ(Ids(filter), ids) << filter;
}

/// Nested logical operators, each but NOT beside a comparison of v, as text and with the ids of the rows for which
/// Kleene's logic makes it true, worked out here from the rows' v: 1, 2, 0 and null.
struct Nesting {
    enum Operator { And, Or, Not };
    using Truth = std::optional<bool>;  // none when unknown
    // One value for each row, row 1 first. The tests that use this type must fill v alike: id % 3
    // for ids 1 to 3 gives 1, 2, 0, and row 4 stays null.
    static constexpr std::optional<int> kV[]{1, 2, 0, std::nullopt};

    /// `pattern` from the outside in, for `levels` operators. Each AND or OR stands to the right of its comparison,
    /// or to the left.
    Nesting(std::initializer_list<Operator> pattern, std::size_t levels, bool toTheLeft)
    {
        // Works from the innermost comparison outwards, so each round wraps the text and truths
        // made so far. The pattern And, Or with two levels to the right gives v <> 1 OR (v <> 2)
        // in the first round and v <> 0 AND (v <> 1 OR (v <> 2)) in the second.
        Compare(levels);
        for (std::size_t level = levels; level-- > 0;) {
            // Level 0 is the outermost, so it takes the first operator of the pattern, however
            // many levels there are.
            const Operator op = pattern.begin()[level % pattern.size()];
            if (op == Not) {
                // NOT binds tighter than AND and OR, so once the text holds one of them it needs
                // parentheses. Before a bare comparison or a chain of NOTs none are written.
                text = compound ? L"NOT (" + text + L")" : L"NOT " + text;
                for (Truth& truth : truths)
                    truth = truth ? Truth(!*truth) : truth;
                continue;
            }
            // The copy has to be made before Compare, which overwrites the text and the truths
            // with those of the new comparison.
            const Nesting inner = *this;
            Compare(level);
            const std::wstring keyword = op == And ? L" AND " : L" OR ";
            text = toTheLeft ? L"(" + inner.text + L")" + keyword + text : text + keyword + L"(" + inner.text + L")";
            compound = true;
            // The value that settles the result by itself: true for OR, false for AND.
            const bool decisive = op == Or;
            for (std::size_t row = 0; row < truths.size(); ++row) {
                const Truth left = truths[row];
                const Truth right = inner.truths[row];
                // An empty optional equals neither true nor false, so an unknown operand never
                // settles anything. The second test, left && right, asks whether both are known,
                // not whether both are true. For an OR, true with unknown gives true, but false
                // with unknown stays unknown.
                truths[row] = left == decisive || right == decisive ? Truth(decisive)
                              : left && right                       ? Truth(!decisive)
                                                                    : Truth();
            }
        }
    }

    /// "v <> 0", "v <> 1" or "v <> 2".
    void Compare(std::size_t level)
    {
        // The compared value cycles through 0, 1 and 2 with the level, so neighbouring levels are
        // true for different rows and a lost level can change the result.
        const int other = static_cast<int>(level % 3);
        text = L"v <> " + std::to_wstring(other);
        for (std::size_t row = 0; row < truths.size(); ++row)
            truths[row] = kV[row] ? Truth(*kV[row] != other) : Truth();
    }

    /// The most levels of the pattern that the filter language takes, up to `most`.
    static Nesting Deepest(std::initializer_list<Operator> pattern, bool toTheLeft, std::size_t most = 199)
    {
        // Tries one level less each time until the parser accepts the text. There is no lower
        // bound here: the loop counts on a shallow nesting of the pattern being valid.
        for (;; --most) {
            Nesting nesting(pattern, most, toTheLeft);
            try {
                KytFilter::Parse(nesting.text);
                return nesting;
            } catch (const KytFilterException&) {
                // Too deep for the language.
            }
        }
    }

    /// The rows for which it is true, or false.
    ZolStringP Ids(bool truth = true) const
    {
        std::vector<ZolStringP> ids;
        // Row 4 is in neither the true nor the false list: its v is null, which makes every
        // comparison and whatever is built on it unknown.
        for (std::size_t row = 0; row < truths.size(); ++row)
            if (truths[row] == truth)
                ids.push_back(ZolStringP::FromNumber(static_cast<std::int64_t>(row + 1)));
        return ZolStringP::Join(ids, L",");
    }

    std::wstring text;
    /// Whether the text is more than NOTs before a comparison.
    bool compound = false;
    // Runs parallel to kV: entry 0 belongs to the row with id 1.
    std::array<Truth, std::size(kV)> truths{};
};

TEST_P(FilterQuery, NestingRunsAsDeepAsTheLanguageAllowsAndKeepsNulls)
{
    using enum Nesting::Operator;
    // SQLite's parser takes this much of a filter alone; docs/filters.md gives what it takes wherever one stands.
    const std::size_t alternating = Pick<std::size_t>(170, 199, 199);
    // 199 NOTs before v <> 1 must give row 1, and 198 before v <> 0 rows 1 and 2. With one odd and
    // one even count, losing a single NOT would swap the true and false rows.
    const std::pair<Nesting, const wchar_t*> cases[]{
        {Nesting({Not}, 199, false), L"199 NOTs"},
        {Nesting({Not}, 198, false), L"198 NOTs"},
        {Nesting::Deepest({And}, true), L"ANDs in parentheses"},
        {Nesting::Deepest({Or}, false), L"ORs in parentheses"},
        {Nesting::Deepest({Not, And, Not, Or}, false), L"NOT over AND and OR"},
        {Nesting::Deepest({Not, Not, Or}, true), L"NOT NOT over OR"},
        {Nesting::Deepest({And, Or}, false, alternating), L"AND and OR, nested to the right"},
        {Nesting::Deepest({Or, And}, true, alternating), L"OR and AND, nested to the left"},
    };
    Execute("alter table cities add v integer");
    Execute("update cities set v = id % 3 where id < 4");
    const auto idsOrError = [this](std::wstring_view filter) {
        try {
            return Ids(filter);
        } catch (const ZolException& error) {
            return error.GetFullMessage();
        }
    };
    for (const auto& [nesting, name] : cases)
        EXPECT_EQ(idsOrError(nesting.text), nesting.Ids()) << name;
}

// The depths that docs/filters.md gives for SQLite, which the other databases take too, in each place that a filter
// may stand. Each expression is worth v, and each spatial condition is as true of a row as a comparison of v is.
TEST_P(FilterQuery, DocumentedDepthsRunWhereverTheFilterStands)
{
    Execute("alter table cities add v integer");
    Execute("update cities set v = id % 3 where id < 4");
    using enum Nesting::Operator;
    // A count of zero or less gives an empty text, so callers may pass depth - 1 for a depth of 1.
    const auto repeated = [](std::wstring_view text, int times) {
        std::wstring result;
        while (times-- > 0)
            result += text;
        return result;
    };
    /// A filter, and the rows for which it is true and false.
    struct Filter {
        std::wstring text;
        ZolStringP whereTrue;
        ZolStringP whereFalse;
    };
    // The expression must keep the value of v: then = 1 is true for row 1, false for rows 2 and 3,
    // and unknown for row 4.
    const auto ofV = [](const std::wstring& expression) { return Filter{expression + L" = 1", L"1", L"2,3"}; };
    const auto plain = [](const Nesting& nesting) {
        return Filter{nesting.text, nesting.Ids(true), nesting.Ids(false)};
    };
    const auto spatial = [](const Nesting& nesting) {
        // v <> 0 holds at rows 1 and 2, v <> 1 at 2 and 3, v <> 2 at 1 and 3; the point of row 4 has no Y.
        const wchar_t* boxes[]{L"1 0, 3 0, 3 2, 1 2", L"0.5 0, 3 0, 3 1, 0.5 1", L"0.5 1, 1.5 1, 1.5 2, 0.5 2"};
        ZolStringP text = nesting.text;
        // Left takes the text before the first comma, the first corner, which is repeated because
        // a polygon's ring has to end where it starts. The new text contains no v <>, so later
        // rounds leave it alone.
        for (int other = 0; other < 3; ++other)
            text = text.Replace(L"v <> " + ZolStringP::FromNumber(other),
                                ZolStringP::Format(L"Geometry INTERSECTS GeomFromText('POLYGON ((%ls, %ls))')",
                                                   boxes[other], ZolStringP(boxes[other]).Left(L",")));
        return Filter{std::wstring(text.View()), nesting.Ids(true), nesting.Ids(false)};
    };
    // An OR first nests to the left, an AND first to the right.
    const auto inTurn = [](auto written, Nesting::Operator first, Nesting::Operator second) {
        // Captures by value, since the returned function is called after this one has ended and
        // its parameters are gone.
        return [=](int depth) { return written(Nesting({first, second}, depth, first == Or)); };
    };
    // The innermost comparison, v <> k, as the list of the other values of v and a negative number, which costs
    // SQLite's parser most of the simple conditions.
    const auto toAList = [](Nesting::Operator first, Nesting::Operator second) {
        return [=](int depth) {
            Nesting nesting({first, second}, depth, first == Or);
            // The constructor gives the innermost comparison the number of levels, so its value is
            // depth % 3. At depth 155 that is v <> 2, which becomes v IN (0, 1, -1), true and
            // false for the same rows because no v is -1.
            const std::wstring innermost = L"v <> " + std::to_wstring(depth % 3);
            // Nested to the left, the innermost comparison comes first in the text; nested to the
            // right, it comes last. The same comparison recurs every three levels, so the end from
            // which to search matters.
            const std::size_t at = first == Or ? nesting.text.find(innermost) : nesting.text.rfind(innermost);
            nesting.text.replace(at, innermost.size(),
                                 ZolStringP::Format(L"v IN (%d, %d, -1)", (depth + 1) % 3, (depth + 2) % 3).View());
            return Filter{nesting.text, nesting.Ids(true), nesting.Ids(false)};
        };
    };
    // One depth for each kind of filter. The table below picks the one it needs by pointer to
    // member, so the same filters can run with the depths of each run.
    struct Depths {
        int signs, leftArithmetic, andOr, andOrToAList, spatialAndOr;
    };
    using Depth = int Depths::*;
    // Each entry builds its expression for a given depth without changing the value of v. Signs
    // come in pairs that cancel, and an odd depth adds Floor: 27 gives 26 signs before Floor(v).
    // Ceil leaves whole numbers alone, and the sums add only 0. At depth 2 the sums read 0 + (0 +
    // v) and (v + 0) + 0.
    const std::tuple<const wchar_t*, Depth, std::function<Filter(int)>> filters[]{
        {L"signs", &Depths::signs,
         [&](int depth) { return ofV(repeated(L"- ", depth / 2 * 2) + (depth % 2 ? L"Floor(v)" : L"v")); }},
        {L"functions", &Depths::signs,
         [&](int depth) { return ofV(repeated(L"Ceil(", depth) + L"v" + repeated(L")", depth)); }},
        {L"arithmetic in the right operand", &Depths::signs,
         [&](int depth) { return ofV(repeated(L"0 + (", depth - 1) + L"0 + v" + repeated(L")", depth - 1)); }},
        {L"arithmetic in the left operand", &Depths::leftArithmetic,
         [&](int depth) { return ofV(repeated(L"(", depth - 1) + L"v" + repeated(L" + 0)", depth - 1) + L" + 0"); }},
        {L"AND and OR in turn", &Depths::andOr, inTurn(plain, And, Or)},
        {L"OR and AND in turn", &Depths::andOr, inTurn(plain, Or, And)},
        {L"AND and OR in turn down to a list", &Depths::andOrToAList, toAList(And, Or)},
        {L"OR and AND in turn down to a list", &Depths::andOrToAList, toAList(Or, And)},
        {L"AND and OR in turn over spatial conditions", &Depths::spatialAndOr, inTurn(spatial, And, Or)},
        {L"OR and AND in turn over spatial conditions", &Depths::spatialAndOr, inTurn(spatial, Or, And)},
    };
    struct Run {
        int length;
        Depths depths;
        /// The operands that stand deepest in its grouping: the first, and those that follow another at each level.
        std::vector<int> deepest;
    };
    // As in docs/filters.md: in a run of up to 65 ORs, and in a run of 5,000. The places outside any run are tried at
    // the depths of the first.
    const Run runs[]{Run{65, {27, 83, 167, 159, 151}, {0, 9, 64}}, Run{17, {27, 83, 167, 159, 151}, {0, 8, 16}},
                     Run{5'000, {25, 75, 163, 155, 147}, {0, 1500, 4681}}};
    for (const auto& [run, depths, deepest] : runs) {
        /// The filter as the operand `at` of a run of ORs, the others false everywhere, or of ANDs, the others true.
        const auto inRun = [length = run](int at, std::wstring_view keyword = L" OR ") {
            // The other operands must not affect the result. Ids from 100 up match no row, so id =
            // 100 is false for all and neutral in an OR, while id <> 100 is true for all and
            // neutral in an AND.
            const std::wstring other = keyword == L" OR " ? L"id = " : L"id <> ";
            std::pair<std::wstring, std::wstring> around;
            // Operands before the place carry the keyword behind them and those after it in front,
            // so the text joins up properly at either end of the run too.
            for (int place = 0; place < at; ++place)
                around.first += other + std::to_wstring(100 + place) + std::wstring(keyword);
            for (int place = at + 1; place < length; ++place)
                around.second += std::wstring(keyword) + other + std::to_wstring(100 + place);
            return around;
        };
        // Each place, and whether the filter's own rows pass there, or those for which it is false.
        std::vector<std::tuple<std::wstring, std::wstring, bool>> places;
        // These places do not depend on the run, so they are tried only once. The conditions
        // beside the filter are neutral: id > 0 holds for every row and id = 0 for none. NOT lets
        // through the rows for which the filter is false, while row 4, being unknown, stays out.
        if (run == runs[0].length)
            places = {
                {L"", L"", true},        {L"id > 0 AND (", L")", true}, {L"(", L") AND id > 0", true},
                {L"NOT (", L")", false}, {L"id = 0 OR (", L")", true},  {L"(", L") OR id = 0", true},
            };
        for (const int at : deepest) {
            const auto [before, after] = inRun(at);
            places.emplace_back(before + L"(", L")" + after, true);
        }
        const auto [first, rest] = inRun(0);
        // With the other operands false, the run is as true as the filter, so NOT around all of it
        // gives the filter's false rows.
        places.emplace_back(L"NOT (" + first + L"(", L")" + rest + L")", false);
        // The run beside a condition, before which it is to be written.
        if (run <= runs[0].length) {
            const auto [firstAnd, restAnd] = inRun(0, L" AND ");
            places.emplace_back(L"id > 0 AND (" + first + L"(", L")" + rest + L")", true);
            places.emplace_back(L"id = 0 OR (" + firstAnd + L"(", L")" + restAnd + L")", true);
        }

        // Every filter runs in every place, with the depth that belongs to the current run.
        for (const auto& [name, depth, make] : filters)
            for (const auto& [before, after, own] : places) {
                const Filter filter = make(depths.*depth);
                const std::wstring text = before + filter.text + after;
                const ZolStringP& ids = own ? filter.whereTrue : filter.whereFalse;
                // Only the first 20 characters of the text before the filter are printed, as a run
                // of 5,000 operands would bury the message.
                EXPECT_EQ(IdsOrError(text), ids)
                    << name << ", in a run of " << run << ", after " << before.substr(0, 20);
            }
    }
}

TEST_P(FilterQuery, WhatSqlCannotSayIsRefused)
{
    // Built from objects because the parser refuses texts nested far less deeply; the refusal then
    // has to come when the filter is used.
    ZolObjectP<KytFilter> deep = KytFilter::Parse(L"id = 1");
    for (int level = 0; level < 50'000; ++level)
        deep = KytUnaryLogicalOperator::Create(deep);

    const auto parse = KytFilter::Parse;
    // The texts are parsed while this list is built, outside any expectation, so each has to be
    // valid for the parser. What is tested is the KytCommandException raised when the command
    // runs.
    const std::pair<ZolObjectP<KytFilter>, const wchar_t*> cases[]{
        {parse(L"nobody = 1"), L"Property 'nobody' is not found"},
        {parse(L"name.first = 1"), L"Expected object or association property"},
        {parse(L"id = :wanted"), L"':wanted'"},
        {parse(L"Geometry = 1"), L"Unsupported KYT type"},
        {parse(L"\"1=1) OR (\"(id) = 1"), L"no valid name"},
        {parse(L"Geometry BEYOND GeomFromText('POINT (1 2)') 3"), L"ZOL_85"},
        {parse(L"Geometry TOUCHES GeomFromText('POINT (1 2)')"), L"Unsupported spatial operation"},
        {parse(L"Geometry INSIDE GeomFromText('POINT EMPTY')"), L"is empty"},
        {parse(L"Geometry INSIDE NULL"), L"No geometry value"},
        {parse(L"name INSIDE GeomFromText('POINT (1 2)')"), L"'name' is not a geometric property"},
        {parse(L"nobody INSIDE GeomFromText('POINT (1 2)')"), L"'nobody' is not a geometric property"},
        {Equals(L"id", KytDataValue::Create(std::numeric_limits<double>::quiet_NaN())), L"NaN"},
        {Equals(L"id", KytDataValue::Create(std::numeric_limits<float>::infinity())), L"infinity"},
        {Equals(L"id", nullptr), L"KytComparisonCondition is missing the right expression"},
        {KytInCondition::Create(L"id"), L"empty value list"},
        {deep, L"nested"},
        {parse(L"\"NOT\"(id) = 1"), L"Function 'NOT' is not supported"},
        {parse(L"CASE(id) = 1 OR id = 2"), L"Function 'CASE' is not supported"},
        {parse(L"id(id) = 1"), L"Function 'id' is not supported"},
        {parse(L"Concat() = 'a'"), L"Function 'Concat' cannot take 0 arguments"},
        {parse(L"Ceil(id, 2) = 1"), L"Function 'Ceil' cannot take 2 arguments"},
        {parse(L"lower() = 'a'"), L"Function 'lower' cannot take 0 arguments"},
        {parse(L"Count(id, id) = 1"), L"Function 'Count' cannot take 2 arguments"},
    };
    for (const auto& [filter, reason] : cases)
        EXPECT_RAISES(Ids(filter), KytCommandException, reason);
    EXPECT_RAISES(Create<KytISelect>()->Execute(), KytCommandException, L"Class is null");
    // After all the refusals, an ordinary filter must still work on the same connection.
    EXPECT_EQ(Ids(L"id = 1"), L"1");
}

TEST_P(FilterQuery, SubsetBringsItsIdentityAndFollowsTheOrdering)
{
    // The id is not among the properties added, yet it is read below: the select has to bring the
    // identity along. Descending by day gives 2, 1, 3, and 10 - id gives 8, 9, 7 beside them.
    const auto select = Create<KytISelect>(L"cities", L"id < 4");
    select->GetPropertyNames()->Add(L"name");
    select->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"Select", L"10 - id"));
    select->GetOrdering()->Add(L"day");
    select->SetOrderingOption(KytOrderingOption::Descending);
    EXPECT_EQ(Rows(*select->Execute(), {L"id", L"name", L"Select"}), L"2 O'Neil 8,1 Oslo 9,3 Oslo 7");

    // Orders by the computed property, whose name is an SQL keyword. The option is still
    // descending, so 9, 8, 7 put the ids at 1, 2, 3.
    select->GetOrdering()->SetItem(0, KytIdentifier::Create(L"Select"));
    EXPECT_EQ(Rows(*select->Execute(), {L"id"}), L"1,2,3");

    select->GetPropertyNames()->Add(KytComputedIdentifier::Create(L"a from cities --", L"1"));
    EXPECT_RAISES(select->Execute(), KytCommandException, L"no valid name");
}

TEST_P(FilterQuery, DistinctAggregatesRunOverTheFilteredValues)
{
    // Rows 1 to 3 have three names, two of them different, and ids with 6 + 3 - 1 = 8.
    const auto totals =
        Aggregates(L"id < 4", {L"Count(name) AS n", L"Count() AS every", L"Sum(id) + Max(id) - Min(id) AS sum"});
    EXPECT_EQ(Rows(*totals->Execute(), {L"n", L"every", L"sum"}), L"3 3 8");
    // Distinct applies to the values inside each aggregate: Count(name) falls to 2, while Count()
    // still counts all three rows and the sum of the ids, which are all different, stays 8.
    totals->SetDistinct(true);
    EXPECT_EQ(Rows(*totals->Execute(), {L"n", L"every", L"sum"}), L"2 3 8");

    const auto names = Aggregates(L"id <> 2", {L"name"});
    names->SetDistinct(true);
    names->GetOrdering()->Add(L"name");
    EXPECT_EQ(Rows(*names->Execute(), {L"name"}), L"Nil,Oslo");
}

TEST_P(FilterQuery, GroupsAreSelectedByTheirCondition)
{
    const auto groups = Aggregates(L"id <> 2", {L"name", L"Count(id) AS n"});
    groups->GetGrouping()->Add(L"name");
    groups->GetOrdering()->Add(L"n");
    EXPECT_EQ(Rows(*groups->Execute(), {L"name", L"n"}), L"Nil 1,Oslo 2");

    // The condition may use both the alias n and an aggregate that is not selected. Oslo has the
    // ids 1 and 3, so its count is 2 and its Max(id) 3.
    groups->SetGroupingCondition(KytFilter::Parse(L"n > 1 AND Max(id) = 3"));
    EXPECT_EQ(Rows(*groups->Execute(), {L"name", L"n"}), L"Oslo 2");

    // With no properties named, the grouping alone has to supply the column that is read, and the
    // two rows named Oslo come back as one.
    const auto bare = Aggregates(L"name = 'Oslo'", {});
    bare->GetGrouping()->Add(L"name");
    EXPECT_EQ(Rows(*bare->Execute(), {L"name"}), L"Oslo");
}

// A TEST_P body runs only once its suite is instantiated with parameters, so the tests above
// depend on this line.
RUN_ON_ALL_DATABASES(FilterQuery);

}  // namespace
