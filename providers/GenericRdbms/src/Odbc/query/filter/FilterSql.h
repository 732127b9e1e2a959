#pragma once

// What the writers of a filter's SQL share.

#include "api/KytException.h"
#include "query/QueryMessages.h"

#include <string_view>

template <class... Arguments>
[[noreturn]] void RefuseFilter(const ZolMessage& message, const Arguments&... arguments)
{
    throw KytFilterException::Create(Message(message, arguments...));
}

/// `preferred` when that reads back as the number, else the shortest text that does. Refuses NaN and infinity.
ZolStringP ExactNumberText(double value, ZolStringP preferred);

/// The name, which is refused unless it is letters, digits and '_' and begins with a letter.
const ZolStringP& RequirePlainName(const ZolStringP& name);

/// What ZolStringP::Format(pattern, text) writes, found without the formatter where the pattern has no other
/// placeholders than "%ls" once, "%1$ls" and "%%", as the dialect's patterns for a column have.
ZolStringP FormatWithText(std::wstring_view pattern, std::wstring_view text);
