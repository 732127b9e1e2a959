/*
 * Runs a query and steps through its rows, fetching them in blocks into buffers that the columns
 * own. The constructor executes, describes the columns and defines their buffers, in that order;
 * ReadNext then moves m_position, which every column reads by reference. Close runs at the end of
 * the rows, or at once for a statement without columns, and gives a lent cursor back to its
 * statement or frees it.
 */
#include "dbaccess/gdbi/GdbiResultSet.h"

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/gdbi/GdbiPreparedStatement.h"

#include <algorithm>
#include <utility>

// The query runs before its columns are described, because SQLite knows an expression's type only then.
GdbiResultSet::GdbiResultSet(GdbiCursor cursor, RdbmsExecution execution, std::weak_ptr<GdbiPreparedStatement> lender)
    : m_cursor(std::move(cursor)), m_lender(std::move(lender))
{
    m_cursor.Execute(execution);
    for (int position = 1; const auto info = m_cursor.DescribeColumn(position); ++position) {
        // Held by pointer so that a column keeps its address while the vector grows: m_named
        // points to it, and the cursor is given its buffer.
        const GdbiColumn& column = *m_columns.emplace_back(std::make_unique<GdbiColumn>(*info, m_position));
        // Of several columns with the same spelling, the first is found by name and the others
        // only by position. "ID" and "Id" count as different here.
        if (std::ranges::count(m_named, column.m_spelling, &GdbiColumn::m_spelling) == 0)
            m_named.push_back(&column);
    }
    if (m_columns.empty())
        Close();
    else
        DefineColumns();
}

namespace {

/// The bytes that a long column's values are bound with. A longer value is read whole after its fetch.
constexpr std::size_t kLongValueWidth = 256;

}  // namespace

void GdbiResultSet::DefineColumns()
{
    // A width of 0 marks a long column. This must be read before the loop below replaces that
    // width.
    const bool hasLong = std::ranges::any_of(m_columns, [](const auto& column) { return column->m_buffer.width == 0; });
    m_arraySize = m_cursor.GetArraySize(hasLong);
    for (int position = 1; const auto& column : m_columns) {
        RdbmsColumnBuffer& buffer = column->m_buffer;
        if (buffer.width == 0) {
            buffer.width = kLongValueWidth;
            buffer.mayOutgrow = true;
        }
        // Sized in full before Define, since a later resize could move the memory that the cursor
        // writes to.
        buffer.data.resize(buffer.width * m_arraySize);
        buffer.lengths.resize(m_arraySize);
        m_cursor.Define(position++, buffer);
    }
}

bool GdbiResultSet::ReadNext()
{
    // Once a read has failed, each further call raises the same exception again.
    if (m_failure)
        std::rethrow_exception(m_failure);
    try {
        return MoveToNextRow();
    } catch (...) {
        // A driver may go on after a failed fetch, or report the end: neither would tell the rows that are missing.
        m_failure = std::current_exception();
        throw;
    }
}

bool GdbiResultSet::MoveToNextRow()
{
    if (!m_cursor)
        return false;
    // Checked for rows already in the buffer too, so reading stops with the connection and not at
    // the next fetch.
    m_cursor.CheckConnection();
    // At first both numbers are 0, so 1 < 0 fails and the first block is fetched. With 3 rows in a
    // block, positions 1 and 2 are served from the buffer and 3 leads to the next fetch.
    if (++m_position.current < m_position.rowsInArray)
        return true;

    // Reset before the fetch, so that if it raises, the getters report no row instead of reading
    // an old one.
    m_position = {};
    m_position.rowsInArray = m_cursor.Fetch(m_arraySize);
    if (m_position.rowsInArray == 0)
        Close();
    return m_position.rowsInArray > 0;
}

void GdbiResultSet::Close() noexcept
{
    // Taking the lender out of m_lender makes sure that the cursor is given back at most once. If
    // the statement is gone, lock gives null and the cursor is freed below.
    if (const auto lender = std::exchange(m_lender, {}).lock(); lender && m_cursor.IsAlive()) {
        try {
            m_cursor.EndResult();
            lender->TakeBack(std::move(m_cursor));
        } catch (const GdbiException&) {
            // Then the cursor is freed, and the lender prepares its statement anew.
        }
    }
    // Does nothing after a successful TakeBack, which has left m_cursor empty.
    m_cursor.FreeCursor();
    m_position = {};
}

const GdbiColumn* GdbiResultSet::FindAmong(const std::vector<const GdbiColumn*>& columns, std::wstring_view name)
{
    // Tries the whole name first, then the part behind its last dot, such as "NAME" for "T.NAME".
    // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the same name is tried twice.
    for (const std::wstring_view wanted : {name, name.substr(name.rfind(L'.') + 1)}) {
        auto found = std::ranges::find_if(columns, [&](const auto* column) { return column->m_spelling == wanted; });
        // An exact spelling wins over one that differs in case, which keeps "ID" and "Id" apart
        // when both were selected.
        if (found == columns.end())
            found =
                std::ranges::find_if(columns, [&](const auto* column) { return column->m_spelling.IEquals(wanted); });
        if (found != columns.end())
            return *found;
    }
    return nullptr;
}

const GdbiColumn* GdbiResultSet::FindColumn(std::wstring_view name) const
{
    return FindAmong(m_named, name);
}

const GdbiColumn& GdbiResultSet::GetColumn(std::wstring_view name) const
{
    if (const GdbiColumn* column = FindColumn(name))
        return *column;
    throw GdbiException::Create(Message(RdbmsMessage::ColumnNotSelected));
}

const GdbiColumn& GdbiResultSet::GetColumnAt(std::int32_t position) const
{
    // Positions count from 1, as in DescribeColumn, hence the subtraction below.
    if (position < 1 || position > std::ssize(m_columns))
        throw GdbiException::Create(Message(RdbmsMessage::ColumnNotSelected));
    return *m_columns[position - 1];
}
