#pragma once

#include "api/commands/KytPropertyValue.h"
#include "api/commands/feature/KytIFeatureReader.h"

#include <vector>

/// The identity that an insert has assigned or been given: one row for each feature written, in the order written.
/// Every row has the same properties. Their values are integers of 64 bits, or the texts of given keys.
class KytRdbmsFeatureInfoReader final : public KytIFeatureReader {
public:
    using Rows = std::vector<ZolObjectP<KytPropertyValueCollection>>;

    /// Rows whose values are all whole numbers, held without an object for each: `names.size()` numbers to a row.
    struct Numbers {
        std::vector<ZolStringP> names;
        std::vector<std::int64_t> values;
    };

    /// `rows` is not empty.
    KytRdbmsFeatureInfoReader(Rows rows, std::wstring_view className, std::wstring_view classDescription);
    /// `numbers` has a row at least.
    KytRdbmsFeatureInfoReader(Numbers numbers, std::wstring_view className, std::wstring_view classDescription);

    bool ReadNext() override;
    void Close() override {}

    bool IsNull(std::wstring_view name) override { return !FindValue(name); }
    std::int64_t GetInt64(std::wstring_view name) override;
    /// These raise rather than give another number than the one assigned.
    std::int32_t GetInt32(std::wstring_view name) override { return GetNarrowed<std::int32_t>(name); }
    std::int16_t GetInt16(std::wstring_view name) override { return GetNarrowed<std::int16_t>(name); }
    std::uint8_t GetByte(std::wstring_view name) override { return GetNarrowed<std::uint8_t>(name); }
    bool GetBoolean(std::wstring_view name) override { return GetInt64(name) != 0; }
    double GetDouble(std::wstring_view name) override { return static_cast<double>(GetInt64(name)); }
    float GetSingle(std::wstring_view name) override { return static_cast<float>(GetInt64(name)); }
    ZolObjectP<KytClassDefinition> GetClassDefinition() override;

    ZolDateTime GetDateTime(std::wstring_view) override { ThrowNotSupported(); }
    const ZolStringP& GetString(std::wstring_view name) override;
    ZolObjectP<KytLOBValue> GetLOB(std::wstring_view) override { ThrowNotSupported(); }
    ZolObjectP<ZolIStreamReader> GetLOBStreamReader(std::wstring_view) override { ThrowNotSupported(); }
    ZolObjectP<ZolByteArray> GetGeometry(std::wstring_view) override { ThrowNotSupported(); }
    std::span<const std::uint8_t> PeekGeometry(std::wstring_view) override { ThrowNotSupported(); }
    ZolObjectP<KytIRaster> GetRaster(std::wstring_view) override { ThrowNotSupported(); }
    std::int32_t GetDepth() override { ThrowNotSupported(); }
    ZolObjectP<KytIFeatureReader> GetFeatureObject(std::wstring_view) override { ThrowNotSupported(); }

private:
    template <class Integer>
    Integer GetNarrowed(std::wstring_view name)
    {
        const std::int64_t number = GetInt64(name);
        if (!std::in_range<Integer>(number))
            ThrowUnfit(name);
        return static_cast<Integer>(number);
    }

    const KytPropertyValueCollection& RequireRow() const;
    ZolObjectP<KytValueExpression> FindValue(std::wstring_view name) const;
    /// The named value, which must be set and of that type.
    template <class Value>
    ZolObjectP<Value> RequireValue(std::wstring_view name) const;
    [[noreturn]] static void ThrowNotSupported();
    [[noreturn]] static void ThrowUnfit(std::wstring_view name);

    Rows m_rows;
    Numbers m_numbers;
    std::size_t m_count;
    /// The row read, where the rows are numbers.
    ZolObjectP<KytPropertyValueCollection> m_numbersRow;
    /// Of the row read; the number of rows once they have all been read, and one beyond once that has been told.
    std::size_t m_position = 0;
    bool m_started = false;
    ZolStringP m_className;
    ZolStringP m_classDescription;
    /// Built on first request and held, so that a caller may walk it straight from GetClassDefinition().
    ZolObjectP<KytClassDefinition> m_classDefinition;
};
