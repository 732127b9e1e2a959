#pragma once

#include "common/ZolStringP.h"

/// The settings of a provider connection string, `key=value;key="value";...`. One that is not given is empty.
struct DbiParseInfo {
    ZolStringP dataSource;
    ZolStringP user;
    ZolStringP password;
    ZolStringP dataStore;
    ZolStringP connectionString;
    ZolStringP generateDefaultGeometry;
};

/// Keys match by their beginning, in any case, and the last entry for a setting wins. A value in double quotes right
/// after the '=' is taken whole, with "" for a quote; "ConnectionString" counts only in that form.
DbiParseInfo ParseConnectionString(std::wstring_view text);

/// The value as it must be written to be read back whole: in quotes when asked for or needed, else as it is.
ZolStringP ConnectionStringValue(std::wstring_view value, bool alwaysQuoted = false);
