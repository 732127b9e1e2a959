/*
 * Compares, maps, slices and parses wide text without consulting the host's locale. Case work
 * takes ASCII by arithmetic and hands other characters to one shared locale object. The number
 * readers all go through one strict parser that gives nothing on failure, and the callers turn
 * that into 0 or false.
 */
#include "common/ZolStringP.h"

#include "common/ZolUtf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <ostream>
#include <wctype.h>

namespace {

// wchar_t is signed on some platforms, so a negative value has to be ruled out too.
bool IsAscii(wchar_t character)
{
    return character >= 0 && character <= 0x7F;
}

/// Unicode's own character classes, whatever locale the host has set.
class UnicodeLocale {
public:
    static locale_t Get()
    {
        static const UnicodeLocale instance;
        return instance.m_locale;
    }

private:
    UnicodeLocale() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        // A host without C.UTF-8 still gets a valid handle, which the functions ending in _l need.
        if (!m_locale)
            m_locale = newlocale(LC_CTYPE_MASK, "C", nullptr);
    }

    ~UnicodeLocale() { freelocale(m_locale); }

    locale_t m_locale;
};

// std::from_chars skips no blanks and takes no plus sign, so both are removed first. The plus of
// "+-5" stays and makes the parse fail, where dropping it would give -5.
template <class Number>
std::optional<Number> Parse(std::wstring_view text)
{
    text = ZolStringUtility::Trim(text);
    if (text.starts_with(L'+') && !text.starts_with(L"+-"))
        text.remove_prefix(1);
    // Narrowing cuts a character to its low byte, so U+0131 would turn into 0x31, the digit 1.
    if (!std::ranges::all_of(text, IsAscii))
        return std::nullopt;

    const std::string digits(text.begin(), text.end());
    const char* const end = digits.data() + digits.size();
    Number number{};
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Stopping early means that something follows the number, as in "12abc". Empty and overflowing
    // texts set the error.
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return number;
}

ZolStringP Shortest(auto value)
{
    // The longest results fit: 20 characters for a 64-bit integer, 24 for a double.
    std::array<char, 32> digits;
    return std::wstring(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

// One character becomes one character, so the length never changes and the copy can be mapped in
// place.
ZolStringP Mapped(std::wstring text, wchar_t (*map)(wchar_t))
{
    std::ranges::transform(text, text.begin(), map);
    return text;
}

}  // namespace

wchar_t ZolStringUtility::ToUpper(wchar_t character)
{
    if (IsAscii(character))
        return character >= L'a' && character <= L'z' ? character - L'a' + L'A' : character;
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(character), UnicodeLocale::Get()));
}

wchar_t ZolStringUtility::ToLower(wchar_t character)
{
    if (IsAscii(character))
        return character >= L'A' && character <= L'Z' ? character - L'A' + L'a' : character;
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(character), UnicodeLocale::Get()));
}

bool ZolStringUtility::IsLetter(wchar_t character)
{
    return iswalpha_l(static_cast<wint_t>(character), UnicodeLocale::Get()) != 0;
}

int ZolStringUtility::StringCompareNoCase(std::wstring_view left, std::wstring_view right)
{
    const auto [inLeft, inRight] = std::ranges::mismatch(left, right, {}, ToLower, ToLower);
    // When one text runs out first, the shorter sorts first: "ab" against "ABC" gives 0 - 1 = -1.
    // Two ended texts give 0.
    if (inLeft == left.end() || inRight == right.end())
        return (inLeft != left.end()) - (inRight != right.end());
    return ToLower(*inLeft) < ToLower(*inRight) ? -1 : 1;
}

bool ZolStringUtility::EqualsNoCase(std::wstring_view left, std::wstring_view right)
{
    return left.size() == right.size() && StringCompareNoCase(left, right) == 0;
}

