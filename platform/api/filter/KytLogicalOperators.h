#pragma once

#include "api/filter/KytFilter.h"

#include <utility>
#include <vector>

enum class KytUnaryLogicalOperation { Not };

/// Two filters joined by AND or OR.
class KytBinaryLogicalOperator final : public KytFilter {
public:
    ~KytBinaryLogicalOperator() override;

    KytBinaryLogicalOperator(ZolObjectP<KytFilter> left, KytBinaryLogicalOperation operation,
                             ZolObjectP<KytFilter> right)
        : m_left(std::move(left)), m_operation(operation), m_right(std::move(right))
    {
    }

    static ZolObjectP<KytBinaryLogicalOperator> Create(ZolObjectP<KytFilter> left, KytBinaryLogicalOperation operation,
                                                       ZolObjectP<KytFilter> right)
    {
        return ZolMake<KytBinaryLogicalOperator>(std::move(left), operation, std::move(right));
    }

    ZolObjectP<KytFilter> GetLeftOperand() const { return m_left; }
    KytBinaryLogicalOperation GetOperation() const { return m_operation; }
    ZolObjectP<KytFilter> GetRightOperand() const { return m_right; }

    /// a, b, c and d of "a OR b OR (c OR d)": the operands of the whole run of this operation, from left to right.
    /// A visitor that walks these follows a list of any length without recursion. None is null: an operator further
    /// down that lacks an operand is not opened, and this one's missing operand is left out.
    std::vector<const KytFilter*> PeekOperands() const;

    void Process(KytIFilterProcessor& processor) const override { processor.ProcessBinaryLogicalOperator(*this); }

private:
    ZolObjectP<KytFilter> m_left;
    KytBinaryLogicalOperation m_operation;
    ZolObjectP<KytFilter> m_right;
};

/// The opposite of a filter: "NOT name LIKE 'O%'".
class KytUnaryLogicalOperator final : public KytFilter {
public:
    ~KytUnaryLogicalOperator() override;

    KytUnaryLogicalOperator(ZolObjectP<KytFilter> operand, KytUnaryLogicalOperation operation)
        : m_operand(std::move(operand)), m_operation(operation)
    {
    }

    static ZolObjectP<KytUnaryLogicalOperator>
    Create(ZolObjectP<KytFilter> operand, KytUnaryLogicalOperation operation = KytUnaryLogicalOperation::Not)
    {
        return ZolMake<KytUnaryLogicalOperator>(std::move(operand), operation);
    }

    ZolObjectP<KytFilter> GetOperand() const { return m_operand; }
    KytUnaryLogicalOperation GetOperation() const { return m_operation; }
    void Process(KytIFilterProcessor& processor) const override { processor.ProcessUnaryLogicalOperator(*this); }

private:
    ZolObjectP<KytFilter> m_operand;
    KytUnaryLogicalOperation m_operation;
};
