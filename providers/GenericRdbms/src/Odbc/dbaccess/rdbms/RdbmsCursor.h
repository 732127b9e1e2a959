#pragma once

#include "dbaccess/rdbms/RdbmsDriverVector.h"

#include <cstdint>
#include <memory>
#include <string>

struct RdbmsContext;

/// One statement of the call layer, known to callers by its number.
struct RdbmsCursor {
    std::unique_ptr<RdbmsDriverCursor> handle;
    int connectionId = -1;
    /// Tells this cursor from every other that has had or will have its number.
    std::uint64_t serial = 0;
    /// Since the last prepare.
    std::int32_t executions = 0;
    std::int64_t totalRows = 0;
    /// The rows that the last execution changed or, so far, delivered.
    std::int64_t rows = 0;
};

/// Takes the lowest free number.
RdbmsStatus rdbms_open_cursor(RdbmsContext& context, int& number);
/// Leaves the last status alone, so it can clean up after a failure. A number without a cursor is ignored. Without a
/// current connection it frees nothing, and the last status becomes success with a message that says so.
void rdbms_free_cursor(RdbmsContext& context, int number);
/// Null for a number without a cursor.
RdbmsCursor* rdbms_find_cursor(const RdbmsContext& context, int number);

RdbmsStatus rdbms_prepare(RdbmsContext& context, int number, const std::string& sql);
RdbmsStatus rdbms_prepare_w(RdbmsContext& context, int number, std::wstring_view sql);
RdbmsStatus rdbms_bind(RdbmsContext& context, int number, int position, RdbmsValue value);
RdbmsStatus rdbms_execute(RdbmsContext& context, int number, RdbmsExecution execution);
RdbmsStatus rdbms_describe_column(RdbmsContext& context, int number, int position, RdbmsColumnInfo& column);
RdbmsStatus rdbms_define(RdbmsContext& context, int number, int position, RdbmsColumnBuffer& buffer);
/// `rows` is how many came in this fetch.
RdbmsStatus rdbms_fetch(RdbmsContext& context, int number, std::size_t count, std::size_t& rows);
RdbmsStatus rdbms_end_result(RdbmsContext& context, int number);
std::int64_t rdbms_rows_processed(const RdbmsContext& context, int number);
