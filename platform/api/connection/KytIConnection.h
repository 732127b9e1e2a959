#pragma once

#include "api/KytException.h"
#include "api/commands/KytICommand.h"
#include "api/connection/KytCapabilities.h"
#include "api/connection/KytIConnectionInfo.h"
#include "api/connection/KytITransaction.h"
#include "common/ZolIoStream.h"

#include <concepts>
#include <cstdint>
#include <string_view>

class KytPhysicalSchemaMapping;

/// Pending is logged in, with a data store still to be chosen.
enum class KytConnectionState { Closed = 1, Open = 2, Pending = 3 };

/// The way to a provider's data. Give it its settings, open it, and ask it for commands:
///
///     auto connection = KytProviderLibrary(L"KytOdbc").CreateConnection();
///     connection->SetConnectionString(L"DataSourceName=cities");
///     connection->Open();
///     auto schemas = connection->CreateCommand<KytIDescribeSchema>()->Execute();
///
/// It and all that it hands out can be released in any order, and are used by one thread at a time.
class KytIConnection : public ZolIDisposable {
public:
    virtual ZolObjectP<KytIConnectionInfo> GetConnectionInfo() = 0;
    virtual ZolObjectP<KytIConnectionCapabilities> GetConnectionCapabilities() = 0;
    virtual ZolObjectP<KytISchemaCapabilities> GetSchemaCapabilities() = 0;
    virtual ZolObjectP<KytICommandCapabilities> GetCommandCapabilities() = 0;
    virtual ZolObjectP<KytIFilterCapabilities> GetFilterCapabilities() = 0;
    virtual ZolObjectP<KytIExpressionCapabilities> GetExpressionCapabilities() = 0;
    virtual ZolObjectP<KytIRasterCapabilities> GetRasterCapabilities() = 0;
    virtual ZolObjectP<KytITopologyCapabilities> GetTopologyCapabilities() = 0;
    virtual ZolObjectP<KytIGeometryCapabilities> GetGeometryCapabilities() = 0;

    /// "Name=value;..." with the names of the connection properties. It takes effect at the next Open.
    virtual const ZolStringP& GetConnectionString() const = 0;
    virtual void SetConnectionString(std::wstring_view text) = 0;
    /// A document of schemas, their mappings and spatial contexts, to use in place of those of the data store. It is
    /// read at once and takes effect at the next Open; null takes it away.
    virtual void SetConfiguration(ZolObjectP<ZolIoStream> document) = 0;
    /// In seconds. It counts only where KytIConnectionCapabilities::SupportsTimeout.
    virtual std::int32_t GetConnectionTimeout() const = 0;
    virtual void SetConnectionTimeout(std::int32_t seconds) = 0;

    virtual KytConnectionState GetConnectionState() const = 0;
    /// When it raises, the connection is closed.
    virtual KytConnectionState Open() = 0;
    /// Rolls back an unfinished transaction and ends every reader. The connection can be opened again.
    virtual void Close() = 0;

    /// Raises while another transaction is active.
    virtual ZolObjectP<KytITransaction> BeginTransaction() = 0;

    /// Raises a KytConnectionException when the provider has no such command.
    virtual ZolObjectP<KytICommand> CreateCommand(KytCommandType type) = 0;

    /// The command with that interface: `CreateCommand<KytISelect>()`.
    template <std::derived_from<KytICommand> Command>
    ZolObjectP<Command> CreateCommand()
    {
        return ZolCast<Command>(CreateCommand(Command::kType));
    }

    /// An empty schema mapping of the provider's own kind, or nothing when it has none.
    virtual ZolObjectP<KytPhysicalSchemaMapping> CreateSchemaMapping() = 0;
};
