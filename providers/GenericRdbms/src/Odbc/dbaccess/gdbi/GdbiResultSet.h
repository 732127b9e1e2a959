#pragma once

#include "common/ZolStringP.h"
#include "dbaccess/gdbi/GdbiColumn.h"
#include "dbaccess/gdbi/GdbiCursor.h"

#include <exception>
#include <memory>
#include <vector>

class GdbiPreparedStatement;

/// The rows of a query, read forward, a block of rows to a fetch. Where a column is long and the driver can read a long
/// value whole only from a fetch of one row, rows come one at a time.
///
/// A column is found by its name in any case, with or without a "table." before it; of two equal names the first
/// wins. Finding costs a search, so a loop over many rows keeps the GdbiColumn, which lives as long as the result set.
class GdbiResultSet {
public:
    /// Executes the prepared cursor. With a lender, the cursor goes back to it when the result set closes, its result
    /// ended, so that the statement can run again; unless the lender is gone by then.
    explicit GdbiResultSet(GdbiCursor cursor, RdbmsExecution execution = RdbmsExecution::Plain,
                           std::weak_ptr<GdbiPreparedStatement> lender = {});
    GdbiResultSet(const GdbiResultSet&) = delete;
    ~GdbiResultSet() { Close(); }

    /// False at the end, and from then on. Raises once the connection has closed. Once it has raised, the result set
    /// is finished: every later call raises that failure again, so that the end of a read that failed is never
    /// mistaken for the end of its rows.
    bool ReadNext();
    /// Frees the cursor, or gives it back to its lender. The columns can still be described.
    void Close() noexcept;
    /// Raises once the result set or its connection has closed.
    void CheckConnection() const { m_cursor.CheckConnection(); }
    void EndSelect() noexcept { Close(); }

    /// The number of columns, with those that repeat a name.
    std::size_t GetWidth() const noexcept { return m_columns.size(); }
    /// The column that is spelled just so, else the first of that name in any case, else the same without a "table."
    /// in front. Null when there is none.
    static const GdbiColumn* FindAmong(const std::vector<const GdbiColumn*>& columns, std::wstring_view name);

    /// The number of distinct column names.
    std::int32_t GetColumnCount() const noexcept { return static_cast<std::int32_t>(m_named.size()); }
    /// Those columns, in the order of the select list.
    const std::vector<const GdbiColumn*>& GetColumns() const noexcept { return m_named; }
    /// Null when no column has that name.
    const GdbiColumn* FindColumn(std::wstring_view name) const;
    /// Both raise "Column X not selected". Positions count from 1 and include the columns whose names repeat.
    const GdbiColumn& GetColumn(std::wstring_view name) const;
    const GdbiColumn& GetColumnAt(std::int32_t position) const;
    const GdbiColumnDesc& GetColumnDesc(std::int32_t position) const { return GetColumnAt(position).GetDesc(); }

    // The current row's values, as GdbiColumn gives them.
    bool IsNull(std::wstring_view name) const { return GetColumn(name).IsNull(); }
    bool GetBoolean(std::wstring_view name) const { return GetColumn(name).GetBoolean(); }
    std::int16_t GetInt16(std::wstring_view name) const { return GetColumn(name).GetNumber<std::int16_t>(); }
    std::int32_t GetInt32(std::wstring_view name) const { return GetColumn(name).GetNumber<std::int32_t>(); }
    std::int64_t GetInt64(std::wstring_view name) const { return GetColumn(name).GetInt64(); }
    float GetFloat(std::wstring_view name) const { return GetColumn(name).GetNumber<float>(); }
    double GetDouble(std::wstring_view name) const { return GetColumn(name).GetDouble(); }
    std::wstring_view GetString(std::wstring_view name) const { return GetColumn(name).GetString(); }
    std::wstring_view GetStringAt(std::int32_t position) const { return GetColumnAt(position).GetString(); }
    std::string GetTextValue(std::wstring_view name) const { return GetColumn(name).GetTextValue(); }
    std::span<const std::uint8_t> GetBinaryValue(std::wstring_view name) const
    {
        return GetColumn(name).GetBinaryValue();
    }

private:
    void DefineColumns();
    bool MoveToNextRow();

    GdbiCursor m_cursor;
    std::weak_ptr<GdbiPreparedStatement> m_lender;
    GdbiRowPosition m_position;
    std::size_t m_arraySize = 1;
    std::vector<std::unique_ptr<GdbiColumn>> m_columns;
    std::vector<const GdbiColumn*> m_named;
    /// What ReadNext raised; null while it has raised nothing.
    std::exception_ptr m_failure;
};
