// The SQL of each kind of node.

#include "query/filter/KytRdbmsFilterProcessor.h"

#include "api/connection/KytCapabilities.h"
#include "api/expression/KytArithmetic.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytFunction.h"
#include "api/expression/KytParameter.h"
#include "api/filter/KytConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "connection/KytRdbmsConnection.h"
#include "dbaccess/SqlDialect.h"
#include "dbaccess/SqlText.h"
#include "query/FinalCast.h"
#include "query/KytRdbmsParameterValues.h"
#include "query/filter/FilterSql.h"
#include "query/filter/ScopedValue.h"
#include "schema/logical/properties/KytSmLpDataPropertyDefinition.h"

#include <algorithm>
#include <array>

namespace {

// The spaces keep neighbouring words apart whatever is appended before or after, so the writers
// need not look at what already stands in the text.
constexpr std::wstring_view kOpen = L" ( ";
constexpr std::wstring_view kClose = L"  ) ";

// In the order of the operations' enumerations.
constexpr std::wstring_view kArithmeticOperators[]{L" + ", L" - ", L" * ", L" / "};
constexpr std::wstring_view kComparisonOperators[]{L" = ", L" <> ", L" > ", L" >= ", L" < ", L" <= ", L" LIKE "};

/// A longer run of ANDs or ORs is grouped in parentheses: SQLite reads "a AND b AND c" as "(a AND b) AND c", and limits
/// how deeply an expression nests. A parenthesis after an operand costs its parser more room than one at the start, so
/// a run has as few levels of groups as runs of this length allow.
constexpr std::size_t kLongestFlatRun = 8;

// Tells which filters work the negation into their own operands, so that VisitCondition writes no
// NOT before them.
bool IsLogicalOperator(const KytFilter* filter)
{
    return dynamic_cast<const KytBinaryLogicalOperator*>(filter) ||
           dynamic_cast<const KytUnaryLogicalOperator*>(filter);
}

ZolStringP IntegerText(std::int64_t value)
{
    return ZolStringP::FromNumber(value);
}

// A Single is widened to double first, and the text must read back as that double: for 0.1f "%.8f"
// gives "0.10000000", which reads as another number, so the longer exact text is used.
ZolStringP FixedText(double value)
{
    return ExactNumberText(value, ZolStringP::Format(L"%.8f", value));
}

// The pointer returned is borrowed: the node that owns the child must outlive its use.
template <class Node, class... Arguments>
const Node* Required(const ZolObjectP<Node>& child, const ZolMessage& message, const Arguments&... arguments)
{
    if (!child)
        RefuseFilter(message, arguments...);
    return child.Peek();
}

}  // namespace

// Wraps the operand in the dialect's function for comparing dates, if it has one. Capture takes
// the operand's SQL as a text of its own, so that it can be put between the function's
// parentheses.
void KytRdbmsFilterProcessor::AppendOperand(const KytExpression* operand, bool asDate)
{
    const std::wstring_view function = GetDialect().comparableDate;
    if (!asDate || function.empty())
        return Visit(operand);
    AppendString(ZolStringP::Format(L"%ls(%ls)", function, Capture([&] { Visit(operand); })));
}

// Writes "( left operator right )". Both operands and the operation are checked before the first
// append, so a refused node leaves nothing half written by this method.
void KytRdbmsFilterProcessor::AppendInfix(const auto& node, std::wstring_view kind,
                                          std::span<const std::wstring_view> operators, bool asDates)
{
    const KytExpression* left = Required(node.GetLeftExpression(), RdbmsMessage::MissingLeftExpression, kind);
    const KytExpression* right = Required(node.GetRightExpression(), RdbmsMessage::MissingRightExpression, kind);
    // The operation is an index into the table of operators. A negative value turns into a huge
    // one by the cast, so the one comparison below catches both ends.
    const auto operation = static_cast<std::size_t>(node.GetOperation());
    if (operation >= operators.size())
        RefuseFilter(RdbmsMessage::FilterProcessingError);

    AppendString(kOpen);
    AppendOperand(left, asDates);
    AppendString(operators[operation]);
    AppendOperand(right, asDates);
    AppendString(kClose);
}

