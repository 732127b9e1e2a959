/*
 * Holds a function call as a name and a list of argument expressions, without checking either
 * against what a provider offers. Process hands over the call as a whole, and the processor walks
 * the arguments.
 */
#pragma once

#include "api/expression/KytExpression.h"

#include <initializer_list>

/// A call of one of the provider's functions: "Concat(name, '!')".
class KytFunction final : public KytExpression {
public:
    ~KytFunction() override;

    using Arguments = std::initializer_list<ZolObjectP<KytExpression>>;

    KytFunction(std::wstring_view name, Arguments arguments) : m_name(name)
    {
        // The default member initializer has set m_arguments before this body runs. A call without
        // arguments keeps a collection with no items.
        for (const auto& argument : arguments)
            m_arguments->Add(argument);
    }

    static ZolObjectP<KytFunction> Create(std::wstring_view name, Arguments arguments = {})
    {
        return ZolMake<KytFunction>(name, arguments);
    }

    const ZolStringP& GetName() const { return m_name; }
    ZolObjectP<KytExpressionCollection> GetArguments() const { return m_arguments; }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessFunction(*this); }

private:
    ZolStringP m_name;
    ZolObjectP<KytExpressionCollection> m_arguments = KytExpressionCollection::Create();
};
