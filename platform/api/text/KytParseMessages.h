/*
 * Defines the numbered messages for text that cannot be parsed. The parser raises SyntaxExpected,
 * SyntaxTooDeep or NumberOutOfRange without a position, and its ReadAll then wraps the text of
 * whatever was raised in SyntaxError, which adds the position.
 */
#pragma once

#include "api/KytException.h"

namespace KytMessage {

// Leaves number and text to the overload without a key and sets the key afterwards.
constexpr ZolMessage Entry(int number, std::wstring_view key, std::wstring_view text)
{
    ZolMessage message = Entry(number, text);
    message.key = key;
    return message;
}

// Takes the position first and the inner message second: a missing parenthesis at character 7
// gives "Syntax error at character 7: Expected ')'."
inline constexpr auto SyntaxError = Entry(601, L"Syntax error at character %1$d: %2$ls");
// The argument brings its own article or quotes, as in "a name" or "')'".
inline constexpr auto SyntaxExpected = Entry(602, L"Expected %1$ls.");
inline constexpr auto SyntaxTooDeep = Entry(603, L"The text is nested more than %1$d deep.");
inline constexpr auto NumberOutOfRange = Entry(604, L"The number is out of range.");

inline constexpr auto StringNotExpression =
    Entry(2017, L"EXPRESSION_17_STRINGNOTEXPRESSION", L"'%1$ls' is no valid expression.");
inline constexpr auto InvalidDigit = Entry(5001, L"PARSE_1_INVALIDDIGIT", L"A digit is missing.");
inline constexpr auto InvalidDateTime = Entry(5002, L"PARSE_2_INVALIDDATETIME", L"The date or time is not valid.");
inline constexpr auto DateTimeOutOfRange =
    Entry(5003, L"PARSE_3_DATETIMEOUTOFRANGE", L"A field of the date or time is out of range.");
inline constexpr auto IncorrectlyFormatted =
    Entry(5004, L"PARSE_4_STRINGINCORRECTLYFORMATTED", L"The text is not understood from character %1$d on.");
inline constexpr auto StringTooLong = Entry(5005, L"PARSE_5_STRINGTOOLONG", L"The word or number is too long.");
inline constexpr auto MissingQuote =
    Entry(5006, L"PARSE_6_MISSINGQUOTE_d", L"The quote at character %1$d is not closed.");
inline constexpr auto InvalidHexDigit =
    Entry(5007, L"PARSE_7_INVALIDHEXDIGIT", L"A character is no hexadecimal digit.");
inline constexpr auto InvalidBitDigit = Entry(5008, L"PARSE_8_INVALIDBITDIGIT", L"A character is neither 0 nor 1.");
inline constexpr auto WrongToken = Entry(5009, L"PARSE_9_WRONGTOKEN", L"A quoted name is empty.");

}  // namespace KytMessage