// Writes the expressions and the closing parenthesis, but not the opening one: the caller must
// have written that, after a function name, after IN or before a concatenation.
void KytRdbmsFilterProcessor::AppendList(const auto& expressions, std::wstring_view separator, bool asDates)
{
    // Empty for the first expression and the separator from then on, so no separator stands before
    // the first or after the last.
    std::wstring_view pending;
    for (const auto& expression : expressions) {
        AppendString(std::exchange(pending, separator));
        AppendOperand(Required(expression, RdbmsMessage::FilterProcessingError), asDates);
    }
    AppendString(kClose);
}

// Writes NULL for a null value, so textOf is called only where there is a value to convert.
void KytRdbmsFilterProcessor::AppendLiteral(const auto& value, auto textOf)
{
    AppendString(value.IsNull() ? ZolStringP(L"NULL") : textOf(value.GetValue()));
}

// Writes an operand with the negation that is pending. A logical operator takes the negation over,
// while any other condition gets a NOT in front.
void KytRdbmsFilterProcessor::VisitCondition(const KytFilter* filter)
{
    if (!m_negated || IsLogicalOperator(filter))
        return Visit(filter);
    // The NOT just written settles the negation, so m_negated is off while the condition itself is
    // written; otherwise a filter inside it would be negated a second time. m_conditionNegated
    // records meanwhile that a NOT stands in front.
    const ScopedValue plain(m_negated, false);
    const ScopedValue negatedCondition(m_conditionNegated, true);
    AppendString(L" NOT ");
    Visit(filter);
}

// Writes the operands joined by the keyword, grouping a long run, and returns how many parentheses
// stand around the deepest part. With 20 operands the parts hold 8, 8 and 4, each in parentheses,
// and the result is 1 more than the deepest operand's own nesting.
int KytRdbmsFilterProcessor::AppendRun(std::span<const WrittenCondition> operands, std::wstring_view keyword)
{
    // At most kLongestFlatRun parts, each as long as a power of it: an operand then stands in as few parentheses as
    // a run of bounded length allows.
    std::size_t longestPart = 1;
    // For 100 operands this goes from 1 over 8 to 64, which gives parts of 64 and 36; the
    // recursion then splits these into groups of at most 8.
    while (operands.size() > longestPart * kLongestFlatRun)
        longestPart *= kLongestFlatRun;

    int nesting = 0;
    std::wstring_view pending;
    for (std::size_t start = 0; start < operands.size(); start += longestPart) {
        const auto part = operands.subspan(start, std::min(longestPart, operands.size() - start));
        AppendString(std::exchange(pending, keyword));
        // A single operand needs no group, such as the last one of 9, which are written as a group
        // of 8 and the one. This also ends the recursion, since a run of up to 8 has only parts of
        // one.
        if (part.size() == 1) {
            AppendString(part.front().text);
            nesting = std::max(nesting, part.front().nesting);
            continue;
        }
        AppendString(kOpen);
        nesting = std::max(nesting, AppendRun(part, keyword) + 1);
        AppendString(kClose);
    }
    return nesting;
}

// Looks the function up among the connection's capabilities and checks the number of its
// arguments. The name must be plain before it is looked up or put into a message.
const KytFunctionDefinition& KytRdbmsFilterProcessor::GetKnownFunction(const KytFunction& function) const
{
    const ZolStringP& name = RequirePlainName(function.GetName());
    const auto known = m_connection.GetExpressionCapabilities()->GetFunctions()->FindItem(name);
    if (!known)
        RefuseFilter(RdbmsMessage::FunctionNotSupported, name);

    // Count() counts the features, and Concat joins any number of texts, though its signature names two.
    const std::int32_t count = function.GetArguments()->GetCount();
    const auto wanted = static_cast<std::int32_t>(known->GetArgumentTypes().size());
    const bool takesThem = known->GetName().IEquals(L"Count")    ? count <= wanted
                           : known->GetName().IEquals(L"Concat") ? count >= 1
                                                                 : count == wanted;
    if (!takesThem)
        RefuseFilter(RdbmsMessage::FunctionArgumentCount, name, count);
    return *known;
}

