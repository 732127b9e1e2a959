#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string_view>

/// Folds the values of one row into a number, cheaply enough not to hide what fetching them costs. The sum of the
/// rows' digests stands for a whole result, in whatever order its rows came. ASCII text counts alike, narrow or wide.
class Digest {
public:
    template <class... Values>
    static std::uint64_t Of(const Values&... values)
    {
        Digest digest;
        (digest.Add(values), ...);
        return digest.m_value;
    }

private:
    static constexpr std::uint64_t kOddMultiplier = 0x9E3779B97F4A7C15;

    void Add(std::integral auto number)
    {
        m_value = std::rotl((m_value ^ static_cast<std::uint64_t>(number)) * kOddMultiplier, 29);
    }

    void Add(double number) { Add(std::bit_cast<std::uint64_t>(number)); }
    void Add(std::string_view text) { AddText(text); }
    void Add(std::wstring_view text) { AddText(text); }

    void AddText(auto text)
    {
        std::uint64_t sum = 0;
        for (const auto character : text)
            sum = 3 * sum + static_cast<std::uint64_t>(character);
        Add(sum);
    }

    std::uint64_t m_value = 1;
};
