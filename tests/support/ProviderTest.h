#pragma once

#include "api/commands/feature/KytISelect.h"
#include "api/commands/schema/KytIDescribeSchema.h"
#include "api/connection/KytIConnection.h"
#include "support/Raises.h"
#include "support/TestDatabase.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A closed connection of the provider, loaded by name as an application loads it.
ZolObjectP<KytIConnection> NewConnection();

/// The provider's connection string for an ODBC driver connection string, with further settings behind it.
ZolStringP ProviderString(const std::string& odbcConnectionString, std::wstring_view moreSettings = {});

/// An open connection, with a configuration document when one is given.
ZolObjectP<KytIConnection> OpenConnection(std::wstring_view connectionString, std::string_view configuration = {});

/// The fixture of a test that reaches its database through the loaded library. Make the tables first: a connection
/// reads the schema once.
class ProviderTest : public DatabaseTest {
protected:
    /// A further connection to the test's database.
    ZolObjectP<KytIConnection> Connect(std::wstring_view moreSettings = {}, std::string_view configuration = {}) const
    {
        return OpenConnection(ProviderString(database.ConnectionString(), moreSettings), configuration);
    }

    /// The test's own connection, which is opened on first use unless the test has assigned one.
    KytIConnection& Connection()
    {
        if (!connection)
            connection = Connect();
        return *connection;
    }

    template <class Command>
    ZolObjectP<Command> Create()
    {
        return Connection().CreateCommand<Command>();
    }

    /// A command on a class, with a filter when one is given.
    template <class Command>
    ZolObjectP<Command> Create(std::wstring_view className, std::wstring_view filter = {})
    {
        auto command = Create<Command>();
        command->SetClassName(className);
        if constexpr (std::derived_from<Command, KytIFeatureCommand>)
            if (!filter.empty())
                command->SetFilter(filter);
        return command;
    }

    /// Runs SQL through the provider, and so inside its transaction.
    std::int32_t ExecuteThroughProvider(std::wstring_view sql);

    ZolObjectP<KytIConnection> connection;
};
