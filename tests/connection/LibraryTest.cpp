/*
 * Checks the provider as a shared library, from outside: it is loaded by bare name or by path,
 * reports why another name does not serve, and can be fully unloaded. Two tests go through
 * KytProviderLibrary, while the last calls dlopen and dlsym itself so that it controls when the
 * handle is closed.
 */
#include "api/connection/KytProviderLibrary.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path LibraryFile(const std::string& name = "KytOdbc")
{
    // The default name gives libKytOdbc.so in the folder above the scripts.
    return ScriptFolder().parent_path() / ("lib" + name + ".so");
}

TEST(Library, IsLoadedByNameOrPathAndOutlivesItsLoader)
{
    for (const ZolStringP& name : {ZolStringP(L"KytOdbc"), ZolStringP(LibraryFile().string())}) {
        ZolExceptionP failure;
        try {
            // The KytProviderLibrary is a temporary that dies at the end of this statement, so
            // Open already runs without its loader. The clone carries the failure past the release
            // of the connection as well.
            const auto connection = KytProviderLibrary(name).CreateConnection();
            EXPECT_EQ(connection->GetRefCount(), 1);
            connection->Open();
        } catch (const KytConnectionException& error) {
            failure = error.Clone();
        }
        ASSERT_TRUE(failure);
        EXPECT_RAISES(failure->Raise(), KytConnectionException, L"Connection string is not set");
    }
}

TEST(Library, SaysWhyANameIsNoProvider)
{
    EXPECT_RAISES(KytProviderLibrary(L"NoSuch"), KytConnectionException, L"libNoSuch.so: cannot open");
    EXPECT_RAISES(KytProviderLibrary(L"ZolCommon"), KytConnectionException, L"undefined symbol: CreateConnection");
}

TEST(Library, CanBeUnloadedAndLoadedAgain)
{
    // A copy, which no other test of this process has pinned.
    const std::filesystem::path file = ScratchFolder() / "libUnloaded.so";
    std::filesystem::copy_file(LibraryFile(), file, std::filesystem::copy_options::overwrite_existing);
    TestDatabase database(Dbms::SQLite);
    database.Plain().Execute("create table places (id integer primary key)");

    for (int round = 0; round < 2; ++round) {
        void* library = dlopen(file.c_str(), RTLD_NOW);
        ASSERT_TRUE(library) << dlerror();
        // The string is the C++ mangled name of odbcdr_initialize(), which dlsym finds only if the
        // library exports it.
        EXPECT_FALSE(dlsym(library, "_Z17odbcdr_initializev")) << "an internal function is exported";
        {
            // The inner scope releases the connection before dlclose, because its code, destructor
            // included, lies in the library.
            const auto connection =
                ZolAdopt(reinterpret_cast<KytIConnection* (*)()>(dlsym(library, "CreateConnection"))());
            connection->SetConnectionString(ProviderString(database.ConnectionString()));
            connection->Open();
            EXPECT_EQ(connection->CreateCommand<KytIDescribeSchema>()->Execute()->GetItem(0)->GetClasses()->GetCount(),
                      1);
        }
        dlclose(library);
        // RTLD_NOLOAD loads nothing and gives a handle only if the file is still resident, so null
        // proves that the unloading worked.
        EXPECT_FALSE(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) << "the library is still loaded";
    }
}

}  // namespace
