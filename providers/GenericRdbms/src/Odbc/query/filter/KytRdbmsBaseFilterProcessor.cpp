/*
 * Walks a tree of filters and expressions by double dispatch: Visit passes a child to Descend,
 * which calls its Process, and that calls back the method here for its kind, which visits the
 * children in turn. The depth counter is shared by filters and expressions, so a deep expression
 * inside a deep filter counts as one nesting. A subclass that overrides a method must call Visit
 * for the children itself if it wants them walked, and gets the depth check with it.
 */
#include "query/filter/KytRdbmsBaseFilterProcessor.h"

#include "api/KytException.h"
#include "api/expression/KytArithmetic.h"
#include "api/expression/KytFunction.h"
#include "api/filter/KytConditions.h"
#include "api/filter/KytLogicalOperators.h"
#include "query/QueryMessages.h"
#include "query/filter/ScopedValue.h"

template <class Node>
void KytRdbmsBaseFilterProcessor::Descend(const Node* node)
{
    // The outermost Visit runs at depth 1, so 500 nested visits pass and the next one raises. The
    // test comes before the child is processed, while there is still stack left to raise from.
    constexpr int kDeepestNesting = 500;
    const ScopedValue deeper(m_depth, m_depth + 1);
    if (m_depth > kDeepestNesting)
        throw KytFilterException::Create(Message(RdbmsMessage::FilterTooDeep, kDeepestNesting));
    if (node)
        node->Process(*this);
}

void KytRdbmsBaseFilterProcessor::Visit(const KytExpression* expression)
{
    Descend(expression);
}

void KytRdbmsBaseFilterProcessor::Visit(const KytFilter* filter)
{
    Descend(filter);
}

void KytRdbmsBaseFilterProcessor::ProcessBinaryExpression(const KytBinaryExpression& expression)
{
    Visit(expression.GetLeftExpression().Peek());
    Visit(expression.GetRightExpression().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessUnaryExpression(const KytUnaryExpression& expression)
{
    Visit(expression.GetExpression().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessFunction(const KytFunction& function)
{
    for (const auto& argument : *function.GetArguments())
        Visit(argument.Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessComputedIdentifier(const KytComputedIdentifier& identifier)
{
    Visit(identifier.GetExpression().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter)
{
    // A run of one operator may give more than two operands here; they are visited side by side
    // and so cost one level of depth together.
    for (const KytFilter* operand : filter.PeekOperands())
        Visit(operand);
}

void KytRdbmsBaseFilterProcessor::ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter)
{
    Visit(filter.GetOperand().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessComparisonCondition(const KytComparisonCondition& condition)
{
    Visit(condition.GetLeftExpression().Peek());
    Visit(condition.GetRightExpression().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessInCondition(const KytInCondition& condition)
{
    Visit(condition.GetPropertyName().Peek());
}

void KytRdbmsBaseFilterProcessor::ProcessNullCondition(const KytNullCondition& condition)
{
    Visit(condition.GetPropertyName().Peek());
}
