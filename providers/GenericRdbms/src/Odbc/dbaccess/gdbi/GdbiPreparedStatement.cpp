/*
 * Binds values to a prepared statement and runs it in one of three ways: for a count of changed
 * rows, for a result set, or for the whole numbers in its first column. Each path gets the cursor
 * through Cursor(), which raises once the cursor has been closed, handed over or lent. A result
 * set takes the cursor with it, while the number queries keep it and fetch into m_number.
 */
#include "dbaccess/gdbi/GdbiPreparedStatement.h"

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/gdbi/GdbiText.h"

#include <cstring>

void GdbiPreparedStatement::Bind(int position, std::wstring_view text)
{
    BindValue(position, GdbiToUtf8(text));
}

void GdbiPreparedStatement::BindValue(int position, RdbmsValue value)
{
    Cursor().Bind(position, std::move(value));
}

std::int64_t GdbiPreparedStatement::ExecuteNonQuery()
{
    return Cursor().Execute();
}

// The cursor leaves the statement before the query runs. If the run fails, the cursor is freed
// with the unfinished result set, and the statement cannot be used again.
std::unique_ptr<GdbiResultSet> GdbiPreparedStatement::ExecuteQuery(RdbmsExecution execution)
{
    return std::make_unique<GdbiResultSet>(std::move(Cursor()), execution);
}

std::unique_ptr<GdbiResultSet>
GdbiPreparedStatement::ExecuteLentQuery(const std::shared_ptr<GdbiPreparedStatement>& statement,
                                        RdbmsExecution execution)
{
    // The result set holds the statement weakly, so it does not keep it alive. Should the run fail
    // here, the cursor is not given back, and IsUsable turns false.
    return std::make_unique<GdbiResultSet>(std::move(statement->Cursor()), execution, statement);
}

std::optional<std::int64_t> GdbiPreparedStatement::ExecuteForNumber(bool writes)
{
    GdbiCursor& cursor = Cursor();
    cursor.Execute(writes ? RdbmsExecution::Returning : RdbmsExecution::Plain);
    // A member and not a local, because the cursor still points at the buffer after this method
    // returns.
    m_number = {.storage = RdbmsStorage::Integer,
                .width = sizeof(std::int64_t),
                .data = std::string(sizeof(std::int64_t), '\0'),
                .lengths = {RdbmsColumnBuffer::kNull}};
    cursor.Define(1, m_number);

    std::optional<std::int64_t> number;
    // The number is copied out before the loop below, whose fetches write into the same buffer.
    if (cursor.Fetch(1) > 0 && m_number.lengths.front() != RdbmsColumnBuffer::kNull)
        std::memcpy(&number.emplace(), m_number.data.data(), sizeof(std::int64_t));
    // Read to the end, so that the driver finishes the statement rather than hold it open until the next run.
    while (cursor.Fetch(1) > 0) {
    }
    return number;
}

// Fetches in blocks: with an array size of 100, 250 rows arrive as 100, 100 and 50, and a fetch of
// 0 ends the loop.
std::vector<std::optional<std::int64_t>> GdbiPreparedStatement::ExecuteForNumbers(bool writes)
{
    GdbiCursor& cursor = Cursor();
    cursor.Execute(writes ? RdbmsExecution::Returning : RdbmsExecution::Plain);
    const std::size_t arraySize = cursor.GetArraySize(/*withLongColumns=*/false);
    m_number = {.storage = RdbmsStorage::Integer,
                .width = sizeof(std::int64_t),
                .data = std::string(arraySize * sizeof(std::int64_t), '\0'),
                .lengths = std::vector<std::int64_t>(arraySize, RdbmsColumnBuffer::kNull)};
    cursor.Define(1, m_number);

    std::vector<std::optional<std::int64_t>> numbers;
    for (std::size_t rows = 0; (rows = cursor.Fetch(arraySize)) > 0;) {
        for (std::size_t row = 0; row < rows; ++row) {
            // An entry is added before the null test, so that the result has one entry per row and
            // its order matches the rows.
            std::optional<std::int64_t>& number = numbers.emplace_back();
            if (m_number.lengths[row] != RdbmsColumnBuffer::kNull)
                std::memcpy(&number.emplace(), m_number.data.data() + row * sizeof(std::int64_t), sizeof(std::int64_t));
        }
    }
    return numbers;
}

GdbiCursor& GdbiPreparedStatement::Cursor()
{
    // Tests only whether the statement holds a cursor. A closed connection is noticed by the
    // cursor's own check, with a different message.
    if (!m_cursor)
        throw GdbiException::Create(Message(RdbmsMessage::NotAValidQuery));
    return m_cursor;
}
