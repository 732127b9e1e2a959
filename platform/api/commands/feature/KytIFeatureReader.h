#pragma once

#include "api/commands/feature/KytIReader.h"
#include "api/schema/KytClassDefinition.h"

#include <cstdint>
#include <span>
#include <string_view>

/// Reads the features of one class.
class KytIFeatureReader : public KytIReader {
public:
    /// The class, cut down to the selected properties and with the computed ones added. The reader holds one such
    /// definition for its whole life and hands out that one.
    virtual ZolObjectP<KytClassDefinition> GetClassDefinition() = 0;
    /// 0 for the reader of a select, and one more for each GetFeatureObject that led here.
    virtual std::int32_t GetDepth() = 0;
    /// GetGeometry's bytes, borrowed until the next row or the next such call.
    virtual std::span<const std::uint8_t> PeekGeometry(std::wstring_view name) = 0;
    /// A reader over the objects that an object or association property of the current feature holds.
    virtual ZolObjectP<KytIFeatureReader> GetFeatureObject(std::wstring_view name) = 0;
};
