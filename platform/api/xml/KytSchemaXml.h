#pragma once

// The XML form of feature schemas. Applications reach it through KytFeatureSchemaCollection.

#include "api/KytTypes.h"
#include "api/schema/KytGeometricPropertyDefinition.h"
#include "common/xml/ZolXmlElement.h"

class KytFeatureSchema;
class KytFeatureSchemaCollection;
class ZolXmlReader;
class ZolXmlWriter;

namespace KytSchemaXml {

/// Adds the document's schemas. A class may derive from one that stands later, or in another schema.
void Read(const ZolXmlReader& reader, KytFeatureSchemaCollection& schemas);
void Write(ZolXmlWriter& writer, const KytFeatureSchema& schema);

inline constexpr std::wstring_view kAttribute = L"Attribute";
inline constexpr std::wstring_view kClass = L"Class";
inline constexpr std::wstring_view kFeatureClass = L"FeatureClass";
inline constexpr std::wstring_view kDataProperty = L"DataProperty";
inline constexpr std::wstring_view kGeometricProperty = L"GeometricProperty";
inline constexpr std::wstring_view kIdentity = L"Identity";
inline constexpr std::wstring_view kUnique = L"Unique";
inline constexpr std::wstring_view kProperty = L"Property";
inline constexpr std::wstring_view kRange = L"Range";
inline constexpr std::wstring_view kList = L"List";
inline constexpr std::wstring_view kValue = L"Value";

inline constexpr ZolXmlWord<std::int32_t> kGeometricTypes[]{
    {KytGeometricType::Point, L"point"},
    {KytGeometricType::Curve, L"curve"},
    {KytGeometricType::Surface, L"surface"},
    {KytGeometricType::Solid, L"solid"},
};

}  // namespace KytSchemaXml
