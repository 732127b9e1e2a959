/*
 * Holds the messages that the geometry code raises, with numbered placeholders that the arguments
 * must follow in order.
 */
#pragma once

#include "common/ZolMessage.h"

namespace CommonMessage {

// Wraps the message of the inner failure as its second argument: "Invalid geometry at byte offset
// 5: The bytes end too early."
inline constexpr auto InvalidGeometryBytes = Entry(200, L"", L"Invalid geometry at byte offset %1$d: %2$ls");
inline constexpr auto InvalidGeometryText = Entry(201, L"", L"Invalid geometry text at character %1$d: %2$ls");
inline constexpr auto LineTooShort = Entry(202, L"", L"A line needs at least two positions.");
inline constexpr auto RingNotClosed =
    Entry(203, L"", L"A ring needs at least four positions, and must end where it starts.");
inline constexpr auto MemberDoesNotFit =
    Entry(204, L"", L"A member is not of the type or dimensionality of the geometry that holds it.");
inline constexpr auto GeometryTypeUnknown = Entry(205, L"", L"The geometry type %1$d is not supported.");
inline constexpr auto GeometryTooDeep = Entry(206, L"", L"Geometries are nested more than %1$d deep.");
inline constexpr auto GeometryCutShort = Entry(207, L"", L"The bytes end too early.");
// The argument is a phrase that completes the sentence, such as "the end of the bytes".
inline constexpr auto GeometryExpected = Entry(208, L"", L"Expected %1$ls.");
inline constexpr auto OrdinateNotFinite = Entry(209, L"", L"An ordinate is not a finite number.");

}  // namespace CommonMessage
