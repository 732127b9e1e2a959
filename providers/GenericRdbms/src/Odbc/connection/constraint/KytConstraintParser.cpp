/*
 * Reads a constraint clause by recursive descent over one lexer and turns it into a range or a
 * list. A clause is one or more terms joined by AND or OR, a term is a primary with an optional
 * comparison, and a primary is a column name or a clause in parentheses or brackets. Each level
 * returns a Phrase, whose kind tells the level above what may still be joined to it. Whatever does
 * not fit raises an exception, which Parse wraps in one that quotes the whole clause.
 */
#include "connection/constraint/KytConstraintParser.h"

#include "api/expression/KytDataValue.h"
#include "api/text/KytLex.h"
#include "api/text/KytParseMessages.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using enum KytTokenKind;

// Bounds the recursion, so that deep nesting raises an exception before it can use up the stack.
// The outermost clause has depth 1, so 199 nested pairs are read and one more is refused.
constexpr int kDeepestNesting = 200;

/// What has been read so far, and what it can still become part of.
struct Phrase {
    // LowerBound can take an UpperBound behind AND, and Equalities can take more Equalities behind
    // OR. InList, UpperBound and Range are complete, and Column still waits for its comparison.
    enum class Kind { Column, Equalities, InList, LowerBound, UpperBound, Range };

    Kind kind;
    ZolStringP column = {};
    std::vector<ZolObjectP<KytDataValue>> values = {};
    // Set for the two bounds and for Range, null for the rest. ReadAll tells a range from a list
    // by it.
    ZolObjectP<KytPropertyValueConstraintRange> range = {};
};

using Kind = Phrase::Kind;

class ClauseReader {
public:
    explicit ClauseReader(std::wstring_view clause) : m_lex(clause) {}

    ZolObjectP<KytPropertyValueConstraint> ReadAll()
    {
        const Phrase phrase = ReadClause(1);
        // Tokens left over mean that part of the clause was not taken in. In x < 9 AND x >= 0
        // reading stops at AND, because an upper bound takes no partner, and the clause is
        // refused.
        Require(phrase.kind != Kind::Column && m_lex.Accept(End));
        if (phrase.range)
            return phrase.range;

        const auto list = KytPropertyValueConstraintList::Create();
        for (const auto& value : phrase.values)
            list->GetConstraintList()->Add(value);
        return list;
    }

private:
    Phrase ReadClause(int depth)
    {
        Require(depth <= kDeepestNesting);
        Phrase phrase = ReadTerm(depth);
        if (phrase.kind == Kind::LowerBound && m_lex.Accept(And)) {
            const Phrase upper = ReadPartner(phrase, Kind::UpperBound, depth);
            phrase.kind = Kind::Range;
            phrase.range->SetMaxValue(upper.range->GetMaxValue());
            phrase.range->SetMaxInclusive(upper.range->GetMaxInclusive());
        }
        while (phrase.kind == Kind::Equalities && m_lex.Accept(Or)) {
            const Phrase more = ReadPartner(phrase, Kind::Equalities, depth);
            phrase.values.insert(phrase.values.end(), more.values.begin(), more.values.end());
        }
        return phrase;
    }

    /// The term behind AND or OR. One about another column would make the clause say something else.
    Phrase ReadPartner(const Phrase& first, Kind kind, int depth)
    {
        Phrase partner = ReadTerm(depth);
        Require(partner.kind == kind && partner.column.IEquals(first.column));
        return partner;
    }

    Phrase ReadTerm(int depth)
    {
        Phrase phrase = ReadPrimary(depth);
        if (phrase.kind == Kind::Column)
            ReadPredicate(phrase);
        return phrase;
    }

    Phrase ReadPrimary(int depth)
    {
        const KytToken& next = m_lex.PeekToken();
        // Nothing where a term should begin counts as equalities without values, so an empty
        // clause gives an empty list. Behind x = 'A' OR it still fails, as its empty column name
        // does not match.
        if (next.kind == End || next.kind == RightParenthesis)
            return {Kind::Equalities};
        if (next.IsPlainName() || next.kind == QuotedIdentifier)
            return {Kind::Column, m_lex.GetToken().text};

        const bool inBrackets = m_lex.Accept(LeftBracket);
        Require(inBrackets || m_lex.Accept(LeftParenthesis));
        Phrase inner = ReadClause(depth + 1);
        // Brackets may hold only a column name. Parentheses hold any clause, and a bare column
        // that comes out of them can still get its comparison in ReadTerm, as in (x) > 0.
        Require(inBrackets ? inner.kind == Kind::Column && m_lex.Accept(RightBracket) : m_lex.Accept(RightParenthesis));
        return inner;
    }

