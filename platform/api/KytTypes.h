#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// The type of a data property or value.
enum class KytDataType { Boolean, Byte, DateTime, Decimal, Double, Int16, Int32, Int64, Single, String, BLOB, CLOB };

enum class KytPropertyType { Data, Object, Geometric, Association };

enum class KytClassType { Class, FeatureClass };

/// What has happened to a schema element since it was last stored.
enum class KytSchemaElementState { Added, Deleted, Detached, Modified, Unchanged };

/// Whether a spatial context's extent is fixed or follows its features.
enum class KytSpatialContextExtentType { Static, Dynamic };

/// How a feature is locked.
enum class KytLockType { None, Shared, WorkspaceExclusive, Transaction, Unsupported, Exclusive, VersionExclusive };

/// The names of the data types, in the order of KytDataType.
inline constexpr std::array<std::wstring_view, 12> kKytDataTypeNames{L"boolean", L"byte",   L"datetime", L"decimal",
                                                                     L"double",  L"int16",  L"int32",    L"int64",
                                                                     L"single",  L"string", L"blob",     L"clob"};

constexpr std::wstring_view KytDataTypeName(KytDataType type)
{
    return kKytDataTypeNames.at(static_cast<std::size_t>(type));
}
