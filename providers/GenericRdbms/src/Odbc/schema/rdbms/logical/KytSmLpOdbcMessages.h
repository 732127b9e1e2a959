#pragma once

#include "dbaccess/RdbmsMessages.h"

namespace RdbmsMessage {

inline constexpr auto ObjectPropertiesNotSupported = Entry(2678, L"Object properties are not supported.");
inline constexpr auto AssociationPropertiesNotSupported = Entry(2679, L"Association properties are not supported.");

}  // namespace RdbmsMessage
