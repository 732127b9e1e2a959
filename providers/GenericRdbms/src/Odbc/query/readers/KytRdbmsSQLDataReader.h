#pragma once

#include "api/commands/sql/KytISQLDataReader.h"
#include "query/readers/KytRdbmsColumnReader.h"

#include <memory>

/// The rows of an SQL query, by the names and types of its own columns. Those can be asked for even after the last row.
class KytRdbmsSQLDataReader final : public KytRdbmsColumnReader<KytISQLDataReader> {
public:
    KytRdbmsSQLDataReader(ZolObjectP<KytRdbmsConnection> connection, std::unique_ptr<GdbiResultSet> rows);

    std::int32_t GetColumnCount() override { return m_rows->GetColumnCount(); }
    ZolStringP GetColumnName(std::int32_t index) override;
    KytDataType GetColumnType(std::wstring_view name) override;
    KytPropertyType GetPropertyType(std::wstring_view name) override;

    bool ReadNext() override;
    void Close() override;

    const GdbiColumn& GetValueColumn(std::wstring_view name) override;
    bool IsNull(std::wstring_view name) override;
    ZolObjectP<ZolByteArray> GetGeometry(std::wstring_view name) override;
    /// Neither is implemented: both raise.
    ZolObjectP<KytLOBValue> GetLOB(std::wstring_view name) override { ThrowNoLob(name); }
    ZolObjectP<ZolIStreamReader> GetLOBStreamReader(std::wstring_view name) override { ThrowNoLob(name); }

private:
    const GdbiColumn& GetColumn(std::wstring_view name);
    const GdbiColumn& GetColumnOfRow(std::wstring_view name);
    [[noreturn]] void ThrowNoLob(std::wstring_view name);

    std::unique_ptr<GdbiResultSet> m_rows;
    KytRdbmsNameCache<const GdbiColumn*> m_columns;
    bool m_rowAvailable = false;
    bool m_ended = false;
};
