#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

inline constexpr auto WriterOperationMissing = Entry(2230, L"KYTSM_25", L"This writer does not support %1$ls.");
inline constexpr auto NoCurrentRow =
    Entry(2416, L"KYTSM_211", L"The reader is before its first row or after its last.");
inline constexpr auto FieldWithoutSelectName = Entry(2523, L"KYTSM_308", L"Field '%1$ls' cannot be selected.");
inline constexpr auto FieldNotFound = Entry(2524, L"KYTSM_309", L"There is no field '%1$ls'.");
inline constexpr auto FieldWithoutColumn = Entry(2525, L"KYTSM_310", L"Field '%1$ls' has no column.");
inline constexpr auto FieldValueTooLong =
    Entry(2526, L"KYTSM_311", L"The value is too long for field '%1$ls': '%2$ls'.");

}  // namespace SmMessage