// The result is a view into the caller's text and must not outlive it.
std::wstring_view ZolStringUtility::Trim(std::wstring_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> ZolStringUtility::ParseInteger(std::wstring_view text)
{
    return Parse<std::int64_t>(text);
}

std::optional<double> ZolStringUtility::ParseDouble(std::wstring_view text)
{
    return Parse<double>(text);
}

ZolStringP::ZolStringP(std::string_view utf8) : m_text(Utf8ToUnicode(utf8)) {}

ZolStringP ZolStringP::FromNumber(double value)
{
    return Shortest(value);
}

// A float needs its own overload: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
ZolStringP ZolStringP::FromNumber(float value)
{
    return Shortest(value);
}

ZolStringP ZolStringP::FromNumber(std::int64_t value)
{
    return Shortest(value);
}

std::string ZolStringP::ToUtf8() const
{
    return Utf8FromUnicode(m_text);
}

void ZolStringP::AssignUtf8(std::string_view utf8)
{
    Utf8ToUnicode(utf8, m_text);
}

ZolStringP ZolStringP::Upper() const
{
    return Mapped(m_text, ZolStringUtility::ToUpper);
}

ZolStringP ZolStringP::Lower() const
{
    return Mapped(m_text, ZolStringUtility::ToLower);
}

ZolStringP ZolStringP::Mid(std::size_t first, std::size_t count) const
{
    // substr throws for a start beyond the end, so the start is capped and the result is empty
    // instead.
    return View().substr(std::min(first, m_text.size()), count);
}

ZolStringP ZolStringP::Left(std::wstring_view delimiter) const
{
    // A missing delimiter gives npos, which Mid takes as no limit.
    return Mid(0, m_text.find(delimiter));
}

ZolStringP ZolStringP::Right(std::wstring_view delimiter) const
{
    const std::size_t at = m_text.find(delimiter);
    return at == npos ? ZolStringP() : Mid(at + delimiter.size());
}

ZolStringP ZolStringP::Replace(std::wstring_view from, std::wstring_view to) const
{
    ZolStringP result;
    std::wstring_view rest = m_text;
    // An empty `from` would match at 0 forever, so it skips the loop. Replaced text is not
    // searched again: "aa" with "a" replaced by "ab" gives "abab".
    for (std::size_t at; !from.empty() && (at = rest.find(from)) != npos; rest.remove_prefix(at + from.size())) {
        result += rest.substr(0, at);
        result += to;
    }
    result += rest;
    return result;
}

bool ZolStringP::IsNumber() const
{
    const auto number = Parse<double>(m_text);
    // The parser also accepts "inf" and "nan", which do not count as numbers here.
    return number && std::isfinite(*number);
}

std::int64_t ZolStringP::ToLong() const
{
    // The integer parse comes first because a double holds 53 significant bits: 9007199254740993
    // would come back as 9007199254740992.
    if (const auto integer = Parse<std::int64_t>(m_text))
        return *integer;
    const double real = ToDouble();
    // Casting a double that does not fit is undefined. NaN fails the comparison as well and gives
    // 0, while "-2.9" is cut to -2.
    return std::abs(real) < 0x1p63 ? static_cast<std::int64_t>(real) : 0;
}

double ZolStringP::ToDouble() const
{
    return Parse<double>(m_text).value_or(0);
}

bool ZolStringP::ToBoolean(bool fallback) const
{
    const auto isOneOf = [this](std::initializer_list<std::wstring_view> words) {
        return std::ranges::any_of(words, [this](std::wstring_view word) { return IEquals(word); });
    };
    if (isOneOf({L"1", L"true", L"t", L"yes", L"y"}))
        return true;
    // An unknown word gives the fallback. Blanks are not trimmed, so " no" counts as unknown.
    return fallback && !isOneOf({L"0", L"false", L"f", L"no", L"n"});
}

std::ostream& operator<<(std::ostream& stream, const ZolStringP& text)
{
    // Replacing bad characters keeps the conversion from raising over them in the middle of
    // output.
    return stream << Utf8FromUnicode(text, ZolInvalidText::Replace);
}
