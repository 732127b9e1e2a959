/*
 * Splits a text into tokens on demand, at most one ahead of the caller. PeekToken reads a token
 * into m_next and leaves it there until GetToken or Accept takes it out, so m_index already stands
 * behind a token that has only been peeked at. ReadToken chooses a reader by the next one or two
 * characters, and the readers move m_index forward, never back. Malformed literals raise an
 * exception, whereas a character that starts no token comes back as Unknown.
 */
#include "api/text/KytLex.h"

#include "api/text/KytParseMessages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <utility>

namespace {

using enum KytTokenKind;

struct Spelling {
    std::wstring_view text;
    KytTokenKind kind;
};

// clang-format off
constexpr Spelling kKeywords[]{
    {L"AND", And}, {L"AS", As}, {L"BETWEEN", Between}, {L"BEYOND", Beyond}, {L"CONTAINS", Contains},
    {L"COVEREDBY", CoveredBy}, {L"CROSSES", Crosses}, {L"DATE", Date}, {L"DISJOINT", Disjoint},
    {L"ENVELOPEINTERSECTS", EnvelopeIntersects}, {L"EQUALS", Equals}, {L"FALSE", False},
    {L"GEOMFROMTEXT", GeomFromText}, {L"IN", In}, {L"INSIDE", Inside}, {L"INTERSECTS", Intersects}, {L"LIKE", Like},
    {L"NOT", Not}, {L"NULL", Null}, {L"OR", Or}, {L"OVERLAPS", Overlaps}, {L"RELATE", Relate}, {L"TIME", Time},
    {L"TIMESTAMP", Timestamp}, {L"TOUCHES", Touches}, {L"TRUE", True}, {L"WITHIN", Within},
    {L"WITHINDISTANCE", WithinDistance},
};

/// The longer of two marks that start alike comes first.
constexpr Spelling kMarks[]{
    {L"<>", NotEqual}, {L"!=", NotEqual}, {L">=", GreaterOrEqual}, {L"<=", LessOrEqual}, {L"||", Concatenate},
    {L"=", Equal}, {L">", Greater}, {L"<", Less}, {L"+", Plus}, {L"-", Minus}, {L"*", Times}, {L"/", Divide},
    {L"(", LeftParenthesis}, {L")", RightParenthesis}, {L"[", LeftBracket}, {L"]", RightBracket}, {L",", Comma},
    {L".", Dot}, {L":", Colon},
};
// clang-format on

constexpr std::size_t kLongestRun = 3999;
constexpr std::size_t kLongestBitString = 2048;
// Both limits count digits: 512 hexadecimal digits carry the same 2048 bits.
constexpr std::size_t kLongestHexString = 512;
constexpr int kLastYear = 9999;
constexpr float kSecondsPerMinute = 60;

constexpr auto IsDigit = ZolStringUtility::IsDigit;

bool StartsWord(wchar_t character)
{
    return character == L'_' || ZolStringUtility::IsLetter(character);
}

bool ContinuesWord(wchar_t character)
{
    return StartsWord(character) || IsDigit(character);
}

// Being noreturn, it lets ReadQuoted end in a refusal without returning a value.
template <class... Arguments>
[[noreturn]] void Refuse(const ZolMessage& message, const Arguments&... arguments)
{
    throw ZolException::Create(Message(message, arguments...));
}

}  // namespace

std::wstring_view KytLex::GetSpelling(KytTokenKind kind)
{
    // The first entry of a kind wins, so NotEqual gives "<>" and not "!=". A kind in neither
    // table, such as Number, gives an empty text.
    for (const auto table : {std::span<const Spelling>(kKeywords), std::span<const Spelling>(kMarks)})
        if (const auto found = std::ranges::find(table, kind, &Spelling::kind); found != table.end())
            return found->text;
    return {};
}

const KytToken& KytLex::PeekToken()
{
    if (!m_next)
        m_next = ReadToken();
    return *m_next;
}

KytToken KytLex::GetToken()
{
    PeekToken();
    return *std::exchange(m_next, std::nullopt);
}

bool KytLex::Accept(KytTokenKind kind)
{
    // A token of another kind stays in m_next, so the caller can try several kinds in turn.
    if (PeekToken().kind != kind)
        return false;
    m_next.reset();
    return true;
}

