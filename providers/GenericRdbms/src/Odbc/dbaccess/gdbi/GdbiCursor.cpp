/*
 * Wraps the call layer's numbered cursors in an owner that can tell when its cursor is gone.
 * Operations get the context through Connected, which checks the cursor first, and then turn a
 * failing status into an exception with GdbiCheck. A number can be given out again, so the serial
 * taken at opening decides whether the cursor is still this one. The context's count of freed
 * cursors spares that search while nothing has been freed.
 */
#include "dbaccess/gdbi/GdbiCursor.h"

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/rdbms/RdbmsContext.h"

void GdbiCheck(const RdbmsContext& context, RdbmsStatus status)
{
    if (status != RdbmsStatus::Success)
        throw GdbiException::Create(rdbms_get_message(context));
}

// Delegating makes the destructor free the cursor when preparing fails.
GdbiCursor::GdbiCursor(std::shared_ptr<RdbmsContext> context, std::wstring_view sql) : GdbiCursor()
{
    // m_context is still empty here, so a failed open leaves the destructor nothing to free.
    GdbiCheck(*context, rdbms_open_cursor(*context, m_number));
    m_serial = rdbms_find_cursor(*context, m_number)->serial;
    m_freed = &context->cursorsFreed;
    m_freedWhenChecked = *m_freed;
    // Has to come before the prepare: FreeCursor does nothing without m_context, and a failed
    // prepare would leave the cursor open. It also keeps alive the counter that m_freed points to.
    m_context = std::move(context);
    GdbiCheck(*m_context, rdbms_prepare_w(*m_context, m_number, sql));
}

// After the swaps, `other` holds the cursor that this object had, and freeing it there leaves
// `other` empty.
GdbiCursor& GdbiCursor::operator=(GdbiCursor&& other) noexcept
{
    std::swap(m_context, other.m_context);
    std::swap(m_number, other.m_number);
    std::swap(m_serial, other.m_serial);
    std::swap(m_freed, other.m_freed);
    std::swap(m_freedWhenChecked, other.m_freedWhenChecked);
    other.FreeCursor();
    return *this;
}

bool GdbiCursor::IsAlive() const noexcept
{
    const RdbmsCursor* cursor = m_context ? rdbms_find_cursor(*m_context, m_number) : nullptr;
    return cursor && cursor->serial == m_serial;
}

void GdbiCursor::CheckConnectionAgain() const
{
    // Also catches an empty cursor, whose m_freed is null, before the line below reads through it.
    if (!IsAlive())
        throw GdbiException::Create(Message(RdbmsMessage::ConnectionNotEstablished));
    // If the count went from 4 to 5 because another cursor was freed, this one is searched for
    // once and later checks are a plain comparison again.
    m_freedWhenChecked = *m_freed;
}

RdbmsContext& GdbiCursor::Connected() const
{
    CheckConnection();
    return *m_context;
}

void GdbiCursor::Bind(int position, RdbmsValue value)
{
    RdbmsContext& context = Connected();
    GdbiCheck(context, rdbms_bind(context, m_number, position, std::move(value)));
}

std::int64_t GdbiCursor::Execute(RdbmsExecution execution)
{
    RdbmsContext& context = Connected();
    GdbiCheck(context, rdbms_execute(context, m_number, execution));
    return rdbms_rows_processed(context, m_number);
}

std::optional<RdbmsColumnInfo> GdbiCursor::DescribeColumn(int position)
{
    RdbmsContext& context = Connected();
    RdbmsColumnInfo column;
    const RdbmsStatus status = rdbms_describe_column(context, m_number, position, column);
    // The end of the columns is an answer and not a failure, so it is sorted out before GdbiCheck.
    // Callers count up from 1 until they get nothing.
    if (status == RdbmsStatus::NoSuchColumn)
        return std::nullopt;
    GdbiCheck(context, status);
    return column;
}

// The buffer is filled by later fetches, so it must stay in place, at its size, for as long as the
// cursor fetches into it.
void GdbiCursor::Define(int position, RdbmsColumnBuffer& buffer)
{
    RdbmsContext& context = Connected();
    GdbiCheck(context, rdbms_define(context, m_number, position, buffer));
}

std::size_t GdbiCursor::Fetch(std::size_t count)
{
    RdbmsContext& context = Connected();
    std::size_t rows = 0;
    // EndOfFetch does not raise, and the row count is returned as it stands. Callers stop at zero
    // rows.
    if (const RdbmsStatus status = rdbms_fetch(context, m_number, count, rows); status != RdbmsStatus::EndOfFetch)
        GdbiCheck(context, status);
    return rows;
}

std::size_t GdbiCursor::GetArraySize(bool withLongColumns) const
{
    const RdbmsContext& context = Connected();
    if (withLongColumns && !context.driver->GetDialect().readsLongValuesInBlocks)
        return 1;
    return static_cast<std::size_t>(rdbms_vendor_info(context).arraySize);
}

void GdbiCursor::EndResult()
{
    RdbmsContext& context = Connected();
    GdbiCheck(context, rdbms_end_result(context, m_number));
}

void GdbiCursor::FreeCursor() noexcept
{
    // Without this test a cursor that was later given the same number could be freed. A second
    // call finds no context and does nothing.
    if (IsAlive())
        rdbms_free_cursor(*m_context, m_number);
    m_context.reset();
    m_freed = nullptr;
}
