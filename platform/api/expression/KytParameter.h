#pragma once

#include "api/expression/KytExpression.h"

/// A named place for a value that is given later: ":name".
class KytParameter final : public KytValueExpression {
public:
    ~KytParameter() override;

    explicit KytParameter(std::wstring_view name) : m_name(name) {}
    static ZolObjectP<KytParameter> Create(std::wstring_view name) { return ZolMake<KytParameter>(name); }

    const ZolStringP& GetName() const { return m_name; }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessParameter(*this); }

private:
    ZolStringP m_name;
};
