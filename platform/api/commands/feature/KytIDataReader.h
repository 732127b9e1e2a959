#pragma once

#include "api/commands/feature/KytIReader.h"

#include <cstdint>
#include <string_view>

/// Reads rows that belong to no class, such as aggregates, and says what their properties are.
class KytIDataReader : public KytIReader {
public:
    virtual std::int32_t GetPropertyCount() = 0;
    virtual ZolStringP GetPropertyName(std::int32_t index) = 0;
    virtual KytDataType GetDataType(std::wstring_view name) = 0;
    virtual KytPropertyType GetPropertyType(std::wstring_view name) = 0;
};
