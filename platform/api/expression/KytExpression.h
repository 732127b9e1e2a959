#pragma once

#include "api/expression/KytIExpressionProcessor.h"
#include "api/expression/KytTreeNode.h"
#include "common/ZolCollection.h"
#include "common/ZolStringP.h"

#include <string_view>

/// Something that has a value for each feature: a literal, a property, or arithmetic and functions over those.
class KytExpression : public KytTreeNode {
public:
    /// Reads text such as "Ceil(area / 100)" or "area / 100 AS ares"; docs/filters.md describes the language.
    /// Raises a KytExpressionException that says what is wrong and where.
    static ZolObjectP<KytExpression> Parse(std::wstring_view text);

    virtual void Process(KytIExpressionProcessor& processor) const = 0;

    /// The text that Parse reads back.
    ZolStringP ToString() const;
};

using KytExpressionCollection = ZolCollection<KytExpression>;

/// An expression that does not depend on the feature: a literal or a parameter.
class KytValueExpression : public KytExpression {};

using KytValueExpressionCollection = ZolCollection<KytValueExpression>;