KytToken KytLex::ReadToken()
{
    SkipBlanks();
    // Set after the blanks, because ReadNumber cuts its text from here.
    m_mark = m_index;
    if (m_index == m_text.size())
        return {End};

    switch (Look()) {
    case L'"':
        return ReadQuotedName(L'"');
    case L'\u201C':
        return ReadQuotedName(L'\u201D');
    case L'\'':
        return {String, ReadQuoted(L'\'')};
    case L'\u2018':
        return {String, ReadQuoted(L'\u2019')};
    }
    // Has to precede the word test, which would take the B as a name. The quote is checked first,
    // so that Skip does not eat the first letter of a word such as BETWEEN.
    if (Look(1) == L'\'' && Skip(L'B'))
        return ReadBinaryString(L"01", kLongestBitString, KytMessage::InvalidBitDigit);
    if (Look(1) == L'\'' && Skip(L'X'))
        return ReadBinaryString(L"0123456789abcdefABCDEF", kLongestHexString, KytMessage::InvalidHexDigit);
    if (StartsWord(Look()))
        return ReadWordToken();
    // ".5" is a number, but a point without a digit after it is left to ReadMark as Dot.
    if (IsDigit(Look()) || (Look() == L'.' && IsDigit(Look(1))))
        return ReadNumber();
    // ":name" gives a Parameter without its colon; any other colon becomes the mark Colon.
    if (StartsWord(Look(1)) && Skip(L':'))
        return {Parameter, ReadDottedName()};
    return ReadMark();
}

KytToken KytLex::ReadWordToken()
{
    KytToken token{Identifier, ReadDottedName()};
    // The whole dotted name is compared, so "Date.x" remains an Identifier.
    for (const auto& [text, kind] : kKeywords)
        if (token.text.IEquals(text))
            token.kind = kind;

    // Blanks may stand between the keyword and its literal, as in DATE '2024-02-29'. Without a
    // quote the keyword itself is the token.
    SkipBlanks();
    const bool namesLiteral = token.kind == Date || token.kind == Time || token.kind == Timestamp;
    return namesLiteral && Look() == L'\'' ? ReadDateTime(token.kind) : token;
}

KytToken KytLex::ReadQuotedName(wchar_t closing)
{
    KytToken token{QuotedIdentifier, ReadQuoted(closing)};
    if (token.text.IsEmpty())
        Refuse(KytMessage::WrongToken);
    return token;
}

KytToken KytLex::ReadBinaryString(std::wstring_view digits, std::size_t longest, const ZolMessage& invalidDigit)
{
    KytToken token{BinaryString, ReadQuoted(L'\'')};
    if (token.text.View().find_first_not_of(digits) != ZolStringP::npos)
        Refuse(invalidDigit);
    if (token.text.GetLength() > longest)
        Refuse(KytMessage::StringTooLong);
    return token;
}

KytToken KytLex::ReadNumber()
{
    // "1.5e-3" is read as the runs 1, 5 and 3. Either run around the point may be empty, as in
    // "1." or ".5", but an exponent needs a digit. A leading sign is a separate token.
    ReadRun(IsDigit);
    if (Skip(L'.'))
        ReadRun(IsDigit);
    if (Skip(L'e') || Skip(L'E')) {
        if (!Skip(L'+'))
            Skip(L'-');
        if (ReadRun(IsDigit).empty())
            Refuse(KytMessage::InvalidDigit);
    }
    return {Number, m_text.substr(m_mark, m_index - m_mark)};
}

KytToken KytLex::ReadMark()
{
    for (const auto& [text, kind] : kMarks) {
        if (m_text.substr(m_index).starts_with(text)) {
            m_index += text.size();
            return {kind};
        }
    }
    // Steps over the character, or the next call would meet it again.
    ++m_index;
    return {Unknown};
}

KytToken KytLex::ReadDateTime(KytTokenKind keyword)
{
    // Moves past the opening quote; the result is also that quote's position counted from one, for
    // the message.
    const std::size_t quote = ++m_index;
    KytToken token{DateTime};
    // The date comes first because ReadDate assigns the whole value and would wipe out a time read
    // before it.
    if (keyword != Time)
        ReadDate(token.dateTime);
    if (keyword == Timestamp && !Skip(L' '))
        Refuse(KytMessage::InvalidDateTime);
    if (keyword != Date)
        ReadTime(token.dateTime);
    if (!Skip(L'\''))
        Refuse(KytMessage::MissingQuote, quote);
    return token;
}

