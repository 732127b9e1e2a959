/*
 * Holds arithmetic as nodes of an expression tree and computes nothing itself. Process hands the
 * node to the processor's operation for its kind and does not visit the operands, so a processor
 * fetches them with the getters and calls Process on them where it needs to. The getters return
 * pointers to the node's own operands, not copies of the subtrees.
 */
#pragma once

#include "api/expression/KytExpression.h"

#include <utility>

// Grouping lies in the nesting: 2 * (3 + 4) is Multiply over 2 and an Add, which gives 14, while
// Add over Multiply(2, 3) and 4 gives 10.
enum class KytBinaryOperation { Add, Subtract, Multiply, Divide };
enum class KytUnaryOperation { Negate };

/// Arithmetic on two expressions: "area / 100".
class KytBinaryExpression final : public KytExpression {
public:
    ~KytBinaryExpression() override;

    KytBinaryExpression(ZolObjectP<KytExpression> left, KytBinaryOperation operation, ZolObjectP<KytExpression> right)
        : m_left(std::move(left)), m_operation(operation), m_right(std::move(right))
    {
    }

    static ZolObjectP<KytBinaryExpression> Create(ZolObjectP<KytExpression> left, KytBinaryOperation operation,
                                                  ZolObjectP<KytExpression> right)
    {
        return ZolMake<KytBinaryExpression>(std::move(left), operation, std::move(right));
    }

    ZolObjectP<KytExpression> GetLeftExpression() const { return m_left; }
    KytBinaryOperation GetOperation() const { return m_operation; }
    ZolObjectP<KytExpression> GetRightExpression() const { return m_right; }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessBinaryExpression(*this); }

private:
    // There are no setters, so another operator or operand takes a new node.
    ZolObjectP<KytExpression> m_left;
    KytBinaryOperation m_operation;
    ZolObjectP<KytExpression> m_right;
};

/// Arithmetic on one expression: "-depth".
class KytUnaryExpression final : public KytExpression {
public:
    ~KytUnaryExpression() override;

    KytUnaryExpression(KytUnaryOperation operation, ZolObjectP<KytExpression> operand)
        : m_operation(operation), m_operand(std::move(operand))
    {
    }

    static ZolObjectP<KytUnaryExpression> Create(KytUnaryOperation operation, ZolObjectP<KytExpression> operand)
    {
        return ZolMake<KytUnaryExpression>(operation, std::move(operand));
    }

    KytUnaryOperation GetOperation() const { return m_operation; }
    ZolObjectP<KytExpression> GetExpression() const { return m_operand; }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessUnaryExpression(*this); }

private:
    KytUnaryOperation m_operation;
    ZolObjectP<KytExpression> m_operand;
};
