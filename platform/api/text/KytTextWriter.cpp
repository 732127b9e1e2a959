/*
 * Writes filters and expressions as text in the parser's language. Write keeps a stack of pieces:
 * it pops one, appends it if it is text, or else lets the node's Process method push that node's
 * own pieces through Emit. Each node piece carries the binding its place asks for, and Emit adds
 * parentheses where the node is looser. The bindings follow the order of the parser's rules, so
 * the parentheses keep the grouping when the text is read again.
 */
#include "api/expression/KytArithmetic.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytFunction.h"
#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "api/filter/KytGeometricConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "api/text/KytOperatorTokens.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <span>
#include <utility>
#include <vector>

namespace {

/// How tightly a node holds together. One that is looser than its place asks for gets parentheses.
enum class Binding { Named, Or, And, Not, Condition, Sum, Product, Sign, Primary };

// Must not be called with Primary, which has no successor. The callers pass Or, And, Sum or
// Product.
Binding Tighter(Binding binding)
{
    return static_cast<Binding>(static_cast<int>(binding) + 1);
}

// A quote inside the text is doubled: O'Brien in single quotes becomes 'O''Brien'.
ZolStringP Quoted(const ZolStringP& text, std::wstring_view quote)
{
    return quote + text.Replace(quote, ZolStringP(quote) + quote) + quote;
}

/// Whether the lexer reads the name, without quotes, as that name.
bool ReadsBackPlain(const ZolStringP& name)
{
    try {
        // Keywords come back with a kind of their own, so a property called Date or Null gets
        // quotes. Comparing the text catches names of which the lexer takes just a part.
        const KytToken token = KytLex(name).GetToken();
        return token.kind == KytTokenKind::Identifier && token.text == name;
    } catch (const ZolException&) {
        // Longer than a word may be, which a quoted name is not limited to.
        return false;
    }
}

/// The name, in quotes unless it reads back without.
ZolStringP NameText(const ZolStringP& name)
{
    const auto isPlain = [](wchar_t next) {
        return ZolStringUtility::IsLetter(next) || ZolStringUtility::IsDigit(next) || next == L'_' || next == L'.';
    };
    // The test for emptiness has to come before name[0]. The lexer has the last word, as plain
    // characters may still spell a keyword.
    if (!name.IsEmpty() && ZolStringUtility::IsLetter(name[0]) && std::ranges::all_of(name, isPlain) &&
        ReadsBackPlain(name))
        return name;
    return Quoted(name, L"\"");
}

/// A text that reads back as a floating-point number. NaN and infinity have none, and must not pass for names.
ZolStringP RealText(std::floating_point auto number)
{
    const ZolStringP text = ZolStringP::FromNumber(number);
    if (!std::isfinite(number))
        return L"<" + text + L">";
    // 5 is written as "5.0", since the parser would read "5" as an int32.
    return text.Contains(L".") || text.Contains(L"e") ? text : text + L".0";
}

// As a plain function it is preferred to the template for integers, which bool would match too.
ZolStringP LiteralText(bool value)
{
    return value ? L"TRUE" : L"FALSE";
}

ZolStringP LiteralText(std::integral auto value)
{
    return ZolStringP::FromNumber(value);
}

ZolStringP LiteralText(std::floating_point auto value)
{
    return RealText(value);
}

ZolStringP LiteralText(const ZolStringP& value)
{
    return Quoted(value, L"'");
}

ZolStringP LiteralText(const ZolDateTime& value)
{
    // A value with neither part is written as a DATE, because the missing time is tested first.
    const wchar_t* keyword = !value.HasTime() ? L"DATE" : value.HasDate() ? L"TIMESTAMP" : L"TIME";
    return ZolStringP::Format(L"%ls '%ls'", keyword, value.ToString());
}

ZolStringP LiteralText(const ZolObjectP<ZolByteArray>& value)
{
    // Two digits for each byte keep the bytes apart: 10 and 255 give X'0AFF'.
    return L"X'" + ZolStringP::Join(*value, L"", [](int byte) { return ZolStringP::Format(L"%02X", byte); }) + L"'";
}

// The operation's value is the index into the table. A value beyond the table gives "?" and no
// read past its end.
ZolStringP Infix(std::span<const KytTokenKind> tokens, auto operation)
{
    const auto index = static_cast<std::size_t>(operation);
    return ZolStringP::Format(L" %ls ", index < tokens.size() ? KytLex::GetSpelling(tokens[index]) : L"?");
}

/// Writes a tree of any depth: a visit does not descend, but leaves the node's pieces on a stack.
class TextWriter final : KytIExpressionProcessor, KytIFilterProcessor {
public:
    /// Some text, or a node to be written in a place that asks for some binding.
    struct Piece {
        Piece(const ZolWideText auto& text) : text(std::wstring_view(text)) {}
        // The "?" is what gets written when the node is null or is neither a filter nor an
        // expression.
        Piece(const KytTreeNode* node, Binding place) : text(L"?"), node(node), place(place) {}
        // Keeps a bare pointer and no share in the node, so the tree has to stay alive and
        // unchanged until Write returns.
        template <class Node>
        Piece(const ZolObjectP<Node>& node, Binding place) : Piece(node.Peek(), place)
        {
        }