// Writes the name as the capabilities spell it, not as the filter does, which may differ in case.
void KytRdbmsFilterProcessor::AppendFunctionName(const KytFunction& function)
{
    AppendString(GetKnownFunction(function).GetName());
}

void KytRdbmsFilterProcessor::ProcessBinaryExpression(const KytBinaryExpression& expression)
{
    // Holds for all that is written below this node, and makes ProcessDoubleValue keep a whole
    // number recognizable as a floating-point one.
    const ScopedValue calculating(m_inCalculation, true);
    AppendInfix(expression, L"KytBinaryExpression", kArithmeticOperators);
}

void KytRdbmsFilterProcessor::ProcessUnaryExpression(const KytUnaryExpression& expression)
{
    const KytExpression* operand =
        Required(expression.GetExpression(), RdbmsMessage::MissingExpression, L"KytUnaryExpression");
    if (expression.GetOperation() != KytUnaryOperation::Negate)
        RefuseFilter(RdbmsMessage::OnlyNegateSupported);

    // The inner parentheses keep the sign apart from a negative operand: -3 negated becomes "( - (
    // -3 ) )", where two adjacent minus signs would begin a comment in SQL.
    AppendString(L" ( - ( ");
    Visit(operand);
    AppendString(L" ) ) ");
}

// Writes a Concat of any number of texts, either as a call or with the dialect's operator. Where
// the dialect limits the number of arguments, the texts are first nested into inner Concat calls,
// which come back here through ProcessFunction.
void KytRdbmsFilterProcessor::AppendConcatenation(const KytFunction& function,
                                                  std::span<const ZolObjectP<KytExpression>> texts)
{
    const auto longest = static_cast<std::size_t>(GetDialect().longestConcat);
    // A limit of 0 or 1 counts as none, and must not reach the loop below: multiplying by it would
    // never make the parts longer, and the loop would not end.
    if (longest > 1 && texts.size() > longest) {
        // Parts of as many texts as a power of the longest, as few as there may be at each level.
        std::size_t longestPart = longest;
        // With a limit of 2 and 5 texts, the part length grows from 2 to 4, which gives an inner
        // Concat of the first four and the fifth text alone. The inner one is split the same way
        // into two pairs when it is written.
        while (texts.size() > longestPart * longest)
            longestPart *= longest;
        std::vector<ZolObjectP<KytExpression>> parts;
        for (std::size_t start = 0; start < texts.size(); start += longestPart) {
            const auto part = texts.subspan(start, std::min(longestPart, texts.size() - start));
            if (part.size() == 1) {
                parts.push_back(part.front());
                continue;
            }
            const auto concatenation = KytFunction::Create(function.GetName());
            for (const auto& text : part)
                concatenation->GetArguments()->Add(text);
            parts.push_back(concatenation);
        }
        // The loop above made the parts long enough that no more than the limit remain, so this
        // second call writes them without splitting again.
        return AppendConcatenation(function, parts);
    }

    const std::wstring_view concatOperator = GetDialect().concatOperator;
    // Without an operator the dialect's Concat function is called. AppendList closes the
    // parenthesis opened here, as it does the one opened for the operator.
    if (concatOperator.empty()) {
        AppendFunctionName(function);
        AppendString(L"( ");
        return AppendList(texts, L", ");
    }
    AppendString(kOpen);
    // The operator makes text of what it joins, where a value alone would keep its type and compare as a number.
    if (texts.size() == 1)
        return AppendList(std::array{texts.front(), ZolObjectP<KytExpression>(KytDataValue::Create(L""))},
                          concatOperator);
    AppendList(texts, concatOperator);
}

