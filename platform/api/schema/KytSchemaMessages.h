/*
 * Defines the message that KytSchemaElement raises when a child already has a parent.
 */
#pragma once

#include "api/KytException.h"

namespace KytMessage {

inline constexpr auto ElementHasParent = Entry(700, L"'%1$ls' belongs to '%2$ls'; remove it from there first.");

}  // namespace KytMessage