    /// Leaves the phrase a bare column when no operator follows.
    void ReadPredicate(Phrase& phrase)
    {
        // Copied before Accept moves the lexer on, since the kind is needed afterwards to tell an
        // inclusive bound from an exclusive one.
        const KytTokenKind next = m_lex.PeekToken().kind;
        if (m_lex.Accept(Equal)) {
            phrase.kind = Kind::Equalities;
            phrase.values = {ReadValue()};
        } else if (m_lex.Accept(In)) {
            phrase.kind = Kind::InList;
            phrase.values = ReadValueList();
        } else if (m_lex.Accept(Greater) || m_lex.Accept(GreaterOrEqual)) {
            phrase.kind = Kind::LowerBound;
            phrase.range = KytPropertyValueConstraintRange::Create(ReadValue());
            phrase.range->SetMinInclusive(next == GreaterOrEqual);
        } else if (m_lex.Accept(Less) || m_lex.Accept(LessOrEqual)) {
            phrase.kind = Kind::UpperBound;
            phrase.range = KytPropertyValueConstraintRange::Create(nullptr, ReadValue());
            phrase.range->SetMaxInclusive(next == LessOrEqual);
        } else if (m_lex.Accept(Between)) {
            phrase.kind = Kind::Range;
            phrase.range = KytPropertyValueConstraintRange::Create(ReadValue());
            Require(m_lex.Accept(And));
            phrase.range->SetMaxValue(ReadValue());
        }
    }

    std::vector<ZolObjectP<KytDataValue>> ReadValueList()
    {
        std::vector<ZolObjectP<KytDataValue>> values;
        Require(m_lex.Accept(LeftParenthesis));
        while (!m_lex.Accept(RightParenthesis)) {
            // A comma is required only between values. IN () therefore gives no values, while a
            // comma right before the closing parenthesis fails in ReadValue.
            Require(values.empty() || m_lex.Accept(Comma));
            values.push_back(ReadValue());
        }
        return values;
    }

    ZolObjectP<KytDataValue> ReadValue()
    {
        const KytToken token = m_lex.GetToken();
        switch (token.kind) {
        case True:
        case False:
            return KytDataValue::Create(token.kind == True);
        case Null:
            return KytDataValue::Create(KytDataType::Boolean);
        case String:
            return KytDataValue::Create(token.text);
        case DateTime:
            return KytDataValue::Create(token.dateTime);
        case Number:
            return ToNumber(token.text);
        default:
            // A sign is a token of its own and must stand before a number; the two texts are
            // joined, so minus and 5 are parsed as -5.
            Require((token.kind == Plus || token.kind == Minus) && m_lex.PeekToken().kind == Number);
            return ToNumber((token.kind == Minus ? L"-" : L"") + m_lex.GetToken().text);
        }
    }

    ZolObjectP<KytDataValue> ToNumber(std::wstring_view text) const
    {
        using Limits = std::numeric_limits<std::int32_t>;
        const auto integer = ZolStringUtility::ParseInteger(text);
        // Both limits are left out, so 2147483646 becomes an integer and 2147483647 a double, as
        // do fractions and larger numbers.
        if (integer && *integer > Limits::min() && *integer < Limits::max())
            return KytDataValue::Create(static_cast<std::int32_t>(*integer));

        const auto number = ZolStringUtility::ParseDouble(text);
        Require(number && std::isfinite(*number));
        return KytDataValue::Create(*number);
    }

    void Require(bool fits) const
    {
        if (!fits)
            throw KytExpressionException::Create(Message(KytMessage::IncorrectlyFormatted, m_lex.GetPosition()));
    }

    KytLex m_lex;
};

}  // namespace

ZolObjectP<KytPropertyValueConstraint> KytConstraintParser::Parse(std::wstring_view clause) const
{
    try {
        return ClauseReader(clause).ReadAll();
    } catch (const ZolException& failure) {
        throw KytExpressionException::Create(Message(KytMessage::StringNotExpression, clause), failure);
    }
}
