#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// A data store's long-transaction and locking modes are stored as numbers, and shown as the names at those places.

inline constexpr std::array<std::wstring_view, 3> kDataStoreModeNames{L"NONE", L"KYT", L"OWM"};
inline constexpr std::int32_t kDataStoreModeNone = 0;
inline constexpr std::int32_t kDataStoreModeKyt = 1;

constexpr std::int32_t DataStoreModeOf(std::wstring_view name)
{
    const auto found = std::ranges::find(kDataStoreModeNames, name);
    return found == kDataStoreModeNames.end() ? kDataStoreModeNone
                                              : static_cast<std::int32_t>(found - kDataStoreModeNames.begin());
}

constexpr std::wstring_view DataStoreModeName(std::int64_t mode)
{
    return kDataStoreModeNames[mode > 0 && mode < std::ssize(kDataStoreModeNames) ? mode : kDataStoreModeNone];
}
