/*
 * Logs in through the provider with wrong, malformed and right settings, provokes errors after the
 * good logins too, and then searches what came out for the passwords. Exception texts pile up in
 * one string across both loops, while the library copy writes its trace to a file. The trace
 * variable must be set before that copy is loaded, and both outputs are searched only once the
 * last connection is closed.
 */
#include "api/commands/datastore/KytDataStoreCommands.h"
#include "api/connection/KytProviderLibrary.h"
#include "support/MetaSchemaDatabase.h"
#include "system/Places.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;

using Passwords = ProviderTest;

TEST_P(Passwords, AppearInNoMessageAndNotInTheTrace)
{
    // The library looks for its trace file once, so this test loads a copy of its own.
    const std::filesystem::path copy = ScratchFolder() / (database.GetName() + ".so");
    const std::filesystem::path trace = ScratchFolder() / (database.GetName() + ".trace");
    std::filesystem::copy_file(ScriptFolder().parent_path() / "libKytOdbc.so", copy);
    // Has to come before the copy is loaded on the next line, or the copy's single look for the
    // variable would find nothing.
    setenv("KYT_TRACE_FILE", trace.c_str(), 1);
    connection = KytProviderLibrary(ZolStringP(copy.string())).CreateConnection();

    std::string shown;
    // An action that raises nothing counts as a failure but lets the test go on; an exception that
    // is no ZolException ends it.
    const auto fail = [&](std::wstring_view what, const auto& action) {
        try {
            action();
            ADD_FAILURE() << "nothing raised by " << ZolStringP(what);
        } catch (const ZolException& error) {
            shown += error.GetFullMessage().ToUtf8() + error.what() + '\n';
        }
    };

    // Every password here, right or wrong, holds the word "secret".
    const std::string server = database.ConnectionStringWithoutLogin();
    const ZolStringP source = L"DataSourceName=" + ZolStringP(database.DataSourceName());
    for (const ZolStringP& settings : {
             // The quoted passwords try out where a value ends: {secret;}}secret} means
             // secret;}secret, so hiding it only up to the first ; or } would leave the second
             // "secret" in view.
             ProviderString(server + "UID=kyt;PWD=wrong-secret"),
             ProviderString(server + "UID=kyt;PWD={secret;}}secret}"),
             ProviderString("Driver=Missing;UID=kyt;PWD=kyt-secret"),
             ProviderString("PWD=kyt-secret"),
             ProviderString(database.ConnectionString(), L"DataStore=missing"),
             source + L";UserId=kyt;Password=wrong-secret",
             source + L";UserId=kyt;Password=\"secret;\"\"secret\"",
             source + L";UserId=kyt;Password=\"unclosed-secret",
             source + L";UserId=kyt;Password=split;secret",
             ZolStringP(L"DataSourceName=missing;UserId=kyt;Password=kyt-secret"),
             ZolStringP(L"Password=kyt-secret"),
             L"ConnectionString=" + ZolStringP(database.ConnectionString()),
         })
        fail(settings, [&] {
            connection->SetConnectionString(settings);
            connection->Open();
        });

    Execute(kCreatePlaces);
    for (const ZolStringP& settings :
         {ProviderString(database.ConnectionString()), source + L";UserId=kyt;Password=kyt-secret"}) {
        connection->SetConnectionString(settings);
        connection->Open();
        EXPECT_EQ(CountRemaining(*ReadPlaces(*connection)), 0);
        fail(L"SQL", [&] { ExecuteThroughProvider(L"delete from nowhere"); });
        // Raised because the connection is still open here.
        fail(L"a change of the settings", [&] {
            connection->GetConnectionInfo()->GetConnectionProperties()->SetProperty(L"Password", L"new-secret");
        });
        fail(L"a data store", [&] {
            const auto destroy = Create<KytIDestroyDataStore>();
            destroy->GetDataStoreProperties()->SetProperty(L"DataStore", L"missing");
            destroy->GetDataStoreProperties()->SetProperty(L"Password", L"store-secret");
            destroy->Execute();
        });
        connection->Close();
    }
    unsetenv("KYT_TRACE_FILE");

    std::ifstream file(trace);
    const std::string traced(std::istreambuf_iterator<char>(file), {});
    // Proves that tracing took place: a missing file reads as an empty text, which would pass the
    // next check.
    EXPECT_THAT(traced, HasSubstr("delete from nowhere"));
    EXPECT_THAT(traced, Not(HasSubstr("secret")));
    EXPECT_THAT(shown, Not(HasSubstr("secret")));
}

RUN_ON_SERVERS(Passwords);

}  // namespace
