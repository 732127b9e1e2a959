#pragma once

#include "api/commands/KytIValueReader.h"

#include <cstdint>
#include <string_view>

/// Reads the rows of an SQL query by column name, without regard to case.
class KytISQLDataReader : public KytIValueReader {
public:
    virtual std::int32_t GetColumnCount() = 0;
    virtual ZolStringP GetColumnName(std::int32_t index) = 0;
    virtual KytDataType GetColumnType(std::wstring_view name) = 0;
    virtual KytPropertyType GetPropertyType(std::wstring_view name) = 0;
};
