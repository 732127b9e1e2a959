#pragma once

#include "api/KytException.h"

namespace KytMessage {

inline constexpr auto ValueIsNull = Entry(600, L"The %1$ls value is null; ask IsNull before reading it.");
inline constexpr auto SyntaxError = Entry(601, L"Syntax error at character %1$d: %2$ls");
inline constexpr auto SyntaxExpected = Entry(602, L"expected %1$ls but found %2$ls");
inline constexpr auto SyntaxUnknownCharacter = Entry(603, L"the character U+%1$04X has no meaning here");
inline constexpr auto SyntaxOpenQuote = Entry(604, L"the closing quote is missing");
inline constexpr auto SyntaxBadLiteral = Entry(605, L"'%1$ls' is no valid %2$ls");
inline constexpr auto SyntaxTooDeep = Entry(606, L"the text is nested more than %1$d deep");

}  // namespace KytMessage
