/*
 * Asks the dynamic loader which module holds the address and makes the reported name absolute.
 */
#include "common/ZolModulePath.h"

#include <dlfcn.h>
#include <filesystem>

std::filesystem::path ZolModulePath(const void* address)
{
    Dl_info module{};
    if (!dladdr(address, &module) || !module.dli_fname)
        return {};
    std::error_code ignored;
    return std::filesystem::absolute(module.dli_fname, ignored);
}
