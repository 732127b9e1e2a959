/*
 * Loads the provider by its name and opens connections through its public interface, for the
 * fixture and for tests that need a connection set up by hand.
 */
#include "support/ProviderTest.h"

#include "api/commands/sql/KytISQLCommand.h"
#include "api/connection/KytProviderLibrary.h"

#include <string>

ZolObjectP<KytIConnection> NewConnection()
{
    return KytProviderLibrary(L"KytOdbc").CreateConnection();
}

ZolStringP ProviderString(const std::string& odbcConnectionString, std::wstring_view moreSettings)
{
    // The inner string is quoted because it has semicolons of its own, and its quotes are doubled:
    // PWD=a"b becomes ConnectionString="PWD=a""b"; here.
    return ZolStringP::Format(L"ConnectionString=\"%ls\";%ls", ZolStringP(odbcConnectionString).Replace(L"\"", L"\"\""),
                              moreSettings);
}

ZolObjectP<KytIConnection> OpenConnection(std::wstring_view connectionString, std::string_view configuration)
{
    auto connection = NewConnection();
    connection->SetConnectionString(connectionString);
    // The configuration has to be in place before Open.
    if (!configuration.empty())
        connection->SetConfiguration(ZolIoMemoryStream::Create(configuration));
    connection->Open();
    return connection;
}

std::int32_t ProviderTest::ExecuteThroughProvider(std::wstring_view sql)
{
    const auto command = Create<KytISQLCommand>();
    command->SetSQLStatement(sql);
    return command->ExecuteNonQuery();
}
