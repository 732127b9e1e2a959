/*
 * Turns the text of a filter or an expression into a tree of nodes. Both Parse functions run the
 * same rules, from ReadNamed down to ReadPrimary, and ReadAll checks at the end that the result is
 * of the kind asked for. Each rule takes tokens from the shared lexer and returns a Phrase, whose
 * node may be a condition or a value until As demands one of them. Descend limits how deep the
 * rules recurse, and Over limits how tall the tree grows. Errors are thrown without a position,
 * which ReadAll adds on the way out.
 */
#include "api/expression/KytArithmetic.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytFunction.h"
#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "api/filter/KytGeometricConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "api/text/KytOperatorTokens.h"
#include "api/text/KytParseMessages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace {

using enum KytTokenKind;

/// Bounds both the parser's recursion and the height of the tree, and with that the recursion of any visitor.
constexpr int kDeepestNesting = 200;

/// A filter or an expression: behind an opening parenthesis either may come, so one set of rules reads both.
struct Phrase {
    // A literal, a name or a parameter has height 0, and Over puts a parent one above its tallest
    // child.
    ZolObjectP<KytTreeNode> node;
    /// A run of ANDs or of ORs counts as one level.
    int height = 0;
};

/// Recursive descent, from the operator that binds least to the one that binds most.
class Parser {
public:
    explicit Parser(std::wstring_view text) : m_lex(text) {}

    template <class Node, class Exception>
    ZolObjectP<Node> ReadAll()
    {
        // Errors of the lexer, of the rules and of the casts all pass through here, so the caller
        // sees one exception type. The position is that of the token last looked at, which may lie
        // behind the phrase that was refused.
        try {
            const Phrase phrase = ReadNamed();
            auto node = As<Node>(phrase);
            // Without this check "a = 1 b" would pass and the "b" would be lost.
            if (!m_lex.Accept(End))
                Refuse(L"an operator or the end of the text");
            return node;
        } catch (const ZolException& error) {
            throw Exception::Create(Message(KytMessage::SyntaxError, m_lex.GetPosition(), error.GetExceptionMessage()));
        }
    }

private:
    using Rule = Phrase (Parser::*)();

    // Also the rule inside parentheses, so a nested "(a + 1 AS b)" is read too. AS needs a value
    // on its left; a condition there is refused.
    Phrase ReadNamed()
    {
        Phrase phrase = ReadDisjunction();
        if (!m_lex.Accept(KytTokenKind::As))
            return phrase;
        if (!NextIsName())
            Refuse(L"a name");
        return Over(KytComputedIdentifier::Create(m_lex.GetToken().text, As<KytExpression>(phrase)), phrase);
    }

    Phrase ReadDisjunction() { return ReadRun(Or, KytBinaryLogicalOperation::Or, &Parser::ReadConjunction); }
    Phrase ReadConjunction() { return ReadRun(And, KytBinaryLogicalOperation::And, &Parser::ReadNegation); }

    Phrase ReadRun(KytTokenKind keyword, KytBinaryLogicalOperation operation, Rule readOperand)
    {
        // A lone operand is returned as it is, without a cast to a filter, since it may be a plain
        // value such as the "a" in "a + 1".
        Phrase run = (this->*readOperand)();
        if (m_lex.PeekToken().kind != keyword)
            return run;

        auto filter = As<KytFilter>(run);
        while (m_lex.Accept(keyword)) {
            const Phrase operand = (this->*readOperand)();
            filter = KytFilter::Combine(std::move(filter), operation, As<KytFilter>(operand));
            // The height grows with the tallest operand and not with the number of operands, so a
            // run of 300 ANDs between simple comparisons stays within the limit.
            run.height = std::max(run.height, operand.height);
        }
        return Over(filter, run);
    }

    // NOT binds looser than a comparison and tighter than AND: "NOT a = 1 AND b = 2" negates "a =
    // 1" alone.
    Phrase ReadNegation() { return m_lex.Accept(Not) ? Negated(Descend(&Parser::ReadNegation)) : ReadCondition(); }

