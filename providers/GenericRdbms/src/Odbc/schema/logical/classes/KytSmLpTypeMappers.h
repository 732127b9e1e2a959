#pragma once

#include "api/KytTypes.h"
#include "common/ZolStringP.h"

// The names under which the metaschema and the dumps know the types. Case counts. An unknown name or value raises a
// KytSchemaException, unless the caller passes `found` to be told instead.

struct KytSmLpClassTypeMapper {
    static KytClassType String2Type(std::wstring_view name, bool* found = nullptr);
    static ZolStringP Type2String(KytClassType type);
};

struct KytSmLpDataTypeMapper {
    static KytDataType String2Type(std::wstring_view name, bool* found = nullptr);
    static ZolStringP Type2String(KytDataType type);
};

struct KytSmLpPropertyTypeMapper {
    static ZolStringP Type2String(KytPropertyType type);
};
