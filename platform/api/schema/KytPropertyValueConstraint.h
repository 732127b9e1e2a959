/*
 * Describes the limits on a data property's values purely as data: nothing here compares a value
 * with a bound or a list. GetConstraintType tells code that holds only the base class which of the
 * two kinds it has.
 */
#pragma once

#include "common/ZolCollection.h"

class KytDataValue;

enum class KytPropertyValueConstraintType { Range, List };

/// Limits the values that a data property may take.
class KytPropertyValueConstraint : public ZolIDisposable {
public:
    virtual KytPropertyValueConstraintType GetConstraintType() const = 0;
};

/// Allows the values between two bounds. An empty bound leaves that side open; bounds are inclusive at first.
class KytPropertyValueConstraintRange : public KytPropertyValueConstraint {
public:
    // Without arguments the range is open on both sides. With only a maximum of 10 it allows
    // everything up to and including 10, since both inclusive flags start as true.
    static ZolObjectP<KytPropertyValueConstraintRange> Create(ZolObjectP<KytDataValue> minimum = {},
                                                              ZolObjectP<KytDataValue> maximum = {})
    {
        auto range = ZolMake<KytPropertyValueConstraintRange>();
        range->SetMinValue(std::move(minimum));
        range->SetMaxValue(std::move(maximum));
        return range;
    }

    KytPropertyValueConstraintType GetConstraintType() const override { return KytPropertyValueConstraintType::Range; }

    ZolObjectP<KytDataValue> GetMinValue() const { return m_minimum; }
    void SetMinValue(ZolObjectP<KytDataValue> value) { m_minimum = std::move(value); }
    // The flag is stored apart from its bound, so replacing or emptying the bound leaves it as it
    // was.
    bool GetMinInclusive() const noexcept { return m_minInclusive; }
    void SetMinInclusive(bool inclusive) noexcept { m_minInclusive = inclusive; }

    ZolObjectP<KytDataValue> GetMaxValue() const { return m_maximum; }
    void SetMaxValue(ZolObjectP<KytDataValue> value) { m_maximum = std::move(value); }
    bool GetMaxInclusive() const noexcept { return m_maxInclusive; }
    void SetMaxInclusive(bool inclusive) noexcept { m_maxInclusive = inclusive; }

private:
    ZolObjectP<KytDataValue> m_minimum;
    ZolObjectP<KytDataValue> m_maximum;
    bool m_minInclusive = true;
    bool m_maxInclusive = true;
};

/// Allows only the listed values.
class KytPropertyValueConstraintList : public KytPropertyValueConstraint {
public:
    static ZolObjectP<KytPropertyValueConstraintList> Create() { return ZolMake<KytPropertyValueConstraintList>(); }

    KytPropertyValueConstraintType GetConstraintType() const override { return KytPropertyValueConstraintType::List; }

    // Hands out the list itself, not a copy: values are added to the constraint through it, and
    // there is no setter.
    ZolObjectP<ZolCollection<KytDataValue>> GetConstraintList() const { return m_values; }

private:
    // Made with the constraint, so that GetConstraintList has a list to give before any value is
    // added.
    ZolObjectP<ZolCollection<KytDataValue>> m_values = ZolCollection<KytDataValue>::Create();
};
