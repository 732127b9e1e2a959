#pragma once

#include "common/ZolStringP.h"

#include <string_view>

/// One value of a data source's definition, the user's own before the machine's; empty when there is none, or it is
/// too long or unreadable.
ZolStringP ReadRegistryValue(std::wstring_view dataSource, const char* valueName);
