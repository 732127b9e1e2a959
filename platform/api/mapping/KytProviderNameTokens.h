#pragma once

#include "common/ZolStringCollection.h"

#include <compare>
#include <cstdint>
#include <vector>

/// A provider's name taken apart: "Ixtal.ODBC.3.1" has the name tokens "Ixtal" and "ODBC" and the version 3, 1.
/// Two of these compare by version alone.
class KytProviderNameTokens final : public ZolIDisposable {
public:
    ~KytProviderNameTokens() override;

    static ZolObjectP<KytProviderNameTokens> Create(std::wstring_view providerName);

    /// Always the same list, which this object holds.
    ZolObjectP<ZolStringCollection> GetNameTokens() const { return m_nameTokens; }

    /// Whether both name one provider, whatever the version.
    bool IsSameProvider(const KytProviderNameTokens& other) const { return m_name == other.m_name; }
    /// Missing version tokens count as 0.
    std::weak_ordering operator<=>(const KytProviderNameTokens& other) const;

private:
    explicit KytProviderNameTokens(std::wstring_view providerName);

    std::vector<ZolStringP> m_name;
    std::vector<std::int64_t> m_version;
    const ZolObjectP<ZolStringCollection> m_nameTokens = ZolStringCollection::Create();
};
