#pragma once

#include "common/ZolFormat.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Anything that reads as wide text: a literal, a std::wstring, a view or a ZolStringP.
template <class T>
concept ZolWideText = std::convertible_to<const T&, std::wstring_view>;

/// Operations on any wide text. None depends on the host's locale.
struct ZolStringUtility {
    static wchar_t ToUpper(wchar_t character);
    static wchar_t ToLower(wchar_t character);
    static bool IsLetter(wchar_t character);
    static bool IsDigit(wchar_t character) { return character >= L'0' && character <= L'9'; }
    static bool IsSpace(wchar_t character) { return character == L' ' || (character >= L'\t' && character <= L'\r'); }

    /// Negative, zero or positive as `left` sorts before, with or after `right` when case is ignored.
    static int StringCompareNoCase(std::wstring_view left, std::wstring_view right);
    static bool EqualsNoCase(std::wstring_view left, std::wstring_view right);

    static std::wstring_view Trim(std::wstring_view text);

    /// The number that the whole text spells, blanks around it aside; nothing when it spells none that fits.
    static std::optional<std::int64_t> ParseInteger(std::wstring_view text);
    static std::optional<double> ParseDouble(std::wstring_view text);
};

/// A wide string value, one code point to a wchar_t. It converts to std::wstring_view, which is what functions take.
/// Narrow text is UTF-8. Case, numbers and formats do not depend on the host's locale.
class ZolStringP {
public:
    static constexpr std::size_t npos = std::wstring::npos;

    ZolStringP() = default;
    ZolStringP(const wchar_t* text) : m_text(text ? text : L"") {}
    ZolStringP(std::wstring_view text) : m_text(text) {}
    ZolStringP(std::wstring text) noexcept : m_text(std::move(text)) {}

    /// From UTF-8; raises when it is malformed.
    explicit ZolStringP(std::string_view utf8);

    /// See ZolFormat: `ZolStringP::Format(L"%ls has %d rows", table, count)`.
    template <class... Arguments>
    static ZolStringP Format(std::wstring_view format, const Arguments&... arguments)
    {
        return ZolFormat(format, {ZolFormatArgument(arguments)...});
    }

    /// The shortest text that reads back as the same number.
    static ZolStringP FromNumber(double value);
    static ZolStringP FromNumber(float value);
    static ZolStringP FromNumber(std::int64_t value);
    static ZolStringP FromNumber(std::integral auto value) { return FromNumber(static_cast<std::int64_t>(value)); }

    /// The items of a range, or what `textOf` gives for each, with the separator between them.
    template <class Range, class TextOf>
    static ZolStringP Join(const Range& items, std::wstring_view separator, TextOf textOf)
    {
        ZolStringP result;
        std::wstring_view pending;
        for (const auto& item : items) {
            result += std::exchange(pending, separator);
            result += textOf(item);
        }
        return result;
    }

    template <class Range>
    static ZolStringP Join(const Range& texts, std::wstring_view separator)
    {
        return Join(texts, separator, [](std::wstring_view text) { return text; });
    }

    operator std::wstring_view() const noexcept { return m_text; }
    std::wstring_view View() const noexcept { return m_text; }
    const std::wstring& GetWide() const noexcept { return m_text; }
    std::string ToUtf8() const;
    /// Replaces the text, reusing the storage; raises when the UTF-8 is malformed.
    void AssignUtf8(std::string_view utf8);

    std::size_t GetLength() const noexcept { return m_text.size(); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    wchar_t operator[](std::size_t index) const { return m_text[index]; }
    auto begin() const noexcept { return m_text.begin(); }
    auto end() const noexcept { return m_text.end(); }

    int ICompare(std::wstring_view other) const { return ZolStringUtility::StringCompareNoCase(m_text, other); }
    bool IEquals(std::wstring_view other) const { return ZolStringUtility::EqualsNoCase(m_text, other); }
    bool Contains(std::wstring_view text) const noexcept { return m_text.find(text) != npos; }
    bool StartsWith(std::wstring_view text) const noexcept { return m_text.starts_with(text); }

    ZolStringP Upper() const;
    ZolStringP Lower() const;
    /// At most `count` characters from `first` on; empty when the text is shorter than that.
    ZolStringP Mid(std::size_t first, std::size_t count = npos) const;
    /// What stands before the first delimiter; the whole text when there is none.
    ZolStringP Left(std::wstring_view delimiter) const;
    /// What stands after the first delimiter; empty when there is none.
    ZolStringP Right(std::wstring_view delimiter) const;
    /// The text with every `from` replaced.
    ZolStringP Replace(std::wstring_view from, std::wstring_view to) const;

    bool IsNumber() const;
    /// The number without its fraction ("3.000000" gives 3); 0 when the text is no number that fits.
    std::int64_t ToLong() const;
    /// 0 when the text is no number.
    double ToDouble() const;
    /// Understands 1/0, true/false, t/f, yes/no and y/n in any case.
    bool ToBoolean(bool fallback = false) const;

    ZolStringP& operator+=(std::wstring_view text)
    {
        m_text += text;
        return *this;
    }

    ZolStringP& operator+=(wchar_t character)
    {
        m_text += character;
        return *this;
    }

    // A text of a class derived from this one, such as a message, joins as this one does.
    friend ZolStringP operator+(ZolStringP left, const ZolStringP& right)
    {
        left += right;
        return left;
    }

    template <ZolWideText Text>
    requires(!std::derived_from<Text, ZolStringP>) friend ZolStringP operator+(ZolStringP left, const Text& right)
    {
        left += right;
        return left;
    }

    template <ZolWideText Text>
    requires(!std::derived_from<Text, ZolStringP>) friend ZolStringP operator+(const Text& left,
                                                                               const ZolStringP& right)
    {
        return ZolStringP(std::wstring_view(left)) + right;
    }

    template <ZolWideText Text>
    bool operator==(const Text& other) const noexcept
    {
        return View() == std::wstring_view(other);
    }

    template <ZolWideText Text>
    std::strong_ordering operator<=>(const Text& other) const noexcept
    {
        return View().compare(other) <=> 0;
    }

private:
    std::wstring m_text;
};

/// Writes the text as UTF-8.
std::ostream& operator<<(std::ostream& stream, const ZolStringP& text);

/// Hashes any wide text, so that a map with std::equal_to<> can be searched by a view.
struct ZolStringHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view text) const noexcept { return std::hash<std::wstring_view>{}(text); }
};

template <>
struct std::hash<ZolStringP> : ZolStringHash {
};
