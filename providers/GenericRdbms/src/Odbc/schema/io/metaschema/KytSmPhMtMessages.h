#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

inline constexpr auto ClassTypeNotStored =
    Entry(2327, L"KYTSM_122", L"Cannot add class '%1$ls': the data store does not know the class type '%2$ls'.");

}  // namespace SmMessage
