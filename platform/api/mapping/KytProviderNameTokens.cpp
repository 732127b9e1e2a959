/*
 * Splits a provider name at its dots into name tokens and a trailing run of integers, the version,
 * which alone decides the order.
 */
#include "api/mapping/KytProviderNameTokens.h"

#include <algorithm>

ZolObjectP<KytProviderNameTokens> KytProviderNameTokens::Create(std::wstring_view providerName)
{
    return ZolAdopt(new KytProviderNameTokens(providerName));
}

KytProviderNameTokens::KytProviderNameTokens(std::wstring_view providerName)
    : m_name(ZolStringCollection::Split(providerName, L"."))
{
    // The version is read from the end.
    for (; !m_name.empty() && ZolStringUtility::ParseInteger(m_name.back()); m_name.pop_back())
        m_version.push_back(m_name.back().ToLong());
    // The loop collected "3.1" as 1, 3; the comparison needs the most significant number first.
    std::ranges::reverse(m_version);
    for (const ZolStringP& token : m_name)
        m_nameTokens->Add(token);
}

std::weak_ordering KytProviderNameTokens::operator<=>(const KytProviderNameTokens& other) const
{
    const auto padded = [length =
                             std::max(m_version.size(), other.m_version.size())](std::vector<std::int64_t> version) {
        // Without the zeros a shorter vector would sort first, and 3 would be less than 3.0.
        version.resize(length);
        return version;
    };
    return padded(m_version) <=> padded(other.m_version);
}

KytProviderNameTokens::~KytProviderNameTokens() = default;
