#pragma once

#include "api/expression/KytTreeNode.h"
#include "api/filter/KytIFilterProcessor.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <string_view>

enum class KytBinaryLogicalOperation { And, Or };

/// A test that selects features: a condition, or conditions joined by AND, OR and NOT.
class KytFilter : public KytTreeNode {
public:
    /// Reads text such as "population > 1000 AND name LIKE 'O%'"; docs/filters.md describes the language.
    /// Raises a KytFilterException that says what is wrong and where.
    static ZolObjectP<KytFilter> Parse(std::wstring_view text);

    /// Both filters under the operation. When one is missing the result is the other, so a list can be gathered in a
    /// loop that starts with nothing.
    static ZolObjectP<KytFilter> Combine(ZolObjectP<KytFilter> left, KytBinaryLogicalOperation operation,
                                         ZolObjectP<KytFilter> right);

    virtual void Process(KytIFilterProcessor& processor) const = 0;

    /// The text that Parse reads back.
    ZolStringP ToString() const;
};
