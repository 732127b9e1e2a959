#pragma once

#include "common/ZolStringP.h"

#include <initializer_list>
#include <string_view>

/// A message's text, for people, with the key of its catalogue entry, for programs that tell messages apart. It is a
/// text wherever a text is wanted; an exception made of one keeps its key.
class ZolMessageText : public ZolStringP {
public:
    ZolMessageText(ZolStringP text, std::wstring_view key) : ZolStringP(std::move(text)), m_key(key) {}

    /// Empty where the entry has none. It lies in the catalogue, which lives as long as the program.
    std::wstring_view GetKey() const noexcept { return m_key; }

private:
    std::wstring_view m_key;
};

/// One entry of a message catalogue. The catalogues are built in: each is a namespace of these constants, so a lookup
/// by catalogue and number is settled by the compiler and cannot miss.
struct ZolMessage {
    std::string_view catalogue;
    int number;
    std::wstring_view key;   ///< tells the message apart from others; may be empty, and is not shown
    std::wstring_view text;  ///< with placeholders such as "%1$ls"

    ZolMessageText Format(std::initializer_list<ZolFormatArgument> arguments) const;
};

/// The message's text with its placeholders filled, which keeps the entry's key beside it.
template <class... Arguments>
ZolMessageText Message(const ZolMessage& message, const Arguments&... arguments)
{
    return message.Format({ZolFormatArgument(arguments)...});
}

/// The common library's catalogue.
namespace CommonMessage {

constexpr ZolMessage Entry(int number, std::wstring_view key, std::wstring_view text)
{
    return {"ZolMessage.dll", number, key, text};
}

inline constexpr auto BadParameter =
    Entry(2, L"ZOL_2_BADPARAMETER", L"A required object or value is missing or invalid.");
inline constexpr auto NotImplemented = Entry(3, L"ZOL_3_NOTIMPLEMENTED", L"The operation is not implemented.");
inline constexpr auto Unready = Entry(4, L"ZOL_4_UNREADY", L"The object is not ready for this operation.");
inline constexpr auto IndexOutOfBounds = Entry(5, L"ZOL_5_INDEXOUTOFBOUNDS", L"The index is out of bounds.");
inline constexpr auto ObjectNotFound = Entry(6, L"ZOL_6_OBJECTNOTFOUND", L"The object was not found.");
inline constexpr auto NullString = Entry(14, L"ZOL_14_NULLSTRING", L"A required text is missing.");
inline constexpr auto ItemNotFound = Entry(38, L"ZOL_38_ITEMNOTFOUND", L"Item '%1$ls' is not in the collection.");
inline constexpr auto ItemInCollection =
    Entry(45, L"ZOL_45_ITEMINCOLLECTION", L"Item '%1$ls' is already in the collection.");
inline constexpr auto NullPointer = Entry(60, L"ZOL_60_NULL_POINTER", L"A required object is missing.");
inline constexpr auto SpatialConditionNotLiteralGeometry = Entry(
    84, L"ZOL_84_SPATIAL_CONDITION_NOT_LITERAL_GEOMETRY", L"The geometry of a spatial condition must be a literal.");
inline constexpr auto DistanceConditionNotSupported =
    Entry(85, L"ZOL_85_DISTANCE_SPATIAL_CONDITION_NOT_SUPPORTED", L"Distance conditions are not supported.");

inline constexpr auto BadFormat = Entry(100, L"", L"The format '%1$ls' does not fit its arguments.");
inline constexpr auto InvalidUtf8 = Entry(101, L"", L"The text is not valid UTF-8 at byte offset %1$d.");
inline constexpr auto InvalidCharacter = Entry(102, L"", L"The text holds no Unicode character at offset %1$d.");
inline constexpr auto FileFailed = Entry(103, L"", L"Cannot %1$ls the file '%2$ls': %3$ls.");
inline constexpr auto InvalidXml = Entry(104, L"", L"Invalid XML at line %1$d, column %2$d: %3$ls");
inline constexpr auto XmlAttributeMissing = Entry(105, L"", L"the attribute '%1$ls' is required");
inline constexpr auto XmlAttributeUnknown = Entry(106, L"", L"the attribute '%1$ls' is not known here");
inline constexpr auto XmlValueInvalid = Entry(107, L"", L"'%1$ls' is no valid value of the attribute '%2$ls'");
inline constexpr auto XmlElementUnexpected = Entry(108, L"", L"the element '%1$ls' is not expected here");
inline constexpr auto XmlDoctypeRefused = Entry(109, L"", L"a document type declaration is not allowed");
inline constexpr auto XmlTooDeep = Entry(110, L"", L"elements are nested more than %1$d deep");
inline constexpr auto XmlCharacterRefused = Entry(111, L"", L"XML cannot hold the character U+%1$04x.");
inline constexpr auto MoreCauses = Entry(112, L"", L"\u2026 and %1$d more causes");

}  // namespace CommonMessage
