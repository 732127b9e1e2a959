#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <cstdint>
#include <vector>

/// A shared, ordered list of strings.
class ZolStringCollection : public ZolIDisposable {
public:
    ZolStringCollection() = default;

    static ZolObjectP<ZolStringCollection> Create();
    static ZolObjectP<ZolStringCollection> Create(std::wstring_view text, std::wstring_view separators,
                                                  bool keepEmpty = false);

    /// The pieces of the text between any of the separator characters. An empty text has none.
    static std::vector<ZolStringP> Split(std::wstring_view text, std::wstring_view separators, bool keepEmpty = false);

    std::int32_t GetCount() const noexcept { return static_cast<std::int32_t>(m_strings.size()); }
    bool IsEmpty() const noexcept { return m_strings.empty(); }
    auto begin() const noexcept { return m_strings.begin(); }
    auto end() const noexcept { return m_strings.end(); }

    /// Raises "ZOL_5_INDEXOUTOFBOUNDS" outside the list.
    const ZolStringP& GetString(std::int32_t index) const;
    /// The position of the first such string, or -1.
    std::int32_t IndexOf(std::wstring_view text, bool caseSensitive = true) const;
    ZolStringP ToString(std::wstring_view separator = L", ") const;

    /// Appends the string and returns its index.
    std::int32_t Add(std::wstring_view text);
    void Clear() noexcept { m_strings.clear(); }

private:
    std::vector<ZolStringP> m_strings;
};
