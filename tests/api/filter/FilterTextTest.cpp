/*
 * Checks the parser of filter and expression text by what ToString writes back, by the messages
 * for malformed input and by how it copes with great depth and length. Several tests are tables of
 * texts run through one loop, so a new case is one more row. The tests at the end turn to
 * identifiers and null values, which they build without the parser.
 */
#include "api/KytException.h"
#include "api/expression/KytDataValue.h"
#include "api/filter/KytConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "support/Raises.h"

#include <string>

namespace {

// A count of zero or less gives empty text.
std::wstring Repeated(std::wstring_view text, int times)
{
    std::wstring result;
    while (times-- > 0)
        result += text;
    return result;
}

TEST(FilterText, AndBindsTighterThanOr)
{
    // The tree must be id = 1 OR (id = 2 AND name = ...), so the AND is the right operand of the
    // OR. The doubled quote in the text stands for a single one in the value.
    const auto top = ZolCast<KytBinaryLogicalOperator>(KytFilter::Parse(L"id = 1 OR id = 2 AND name = 'O''Neil'"));
    const auto right = ZolCast<KytBinaryLogicalOperator>(top->GetRightOperand());
    const auto last = ZolCast<KytComparisonCondition>(right->GetRightOperand());

    EXPECT_EQ(top->GetOperation(), KytBinaryLogicalOperation::Or);
    EXPECT_EQ(right->GetOperation(), KytBinaryLogicalOperation::And);
    EXPECT_EQ(ZolCast<KytStringValue>(last->GetRightExpression())->GetString(), L"O'Neil");
}

// The text of a tree has only the parentheses that its shape needs, so equal texts mean equal trees.
TEST(FilterText, ReadsBackAsTheSameTree)
{
    // Each text is already spelled as ToString writes it. Both -(5) and -5 must come back
    // unchanged, so a negated 5 and the number -5 have to remain different trees. The long
    // negative number is the smallest that 64 bits hold.
    for (const wchar_t* text : {
             L"id = 1 OR id <> 2 AND name LIKE 'O''Neil%'",
             L"(a < 1 OR b <= 2) AND NOT (c > 3 AND d >= 4) AND (e = 5 AND NOT NOT f IS NULL)",
             L"a - (b - c) * -d / (e * f) = -(5) + -5 - -(-a)",
             L"a IN (1, -2.0, 1e+300, 0.1, 'x', NULL, TRUE, FALSE, :p, -9223372036854775808)",
             L"Concat(Upper(owner.name), '') = Now() OR (a + 1 AS b) = 2",
             L"\"and\" = \"a \"\"b\"\"\" OR \"1x\" = \"date\" OR Größe = \"a.1\"",
             L"d = DATE '2000-02-29' OR d = TIME '13:45:30.5' OR d = TIMESTAMP '2006-05-17 00:00:00'",
             L"g ENVELOPEINTERSECTS GeomFromText('POINT (1 2)') OR g BEYOND GeomFromText('POINT Z (1 2 3)') 2.5",
         })
        EXPECT_EQ(KytFilter::Parse(text)->ToString(), text);
}

// Whatever the parser takes, at the limits of its depth and of a name's length, ToString writes as text that it takes
// again for the same tree.
TEST(FilterText, WhatParsesWritesTextThatParsesAlike)
{
    const std::wstring longName(4'000, L'n');
    // The flag picks the parser: true for a filter, false for an expression.
    const std::pair<std::wstring, bool> cases[]{
        {Repeated(L"- ", 101) + L"a", false},
        {Repeated(L"- ", 200) + L"a", false},
        {Repeated(L"- ", 199) + L"+5", false},
        {Repeated(L"-(", 150) + L"a + 1" + Repeated(L")", 150), false},
        {Repeated(L"- ", 150) + L"a = -(-b)", true},
        {L"\"" + longName + L"\" = 1", true},
        {L"\"" + longName + L"\"(1) + \"a." + longName + L"\"", false},
    };
    for (const auto& [text, isFilter] : cases) {
        const auto rewritten = [&](std::wstring_view written) {
            return isFilter ? KytFilter::Parse(written)->ToString() : KytExpression::Parse(written)->ToString();
        };
        // The second writing is compared with the first and not with the input, which may be
        // spelled differently, as with "+5". Being one callable, it lets EXPECT_NO_THROW cover
        // both parses.
        const auto writesAlike = [&] {
            const ZolStringP written = rewritten(text);
            EXPECT_EQ(rewritten(written.View()), written);
        };
        // Some of these texts have thousands of characters, so the message shows only the first
        // 40.
        EXPECT_NO_THROW(writesAlike()) << ZolStringP(text).Mid(0, 40);
    }
}

TEST(FilterText, OtherSpellingsMeanTheSame)
{
    // The left text is parsed and the right one is what must be written. In "a not between 1 and 2
    // and b = 3" the first "and" belongs to the range and the second joins the next condition.
    const std::pair<const wchar_t*, const wchar_t*> cases[]{
        {L"((a)+(b*+2))!=.5", L"a + b * 2 <> 0.5"},
        {L"a null and\nb is not null and c not null", L"a IS NULL AND NOT b IS NULL AND NOT c IS NULL"},
        {L"a not in (1) or a not like 'x' || b", L"NOT a IN (1) OR NOT a LIKE Concat('x', b)"},
        {L"a not between 1 and 2 and b = 3", L"NOT (a >= 1 AND a <= 2) AND b = 3"},
        {L"date > date '2006-5-7'", L"\"date\" > DATE '2006-05-07'"},
        {L"\u201Ca b\u201D = \u2018it's\u2019", L"\"a b\" = 'it''s'"},
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(KytFilter::Parse(text)->ToString(), plain);
}

TEST(FilterText, NumbersTakeTheNarrowestTypeThatHoldsThem)
{
    const auto typeOf = [](const wchar_t* text) {
        return ZolCast<KytDataValue>(KytExpression::Parse(text))->GetDataType();
    };
    // The minus must be read together with the digits: 2147483648 alone is one more than 32 bits
    // hold, as the next line shows. In the same way 9223372036854775808 is one past the 64-bit
    // range and becomes a double.
    EXPECT_EQ(typeOf(L"-2147483648"), KytDataType::Int32);
    EXPECT_EQ(typeOf(L"2147483648"), KytDataType::Int64);
    EXPECT_EQ(typeOf(L"9223372036854775808"), KytDataType::Double);
    EXPECT_EQ(typeOf(L"2."), KytDataType::Double);
}

TEST(FilterText, MalformedTextSaysWhatAndWhere)
{
    // Positions count from 1, so "id" fails at character 3, just past its end. The length of 17
    // keeps the text behind the null character, which must be reported at 7 and not end the input.
    // For geometry the outer position is the literal's opening quote and the inner one counts
    // within its text. The rows of 100,000 repeats must raise an error before the stack runs out.
    const std::pair<std::wstring, const wchar_t*> cases[]{
        {L"", L"character 1: Expected a value"},
        {L"id", L"character 3: Expected a condition"},
        {L"id = 1; drop table t", L"character 7: Expected an operator or the end"},
        {std::wstring(L"id = 1\0 AND x = 2", 17), L"character 7"},
        {L"a = b = c", L"character 7"},
        {L"(id = 1", L"character 8: Expected ')'"},
        {L"(a = 1) + 2 = 3", L"not a condition"},
        {L"name = 'Oslo", L"quote at character 8"},
        {L"id IN ()", L"character 8"},
        {L"id IN (other)", L"a literal value"},
        {L"id + 1 IS NULL", L"a property's name"},
        {L"id = 1e999", L"out of range"},
        {L"d = DATE '2001-02-29'", L"character 5: The date or time is not valid."},
        {L"g INSIDE GeomFromText('POINT (1)')", L"character 23: Invalid geometry text at character 9"},
        {Repeated(L"(", 100'000), L"nested"},
        {Repeated(L"NOT ", 100'000), L"nested"},
        {Repeated(L"-", 100'000), L"nested"},
        {Repeated(L"f(", 100'000), L"nested"},
        {Repeated(L"1 + ", 100'000), L"nested"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_RAISES(KytFilter::Parse(text), KytFilterException, reason) << ZolStringP(text).Mid(0, 40);
    // An expression on its own may not be a comparison, and the exception is then the expression
    // kind.
    EXPECT_RAISES(KytExpression::Parse(L"a = 1"), KytExpressionException, L"not a condition");
}

TEST(FilterText, LongListsNeedNoDeepStack)
{
    constexpr int kCount = 50'000;
    const std::wstring text = L"a = 1" + Repeated(L" OR a = 1", kCount - 1);
    const auto list = ZolCast<KytBinaryLogicalOperator>(KytFilter::Parse(text));
    // The chain is held as one list of 50,000 operands, not as 49,999 pairs inside each other,
    // which is why the limit on nesting does not apply.
    EXPECT_EQ(list->PeekOperands().size(), kCount);
    // Not EXPECT_EQ, which on failure would print both texts of about 450,000 characters.
    EXPECT_TRUE(list->ToString() == text);

    ZolObjectP<KytFilter> gathered;
    // Here each new condition goes on the left of what has been gathered, so the tree nests to the
    // right and its text shows the parentheses. The first call combines with null. Writing this
    // tree, and releasing it at the end of the test, must work at that depth too.
    for (int index = 0; index < kCount; ++index)
        gathered = KytFilter::Combine(list->GetRightOperand(), KytBinaryLogicalOperation::And, gathered);
    EXPECT_TRUE(gathered->ToString().StartsWith(L"a = 1 AND (a = 1 AND ("));
}

TEST(Expression, IdentifierSplitsIntoSchemaScopeAndName)
{
    // The colon ends the schema's name and the last dot begins the name; the parts between them
    // are the scope.
    const auto identifier = KytIdentifier::Create(L"Land:Parcel.Owner.Name");
    EXPECT_EQ(identifier->GetSchemaName(), L"Land");
    EXPECT_EQ(ZolStringP::Join(identifier->GetScope(), L"/"), L"Parcel/Owner");
    EXPECT_EQ(identifier->GetName(), L"Name");

    // The new text has neither colon nor dot, so the schema and scope of the old text must be
    // cleared, not kept.
    identifier->SetText(identifier->GetName());
    EXPECT_TRUE(identifier->GetSchemaName().IsEmpty() && identifier->GetScope().empty());
}

TEST(Expression, NullValueCannotBeRead)
{
    // A value created without a number is null, and reading it raises instead of giving 0.
    EXPECT_RAISES(KytInt32Value::Create()->GetInt32(), KytExpressionException, L"int32 value is null");
    EXPECT_TRUE(KytBLOBValue::Create(nullptr)->IsNull());
    // Unlike the BLOB made from a null pointer, an empty string is a value.
    EXPECT_FALSE(KytDataValue::Create(L"")->IsNull());
}

}  // namespace
