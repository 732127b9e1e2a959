#pragma once

#include "common/ZolStringP.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

/// A place in an XML document, counted from 1.
struct ZolXmlPosition {
    std::int64_t line = 1;
    std::int64_t column = 1;

    /// Raises a ZolException that says what is wrong here.
    [[noreturn]] void Fail(std::wstring_view problem) const;
};

/// The word by which a document spells one value of an enumeration.
template <class Enum>
struct ZolXmlWord {
    Enum value;
    std::wstring_view text;
};

/// The word for a value; empty when the table has none.
template <class Enum, std::size_t N>
std::wstring_view ZolXmlWordFor(Enum value, const ZolXmlWord<Enum> (&words)[N])
{
    const auto found = std::ranges::find(words, value, &ZolXmlWord<Enum>::value);
    return found == std::end(words) ? std::wstring_view() : found->text;
}

/// The attributes of one element. A getter gives its fallback for a missing attribute, and raises with the
/// element's position for one whose value is not of its type.
class ZolXmlAttributeCollection {
public:
    explicit ZolXmlAttributeCollection(ZolXmlPosition position = {}) : m_position(position) {}

    void Add(ZolStringP name, ZolStringP value) { m_attributes.emplace_back(std::move(name), std::move(value)); }

    /// Null when there is no such attribute.
    const ZolStringP* PeekValue(std::wstring_view name) const;
    /// Raises when the attribute is missing or empty.
    const ZolStringP& GetRequired(std::wstring_view name) const;
    ZolStringP GetString(std::wstring_view name) const;
    bool GetBoolean(std::wstring_view name, bool fallback = false) const;
    std::int32_t GetInteger(std::wstring_view name, std::int32_t fallback = 0) const;
    /// Without a fallback the attribute is required.
    double GetDouble(std::wstring_view name, std::optional<double> fallback = {}) const;

    /// The fallback is the first of the words.
    template <class Enum, std::size_t N>
    Enum GetEnum(std::wstring_view name, const ZolXmlWord<Enum> (&words)[N]) const
    {
        const ZolStringP* text = PeekValue(name);
        const auto found = text ? std::ranges::find(words, text->View(), &ZolXmlWord<Enum>::text) : words;
        if (found == std::end(words))
            RefuseValue(name);
        return found->value;
    }

    /// Raises for any other attribute, so that a misspelt one is not taken for a missing one. Those of XML itself,
    /// such as "xmlns", are always allowed.
    void AllowOnly(std::initializer_list<std::wstring_view> names) const;
    [[noreturn]] void RefuseValue(std::wstring_view name) const;

    const ZolXmlPosition& GetPosition() const noexcept { return m_position; }

private:
    std::vector<std::pair<ZolStringP, ZolStringP>> m_attributes;
    ZolXmlPosition m_position;
};

/// An element of a document that has been read, with all that is inside it.
struct ZolXmlElement {
    ZolStringP name;
    ZolXmlAttributeCollection attributes;
    ZolStringP text;  ///< the characters directly inside
    std::vector<ZolXmlElement> children;

    [[noreturn]] void Fail(std::wstring_view problem) const { attributes.GetPosition().Fail(problem); }
    /// Raises because the element does not belong where it stands.
    [[noreturn]] void Refuse() const;
};