void KytRdbmsFilterProcessor::ProcessFunction(const KytFunction& function)
{
    const auto arguments = function.GetArguments();
    // Concat is taken out first, since its SQL depends on the dialect's operator and on its limit
    // of arguments.
    if (GetKnownFunction(function).GetName().IEquals(L"Concat"))
        return AppendConcatenation(function, {arguments->begin(), arguments->end()});

    AppendFunctionName(function);
    AppendString(L"( ");
    // Count without arguments becomes "Count( * )" and gets no DISTINCT even where the option is
    // set, as DISTINCT needs an expression to work on. Other aggregates, and Count with an
    // argument, do get it.
    if (arguments->IsEmpty() && function.GetName().IEquals(L"Count"))
        AppendString(L"*");
    else if (m_options.distinct && IsAggregateFunction(function.GetName()))
        AppendString(L"DISTINCT ");
    AppendList(*arguments, L", ");
}

void KytRdbmsFilterProcessor::ProcessIdentifier(const KytIdentifier& identifier)
{
    const Texts columns = GetIdentifierColumns(identifier, /*outerJoins=*/false);
    // The ordinate columns of a point are not one value.
    if (columns.size() != 1)
        RefuseFilter(RdbmsMessage::UnsupportedTypeInExpression);
    AppendString(columns.front());
}

// Writes the expression in place of the identifier, whose own name does not appear in the SQL. The
// parentheses keep it one operand wherever it is used.
void KytRdbmsFilterProcessor::ProcessComputedIdentifier(const KytComputedIdentifier& identifier)
{
    const KytExpression* expression =
        Required(identifier.GetExpression(), RdbmsMessage::MissingExpression, L"KytComputedIdentifier");
    AppendString(kOpen);
    Visit(expression);
    AppendString(kClose);
}

// True for a date literal and for a parameter whose current value is a date. A property does not
// count even if it holds dates, so two properties are compared without the dialect's date
// function.
bool KytRdbmsFilterProcessor::IsDate(const ZolObjectP<KytExpression>& expression) const
{
    if (FinalCast<KytDateTimeValue>(expression.Peek()))
        return true;
    const auto* parameter = FinalCast<KytParameter>(expression.Peek());
    const KytParameterValue* entry =
        parameter && m_options.parameterValues ? m_options.parameterValues->PeekItem(parameter->GetName()) : nullptr;
    return entry && FinalCast<KytDateTimeValue>(entry->GetValue().Peek());
}

// Remembers the property that a parameter is compared with, for ProcessParameter to convert the
// value to its type. Both orders are tried, so "Name = :p" and ":p = Name" do the same. The
// parameter must be an operand itself: in "Name = :p + 1" it is not noted, and its value keeps its
// own type.
void KytRdbmsFilterProcessor::NoteComparedParameter(const KytExpression* left, const KytExpression* right)
{
    m_compared = {};
    for (const auto& [parameter, other] : {std::pair(left, right), std::pair(right, left)})
        if (const auto* named = FinalCast<KytParameter>(parameter))
            if (const KytSmLpDataPropertyDefinition* property = FindDataProperty(other))
                m_compared = {{named}, property};
}

// Moves the numbers of spatial conditions written so far behind the other parameters. It has to
// run before anything else is added to m_parameters, so that the list keeps the order in which the
// values stand in the SQL.
void KytRdbmsFilterProcessor::TakeSpatialParameters()
{
    m_parameters.insert(m_parameters.end(), m_spatialParameters.begin(), m_spatialParameters.end());
    m_spatialParameters.clear();
}

