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
