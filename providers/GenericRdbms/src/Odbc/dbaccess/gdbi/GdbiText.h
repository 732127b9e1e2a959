#pragma once

// Where a text value becomes UTF-8 on its way to the driver, and back. A failure is a GdbiException.

#include "common/ZolStringP.h"

#include <string>
#include <string_view>

std::string GdbiToUtf8(std::wstring_view text);
void GdbiFromUtf8(std::string_view utf8, ZolStringP& destination);