// Writes a placeholder and adds the converted value to m_parameters. The value is read now, from
// the collection in the options, and is checked against its target type before anything is added.
void KytRdbmsFilterProcessor::ProcessParameter(const KytParameter& parameter)
{
    const ZolStringP& name = parameter.GetName();
    if (!m_options.parameterValues)
        RefuseFilter(RdbmsMessage::ParameterNotSupported, name);
    const auto value = GetParameterValue(*m_options.parameterValues, name);
    const auto* data = dynamic_cast<const KytDataValue*>(value.Peek());
    if (!data)
        throw KytCommandException::Create(Message(RdbmsMessage::ParameterValueNotData, name));

    // Compared with a property, the value is what its column takes; elsewhere it is what a literal of its type is.
    const KytSmLpDataPropertyDefinition* property =
        std::ranges::count(m_compared.parameters, &parameter) > 0 ? m_compared.property : nullptr;
    // A Decimal that is not compared with a property is bound as a Double, the nearest to the
    // literal that ProcessDecimalValue would write.
    const KytDataType ownType = data->GetDataType() == KytDataType::Decimal ? KytDataType::Double : data->GetDataType();
    const KytDataType target = property ? property->GetDataType() : ownType;
    CheckParameterFits(name, *value, target, property ? property->GetName().View() : std::wstring_view());

    // The spatial numbers that are waiting belong to SQL before this placeholder, so they go in
    // first. The placeholder's number is the size of the list after the push, and so counts from
    // 1.
    TakeSpatialParameters();
    m_parameters.push_back(ToParameter(m_connection, name, target, data));
    AppendString(L" " + m_connection.GetBindPlaceholder(static_cast<std::int32_t>(m_parameters.size())) + L" ");
}

void KytRdbmsFilterProcessor::ProcessBooleanValue(const KytBooleanValue& value)
{
    // The dialect's pattern decides how a boolean looks; the flag is passed to it as an integer.
    AppendLiteral(value, [this](int flag) { return ZolStringP::Format(GetDialect().booleanLiteral, flag); });
}

void KytRdbmsFilterProcessor::ProcessDateTimeValue(const KytDateTimeValue& value)
{
    AppendLiteral(value,
                  [this](const ZolDateTime& when) { return QuoteLiteral(m_connection.DateTimeToDbString(when)); });
}

void KytRdbmsFilterProcessor::ProcessDoubleValue(const KytDoubleValue& value)
{
    AppendLiteral(value, [this](double number) {
        // Sixteen digits suffice for 0.1, which stays "0.1". The sum of 0.1 and 0.2 would come out
        // as "0.3", which reads back as another number, so ExactNumberText takes the longer text.
        const ZolStringP text = ExactNumberText(number, ZolStringP::Format(L"%.16g", number));
        // As "2", the divisor of 5 / 2.0 would make it a division of integers.
        return m_inCalculation && text.View().find_first_of(L".e") == ZolStringP::npos ? text + L".0" : text;
    });
}

void KytRdbmsFilterProcessor::ProcessDecimalValue(const KytDecimalValue& value)
{
    AppendLiteral(value, FixedText);
}

void KytRdbmsFilterProcessor::ProcessSingleValue(const KytSingleValue& value)
{
    AppendLiteral(value, FixedText);
}

void KytRdbmsFilterProcessor::ProcessByteValue(const KytByteValue& value)
{
    AppendLiteral(value, IntegerText);
}

void KytRdbmsFilterProcessor::ProcessInt16Value(const KytInt16Value& value)
{
    AppendLiteral(value, IntegerText);
}

void KytRdbmsFilterProcessor::ProcessInt32Value(const KytInt32Value& value)
{
    AppendLiteral(value, IntegerText);
}

void KytRdbmsFilterProcessor::ProcessInt64Value(const KytInt64Value& value)
{
    AppendLiteral(value, IntegerText);
}

void KytRdbmsFilterProcessor::ProcessStringValue(const KytStringValue& value)
{
    AppendLiteral(value, QuoteLiteral);
}

void KytRdbmsFilterProcessor::ProcessBLOBValue(const KytBLOBValue&)
{
    // These kinds of value have no literal form here, so a filter that holds one is refused, even
    // if the value is null.
    RefuseFilter(RdbmsMessage::UnsupportedTypeInExpression);
}

void KytRdbmsFilterProcessor::ProcessCLOBValue(const KytCLOBValue&)
{
    RefuseFilter(RdbmsMessage::UnsupportedTypeInExpression);
}

void KytRdbmsFilterProcessor::ProcessGeometryValue(const KytGeometryValue&)
{
    RefuseFilter(RdbmsMessage::UnsupportedTypeInExpression);
}