void KytLex::ReadDate(ZolDateTime& value)
{
    const int year = ReadField(0, kLastYear, L'-');
    const int month = ReadField(1, 12, L'-');
    // A missing day becomes 0 and fails the range test below.
    const std::int64_t day = ZolStringUtility::ParseInteger(ReadRun(IsDigit)).value_or(0);

    // Takes leap years into account: the last day of February is 29 in 2024 and 28 in 2023.
    const auto lastDay = static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day());
    const bool inLeapFebruary = lastDay == 29;
    // The kind of refusal differs: 2024-02-30 is DateTimeOutOfRange, while 2023-02-30 and a day of
    // 0 are InvalidDateTime.
    if (day < 1 || day > lastDay)
        Refuse(inLeapFebruary && day > 0 ? KytMessage::DateTimeOutOfRange : KytMessage::InvalidDateTime);
    value = ZolDateTime::Date(year, month, static_cast<int>(day));
}

void KytLex::ReadTime(ZolDateTime& value)
{
    value.hour = static_cast<std::int8_t>(ReadField(0, 23, L':'));
    value.minute = static_cast<std::int8_t>(ReadField(0, 59, L':'));

    // The run takes only digits and points, so no sign gets in and only the upper limit needs a
    // test.
    const auto seconds =
        ZolStringUtility::ParseDouble(ReadRun([](wchar_t next) { return IsDigit(next) || next == L'.'; }));
    if (!seconds || *seconds >= kSecondsPerMinute)
        Refuse(KytMessage::DateTimeOutOfRange);
    // 59.9999999 would round up to a whole minute.
    value.seconds = std::min(static_cast<float>(*seconds), std::nextafter(kSecondsPerMinute, 0.0F));
}

int KytLex::ReadField(int lowest, int highest, wchar_t separator)
{
    const std::wstring_view digits = ReadRun(IsDigit);
    // The -1 lies below every lowest value passed in, so digits that yield no number are refused
    // as out of range.
    const std::int64_t number = ZolStringUtility::ParseInteger(digits).value_or(-1);
    if (!digits.empty() && (number < lowest || number > highest))
        Refuse(KytMessage::DateTimeOutOfRange);
    if (digits.empty() || !Skip(separator))
        Refuse(KytMessage::InvalidDateTime);
    return static_cast<int>(number);
}

ZolStringP KytLex::ReadQuoted(wchar_t closing)
{
    const std::size_t quote = ++m_index;
    ZolStringP text;
    while (m_index < m_text.size()) {
        const wchar_t character = m_text[m_index++];
        // A doubled closing quote stands for one: in 'it''s' Skip takes the second quote, the loop
        // goes on, and the text is it's.
        if (character == closing && !Skip(closing))
            return text;
        text += character;
    }
    Refuse(KytMessage::MissingQuote, quote);
}

ZolStringP KytLex::ReadDottedName()
{
    const std::size_t start = m_index;
    ReadRun(ContinuesWord);
    // Points are kept even when no name follows, so "a." and "a..b" are each read as one name.
    while (Skip(L'.'))
        if (StartsWord(Look()))
            ReadRun(ContinuesWord);
    return m_text.substr(start, m_index - start);
}

// Returns a view into m_text. The test must reject the L'\0' that Look gives at the end, or the
// loop would not stop there.
std::wstring_view KytLex::ReadRun(bool (*belongs)(wchar_t))
{
    const std::size_t start = m_index;
    while (belongs(Look()))
        ++m_index;
    if (m_index - start > kLongestRun)
        Refuse(KytMessage::StringTooLong);
    return m_text.substr(start, m_index - start);
}

wchar_t KytLex::Look(std::size_t ahead) const
{
    return m_index + ahead < m_text.size() ? m_text[m_index + ahead] : L'\0';
}

bool KytLex::Skip(wchar_t character)
{
    if (Look() != character)
        return false;
    ++m_index;
    return true;
}

void KytLex::SkipBlanks()
{
    while (ZolStringUtility::IsSpace(Look()))
        ++m_index;
}
