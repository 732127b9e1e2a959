#pragma once

#include "api/commands/KytIValueReader.h"

#include <string_view>

/// An image held by a property, for providers that have them.
class KytIRaster : public ZolIDisposable {};

/// Reads rows whose values are named by properties.
class KytIReader : public KytIValueReader {
public:
    virtual ZolObjectP<KytIRaster> GetRaster(std::wstring_view name) = 0;
};
