#pragma once

#include "api/text/KytLex.h"

#include <array>

/// The token of each operation, in the order of the operation's enumeration: what the parser reads and ToString writes.
namespace KytOperatorTokens {

using enum KytTokenKind;

inline constexpr std::array kArithmetic{Plus, Minus, Times, Divide};
inline constexpr std::array kLogical{And, Or};
inline constexpr std::array kComparison{Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual, Like};
inline constexpr std::array kSpatial{Contains, Crosses, Disjoint,  Equals, Intersects,        Overlaps,
                                     Touches,  Within,  CoveredBy, Inside, EnvelopeIntersects};
inline constexpr std::array kDistance{Beyond, WithinDistance};

}  // namespace KytOperatorTokens
