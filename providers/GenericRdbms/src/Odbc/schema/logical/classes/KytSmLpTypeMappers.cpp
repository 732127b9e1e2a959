/*
 * Translates class, data and property types to and from their names. The mappers differ in their
 * table, fallback and message; TypeOf and NameOf do the work for them by treating a name's
 * position as the enumeration's value.
 */
#include "schema/logical/classes/KytSmLpTypeMappers.h"

#include "api/KytException.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"

#include <algorithm>
#include <span>

namespace {

/// The names of an enumeration's values, in their order.
using Names = std::span<const std::wstring_view>;

// The order must follow the enumeration: Feature, at position 1, becomes the KytClassType of value
// 1.
constexpr std::wstring_view kClassTypeNames[]{L"Class", L"Feature"};
constexpr std::wstring_view kPropertyTypeNames[]{L"Data", L"Object", L"Geometric", L"Association"};

// With found given, an unknown name sets it to false and yields the fallback; without it, the name
// raises the exception.
template <class Type>
Type TypeOf(Names names, std::wstring_view name, bool* found, Type fallback, const ZolMessage& unknown)
{
    const auto entry = std::ranges::find(names, name);
    if (found)
        *found = entry != names.end();
    else if (entry == names.end())
        throw KytSchemaException::Create(Message(unknown, name));
    return entry == names.end() ? fallback : static_cast<Type>(entry - names.begin());
}

template <class Type>
ZolStringP NameOf(Names names, Type type, const ZolMessage& unknown)
{
    // As an unsigned index, a negative value becomes very large and fails the same range check.
    const auto index = static_cast<std::size_t>(type);
    if (index >= names.size())
        throw KytSchemaException::Create(Message(unknown, type));
    return names[index];
}

}  // namespace

KytClassType KytSmLpClassTypeMapper::String2Type(std::wstring_view name, bool* found)
{
    return TypeOf(kClassTypeNames, name, found, KytClassType::Class, SmMessage::UnknownClassTypeName);
}

ZolStringP KytSmLpClassTypeMapper::Type2String(KytClassType type)
{
    return NameOf(kClassTypeNames, type, SmMessage::UnknownClassType);
}

KytDataType KytSmLpDataTypeMapper::String2Type(std::wstring_view name, bool* found)
{
    return TypeOf(kKytDataTypeNames, name, found, KytDataType::String, SmMessage::UnknownDataType);
}

ZolStringP KytSmLpDataTypeMapper::Type2String(KytDataType type)
{
    return NameOf(kKytDataTypeNames, type, SmMessage::UnknownDataType);
}

ZolStringP KytSmLpPropertyTypeMapper::Type2String(KytPropertyType type)
{
    return NameOf(kPropertyTypeNames, type, SmMessage::UnknownPropertyType);
}