        ZolStringP text;
        const KytTreeNode* node = nullptr;
        Binding place = Binding::Named;
    };

    ZolStringP Write(const KytTreeNode& root)
    {
        ZolStringP text;
        for (m_pending = {{&root, Binding::Named}}; !m_pending.empty();) {
            // Moved out and popped before the visit, because Process pushes onto the same vector
            // and may reallocate it.
            const Piece piece = std::move(m_pending.back());
            m_pending.pop_back();
            // Emit compares with this, so it has to be set before Process is called.
            m_place = piece.place;
            if (const auto* filter = dynamic_cast<const KytFilter*>(piece.node))
                filter->Process(*this);
            else if (const auto* expression = dynamic_cast<const KytExpression*>(piece.node))
                expression->Process(*this);
            else
                text += piece.text;
        }
        return text;
    }

private:
    void Emit(Binding binding, std::vector<Piece> pieces)
    {
        // For (a + b) * c the sum is looser than the Product its place asks for, and so it is
        // enclosed.
        const bool enclosed = binding < m_place;
        // What is pushed last is written first, so the closing parenthesis goes in before the
        // pieces, these go in reversed, and the opening one goes last.
        if (enclosed)
            m_pending.emplace_back(L")");
        m_pending.insert(m_pending.end(), pieces.rbegin(), pieces.rend());
        if (enclosed)
            m_pending.emplace_back(L"(");
    }

    void EmitList(Binding binding, std::vector<Piece> pieces, const auto& items)
    {
        std::wstring_view separator;
        // The first item gets an empty separator and the later ones ", ". The place is Sum, as the
        // parser reads arguments with ReadSum; a name given with AS therefore gets parentheses.
        for (const auto& item : items)
            pieces.insert(pieces.end(), {std::exchange(separator, L", "), {item, Binding::Sum}});
        pieces.emplace_back(L")");
        Emit(binding, std::move(pieces));
    }

    void EmitLiteral(const auto& value)
    {
        // As loose as a sign, so that the negation of 5 is "-(5)" and not the literal -5.
        Emit(Binding::Sign, {value.IsNull() ? L"NULL" : LiteralText(value.GetValue())});
    }

    void ProcessBinaryExpression(const KytBinaryExpression& expression) override
    {
        // Relies on Add and Subtract coming before Multiply in the enumeration.
        const Binding binding =
            expression.GetOperation() < KytBinaryOperation::Multiply ? Binding::Sum : Binding::Product;
        // The right side has to be tighter because the parser folds to the left: (a - b) - c is
        // written "a - b - c", but a - (b - c) keeps its parentheses.
        Emit(binding, {{expression.GetLeftExpression(), binding},
                       Infix(KytOperatorTokens::kArithmetic, expression.GetOperation()),
                       {expression.GetRightExpression(), Tighter(binding)}});
    }

    void ProcessUnaryExpression(const KytUnaryExpression& expression) override
    {
        // Another sign is looser than Primary, so a double negation becomes "-(-a)".
        Emit(Binding::Sign, {L"-", {expression.GetExpression(), Binding::Primary}});
    }

    void ProcessFunction(const KytFunction& function) override
    {
        // A function whose name is a keyword gets quotes, so one called GeomFromText is not read
        // back as a geometry.
        EmitList(Binding::Primary, {NameText(function.GetName()) + L"("}, *function.GetArguments());
    }

    void ProcessIdentifier(const KytIdentifier& identifier) override
    {
        Emit(Binding::Primary, {NameText(identifier.GetText())});
    }

    void ProcessComputedIdentifier(const KytComputedIdentifier& identifier) override
    {
        // Named is the loosest binding, so this stands without parentheses at the root or in
        // another place that asks for Named.
        Emit(Binding::Named, {{identifier.GetExpression(), Binding::Sum}, L" AS " + NameText(identifier.GetText())});
    }

