#pragma once

#include "common/ZolStringP.h"
#include "common/ZolUtf8.h"

#include <cstdint>
#include <string_view>

/// Writes an entry to the file that the environment variable KYT_TRACE_FILE names (with a leading '+' it is appended
/// to), and returns the entry's number, from 1. The variable is read once. Any thread may call it.
std::int64_t ut_trace(std::string_view text);

/// Whether there is a trace file, so that a caller need not build a text that nobody reads.
bool ut_is_tracing();

/// Seconds on a clock that never goes back.
double ut_elapsed_seconds();

/// Traces a formatted text, which is only built when there is a trace file.
template <class... Arguments>
void ut_trace_format(std::wstring_view format, const Arguments&... arguments)
{
    ut_trace(ut_is_tracing() ? Utf8FromUnicode(ZolStringP::Format(format, arguments...), ZolInvalidText::Replace) : "");
}
