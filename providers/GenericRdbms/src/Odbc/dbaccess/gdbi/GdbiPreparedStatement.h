#pragma once

#include "dbaccess/gdbi/GdbiCallSet.h"
#include "dbaccess/gdbi/GdbiCursor.h"
#include "dbaccess/gdbi/GdbiResultSet.h"

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// A prepared statement. Its parameters count from 1, and it keeps each bound value until another is bound there.
class GdbiPreparedStatement {
public:
    explicit GdbiPreparedStatement(GdbiCursor cursor) : m_cursor(std::move(cursor)) {}

    /// Also for dates and times.
    void Bind(int position, std::wstring_view text);
    /// A boolean travels as the text "1" or "0", the one form that every database takes.
    void Bind(int position, std::same_as<bool> auto flag) { Bind(position, flag ? L"1" : L"0"); }
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) void Bind(int position, Integer number)
    {
        BindValue(position, static_cast<std::int64_t>(number));
    }
    void Bind(int position, std::floating_point auto number) { BindValue(position, static_cast<double>(number)); }
    /// Also for a geometry in its byte-array form.
    void Bind(int position, std::span<const std::uint8_t> bytes)
    {
        BindValue(position, RdbmsBytes(bytes.begin(), bytes.end()));
    }
    void BindNull(int position, bool binary = false) { BindValue(position, RdbmsNull{binary}); }
    void BindValue(int position, RdbmsValue value);

    /// Returns the number of rows changed. It can be called again.
    std::int64_t ExecuteNonQuery();
    /// The result set takes the cursor over; after that the statement raises "Not a valid query".
    std::unique_ptr<GdbiResultSet> ExecuteQuery(RdbmsExecution execution = RdbmsExecution::Plain);
    /// The same, but the result set only borrows the cursor, and gives it back when it closes: until then the statement
    /// is not usable, so that no one runs it again under the reader. The execution is one of the streamed ones.
    static std::unique_ptr<GdbiResultSet> ExecuteLentQuery(const std::shared_ptr<GdbiPreparedStatement>& statement,
                                                           RdbmsExecution execution = RdbmsExecution::Streamed);
    /// Runs a query whose first column is a whole number, and returns that number of its first row: nothing when no
    /// row came or the value is null. The statement keeps its cursor, and can run again. With `writes` it is a write
    /// that returns rows, such as an INSERT that returns its generated key.
    std::optional<std::int64_t> ExecuteForNumber(bool writes = false);
    /// The same, but with the number of every row, in the order in which the rows came: nothing for a null.
    std::vector<std::optional<std::int64_t>> ExecuteForNumbers(bool writes = false);

    /// False once the statement, or the connection that it was prepared on, has been closed.
    bool IsUsable() const noexcept { return m_cursor.IsAlive(); }
    /// Whether it can run on that call set: it was prepared there, and the connection has not closed since.
    bool IsUsableOn(const GdbiCallSet& calls) const noexcept { return calls.Owns(m_cursor); }
    void Close() noexcept { m_cursor.FreeCursor(); }

private:
    friend class GdbiResultSet;

    GdbiCursor& Cursor();
    /// A lent cursor comes back.
    void TakeBack(GdbiCursor cursor) noexcept { m_cursor = std::move(cursor); }

    GdbiCursor m_cursor;
    /// Where ExecuteForNumber fetches; the cursor points at it until it runs again.
    RdbmsColumnBuffer m_number;
};
