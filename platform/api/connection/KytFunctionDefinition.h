/*
 * Describes a function by its name, description and signature. Callers go through Create, since
 * the constructor is private, and receive an owning pointer. No setters exist, so the getters keep
 * reporting what Create was given.
 */
#pragma once

#include "api/KytTypes.h"
#include "common/ZolNamedCollection.h"

#include <string_view>
#include <utility>
#include <vector>

/// A function that expressions can call.
class KytFunctionDefinition final : public ZolIDisposable {
public:
    ~KytFunctionDefinition() override;

    // Member order matters, because callers fill it by position: {Int64, {Double}, true} is an
    // aggregate that takes one Double and returns an Int64.
    struct Signature {
        KytDataType result;
        std::vector<KytDataType> arguments;
        /// Whether it makes one value of many rows.
        bool aggregate = false;
    };

    static ZolObjectP<KytFunctionDefinition> Create(std::wstring_view name, std::wstring_view description,
                                                    Signature signature)
    {
        return ZolAdopt(new KytFunctionDefinition(name, description, std::move(signature)));
    }

    // The reference is to a member, so it must not outlive the definition.
    const ZolStringP& GetName() const noexcept { return m_name; }
    const ZolStringP& GetDescription() const noexcept { return m_description; }
    KytDataType GetReturnType() const noexcept { return m_signature.result; }
    const std::vector<KytDataType>& GetArgumentTypes() const noexcept { return m_signature.arguments; }
    bool IsAggregate() const noexcept { return m_signature.aggregate; }

private:
    KytFunctionDefinition(std::wstring_view name, std::wstring_view description, Signature signature)
        : m_name(name), m_description(description), m_signature(std::move(signature))
    {
    }

    ZolStringP m_name;
    ZolStringP m_description;
    Signature m_signature;
};

using KytFunctionDefinitionCollection = ZolNamedCollection<KytFunctionDefinition>;