// SQLite's parser gives up on about a hundred open parentheses, so the logical operators write as few as they can.
// Under a NOT, AND becomes OR of the negated operands and OR becomes AND, which holds with nulls too, so a NOT stands
// only before a condition and two cancel. A run of one operator takes none, nor an AND inside an OR.

void KytRdbmsFilterProcessor::ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter)
{
    // Both operands are checked before the joins and the parameters are touched.
    Required(filter.GetLeftOperand(), RdbmsMessage::MissingLeftOperand);
    Required(filter.GetRightOperand(), RdbmsMessage::MissingRightOperand);
    // A row without a partner may still pass by the other operand.
    if (filter.GetOperation() == KytBinaryLogicalOperation::Or)
        m_joins.ForceOuterJoins();
    // The keyword to write, which a pending negation swaps: for NOT (a OR b) this is false, and
    // the operands come out as "NOT a AND NOT b", each NOT written by VisitCondition.
    const bool isOr = (filter.GetOperation() == KytBinaryLogicalOperation::Or) != m_negated;

    const auto children = filter.PeekOperands();
    std::vector<WrittenCondition> operands;
    operands.reserve(children.size());
    // Spatial numbers from before this run must stay ahead of its parameters, so they are moved
    // before firstParameter is taken; otherwise they would be counted as the first operand's and
    // move with it.
    TakeSpatialParameters();
    const std::size_t firstParameter = m_parameters.size();
    {
        // AND binds more tightly than OR, so an OR directly inside an AND needs parentheses, as in
        // a AND (b OR c). Inside an OR neither operator does.
        const ScopedValue inside(m_orNeedsParentheses, !isOr);
        for (const KytFilter* operand : children) {
            // A plain condition does not set m_nesting, so it must start at 0 for each operand, or
            // the depth of the one before would be taken for its own.
            m_nesting = 0;
            const std::size_t before = m_parameters.size();
            // Each operand is written to a text of its own, and the parameters added since before
            // are kept with it, so that the two can be moved together.
            ZolStringP text = Capture([&] { VisitCondition(operand); });
            TakeSpatialParameters();
            operands.push_back({std::move(text), m_nesting, {m_parameters.begin() + before, m_parameters.end()}});
        }
    }
    // An open parenthesis costs SQLite's parser least when nothing stands before it. The parameters follow their
    // operands to where these are written.
    if (!std::ranges::is_sorted(operands, std::ranges::greater(), &WrittenCondition::nesting))
        std::ranges::stable_sort(operands, std::ranges::greater(), &WrittenCondition::nesting);
    // Drops the parameters of all operands and adds them again in the new order. In "a = :p AND (b
    // = :q OR c = :r)" the second operand has nesting 1 and is written first, so the parameters p,
    // q, r become q, r, p.
    m_parameters.resize(firstParameter);
    for (const WrittenCondition& operand : operands)
        m_parameters.insert(m_parameters.end(), operand.parameters.begin(), operand.parameters.end());

    const bool parenthesized = isOr && m_orNeedsParentheses;
    if (parenthesized)
        AppendString(kOpen);
    // Leaves the depth of this whole run, its own parentheses included, for an enclosing operator
    // to sort by.
    m_nesting = AppendRun(operands, isOr ? L" OR " : L" AND ") + (parenthesized ? 1 : 0);
    if (parenthesized)
        AppendString(kClose);
}

void KytRdbmsFilterProcessor::ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter)
{
    const KytFilter* operand = Required(filter.GetOperand(), RdbmsMessage::MissingOperand);
    if (filter.GetOperation() != KytUnaryLogicalOperation::Not)
        RefuseFilter(RdbmsMessage::OnlyNotSupported);

    // Flips the negation instead of writing NOT. For NOT NOT a, the outer operator sets it and the
    // inner one clears it again, so a is written plain.
    const ScopedValue negated(m_negated, !m_negated);
    VisitCondition(operand);
}

