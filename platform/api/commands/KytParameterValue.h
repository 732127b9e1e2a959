#pragma once

#include "api/expression/KytExpression.h"
#include "common/ZolNamedCollection.h"

#include <string_view>
#include <utility>

/// The value that stands in for the parameter `:name` of a filter or an expression.
class KytParameterValue final : public ZolIDisposable {
public:
    ~KytParameterValue() override;

    static ZolObjectP<KytParameterValue> Create(std::wstring_view name, ZolObjectP<KytValueExpression> value = nullptr)
    {
        return ZolAdopt(new KytParameterValue(name, std::move(value)));
    }

    const ZolStringP& GetName() const noexcept { return m_name; }
    ZolObjectP<KytValueExpression> GetValue() const { return m_value; }
    void SetValue(ZolObjectP<KytValueExpression> value) { m_value = std::move(value); }

private:
    KytParameterValue(std::wstring_view name, ZolObjectP<KytValueExpression> value)
        : m_name(name), m_value(std::move(value))
    {
    }

    ZolStringP m_name;
    ZolObjectP<KytValueExpression> m_value;
};

/// The parameter values of one execution.
class KytParameterValueCollection final : public ZolNamedCollection<KytParameterValue> {
public:
    ~KytParameterValueCollection() override;

    static ZolObjectP<KytParameterValueCollection> Create() { return ZolMake<KytParameterValueCollection>(); }
};

/// One set of parameter values for each execution of a batch.
using KytBatchParameterValueCollection = ZolCollection<KytParameterValueCollection>;
