/*
 * Converts dates and times between text and ZolDateTime. Parse runs a FieldScanner over the
 * trimmed text from front to back; a missing piece only sets a flag, and the verdict falls at the
 * end, when ReadAll and IsValid must both agree. ToString builds text in the form that Parse
 * accepts.
 */
#include "common/ZolDateTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

namespace {

constexpr int kLastYear = 9999;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr float kSecondsPerMinute = 60;

/// Takes the pieces of a date or time off the front of a text, and remembers whether each was there.
class FieldScanner {
public:
    explicit FieldScanner(std::wstring_view text) : m_rest(text) {}

    bool Accept(wchar_t character)
    {
        const bool found = m_rest.starts_with(character);
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    void Expect(wchar_t character) { m_failed |= !Accept(character); }

    // Takes one to mostDigits digits, so "5" and "05" both give 5. With no digit it gives 0 and
    // marks the scan as failed.
    int Number(std::size_t mostDigits)
    {
        int number = 0;
        for (const wchar_t digit : Digits(mostDigits))
            number = number * 10 + (digit - L'0');
        return number;
    }

    float Seconds()
    {
        const int whole = Number(2);
        if (!Accept(L'.'))
            return static_cast<float>(whole);
        // For "59.99999999" the nearest float is 60, which IsValid would reject; the limit applied
        // below is the largest float under 60.
        const double exact = ZolStringP::Format(L"%d.%ls", whole, Digits(m_rest.size())).ToDouble();
        // Rounding must not carry into the next second.
        return std::min(static_cast<float>(exact), std::nextafter(static_cast<float>(whole + 1), 0.0f));
    }

    bool ReadAll() const { return !m_failed && m_rest.empty(); }

private:
    std::wstring_view Digits(std::size_t most)
    {
        // When only digits are left, find_first_not_of gives npos, and min then limits the length
        // to `most`.
        const auto digits = m_rest.substr(0, std::min(most, m_rest.find_first_not_of(L"0123456789")));
        m_failed |= digits.empty();
        m_rest.remove_prefix(digits.size());
        return digits;
    }

    std::wstring_view m_rest;
    bool m_failed = false;
};

void ReadDate(FieldScanner& fields, ZolDateTime& value)
{
    value.year = static_cast<std::int16_t>(fields.Number(4));
    fields.Expect(L'-');
    value.month = static_cast<std::int8_t>(fields.Number(2));
    fields.Expect(L'-');
    value.day = static_cast<std::int8_t>(fields.Number(2));
}

void ReadTime(FieldScanner& fields, ZolDateTime& value)
{
    value.hour = static_cast<std::int8_t>(fields.Number(2));
    fields.Expect(L':');
    value.minute = static_cast<std::int8_t>(fields.Number(2));
    if (fields.Accept(L':'))
        value.seconds = fields.Seconds();
}

// Writes the shortest digits that read back as the same float, padded to two whole digits: 5 gives
// "05", 30.5 gives "30.5".
ZolStringP SecondsText(float seconds)
{
    std::array<char, 64> digits;
    char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), seconds, std::chars_format::fixed).ptr;
    return ZolStringP(seconds < 10 ? L"0" : L"") + std::wstring(digits.data(), end);
}

}  // namespace

std::optional<ZolDateTime> ZolDateTime::Parse(std::wstring_view text)
{
    ZolDateTime value;
    FieldScanner fields(ZolStringUtility::Trim(text));
    // A hyphen occurs only in the date form, so it tells a date from a bare time.
    const bool hasDate = text.find(L'-') != std::wstring_view::npos;
    if (hasDate)
        ReadDate(fields, value);
    // After a date, a time is read only behind a separator; anything else left over fails ReadAll.
    if (!hasDate || fields.Accept(L' ') || fields.Accept(L'T'))
        ReadTime(fields, value);
    return fields.ReadAll() && value.IsValid() ? std::optional(value) : std::nullopt;
}

bool ZolDateTime::IsValid() const
{
    // ok() knows month lengths and leap years: 2004-02-29 exists, 2006-02-29 does not.
    const bool dateExists = year >= 0 && year <= kLastYear && (std::chrono::year(year) / month / day).ok();
    const bool timeExists = hour >= 0 && hour < kHoursPerDay && minute >= 0 && minute < kMinutesPerHour &&
                            seconds >= 0 && seconds < kSecondsPerMinute;
    return (HasDate() || HasTime()) && (!HasDate() || dateExists) && (!HasTime() || timeExists);
}

ZolStringP ZolDateTime::ToString() const
{
    ZolStringP text;
    if (HasDate())
        text = ZolStringP::Format(L"%04d-%02d-%02d", year, month, day);
    if (HasTime())
        text += ZolStringP::Format(L"%ls%02d:%02d:%ls", HasDate() ? L" " : L"", hour, minute, SecondsText(seconds));
    return text;
}
