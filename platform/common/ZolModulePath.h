#pragma once

#include <filesystem>

/// The absolute path of the shared library that holds `address`, that of one of its own constants; empty when it is
/// in none. A library that was loaded by a relative path must ask before the working directory changes.
std::filesystem::path ZolModulePath(const void* address);
