/*
 * Turns a format and its typed arguments into text in a single pass from left to right. A
 * Formatter keeps the unread tail of the format in m_rest, which its parsing methods consume from
 * the front, so they must run in the order of the placeholder's syntax. For each placeholder the
 * argument's kind picks the text, the parsed precision and conversion refine it, and padding comes
 * last. An incomplete placeholder or an argument index out of range ends the run with an
 * exception.
 */
#include "common/ZolFormat.h"

#include "common/ZolException.h"
#include "common/ZolUtf8.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

using Kind = ZolFormatArgument::Kind;

struct Placeholder {
    bool leftAligned = false;
    bool zeroPadded = false;
    std::size_t width = 0;
    std::optional<int> precision;
    wchar_t conversion = L's';
};

// Empty for any conversion that is not a floating-point notation, which callers use to fall back
// to plain number text.
std::optional<std::chars_format> NotationOf(wchar_t conversion)
{
    switch (conversion) {
    case L'f':
        return std::chars_format::fixed;
    case L'e':
        return std::chars_format::scientific;
    case L'g':
        return std::chars_format::general;
    default:
        return std::nullopt;
    }
}

// The room must cover the longest possible result, since the error code of to_chars is not looked
// at. The digits are ASCII, so widening them one by one is enough.
template <class... Arguments>
std::wstring ToChars(std::size_t room, Arguments... arguments)
{
    std::string digits(room, '\0');
    return {digits.data(), std::to_chars(digits.data(), digits.data() + room, arguments...).ptr};
}

std::wstring RealText(double value, const Placeholder& placeholder)
{
    constexpr int kDefaultPrecision = 6;
    // Fixed notation of the largest double has 309 digits before the point; the sum of 316 also
    // holds the sign and the point, and the caller's precision is added for the fraction.
    constexpr std::size_t kRoomWithoutFraction = std::numeric_limits<double>::max_exponent10 + 8;

    const auto notation = NotationOf(placeholder.conversion);
    if (!notation)
        return ZolStringP::FromNumber(value).GetWide();
    const int precision = placeholder.precision.value_or(kDefaultPrecision);
    return ToChars(kRoomWithoutFraction + static_cast<std::size_t>(precision), value, *notation, precision);
}

std::wstring IntegerText(std::int64_t value, const Placeholder& placeholder)
{
    // digits10 is 18, but the longest decimal value has 19 digits and a sign, so 20 of these 21
    // places can be used.
    constexpr std::size_t kRoom = std::numeric_limits<std::int64_t>::digits10 + 3;

    if (NotationOf(placeholder.conversion))
        return RealText(static_cast<double>(value), placeholder);
    // A negative value in hexadecimal gets a minus sign, not its two's complement: -255 becomes
    // "-ff".
    return ToChars(kRoom, value, placeholder.conversion == L'x' ? 16 : 10);
}

std::wstring TextOf(const ZolFormatArgument& argument, const Placeholder& placeholder)
{
    const std::size_t longest = placeholder.precision ? *placeholder.precision : std::wstring::npos;
    switch (argument.kind) {
    case Kind::Wide:
        return std::wstring(argument.wide.substr(0, longest));
    case Kind::Utf8:
        // The cut comes after the conversion, so the precision counts wide characters and cannot
        // split a UTF-8 sequence.
        return Utf8ToUnicode(argument.utf8, ZolInvalidText::Replace).substr(0, longest);
    case Kind::Character:
        return std::wstring(1, static_cast<wchar_t>(argument.integer));
    case Kind::Integer:
        return IntegerText(argument.integer, placeholder);
    case Kind::Real:
        break;
    }
    return RealText(argument.real, placeholder);
}

std::wstring Padded(std::wstring text, const Placeholder& placeholder)
{
    if (text.size() >= placeholder.width)
        return text;
    const std::size_t missing = placeholder.width - text.size();
    if (placeholder.leftAligned)
        return text.append(missing, L' ');
    // Zeros go behind a minus sign: "-5" at width 4 becomes "-005". Left alignment has already won
    // over zero padding here.
    if (placeholder.zeroPadded)
        return text.insert(text.starts_with(L'-') ? 1 : 0, missing, L'0');
    return text.insert(0, missing, L' ');
}

class Formatter {
public:
    Formatter(std::wstring_view format, std::initializer_list<ZolFormatArgument> arguments)
        : m_format(format), m_rest(format), m_arguments(arguments)
    {
    }

    std::wstring Run()
    {
        std::wstring result;
        for (std::size_t percent; (percent = m_rest.find(L'%')) != std::wstring_view::npos;) {
            result += m_rest.substr(0, percent);
            m_rest.remove_prefix(percent + 1);
            result += Accept(L"%") ? L"%" : FillPlaceholder();
        }
        result += m_rest;
        return result;
    }

private:
    std::wstring FillPlaceholder()
    {
        // The position has to be read first because it stands before the flags. Positions count
        // from 1, and a position of 0 wraps to a huge index that Argument refuses. Numbered
        // placeholders leave m_next alone.
        const auto position = ReadPosition();
        const Placeholder placeholder = ReadPlaceholder();
        return Padded(TextOf(Argument(position ? *position - 1 : m_next++), placeholder), placeholder);
    }

    std::optional<std::size_t> ReadPosition()
    {
        const std::wstring_view start = m_rest;
        const std::size_t position = ReadNumber();
        if (Accept(L"$"))
            return position;
        // The digits were no position but flags and width, as in "%08d", so they are handed back
        // for ReadPlaceholder to read again.
        m_rest = start;
        return std::nullopt;
    }

    Placeholder ReadPlaceholder()
    {
        Placeholder placeholder;
        placeholder.leftAligned = Accept(L"-");
        placeholder.zeroPadded = Accept(L"0");
        placeholder.width = ReadNumber();
        if (Accept(L".")) {
            // A star takes the next unnumbered argument before the value does: "%.*f" with 2 and
            // 3.14159 gives "3.14". A negative one counts as no precision, while a point without
            // digits means 0.
            const auto precision = Accept(L"*") ? Argument(m_next++).integer : static_cast<std::int64_t>(ReadNumber());
            if (precision >= 0)
                placeholder.precision = static_cast<int>(precision);
        }
        while (Accept(L"l") || Accept(L"h") || Accept(L"z") || Accept(L"I64")) {
        }
        if (m_rest.empty())
            Fail();
        placeholder.conversion = m_rest.front();
        m_rest.remove_prefix(1);
        return placeholder;
    }

    std::size_t ReadNumber()
    {
        std::size_t number = 0;
        for (; !m_rest.empty() && m_rest.front() >= L'0' && m_rest.front() <= L'9'; m_rest.remove_prefix(1))
            number = number * 10 + static_cast<std::size_t>(m_rest.front() - L'0');
        return number;
    }

    bool Accept(std::wstring_view text)
    {
        if (!m_rest.starts_with(text))
            return false;
        m_rest.remove_prefix(text.size());
        return true;
    }

    const ZolFormatArgument& Argument(std::size_t index) const
    {
        if (index >= m_arguments.size())
            Fail();
        return m_arguments.begin()[index];
    }

    [[noreturn]] void Fail() const { throw ZolException::Create(Message(CommonMessage::BadFormat, m_format)); }

    std::wstring_view m_format;
    std::wstring_view m_rest;
    std::initializer_list<ZolFormatArgument> m_arguments;
    std::size_t m_next = 0;
};

}  // namespace

std::wstring ZolFormat(std::wstring_view format, std::initializer_list<ZolFormatArgument> arguments)
{
    return Formatter(format, arguments).Run();
}
