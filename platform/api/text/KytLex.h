#pragma once

#include "common/ZolDateTime.h"
#include "common/ZolMessage.h"
#include "common/ZolStringP.h"

#include <cstddef>
#include <optional>
#include <string_view>

enum class KytTokenKind {
    End,
    // Keywords that are never names.
    Null,
    True,
    False,
    And,
    Or,
    Not,
    Like,
    In,
    As,
    Between,
    // Keywords that the filter language takes for names where a name fits.
    Date,
    Time,
    Timestamp,
    GeomFromText,
    Beyond,
    WithinDistance,
    Contains,
    CoveredBy,
    Crosses,
    Disjoint,
    EnvelopeIntersects,
    Equals,
    Intersects,
    Inside,
    Overlaps,
    Touches,
    Within,
    Relate,
    // Tokens with a value.
    Identifier,
    QuotedIdentifier,
    Parameter,
    String,
    Number,
    DateTime,
    BinaryString,
    // Marks.
    Plus,
    Minus,
    Times,
    Divide,
    Concatenate,
    Equal,
    NotEqual,
    Greater,
    GreaterOrEqual,
    Less,
    LessOrEqual,
    LeftParenthesis,
    RightParenthesis,
    LeftBracket,
    RightBracket,
    Comma,
    Dot,
    Colon,
    /// A character that starts no token.
    Unknown,
};

struct KytToken {
    KytTokenKind kind = KytTokenKind::End;
    /// A word or number as written; a name or string without its quotes.
    ZolStringP text = {};
    ZolDateTime dateTime = {};

    /// Whether this is a word without quotes that may be a name.
    bool IsPlainName() const { return kind >= KytTokenKind::Date && kind <= KytTokenKind::Identifier; }
};

/// Splits filters, expressions and check constraints into tokens, one token ahead of the parser. A number has no
/// sign. A malformed token raises a ZolException. The text is borrowed.
class KytLex {
public:
    explicit KytLex(std::wstring_view text) : m_text(text) {}

    /// How a keyword or mark is written.
    static std::wstring_view GetSpelling(KytTokenKind kind);

    /// The next token, which stays the next.
    const KytToken& PeekToken();
    KytToken GetToken();
    /// Takes the next token when it is of that kind.
    bool Accept(KytTokenKind kind);

    /// Where the token last looked at starts; the first character is 1.
    std::size_t GetPosition() const { return m_mark + 1; }

private:
    KytToken ReadToken();
    KytToken ReadWordToken();
    KytToken ReadQuotedName(wchar_t closing);
    KytToken ReadBinaryString(std::wstring_view digits, std::size_t longest, const ZolMessage& invalidDigit);
    KytToken ReadNumber();
    KytToken ReadMark();
    KytToken ReadDateTime(KytTokenKind keyword);
    void ReadDate(ZolDateTime& value);
    void ReadTime(ZolDateTime& value);
    int ReadField(int lowest, int highest, wchar_t separator);
    ZolStringP ReadQuoted(wchar_t closing);
    ZolStringP ReadDottedName();
    std::wstring_view ReadRun(bool (*belongs)(wchar_t));

    wchar_t Look(std::size_t ahead = 0) const;
    bool Skip(wchar_t character);
    void SkipBlanks();

    std::wstring_view m_text;
    std::size_t m_index = 0;
    std::size_t m_mark = 0;
    std::optional<KytToken> m_next;
};
