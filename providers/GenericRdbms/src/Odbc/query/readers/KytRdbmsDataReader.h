/*
 * Offers a feature reader's rows through the data reader interface by passing each call on to the
 * one reader it holds. Row state, null checks and errors are therefore that reader's: ReadNext has
 * to return true before a value is asked for. The calls that describe properties look only at the
 * columns of the result set, so they work before the first row too.
 */
#pragma once

#include "api/commands/feature/KytIDataReader.h"
#include "query/readers/KytRdbmsFeatureReader.h"

/// The rows of an aggregate select: a feature reader, which also says what its properties are.
class KytRdbmsDataReader final : public KytIDataReader {
public:
    explicit KytRdbmsDataReader(ZolObjectP<KytRdbmsFeatureReader> reader) : m_reader(std::move(reader)) {}

    // Counts the list that GetPropertyName indexes, so the valid indexes run from 0 to one less
    // than this.
    std::int32_t GetPropertyCount() override { return m_reader->DescribeColumns(); }
    ZolStringP GetPropertyName(std::int32_t index) override { return m_reader->GetPropertyNameAt(index); }
    // A property that is not a data property gives the first data type instead of raising, so only
    // GetPropertyType tells the two apart.
    KytDataType GetDataType(std::wstring_view name) override { return m_reader->GetPropertyDataType(name); }
    KytPropertyType GetPropertyType(std::wstring_view name) override { return m_reader->GetPropertyKind(name); }

    bool GetBoolean(std::wstring_view name) override { return m_reader->GetBoolean(name); }
    std::uint8_t GetByte(std::wstring_view name) override { return m_reader->GetByte(name); }
    ZolDateTime GetDateTime(std::wstring_view name) override { return m_reader->GetDateTime(name); }
    double GetDouble(std::wstring_view name) override { return m_reader->GetDouble(name); }
    std::int16_t GetInt16(std::wstring_view name) override { return m_reader->GetInt16(name); }
    std::int32_t GetInt32(std::wstring_view name) override { return m_reader->GetInt32(name); }
    std::int64_t GetInt64(std::wstring_view name) override { return m_reader->GetInt64(name); }
    float GetSingle(std::wstring_view name) override { return m_reader->GetSingle(name); }
    const ZolStringP& GetString(std::wstring_view name) override { return m_reader->GetString(name); }
    ZolObjectP<KytLOBValue> GetLOB(std::wstring_view name) override { return m_reader->GetLOB(name); }
    ZolObjectP<ZolIStreamReader> GetLOBStreamReader(std::wstring_view name) override
    {
        return m_reader->GetLOBStreamReader(name);
    }
    ZolObjectP<ZolByteArray> GetGeometry(std::wstring_view name) override { return m_reader->GetGeometry(name); }
    ZolObjectP<KytIRaster> GetRaster(std::wstring_view name) override { return m_reader->GetRaster(name); }
    bool IsNull(std::wstring_view name) override { return m_reader->IsNull(name); }
    bool ReadNext() override { return m_reader->ReadNext(); }
    void Close() override { m_reader->Close(); }

private:
    ZolObjectP<KytRdbmsFeatureReader> m_reader;
};
