/*
 * Holds the message for reading a null, filled with the type's name.
 */
#pragma once

#include "api/KytException.h"

namespace KytMessage {

inline constexpr auto ValueIsNull = Entry(600, L"The %1$ls value is null; ask IsNull before reading it.");

}  // namespace KytMessage
