#pragma once

// What the XML of the override classes has in common.

#include "api/xml/KytXmlMessages.h"
#include "api/xml/KytXmlSerializable.h"
#include "common/ZolNamedCollection.h"
#include "common/xml/ZolXmlSaxHandler.h"
#include "common/xml/ZolXmlWriter.h"
#include "overrides/KytRdbmsOvTableMappingType.h"

namespace KytRdbmsOvXml {

inline constexpr std::wstring_view kAutoGeneration = L"AutoGeneration";
inline constexpr std::wstring_view kClass = L"Class";
inline constexpr std::wstring_view kTable = L"Table";
inline constexpr std::wstring_view kColumn = L"Column";
inline constexpr std::wstring_view kDataProperty = L"DataProperty";
inline constexpr std::wstring_view kGeometricProperty = L"GeometricProperty";
inline constexpr std::wstring_view kObjectProperty = L"ObjectProperty";

inline constexpr ZolXmlWord<KytRdbmsOvTableMappingType> kTableMappings[]{
    {KytRdbmsOvTableMappingType::Default, L"Default"},
    {KytRdbmsOvTableMappingType::Concrete, L"Concrete"},
    {KytRdbmsOvTableMappingType::Base, L"Base"},
};

/// Writes an attribute whose default is the first of its words.
template <class Enum, std::size_t N>
void WriteEnum(ZolXmlWriter& writer, const KytXmlFlags& flags, std::wstring_view name, Enum value,
               const ZolXmlWord<Enum> (&words)[N])
{
    if (flags.includeDefaults || value != words[0].value)
        writer.WriteAttribute(name, ZolXmlWordFor(value, words));
}

/// Raises, with its position, unless the current element has a name that none of the siblings has.
template <class T>
void RequireNewName(const ZolXmlSaxContext& context, const ZolNamedCollection<T>& siblings)
{
    const ZolXmlElement& element = context.GetElement();
    if (const ZolStringP& name = element.attributes.GetRequired(L"name"); siblings.Contains(name))
        element.Fail(Message(KytMessage::XmlNameTaken, name));
}

}  // namespace KytRdbmsOvXml
