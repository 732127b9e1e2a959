/*
 * Feeds constraint clauses to the parser and compares the result, written as short text by
 * Describe, with the expected list or range. Clauses that cannot be expressed exactly as one of
 * these must raise an exception that carries both a general code and a specific reason.
 */
#include "api/KytException.h"
#include "api/expression/KytDataValue.h"
#include "connection/constraint/KytConstraintParser.h"
#include "support/Raises.h"

#include <string>

namespace {

/// A list as "{1 2}", a range as "[1 2)".
ZolStringP Describe(std::wstring_view clause)
{
    const auto textOf = [](const auto& value) { return value ? value->ToString() : L"*"; };
    const auto constraint = KytConstraintParser().Parse(clause);
    // The cast gives null for anything but a list, and the constraint is then taken to be a range.
    // A bound that is not set is written as "*".
    if (const auto list = ZolCast<KytPropertyValueConstraintList>(constraint))
        return L"{" + ZolStringP::Join(*list->GetConstraintList(), L" ", textOf) + L"}";

    const auto range = ZolCast<KytPropertyValueConstraintRange>(constraint);
    return (range->GetMinInclusive() ? L"[" : L"(") + textOf(range->GetMinValue()) + L" " +
           textOf(range->GetMaxValue()) + (range->GetMaxInclusive() ? L"]" : L")");
}

TEST(ConstraintParser, ReadsRangesAndLists)
{
    // In the second case v and V count as one property, and redundant brackets are dropped. An
    // equality counts as a list of one value, so nested ORs join into one list, and an empty
    // clause gives an empty list.
    const std::pair<const wchar_t*, const wchar_t*> cases[]{
        {L"value >= 0 AND value <= 100", L"[0 100]"},
        {L"(([v] > -1) and (([V]) < +1e2))", L"(-1 100.0)"},
        {L"v BETWEEN -2147483647 AND 2147483647", L"[-2147483647 2147483647.0]"},
        {L"\"a b\" < DATE '2000-02-29'", L"[* DATE '2000-02-29')"},
        {L"code IN ('A', 'it''s', NULL, TRUE)", L"{'A' 'it''s' NULL TRUE}"},
        {L"(code = 'A' OR (code = 'B' OR code = 'C'))", L"{'A' 'B' 'C'}"},
        {L"", L"{}"},
    };
    for (const auto& [clause, expected] : cases)
        EXPECT_EQ(Describe(clause), expected);
}

TEST(ConstraintParser, GivesNoConstraintForWhatItCannotSayExactly)
{
    // The first clause is refused for its order alone, as the lower bound has to come first. The
    // next two constrain two different properties. The 100,000 brackets must end in an ordinary
    // error and not exhaust the stack. The year 1900 was no leap year, unlike 2000 in the accepted
    // cases.
    const std::pair<std::wstring, const wchar_t*> cases[]{
        {L"v <= 100 AND v >= 0", L"PARSE_4"},
        {L"a = 1 OR b = 2", L"PARSE_4"},
        {L"a > 1 AND b < 2", L"PARSE_4"},
        {L"x > 5 # 2", L"PARSE_4"},
        {L"x >> 5", L"PARSE_4"},
        {L"x IN (1, X'0F')", L"PARSE_4"},
        {L"x", L"PARSE_4"},
        {std::wstring(100'000, L'('), L"PARSE_4"},
        {L"x = 1e", L"PARSE_1"},
        {L"x = DATE '1900-02-29'", L"PARSE_2"},
        {L"x = TIME '24:00:00'", L"PARSE_3"},
        {L"x = TIME '23:00:61'", L"PARSE_3"},
        {std::wstring(4000, L'x'), L"PARSE_5"},
        {L"x = 'A", L"PARSE_6"},
        {L"x = X'0G'", L"PARSE_7"},
        {L"x = B'2'", L"PARSE_8"},
        {L"\"\" = 1", L"PARSE_9"},
    };
    for (const auto& [clause, reason] : cases) {
        EXPECT_RAISES(Describe(clause), KytExpressionException, L"EXPRESSION_17");
        EXPECT_RAISES(Describe(clause), KytExpressionException, reason);
    }
}

}  // namespace
