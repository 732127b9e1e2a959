#pragma once

#include <string_view>

/// The names that the layers of the schema manager and the commands above it share.
namespace KytSmName {

inline constexpr std::wstring_view LtId = L"LtId";
inline constexpr std::wstring_view LockId = L"LockId";
inline constexpr std::wstring_view Geometry = L"Geometry";
inline constexpr std::wstring_view ClassName = L"ClassName";
inline constexpr std::wstring_view SchemaName = L"SchemaName";
inline constexpr std::wstring_view ClassId = L"ClassId";
inline constexpr std::wstring_view RevisionNumber = L"RevisionNumber";
inline constexpr std::wstring_view Bounds = L"Bounds";
inline constexpr std::wstring_view DefaultSchemaPrefix = L"Kyt";

inline constexpr std::wstring_view DefaultSpatialContext = L"Default";
inline constexpr std::wstring_view DefaultSpatialContextDescription = L"Default Database Spatial Context";

// The element types of attributes and options.
inline constexpr std::wstring_view SchemaType = L"schema";
inline constexpr std::wstring_view ClassType = L"class";
inline constexpr std::wstring_view PropertyType = L"property";

}  // namespace KytSmName
