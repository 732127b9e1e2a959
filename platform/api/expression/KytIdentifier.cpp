#include "api/expression/KytIdentifier.h"

#include <utility>

KytIdentifier::KytIdentifier(std::wstring_view text) : m_text(text)
{
    const auto takeUpTo = [&text](std::size_t separator) {
        return std::exchange(text, text.substr(separator + 1)).substr(0, separator);
    };
    if (const std::size_t colon = text.find(L':'); colon != text.npos)
        m_schemaName = takeUpTo(colon);
    for (std::size_t dot; (dot = text.find(L'.')) != text.npos;)
        m_scope.emplace_back(takeUpTo(dot));
    m_name = text;
}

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
    const std::int32_t index = IndexWhere([text](const Item& item) { return item->GetText() == text; });
    return index < 0 ? Item() : GetItem(index);
}
