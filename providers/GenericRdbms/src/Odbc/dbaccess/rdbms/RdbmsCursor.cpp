/*
 * Runs statements by number: a number leads to a slot in the context's cursor list, and the slot
 * owns the driver's cursor. Most operations go through OnCursor, which finds the cursor, calls its
 * handle and records the status. Prepare, execute and fetch also keep the row counts that
 * rdbms_rows_processed and the closing trace report. A freed slot is used again, so a number alone
 * does not identify a cursor for good; its serial does.
 */
#include "dbaccess/rdbms/RdbmsCursor.h"

#include "dbaccess/Trace.h"
#include "dbaccess/rdbms/RdbmsContext.h"
#include "dbaccess/rdbms/RdbmsStatusMessages.h"

#include <algorithm>

namespace {

// The call runs only if the number has a cursor; otherwise NoCursor is recorded. The call must
// return its status and leave the recording to this function.
template <class Call>
RdbmsStatus OnCursor(RdbmsContext& context, int number, Call call)
{
    RdbmsCursor* cursor = rdbms_find_cursor(context, number);
    return context.Record(cursor ? call(*cursor) : RdbmsStatus::NoCursor);
}

}  // namespace

RdbmsStatus rdbms_open_cursor(RdbmsContext& context, int& number)
{
    if (!context.current)
        return context.Record(RdbmsStatus::NotConnected);

    auto cursor = std::make_unique<RdbmsCursor>();
    // The driver opens its cursor before a slot is taken, so a failure uses up no number and
    // leaves `number` unchanged.
    if (const RdbmsStatus status = context.driver->OpenCursor(cursor->handle); status != RdbmsStatus::Success)
        return context.Record(status);
    cursor->connectionId = context.current->connectionId;
    // Counted up before use and never reset, so the first serial is 1 and 0 belongs to no opened
    // cursor.
    cursor->serial = ++context.cursorsOpened;

    auto& cursors = context.cursors;
    // With cursors 0, 1 and 2 and 1 freed, the new one becomes 1. With no gap the search ends at
    // the list's size, 3, and a slot is added.
    number = static_cast<int>(std::find(cursors.begin(), cursors.end(), nullptr) - cursors.begin());
    (number < std::ssize(cursors) ? cursors[number] : cursors.emplace_back()) = std::move(cursor);
    return context.Record(RdbmsStatus::Success);
}

void rdbms_free_cursor(RdbmsContext& context, int number)
{
    if (!context.current) {
        static_cast<void>(context.Record(RdbmsStatus::Success));
        // Set after Record, which would clear it.
        context.lastMessage = Message(RdbmsMessage::FreeWithoutDatabase, ZolStringP::Format(L"%d", number));
        return;
    }
    if (const RdbmsCursor* cursor = rdbms_find_cursor(context, number)) {
        ut_trace_format(L"Closed cursor: %d, executions: %d, rows processed:%ld", number, cursor->executions,
                        cursor->totalRows);
        // The trace above reads the cursor, so it has to come first. The empty slot stays in the
        // list, which keeps the other cursors' numbers.
        context.cursors[number].reset();
        ++context.cursorsFreed;
    }
}

// Records no status. The pointer survives growth of the list, as the cursors are allocated one by
// one, but not the freeing of its cursor.
RdbmsCursor* rdbms_find_cursor(const RdbmsContext& context, int number)
{
    return number >= 0 && number < std::ssize(context.cursors) ? context.cursors[number].get() : nullptr;
}

RdbmsStatus rdbms_prepare(RdbmsContext& context, int number, const std::string& sql)
{
    return OnCursor(context, number, [&](RdbmsCursor& cursor) {
        ut_trace_format(L"Open Cursor: %d", number);
        ut_trace(sql);
        // Reset before the driver is asked, so a failed prepare loses the old counts too.
        cursor.executions = 0;
        cursor.totalRows = cursor.rows = 0;
        return cursor.handle->Prepare(sql);
    });
}

RdbmsStatus rdbms_prepare_w(RdbmsContext& context, int number, std::wstring_view sql)
{
    std::string utf8;
    const RdbmsStatus status = rdbms_narrow(context, sql, utf8);
    return status == RdbmsStatus::Success ? rdbms_prepare(context, number, utf8) : status;
}

RdbmsStatus rdbms_bind(RdbmsContext& context, int number, int position, RdbmsValue value)
{
    return OnCursor(context, number,
                    [&](RdbmsCursor& cursor) { return cursor.handle->Bind(position, std::move(value)); });
}

RdbmsStatus rdbms_execute(RdbmsContext& context, int number, RdbmsExecution execution)
{
    return OnCursor(context, number, [&](RdbmsCursor& cursor) {
        // Starts anew with each execution, while the total adds up: changing 3 rows and then 5
        // leaves 5 here and 8 in the total. Only successful executions are counted.
        cursor.rows = 0;
        const RdbmsStatus status = cursor.handle->Execute(execution, cursor.rows);
        cursor.totalRows += cursor.rows;
        cursor.executions += status == RdbmsStatus::Success;
        return status;
    });
}

RdbmsStatus rdbms_describe_column(RdbmsContext& context, int number, int position, RdbmsColumnInfo& column)
{
    return OnCursor(context, number,
                    [&](RdbmsCursor& cursor) { return cursor.handle->DescribeColumn(position, column); });
}

RdbmsStatus rdbms_define(RdbmsContext& context, int number, int position, RdbmsColumnBuffer& buffer)
{
    return OnCursor(context, number, [&](RdbmsCursor& cursor) { return cursor.handle->Define(position, buffer); });
}

RdbmsStatus rdbms_fetch(RdbmsContext& context, int number, std::size_t count, std::size_t& rows)
{
    // Cleared outside the call, which does not run for a number without a cursor.
    rows = 0;
    return OnCursor(context, number, [&](RdbmsCursor& cursor) {
        const RdbmsStatus status = cursor.handle->Fetch(count, rows);
        // Added whatever the status, so rows that arrive with a status other than Success count
        // too. Batches of 100, 100 and 20 add 220.
        cursor.rows += static_cast<std::int64_t>(rows);
        cursor.totalRows += static_cast<std::int64_t>(rows);
        return status;
    });
}

// The counts are left alone, so the rows processed can still be asked for afterwards.
RdbmsStatus rdbms_end_result(RdbmsContext& context, int number)
{
    return OnCursor(context, number, [](RdbmsCursor& cursor) { return cursor.handle->EndResult(); });
}

std::int64_t rdbms_rows_processed(const RdbmsContext& context, int number)
{
    const RdbmsCursor* cursor = rdbms_find_cursor(context, number);
    return cursor ? cursor->rows : 0;
}
