/*
 * Joins filters into binary trees and reads a run of one operation back as a flat list, using an
 * explicit stack instead of recursion.
 */
#include "api/filter/KytLogicalOperators.h"

ZolObjectP<KytFilter> KytFilter::Combine(ZolObjectP<KytFilter> left, KytBinaryLogicalOperation operation,
                                         ZolObjectP<KytFilter> right)
{
    // With one side missing the result is the other side itself, and with both missing it is null.
    if (!left || !right)
        return left ? left : right;
    return KytBinaryLogicalOperator::Create(std::move(left), operation, std::move(right));
}

std::vector<const KytFilter*> KytBinaryLogicalOperator::PeekOperands() const
{
    std::vector<const KytFilter*> operands;
    // The back is taken first, so the left operand goes on last: "(a OR b) OR c" yields a, b, c.
    std::vector<const KytFilter*> pending{m_right.Peek(), m_left.Peek()};
    while (!pending.empty()) {
        const KytFilter* next = pending.back();
        pending.pop_back();
        const auto* inner = dynamic_cast<const KytBinaryLogicalOperator*>(next);
        if (inner && inner->m_operation == m_operation && inner->m_left && inner->m_right)
            pending.insert(pending.end(), {inner->m_right.Peek(), inner->m_left.Peek()});
        else if (next)
            operands.push_back(next);
    }
    return operands;
}

KytBinaryLogicalOperator::~KytBinaryLogicalOperator() = default;
KytUnaryLogicalOperator::~KytUnaryLogicalOperator() = default;
