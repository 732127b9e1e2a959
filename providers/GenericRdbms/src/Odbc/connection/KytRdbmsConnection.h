#pragma once

#include "api/connection/KytIConnection.h"
#include "common/ZolArray.h"
#include "common/ZolDateTime.h"
#include "dbaccess/DbiConnection.h"
#include "dbaccess/RdbmsMessages.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class KytFeatureSchemaCollection;
class KytPhysicalSchemaMappingCollection;
class KytRdbmsFeatureTransaction;
class KytRdbmsFilterProcessor;
class KytRdbmsLockService;
class KytRdbmsLtService;
class KytRdbmsSpatialManager;
class KytSmPhRbCache;

/// What a data store's properties are wanted for.
enum class KytRdbmsDataStoreUse { Read, Create, Destroy };

/// A connection to any relational database that the database access layer can reach. It owns the DbiConnection and,
/// while it is open, the schema manager and the services. It is either closed or wholly open: a failed Open closes.
///
/// Commands, readers and transactions hold the connection. What the connection holds only borrows it.
class KytRdbmsConnection : public KytIConnection {
public:
    ZolObjectP<KytIConnectionCapabilities> GetConnectionCapabilities() override { return GetCapabilities().connection; }
    ZolObjectP<KytISchemaCapabilities> GetSchemaCapabilities() override { return GetCapabilities().schema; }
    ZolObjectP<KytICommandCapabilities> GetCommandCapabilities() override { return GetCapabilities().command; }
    ZolObjectP<KytIFilterCapabilities> GetFilterCapabilities() override { return GetCapabilities().filter; }
    ZolObjectP<KytIExpressionCapabilities> GetExpressionCapabilities() override { return GetCapabilities().expression; }
    ZolObjectP<KytIRasterCapabilities> GetRasterCapabilities() override;
    ZolObjectP<KytITopologyCapabilities> GetTopologyCapabilities() override;
    ZolObjectP<KytIGeometryCapabilities> GetGeometryCapabilities() override { return GetCapabilities().geometry; }

    const ZolStringP& GetConnectionString() const override { return m_connectionString; }
    void SetConnectionString(std::wstring_view text) override;
    void SetRequiredPropertiesSet(bool set) noexcept { m_requiredPropertiesSet = set; }
    void SetConfiguration(ZolObjectP<ZolIoStream> document) override;
    /// How long Open waits for the server to let the login in, in seconds: a minute unless it is set, and 0 for as
    /// long as the driver waits. A negative value is 0.
    std::int32_t GetConnectionTimeout() const override { return m_dbi.GetLoginTimeout(); }
    void SetConnectionTimeout(std::int32_t seconds) override { m_dbi.SetLoginTimeout(std::max(seconds, 0)); }

    KytConnectionState GetConnectionState() const override;
    KytConnectionState Open() override { return DoOpen(/*force=*/false); }
    void Close() override;

    ZolObjectP<KytITransaction> BeginTransaction() override;
    /// Whether the application holds a transaction, inside which commands neither commit nor roll back.
    bool HasActiveTransaction() const noexcept { return m_transaction != nullptr; }
    /// For the transaction itself, as it begins and ends.
    void SetActiveTransaction(KytRdbmsFeatureTransaction* transaction) noexcept { m_transaction = transaction; }
    /// Runs a change of the schema manager's, whose failure also rolls back the application's transaction. That one
    /// then stays open, so that no later write escapes it, but can no longer be committed.
    void RunSchemaChange(const std::function<void()>& change);

    /// Rolls back whatever transaction is open, and leaves the application's as a failed schema change does.
    void AbandonTransaction();

    using KytIConnection::CreateCommand;
    ZolObjectP<KytICommand> CreateCommand(KytCommandType type) override;
    ZolObjectP<KytPhysicalSchemaMapping> CreateSchemaMapping() override { return nullptr; }

    /// Lives as long as this connection, open or not.
    DbiConnection& GetDbiConnection() noexcept { return m_dbi; }
    /// Raises an Exception with "Connection not established" while the connection is closed.
    template <class Exception = KytCommandException>
    DbiConnection& GetOpenDbiConnection()
    {
        if (GetConnectionState() == KytConnectionState::Closed)
            throw Exception::Create(Message(RdbmsMessage::ConnectionNotEstablished));
        return m_dbi;
    }

