/*
 * Holds the conditions of a filter tree that compare two expressions or test one property. Nothing
 * is evaluated here: Process passes the condition to the filter processor's operation for its
 * kind, and the processor reads the parts through the getters. A comparison takes an expression on
 * each side, while the other conditions take an identifier, kept by their common base. Their
 * Create also accepts the property as text, which KytIdentifier splits into schema, scope and
 * name.
 */
#pragma once

#include "api/expression/KytIdentifier.h"
#include "api/filter/KytFilter.h"

#include <initializer_list>
#include <utility>

enum class KytComparisonOperation {
    EqualTo,
    NotEqualTo,
    GreaterThan,
    GreaterThanOrEqualTo,
    LessThan,
    LessThanOrEqualTo,
    Like
};

/// Compares two expressions: "population > 1000".
class KytComparisonCondition final : public KytFilter {
public:
    ~KytComparisonCondition() override;

    // The order of the sides matters: "population > 1000" is GreaterThan with the property on the
    // left, and with the sides swapped it takes LessThan to mean the same.
    KytComparisonCondition(ZolObjectP<KytExpression> left, KytComparisonOperation operation,
                           ZolObjectP<KytExpression> right)
        : m_left(std::move(left)), m_operation(operation), m_right(std::move(right))
    {
    }

    static ZolObjectP<KytComparisonCondition> Create(ZolObjectP<KytExpression> left, KytComparisonOperation operation,
                                                     ZolObjectP<KytExpression> right)
    {
        return ZolMake<KytComparisonCondition>(std::move(left), operation, std::move(right));
    }

    ZolObjectP<KytExpression> GetLeftExpression() const { return m_left; }
    KytComparisonOperation GetOperation() const { return m_operation; }
    ZolObjectP<KytExpression> GetRightExpression() const { return m_right; }
    void Process(KytIFilterProcessor& processor) const override { processor.ProcessComparisonCondition(*this); }

private:
    ZolObjectP<KytExpression> m_left;
    KytComparisonOperation m_operation;
    ZolObjectP<KytExpression> m_right;
};

/// A condition on one property.
class KytPropertyCondition : public KytFilter {
public:
    // This class leaves Process abstract, so only derived classes can be instantiated. The IN and
    // null conditions inherit this constructor.
    explicit KytPropertyCondition(ZolObjectP<KytIdentifier> property) : m_property(std::move(property)) {}

    ZolObjectP<KytIdentifier> GetPropertyName() const { return m_property; }

private:
    ZolObjectP<KytIdentifier> m_property;
};

/// Whether a property has one of some values: "id IN (1, 2, 3)".
class KytInCondition final : public KytPropertyCondition {
public:
    ~KytInCondition() override;

    using Values = std::initializer_list<ZolObjectP<KytValueExpression>>;
    using KytPropertyCondition::KytPropertyCondition;

    static ZolObjectP<KytInCondition> Create(ZolObjectP<KytIdentifier> property, Values values = {})
    {
        // The inherited constructor takes only the property, so the values are added afterwards,
        // in the order given. With none, the condition holds a collection without items.
        auto condition = ZolMake<KytInCondition>(std::move(property));
        for (const auto& value : values)
            condition->m_values->Add(value);
        return condition;
    }

    static ZolObjectP<KytInCondition> Create(std::wstring_view property, Values values = {})
    {
        return Create(KytIdentifier::Create(property), values);
    }

    // This is the condition's own collection, so adding to it extends the condition. Its item type
    // admits literals and parameters but not identifiers.
    ZolObjectP<KytValueExpressionCollection> GetValues() const { return m_values; }
    void Process(KytIFilterProcessor& processor) const override { processor.ProcessInCondition(*this); }

private:
    ZolObjectP<KytValueExpressionCollection> m_values = KytValueExpressionCollection::Create();
};

/// Whether a property has no value: "name IS NULL".
class KytNullCondition final : public KytPropertyCondition {
public:
    ~KytNullCondition() override;

    using KytPropertyCondition::KytPropertyCondition;

    // Takes no value: the null test is a kind of its own, not an EqualTo against a null literal.
    static ZolObjectP<KytNullCondition> Create(ZolObjectP<KytIdentifier> property)
    {
        return ZolMake<KytNullCondition>(std::move(property));
    }

    static ZolObjectP<KytNullCondition> Create(std::wstring_view property)
    {
        return Create(KytIdentifier::Create(property));
    }

    void Process(KytIFilterProcessor& processor) const override { processor.ProcessNullCondition(*this); }
};