    Phrase ReadCondition()
    {
        const Phrase left = ReadSum();
        // This NOT stands behind the left side, as in "a NOT IN (1, 2)". Once it is taken, one of
        // the negatable conditions has to follow.
        if (m_lex.Accept(Not)) {
            if (const auto condition = ReadNegatable(left))
                return Negated(*condition);
            Refuse(L"LIKE, IN, BETWEEN or NULL");
        }
        if (const auto condition = ReadNegatable(left))
            return *condition;
        // One comparison is read and no chain: in "a = b = c" the second "=" is left over and
        // ReadAll refuses it.
        if (const auto operation = AcceptOperation<KytComparisonOperation>(KytOperatorTokens::kComparison))
            return Compare(left, *operation, ReadSum());
        // IS is no keyword of the lexer but an ordinary identifier, recognised by its place behind
        // a value and in any letter case. A property may therefore still be called IS.
        if (m_lex.PeekToken().kind == Identifier && m_lex.PeekToken().text.IEquals(L"IS"))
            return ReadIsNull(left);
        // With no operator behind it, the left side goes up unchanged. It may be a value, or a
        // condition that stood in parentheses.
        return ReadGeometric(left).value_or(left);
    }

    // Takes no token unless one of its keywords comes next, so ReadCondition can go on to try the
    // other operators.
    std::optional<Phrase> ReadNegatable(const Phrase& left)
    {
        if (m_lex.Accept(Like))
            return Compare(left, KytComparisonOperation::Like, ReadSum());
        if (m_lex.Accept(Null))
            return Over(KytNullCondition::Create(As<KytIdentifier>(left)), left);
        if (m_lex.Accept(In))
            return ReadIn(left);
        if (m_lex.Accept(Between))
            return ReadBetween(left);
        return std::nullopt;
    }

    Phrase ReadIsNull(const Phrase& left)
    {
        // Made before IS is taken, so that an error about the left side is reported at IS.
        const Phrase condition = Over(KytNullCondition::Create(As<KytIdentifier>(left)), left);
        m_lex.GetToken();
        const bool negated = m_lex.Accept(Not);
        Expect(Null);
        return negated ? Negated(condition) : condition;
    }

    Phrase ReadIn(const Phrase& left)
    {
        const auto condition = KytInCondition::Create(As<KytIdentifier>(left));
        Expect(LeftParenthesis);
        // The list holds at least one value, as ReadFactor refuses a closing parenthesis.
        // ReadFactor also takes a sign, so "-5" arrives as a literal, while a property's name is
        // refused by As.
        do
            condition->GetValues()->Add(As<KytValueExpression>(Descend(&Parser::ReadFactor)));
        while (m_lex.Accept(Comma));
        Expect(RightParenthesis);
        return Over(condition, left);
    }

    // There is no node for BETWEEN: "a BETWEEN 1 AND 5" becomes "a >= 1 AND a <= 5", both ends
    // included, with the left node shared by the two comparisons. ReadSum stops at AND, which
    // leaves that word for Expect and not for ReadConjunction.
    Phrase ReadBetween(const Phrase& left)
    {
        const Phrase lower = Compare(left, KytComparisonOperation::GreaterThanOrEqualTo, ReadSum());
        Expect(And);
        const Phrase upper = Compare(left, KytComparisonOperation::LessThanOrEqualTo, ReadSum());
        return Over(KytFilter::Combine(As<KytFilter>(lower), KytBinaryLogicalOperation::And, As<KytFilter>(upper)),
                    lower, upper);
    }

    std::optional<Phrase> ReadGeometric(const Phrase& left)
    {
        const auto spatial = AcceptOperation<KytSpatialOperation>(KytOperatorTokens::kSpatial);
        const auto distance =
            spatial ? std::nullopt : AcceptOperation<KytDistanceOperation>(KytOperatorTokens::kDistance);
        if (!spatial && !distance)
            return std::nullopt;

        const auto property = As<KytIdentifier>(left);
        // The geometry is a primary, so a calculated one needs parentheses.
        const Phrase right = ReadPrimary();
        const auto geometry = As<KytExpression>(right);
        if (spatial)
            return Over(ZolMake<KytSpatialCondition>(property, *spatial, geometry), left, right);
        // The distance has to be a bare number. The lexer's numbers carry no sign, so a negative
        // distance is refused here.
        if (m_lex.PeekToken().kind != Number)
            Refuse(L"a distance");
        return Over(ZolMake<KytDistanceCondition>(property, *distance, geometry, ToDouble(m_lex.GetToken().text)), left,
                    right);
    }