    /// The connection's own. Raises as GetOpenDbiConnection does.
    ZolObjectP<KytSchemaManager> GetSchemaManager();
    /// A new one, with the connection's configuration and rollback cache.
    virtual ZolObjectP<KytSchemaManager> CreateSchemaManager();
    /// It borrows the connection: hold it no longer than that.
    virtual ZolObjectP<KytRdbmsFilterProcessor> GetFilterProcessor() = 0;
    virtual ZolObjectP<KytIPropertyDictionary> CreateDataStorePropertyDictionary(KytRdbmsDataStoreUse use) = 0;

    /// Empty when the database has no long transactions.
    ZolObjectP<KytRdbmsLtService> GetLtService() const { return m_ltService; }
    /// Empty when the database has no persistent locks. This and the next raise "ZOL_4_UNREADY" unless Open.
    ZolObjectP<KytRdbmsLockService> GetLockService() const;
    virtual ZolObjectP<KytRdbmsSpatialManager> GetSpatialManager() const;
    virtual void SetSpatialManager(ZolObjectP<KytRdbmsSpatialManager> manager);

    const ZolStringP& GetActiveSpatialContextName() const noexcept { return m_activeSpatialContext; }
    void SetActiveSpatialContextName(std::wstring_view name) { m_activeSpatialContext = name; }
    /// Activates the context with the id 0, else the one with the id 1, else none.
    void ActivateDefaultSpatialContext();

    virtual ZolStringP GetUser() const { return m_dbi.GetUser(); }
    virtual bool SupportsDeleteBySubquery() const { return false; }
    /// Positions count from 1.
    virtual ZolStringP GetBindPlaceholder(std::int32_t /*position*/) const { return L"?"; }
    /// The byte-array form of a geometry as the database is to be given it.
    virtual ZolObjectP<ZolByteArray> TransformGeometry(ZolObjectP<ZolByteArray> geometry) const { return geometry; }
    virtual ZolDateTime DbStringToDateTime(std::wstring_view text) const = 0;
    /// Empty for a value that has no time and no whole date.
    virtual ZolStringP DateTimeToDbString(const ZolDateTime& value) const = 0;

protected:
    /// The capability objects, which are made together on the first request for one.
    struct Capabilities {
        ZolObjectP<KytIConnectionCapabilities> connection;
        ZolObjectP<KytICommandCapabilities> command;
        ZolObjectP<KytISchemaCapabilities> schema;
        ZolObjectP<KytIFilterCapabilities> filter;
        ZolObjectP<KytIExpressionCapabilities> expression;
        ZolObjectP<KytIGeometryCapabilities> geometry;
    };

    explicit KytRdbmsConnection(RdbmsDriverInitializer driver);

    /// With `force` the connection becomes Open even when no data store is named.
    virtual KytConnectionState DoOpen(bool force);

    virtual Capabilities CreateCapabilities() const;
    virtual ZolObjectP<KytSchemaManager> NewSchemaManager(GdbiSession& session, std::wstring_view user,
                                                          std::wstring_view currentSchema) = 0;
    /// Either may return nothing.
    virtual ZolObjectP<KytRdbmsLtService> CreateLtService() = 0;
    virtual ZolObjectP<KytRdbmsLockService> CreateLockService() = 0;

private:
    struct Configuration {
        ZolObjectP<ZolIoStream> document;
        ZolObjectP<KytFeatureSchemaCollection> schemas;
        ZolObjectP<KytPhysicalSchemaMappingCollection> mappings;
    };

    const Capabilities& GetCapabilities();
    void StartServices();
    void SetDataStoreRequired(bool required);
    void CheckReady() const;

    // Declared first, so that it outlives everything below, which borrows its session.
    DbiConnection m_dbi;
    ZolStringP m_connectionString;
    bool m_requiredPropertiesSet = false;
    bool m_dataStoreRequired = false;
    Configuration m_configuration;
    std::optional<Capabilities> m_capabilities;
    ZolObjectP<KytSmPhRbCache> m_rollbackCache;

    KytRdbmsFeatureTransaction* m_transaction = nullptr;
    ZolObjectP<KytRdbmsSpatialManager> m_spatialManager;
    ZolObjectP<KytRdbmsLockService> m_lockService;
    ZolObjectP<KytRdbmsLtService> m_ltService;
    ZolStringP m_activeSpatialContext;
};
