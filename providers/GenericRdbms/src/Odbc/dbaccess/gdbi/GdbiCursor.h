#pragma once

#include "dbaccess/rdbms/RdbmsTypes.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

struct RdbmsContext;

/// Raises a GdbiException with the call layer's message unless the status is Success.
void GdbiCheck(const RdbmsContext& context, RdbmsStatus status);

/// Owns one cursor of the call layer. Once its connection has closed it raises "Connection not established", and
/// it never touches the cursor that gets its number later.
class GdbiCursor {
public:
    GdbiCursor() = default;
    /// Opens a cursor and prepares the statement on it.
    GdbiCursor(std::shared_ptr<RdbmsContext> context, std::wstring_view sql);
    GdbiCursor(GdbiCursor&& other) noexcept : GdbiCursor() { *this = std::move(other); }
    GdbiCursor& operator=(GdbiCursor&& other) noexcept;
    ~GdbiCursor() { FreeCursor(); }

    /// False after FreeCursor or a move.
    explicit operator bool() const noexcept { return m_context != nullptr; }
    /// Whether the cursor still exists: its connection has not closed.
    bool IsAlive() const noexcept;
    /// Whether it is a cursor of that call layer; false after FreeCursor or a move.
    bool BelongsTo(const RdbmsContext& context) const noexcept { return m_context.get() == &context; }
    /// Looks again only where a cursor of the call layer has been freed since the last look, which costs a search.
    void CheckConnection() const
    {
        if (!m_freed || *m_freed != m_freedWhenChecked)
            CheckConnectionAgain();
    }

    void Bind(int position, RdbmsValue value);
    /// Returns the number of rows changed.
    std::int64_t Execute(RdbmsExecution execution = RdbmsExecution::Plain);
    /// Nothing beyond the last column.
    std::optional<RdbmsColumnInfo> DescribeColumn(int position);
    void Define(int position, RdbmsColumnBuffer& buffer);
    /// How many rows came; 0 at the end.
    std::size_t Fetch(std::size_t count);
    /// The rows of one fetch: one where a column is long and the driver reads a value that outgrows its buffer only
    /// from a fetch of one row.
    std::size_t GetArraySize(bool withLongColumns) const;
    /// Ends the result of the last Execute; the statement stays prepared, with its bound values.
    void EndResult();
    void FreeCursor() noexcept;

private:
    RdbmsContext& Connected() const;
    void CheckConnectionAgain() const;

    std::shared_ptr<RdbmsContext> m_context;
    int m_number = -1;
    std::uint64_t m_serial = 0;
    /// The call layer's count of freed cursors, while the cursor has one; and that count when it last found itself
    /// alive.
    const std::uint64_t* m_freed = nullptr;
    mutable std::uint64_t m_freedWhenChecked = 0;
};
