/*
 * Declares the messages for faults in configuration documents, numbered 800 to 806, with
 * positional placeholders for the details; KytSpatialContextDefinition::ReadXml, for one, fills
 * XmlNameTaken with the repeated name.
 */
#pragma once

#include "api/KytException.h"

namespace KytMessage {

inline constexpr auto XmlNameTaken = Entry(800, L"'%1$ls' is defined twice");
inline constexpr auto XmlClassUnknown = Entry(801, L"the base class '%1$ls' is not defined");
inline constexpr auto XmlBaseClassCircle = Entry(802, L"the class '%1$ls' derives from itself");
inline constexpr auto XmlPropertyUnknown = Entry(803, L"the class has no property '%1$ls' of the kind needed here");
// Takes two texts, in the order of the placeholders.
inline constexpr auto XmlProviderTooNew = Entry(804, L"the mapping is for '%1$ls', which is newer than '%2$ls'");
inline constexpr auto XmlNoLiteral = Entry(805, L"'%1$ls' is no literal value");
inline constexpr auto XmlPropertyNotWritable =
    Entry(806, L"'%1$ls' cannot be written: a configuration document holds only data and geometric properties.");

}  // namespace KytMessage
