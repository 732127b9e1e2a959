#pragma once

#include "api/expression/KytExpression.h"
#include "api/filter/KytFilter.h"

/// A visitor of filters and expressions that only walks down the tree, skipping what is missing. A subclass overrides
/// the visits that it has work for. Of an IN or NULL condition it visits only the property; of a geometric one nothing.
class KytRdbmsBaseFilterProcessor : public ZolIDisposable, public KytIExpressionProcessor, public KytIFilterProcessor {
public:
    void ProcessBinaryExpression(const KytBinaryExpression& expression) override;
    void ProcessUnaryExpression(const KytUnaryExpression& expression) override;
    void ProcessFunction(const KytFunction& function) override;
    void ProcessIdentifier(const KytIdentifier&) override {}
    void ProcessComputedIdentifier(const KytComputedIdentifier& identifier) override;
    void ProcessParameter(const KytParameter&) override {}
    void ProcessBooleanValue(const KytBooleanValue&) override {}
    void ProcessByteValue(const KytByteValue&) override {}
    void ProcessDateTimeValue(const KytDateTimeValue&) override {}
    void ProcessDecimalValue(const KytDecimalValue&) override {}
    void ProcessDoubleValue(const KytDoubleValue&) override {}
    void ProcessInt16Value(const KytInt16Value&) override {}
    void ProcessInt32Value(const KytInt32Value&) override {}
    void ProcessInt64Value(const KytInt64Value&) override {}
    void ProcessSingleValue(const KytSingleValue&) override {}
    void ProcessStringValue(const KytStringValue&) override {}
    void ProcessBLOBValue(const KytBLOBValue&) override {}
    void ProcessCLOBValue(const KytCLOBValue&) override {}
    void ProcessGeometryValue(const KytGeometryValue&) override {}

    void ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter) override;
    void ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter) override;
    void ProcessComparisonCondition(const KytComparisonCondition& condition) override;
    void ProcessInCondition(const KytInCondition& condition) override;
    void ProcessNullCondition(const KytNullCondition& condition) override;
    void ProcessSpatialCondition(const KytSpatialCondition&) override {}
    void ProcessDistanceCondition(const KytDistanceCondition&) override {}

protected:
    /// Visits a child, unless it is null. Raises before a tree that was built by hand can exhaust the stack.
    void Visit(const KytExpression* expression);
    void Visit(const KytFilter* filter);

private:
    template <class Node>
    void Descend(const Node* node);

    int m_depth = 0;
};
