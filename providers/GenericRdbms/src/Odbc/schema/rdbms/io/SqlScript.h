#pragma once

#include "common/ZolStringP.h"

#include <functional>
#include <string_view>

class ZolStringCollection;

/// Hands every statement of a UTF-8 script file to `run`, in order, or raises a KytSchemaException.
///
/// - A statement ends at a ';' outside quotes, or with the file.
/// - From a line that begins with "begin" or "create or replace procedure" to one that begins with "end", no ';' ends
///   a statement, and the one after that "end" is kept.
/// - Comments and lines that begin with '$', "rem" or "REM" are left out.
/// - Lines `#ifdef KEYWORD`, `#ifndef KEYWORD`, `#else` and `#endif` choose text by the keywords, and may be nested.
void RunSqlScript(std::wstring_view path, const ZolStringCollection* keywords,
                  const std::function<void(const ZolStringP& statement)>& run);
