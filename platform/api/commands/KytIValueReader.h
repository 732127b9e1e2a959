#pragma once

#include "api/KytTypes.h"
#include "common/ZolArray.h"
#include "common/ZolDateTime.h"
#include "common/ZolIoStream.h"

#include <cstdint>
#include <string_view>

class KytLOBValue;

/// Steps through rows and reads their values by name. It starts before the first row. A getter raises when there is
/// no current row or the value is NULL, so ask IsNull first where it can be.
class KytIValueReader : public ZolIDisposable {
public:
    virtual bool GetBoolean(std::wstring_view name) = 0;
    virtual std::uint8_t GetByte(std::wstring_view name) = 0;
    virtual ZolDateTime GetDateTime(std::wstring_view name) = 0;
    virtual double GetDouble(std::wstring_view name) = 0;
    virtual std::int16_t GetInt16(std::wstring_view name) = 0;
    virtual std::int32_t GetInt32(std::wstring_view name) = 0;
    virtual std::int64_t GetInt64(std::wstring_view name) = 0;
    virtual float GetSingle(std::wstring_view name) = 0;
    /// The text belongs to the reader: copy it to keep it beyond the current row.
    virtual const ZolStringP& GetString(std::wstring_view name) = 0;
    virtual ZolObjectP<KytLOBValue> GetLOB(std::wstring_view name) = 0;
    virtual ZolObjectP<ZolIStreamReader> GetLOBStreamReader(std::wstring_view name) = 0;
    /// The geometry's byte-array form (WKB), which ZolGeometryFactory reads.
    virtual ZolObjectP<ZolByteArray> GetGeometry(std::wstring_view name) = 0;
    virtual bool IsNull(std::wstring_view name) = 0;

    /// Moves to the next row; false when there is none. Reading on after that raises. Once a call has raised, the
    /// reader is finished: each later call raises that failure again, so that a read cut short never ends as if whole.
    virtual bool ReadNext() = 0;
    /// Gives up the remaining rows, as releasing the reader does.
    virtual void Close() = 0;
};
