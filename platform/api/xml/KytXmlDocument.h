#pragma once

#include "common/xml/ZolXmlReader.h"

#include <functional>
#include <string_view>
#include <vector>

class ZolXmlWriter;

/// The frame of the configuration document: a root element with any number of sections, or one section alone.
namespace KytXmlDocument {

inline constexpr std::wstring_view kRoot = L"Configuration";
inline constexpr std::wstring_view kSpatialContext = L"SpatialContext";
inline constexpr std::wstring_view kSchema = L"Schema";
inline constexpr std::wstring_view kSchemaMapping = L"SchemaMapping";

/// The sections of one kind, borrowed from the reader. Raises for an element that is no section of any kind.
std::vector<const ZolXmlElement*> FindSections(const ZolXmlReader& reader, std::wstring_view kind);

/// Puts a root element around what `writeSections` writes, unless the writer is inside one already.
void WriteSections(ZolXmlWriter& writer, const std::function<void()>& writeSections);

}  // namespace KytXmlDocument
