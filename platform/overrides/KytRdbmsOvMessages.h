/*
 * Numbered messages for unknown table mapping names and for object properties that a provider
 * refuses.
 */
#pragma once

#include "api/KytException.h"

namespace KytMessage {

inline constexpr auto UnknownTableMapping = Entry(850, L"'%1$ls' is no table mapping type.");
inline constexpr auto ObjectPropertyNotMapped = Entry(851, L"the provider maps no object properties");

}  // namespace KytMessage
