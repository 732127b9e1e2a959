#pragma once

#include "api/schema/KytPropertyValueConstraint.h"

#include <string_view>

/// Reads the clause of a check constraint on one column as the constraint of a data property:
///
///     a range   x > 0    x <= 9    x >= 0 AND x < 9 (the lower bound first)    x BETWEEN 0 AND 9
///     a list    x IN ('A', 'B')    x = 'A' OR x = 'B'
///
/// Parentheses may stand around any comparison, and parentheses or brackets around the column's name.
class KytConstraintParser {
public:
    /// Any other clause raises a KytExpressionException, whose cause tells why.
    ZolObjectP<KytPropertyValueConstraint> Parse(std::wstring_view clause) const;
};