    void ProcessParameter(const KytParameter& parameter) override
    {
        Emit(Binding::Primary, {L":" + parameter.GetName()});
    }
    // The text keeps the value but not each numeric type: an Int16 of 5 is written "5" and read
    // back as an int32.
    void ProcessBooleanValue(const KytBooleanValue& value) override { EmitLiteral(value); }
    void ProcessByteValue(const KytByteValue& value) override { EmitLiteral(value); }
    void ProcessDateTimeValue(const KytDateTimeValue& value) override { EmitLiteral(value); }
    void ProcessDecimalValue(const KytDecimalValue& value) override { EmitLiteral(value); }
    void ProcessDoubleValue(const KytDoubleValue& value) override { EmitLiteral(value); }
    void ProcessInt16Value(const KytInt16Value& value) override { EmitLiteral(value); }
    void ProcessInt32Value(const KytInt32Value& value) override { EmitLiteral(value); }
    void ProcessInt64Value(const KytInt64Value& value) override { EmitLiteral(value); }
    void ProcessSingleValue(const KytSingleValue& value) override { EmitLiteral(value); }
    void ProcessStringValue(const KytStringValue& value) override { EmitLiteral(value); }
    void ProcessBLOBValue(const KytBLOBValue& value) override { EmitLiteral(value); }
    void ProcessCLOBValue(const KytCLOBValue& value) override { EmitLiteral(value); }

    void ProcessGeometryValue(const KytGeometryValue& value) override
    {
        if (value.IsNull())
            return Emit(Binding::Primary, {L"NULL"});
        const auto factory = ZolGeometryFactory::GetInstance();
        // The value holds bytes, so a geometry is built from them first to obtain its text.
        const ZolStringP text = factory->GetText(*factory->CreateGeometryFromBytes(*value.GetGeometry()));
        Emit(Binding::Primary, {L"GeomFromText('" + text + L"')"});
    }

    void ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter) override
    {
        const Binding binding = filter.GetOperation() == KytBinaryLogicalOperation::And ? Binding::And : Binding::Or;
        // An OR inside an AND is enclosed, and so is an AND that is the right operand of another
        // AND.
        Emit(binding, {{filter.GetLeftOperand(), binding},
                       Infix(KytOperatorTokens::kLogical, filter.GetOperation()),
                       {filter.GetRightOperand(), Tighter(binding)}});
    }

    void ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter) override
    {
        // The operand may be another NOT or a condition as it is, while AND and OR get
        // parentheses: "NOT (a = 1 AND b = 2)".
        Emit(Binding::Not, {L"NOT ", {filter.GetOperand(), Binding::Not}});
    }

    void ProcessComparisonCondition(const KytComparisonCondition& condition) override
    {
        Emit(Binding::Condition, {{condition.GetLeftExpression(), Binding::Sum},
                                  Infix(KytOperatorTokens::kComparison, condition.GetOperation()),
                                  {condition.GetRightExpression(), Binding::Sum}});
    }

    void ProcessInCondition(const KytInCondition& condition) override
    {
        EmitList(Binding::Condition, {PropertyOf(condition), L" IN ("}, *condition.GetValues());
    }

    void ProcessNullCondition(const KytNullCondition& condition) override
    {
        Emit(Binding::Condition, {PropertyOf(condition), L" IS NULL"});
    }

    void ProcessSpatialCondition(const KytSpatialCondition& condition) override
    {
        // The geometry's place is Primary because the parser reads it with ReadPrimary.
        Emit(Binding::Condition, {PropertyOf(condition),
                                  Infix(KytOperatorTokens::kSpatial, condition.GetOperation()),
                                  {condition.GetGeometry(), Binding::Primary}});
    }

    void ProcessDistanceCondition(const KytDistanceCondition& condition) override
    {
        Emit(Binding::Condition, {PropertyOf(condition),
                                  Infix(KytOperatorTokens::kDistance, condition.GetOperation()),
                                  {condition.GetGeometry(), Binding::Primary},
                                  L" " + ZolStringP::FromNumber(condition.GetDistance())});
    }

    static Piece PropertyOf(const KytPropertyCondition& condition)
    {
        return {condition.GetPropertyName(), Binding::Primary};
    }

    std::vector<Piece> m_pending;
    // The binding asked for by the place of the node being visited.
    Binding m_place = Binding::Named;
};

}  // namespace

ZolStringP KytExpression::ToString() const
{
    return TextWriter().Write(*this);
}

ZolStringP KytFilter::ToString() const
{
    return TextWriter().Write(*this);
}