    Phrase ReadSum()
    {
        // Folds to the left: "10 - 4 - 3" is (10 - 4) - 3. Unlike a run of ANDs, each operator
        // adds a level, so a sum of plain names may have 200 operators and is refused at the
        // 201st.
        for (Phrase sum = ReadProduct();;) {
            if (m_lex.Accept(Plus))
                sum = Calculate(sum, KytBinaryOperation::Add, ReadProduct());
            else if (m_lex.Accept(Minus))
                sum = Calculate(sum, KytBinaryOperation::Subtract, ReadProduct());
            else if (m_lex.Accept(Concatenate))
                sum = Concatenated(sum, ReadProduct());
            else
                return sum;
        }
    }

    Phrase ReadProduct()
    {
        for (Phrase product = ReadFactor();;) {
            if (m_lex.Accept(Times))
                product = Calculate(product, KytBinaryOperation::Multiply, ReadFactor());
            else if (m_lex.Accept(Divide))
                product = Calculate(product, KytBinaryOperation::Divide, ReadFactor());
            else
                return product;
        }
    }

    Phrase ReadFactor()
    {
        if (m_lex.Accept(Plus))
            return Descend(&Parser::ReadFactor);
        if (!m_lex.Accept(Minus))
            return ReadPrimary();
        // The sign goes into the literal before its type is chosen. So "-2147483648" fits int32,
        // whereas 2147483648 negated afterwards would have been an int64.
        if (m_lex.PeekToken().kind == Number)
            return {ToNumber(L"-" + m_lex.GetToken().text)};
        // A sign and the parenthesis right after it are one level, as ToString writes the negation of a negation as
        // "-(-a)": the parenthesis counts it.
        const Phrase operand = m_lex.PeekToken().kind == LeftParenthesis ? ReadPrimary() : Descend(&Parser::ReadFactor);
        return Over(KytUnaryExpression::Create(KytUnaryOperation::Negate, As<KytExpression>(operand)), operand);
    }

    Phrase ReadPrimary()
    {
        // Comes first because words such as Date or Contains are names wherever a value is
        // expected, and operators or prefixes elsewhere.
        if (NextIsName())
            return ReadNameOrCall();

        const KytToken token = m_lex.GetToken();
        switch (token.kind) {
        case Null:
            return {KytBooleanValue::Create()};
        case True:
        case False:
            return {KytBooleanValue::Create(token.kind == True)};
        case Number:
            return {ToNumber(token.text)};
        case String:
            return {KytStringValue::Create(token.text)};
        case DateTime:
            return {KytDateTimeValue::Create(token.dateTime)};
        case Parameter:
            return {KytParameter::Create(token.text)};
        // Parentheses add no node and no height, but they do add to the depth: 200 nested pairs
        // pass and the next is refused.
        case LeftParenthesis: {
            Phrase inner = Descend(&Parser::ReadNamed);
            Expect(RightParenthesis);
            return inner;
        }
        default:
            Refuse(L"a value, a name or '('");
        }
    }

    Phrase ReadNameOrCall()
    {
        const KytToken name = m_lex.GetToken();
        if (!m_lex.Accept(LeftParenthesis))
            return {KytIdentifier::Create(name.text)};
        // This holds for the unquoted word followed by a parenthesis. Without the parenthesis it
        // is a property's name, and in quotes it names an ordinary function.
        if (name.kind == GeomFromText)
            return ReadGeometry();

        const auto function = KytFunction::Create(name.text);
        Phrase highest;
        if (m_lex.Accept(RightParenthesis))
            return {function};
        do {
            // Arguments are sums, so a condition is refused even in parentheses. The tallest
            // argument sets the height: "f(a, b + 1)" has arguments of height 0 and 1 and stands
            // at 2.
            const Phrase argument = Descend(&Parser::ReadSum);
            function->GetArguments()->Add(As<KytExpression>(argument));
            highest.height = std::max(highest.height, argument.height);
        } while (m_lex.Accept(Comma));
        Expect(RightParenthesis);
        return Over(function, highest);
    }

    Phrase ReadGeometry()
    {
        if (m_lex.PeekToken().kind != String)
            Refuse(L"a geometry's text in single quotes");
        const auto geometry = KytGeometryValue::Create(m_lex.GetToken().text);
        Expect(RightParenthesis);
        return {geometry};
    }

    // Every recursion of the rules passes through here, and the depth is checked before the rule
    // runs, so hostile or careless nesting ends in an exception and not in a stack overflow. When
    // a rule throws, m_depth stays raised, which does no harm as the parse is over.
    Phrase Descend(Rule rule)
    {
        CheckDepth(++m_depth);
        Phrase phrase = (this->*rule)();
        --m_depth;
        return phrase;
    }

    bool NextIsName() { return m_lex.PeekToken().IsPlainName() || m_lex.PeekToken().kind == QuotedIdentifier; }

