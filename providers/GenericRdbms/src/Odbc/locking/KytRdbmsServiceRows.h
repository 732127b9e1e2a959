#pragma once

#include "connection/services/KytRdbmsLockService.h"
#include "locking/LockFailures.h"

#include <utility>

/// A service's cursor and where it stands. It asks the cursor nothing more after the last row, and closes it.
template <class Row>
class KytRdbmsServiceRows {
public:
    using Cursor = ZolObjectP<KytRdbmsServiceCursor<Row>>;

    explicit KytRdbmsServiceRows(Cursor cursor = nullptr) : m_cursor(std::move(cursor)) {}
    KytRdbmsServiceRows(const KytRdbmsServiceRows&) = delete;
    ~KytRdbmsServiceRows() { Discard(); }

    /// Raises for an empty cursor.
    void Start(Cursor cursor)
    {
        Close();
        m_cursor = &*cursor;
    }

    bool IsStarted() const noexcept { return m_cursor != nullptr; }

    /// False without a cursor.
    bool ReadNext()
    {
        m_row = nullptr;
        m_ended = m_ended || !m_cursor || !m_cursor->ReadNext();
        if (!m_ended)
            m_row = &m_cursor->GetRow();
        return !m_ended;
    }

    /// Null before the first row and after the last.
    const Row* PeekRow() const noexcept { return m_row; }

    const Row& GetRow(std::wstring_view interfaceName) const
    {
        if (!m_row)
            ThrowNotPositioned(interfaceName);
        return *m_row;
    }

    void Close()
    {
        m_row = nullptr;
        m_ended = false;
        if (const Cursor cursor = std::exchange(m_cursor, nullptr))
            cursor->Close();
    }

    /// Closes where a failure could not be reported, or would hide another.
    void Discard() noexcept
    {
        try {
            Close();
        } catch (const std::exception&) {
            // The cursor has been let go all the same.
        }
    }

private:
    Cursor m_cursor;
    const Row* m_row = nullptr;
    bool m_ended = false;
};
