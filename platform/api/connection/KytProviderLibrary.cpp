/*
 * Turns a provider's name into a file, loads that file with dlopen and keeps the address of its
 * CreateConnection, through which each connection is then made.
 */
#include "api/connection/KytProviderLibrary.h"

#include "common/ZolModulePath.h"

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr auto kCannotLoad = KytMessage::Entry(900, L"Cannot load the provider '%1$ls': %2$ls");

std::filesystem::path FindLibrary(std::wstring_view name)
{
    const std::string utf8 = ZolStringP(name).ToUtf8();
    if (utf8.find('/') != std::string::npos)
        return utf8;

    static const std::filesystem::path kOwnFolder = ZolModulePath(&kCannotLoad).parent_path();
    const std::string file = "lib" + utf8 + ".so";
    // An error during the check counts as absence, which leaves the search to dlopen.
    std::error_code ignored;
    return std::filesystem::exists(kOwnFolder / file, ignored) ? kOwnFolder / file : std::filesystem::path(file);
}

}  // namespace

KytProviderLibrary::KytProviderLibrary(std::wstring_view name)
{
    const auto close = [](void* library) { dlclose(library); };
    // RTLD_NOW makes unresolved symbols fail here, and RTLD_NODELETE keeps m_createConnection
    // valid after the handle is closed at the end of the constructor.
    const std::unique_ptr<void, decltype(close)> library(
        dlopen(FindLibrary(name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));

    m_createConnection = library ? reinterpret_cast<EntryPoint*>(dlsym(library.get(), "CreateConnection")) : nullptr;
    if (!m_createConnection) {
        // This covers a failed dlopen and a failed dlsym alike. The text goes into the message
        // before unwinding closes the library.
        const char* reason = dlerror();
        throw KytConnectionException::Create(
            Message(kCannotLoad, name, ZolStringP(std::string_view(reason ? reason : ""))));
    }
}

ZolObjectP<KytIConnection> KytProviderLibrary::CreateConnection() const
{
    return ZolAdopt(m_createConnection());
}