    template <class Operation>
    std::optional<Operation> AcceptOperation(std::span<const KytTokenKind> tokens)
    {
        // The index in the table is the value of the operation: "<=" is at index 5 of kComparison
        // and becomes the operation with value 5. Table and enumeration must change together.
        for (std::size_t index = 0; index < tokens.size(); ++index)
            if (m_lex.Accept(tokens[index]))
                return static_cast<Operation>(index);
        return std::nullopt;
    }

    void Expect(KytTokenKind kind)
    {
        if (!m_lex.Accept(kind))
            Refuse(ZolStringP::Format(L"'%ls'", KytLex::GetSpelling(kind)));
    }

    static Phrase Negated(const Phrase& operand)
    {
        return Over(KytUnaryLogicalOperator::Create(As<KytFilter>(operand)), operand);
    }

    static Phrase Compare(const Phrase& left, KytComparisonOperation operation, const Phrase& right)
    {
        return Over(KytComparisonCondition::Create(As<KytExpression>(left), operation, As<KytExpression>(right)), left,
                    right);
    }

    static Phrase Calculate(const Phrase& left, KytBinaryOperation operation, const Phrase& right)
    {
        return Over(KytBinaryExpression::Create(As<KytExpression>(left), operation, As<KytExpression>(right)), left,
                    right);
    }

    // "a || b || c" becomes Concat(Concat(a, b), c), and ToString writes it in that form, not with
    // the marks.
    static Phrase Concatenated(const Phrase& left, const Phrase& right)
    {
        return Over(KytFunction::Create(L"Concat", {As<KytExpression>(left), As<KytExpression>(right)}), left, right);
    }

    /// A node that stands one level above its children.
    static Phrase Over(ZolObjectP<KytTreeNode> node, const Phrase& child, const Phrase& otherChild = {})
    {
        // This covers trees that loops build without recursion, such as long sums, which m_depth
        // does not see.
        const int height = std::max(child.height, otherChild.height) + 1;
        CheckDepth(height);
        return {std::move(node), height};
    }

    template <class Node>
    static ZolObjectP<Node> As(const Phrase& phrase)
    {
        // The cast is what separates values from conditions: "a + (b = 1)" parses as text but
        // fails here, because the right operand is a filter.
        if (auto node = ZolCast<Node>(phrase.node))
            return node;
        Refuse(std::is_same_v<Node, KytFilter>            ? L"a condition, such as a comparison"
               : std::is_same_v<Node, KytIdentifier>      ? L"a property's name before the operator"
               : std::is_same_v<Node, KytValueExpression> ? L"a literal value"
                                                          : L"a value, not a condition");
    }

    /// The narrowest of int32, int64 and double that holds the number.
    static ZolObjectP<KytDataValue> ToNumber(std::wstring_view text)
    {
        // "5" becomes an int32, "3000000000" an int64 and "1.5" a double.
        const auto integer = ZolStringUtility::ParseInteger(text);
        if (!integer)
            return KytDataValue::Create(ToDouble(text));
        return std::in_range<std::int32_t>(*integer) ? KytDataValue::Create(static_cast<std::int32_t>(*integer))
                                                     : KytDataValue::Create(*integer);
    }

    static double ToDouble(std::wstring_view text)
    {
        const auto number = ZolStringUtility::ParseDouble(text);
        // A number too large for a double, such as 1e999, is refused and does not become infinity.
        if (!number || !std::isfinite(*number))
            throw ZolException::Create(Message(KytMessage::NumberOutOfRange));
        return *number;
    }

    static void CheckDepth(int depth)
    {
        if (depth > kDeepestNesting)
            throw ZolException::Create(Message(KytMessage::SyntaxTooDeep, kDeepestNesting));
    }

    // Being noreturn, it lets As and ReadPrimary end without a return value.
    [[noreturn]] static void Refuse(std::wstring_view expected)
    {
        throw ZolException::Create(Message(KytMessage::SyntaxExpected, expected));
    }

    KytLex m_lex;
    int m_depth = 0;
};

}  // namespace

// A value alone, such as "a", is refused, as the root has to be a condition.
ZolObjectP<KytFilter> KytFilter::Parse(std::wstring_view text)
{
    return Parser(text).ReadAll<KytFilter, KytFilterException>();
}

ZolObjectP<KytExpression> KytExpression::Parse(std::wstring_view text)
{
    return Parser(text).ReadAll<KytExpression, KytExpressionException>();
}
