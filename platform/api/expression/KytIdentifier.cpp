/*
 * Splits an identifier's text into schema, scope and name, builds named expressions, and finds
 * identifiers by their text.
 */
#include "api/expression/KytIdentifier.h"

#include <utility>

void KytIdentifier::SetText(ZolStringP text)
{
    m_text = std::move(text);
    // A view into m_text, so the move has to come first, and m_text must not change until the
    // parts are taken.
    std::wstring_view rest = m_text;
    const auto takeUpTo = [&rest](std::size_t separator) {
        // Returns the part before the separator and moves rest past it: for "Land:Parcel.Name",
        // with the colon at 4, it returns "Land" and leaves "Parcel.Name".
        return std::exchange(rest, rest.substr(separator + 1)).substr(0, separator);
    };

    // Only the first colon splits: "a:b:c" has the schema "a" and the name "b:c".
    const std::size_t colon = rest.find(L':');
    m_schemaName = colon == rest.npos ? std::wstring_view() : takeUpTo(colon);
    // Without this, a second SetText would add to the earlier scope.
    m_scope.clear();
    for (std::size_t dot; (dot = rest.find(L'.')) != rest.npos;)
        m_scope.emplace_back(takeUpTo(dot));
    m_name = rest;
}

// The name goes through SetText as well, so "a.b" becomes the scope "a" and the name "b".
KytComputedIdentifier::KytComputedIdentifier(std::wstring_view name, ZolObjectP<KytExpression> expression)
    : KytIdentifier(name), m_expression(std::move(expression))
{
}

ZolObjectP<KytComputedIdentifier> KytComputedIdentifier::Create(std::wstring_view name,
                                                                ZolObjectP<KytExpression> expression)
{
    return ZolMake<KytComputedIdentifier>(name, std::move(expression));
}

ZolObjectP<KytComputedIdentifier> KytComputedIdentifier::Create(std::wstring_view name, std::wstring_view expression)
{
    return Create(name, KytExpression::Parse(expression));
}

ZolObjectP<KytIdentifier> KytIdentifierCollection::FindItem(std::wstring_view text) const
{
    // Compares the whole text, so "Name" does not find "Owner.Name". A computed identifier is
    // found by its name, not by its expression.
    const std::int32_t index = IndexWhere([text](const Item& item) { return item->GetText() == text; });
    return index < 0 ? Item() : GetItem(index);
}

KytComputedIdentifier::~KytComputedIdentifier() = default;
KytIdentifierCollection::~KytIdentifierCollection() = default;
