#pragma once

// The only two ways in which a name or a text enters a statement. Every database that we connect to reads them
// alike, because the session is set up so (SqlDialect::sessionSetup).

#include "common/ZolStringP.h"

/// `a"b` gives `"a""b"`. Raises for a zero character, at which a driver would cut the statement.
ZolStringP QuoteIdentifier(std::wstring_view name);

/// `O'Neil` gives `'O''Neil'`. Raises for a zero character likewise.
ZolStringP QuoteLiteral(std::wstring_view text);
