#include "connection/ScriptDirectory.h"

#include "common/ZolModulePath.h"

#include <filesystem>

namespace {

/// Found as the library is loaded: the path that it was loaded by may depend on the working directory.
const std::filesystem::path kModulePath = ZolModulePath(&kModulePath);

}  // namespace

ZolStringP GetScriptDirectory()
{
    return ZolStringP((kModulePath.parent_path() / "com/").string());
}