void KytRdbmsFilterProcessor::ProcessComparisonCondition(const KytComparisonCondition& condition)
{
    // A date on either side makes both operands go through the dialect's date function, since
    // wrapping only one of them would compare unlike forms.
    const bool ofDates = IsDate(condition.GetLeftExpression()) || IsDate(condition.GetRightExpression());
    // What is noted for this comparison holds only while its operands are written; the former
    // value comes back afterwards. It must be set before AppendInfix, which leads to
    // ProcessParameter.
    const ScopedValue compared(m_compared, {});
    NoteComparedParameter(condition.GetLeftExpression().Peek(), condition.GetRightExpression().Peek());
    AppendInfix(condition, L"KytComparisonCondition", kComparisonOperators, ofDates);
}

void KytRdbmsFilterProcessor::ProcessInCondition(const KytInCondition& condition)
{
    const KytIdentifier* property =
        Required(condition.GetPropertyName(), RdbmsMessage::MissingPropertyName, L"KytInCondition");
    if (condition.GetValues()->IsEmpty())
        RefuseFilter(RdbmsMessage::EmptyValueList);

    // One date among the values is enough to wrap the property and every value, as all of them are
    // compared with the same property.
    const bool ofDates =
        std::ranges::any_of(*condition.GetValues(), [this](const auto& value) { return IsDate(value); });
    const ScopedValue compared(m_compared, {});
    // The parameters are remembered by address, and ProcessParameter looks itself up among them.
    // Each of them is then converted to the property's type, while a parameter inside a function
    // or calculation is not on the list.
    if (const KytSmLpDataPropertyDefinition* target = FindDataProperty(property)) {
        m_compared.property = target;
        for (const auto& value : *condition.GetValues())
            if (const auto* parameter = dynamic_cast<const KytParameter*>(value.Peek()))
                m_compared.parameters.push_back(parameter);
    }
    // Two parentheses are opened, one around the whole condition and one around the values.
    // AppendList closes the inner one, and the last append the outer, as in "( a IN ( 1,2 ) )".
    AppendString(kOpen);
    AppendOperand(property, ofDates);
    AppendString(L" IN ");
    AppendString(kOpen);
    AppendList(*condition.GetValues(), L",", ofDates);
    AppendString(kClose);
}

void KytRdbmsFilterProcessor::ProcessNullCondition(const KytNullCondition& condition)
{
    const KytIdentifier* property =
        Required(condition.GetPropertyName(), RdbmsMessage::MissingPropertyName, L"KytNullCondition");
    // A point is null when its X or its Y is. Without a Z it merely has no elevation.
    constexpr std::size_t kPlaneOrdinates = 2;
    Texts columns = GetIdentifierColumns(*property, /*outerJoins=*/false);
    // Cuts columns X, Y and Z down to X and Y, which gives "( X IS NULL OR Y IS NULL )". A
    // property in one column keeps that one, as the minimum never lengthens the list.
    columns.resize(std::min(columns.size(), kPlaneOrdinates));
    AppendString(kOpen);
    AppendString(ZolStringP::Join(columns, L" OR ", [](const ZolStringP& column) { return column + L" IS NULL "; }));
    AppendString(kClose);
}

void KytRdbmsFilterProcessor::ProcessSpatialCondition(const KytSpatialCondition&)
{
    // This class writes no SQL for a spatial condition, whatever its operation or geometry.
    RefuseFilter(RdbmsMessage::UnsupportedSpatialOperation);
}

void KytRdbmsFilterProcessor::ProcessDistanceCondition(const KytDistanceCondition&)
{
    RefuseFilter(CommonMessage::DistanceConditionNotSupported);
}

// Gives the list that takes the numbers of a spatial condition to be bound, which
// TakeSpatialParameters later moves to the others. Null means that they are not to be bound,
// because the statement is not to be reused or because the driver would hold the whole result of
// one with parameters. The list belongs to this object and is emptied at each move.
std::vector<double>* KytRdbmsFilterProcessor::PeekSpatialParameters()
{
    return m_options.reusable && !GetDialect().holdsResultsWithParameters ? &m_spatialParameters : nullptr;
}

const SqlDialect& KytRdbmsFilterProcessor::GetDialect() const
{
    return m_connection.GetDbiConnection().GetDialect();
}
