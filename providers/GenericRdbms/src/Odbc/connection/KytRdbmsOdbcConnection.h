#pragma once

#include "connection/KytRdbmsConnection.h"

#include <string_view>

class KytRdbmsOdbcConnectionInfo;

/// A connection to an ODBC data source. It is Open as soon as it has logged in, whether or not a data store is named,
/// and has neither a lock service nor a long-transaction service.
class KytRdbmsOdbcConnection : public KytRdbmsConnection {
public:
    /// What the create-data-store command is told.
    struct DataStoreDefinition {
        ZolStringP name;
        ZolStringP password;
        ZolStringP description;
        ZolStringP ltMode;
        ZolStringP lockMode;
    };

    static ZolObjectP<KytRdbmsOdbcConnection> Create();

    ZolObjectP<KytIConnectionInfo> GetConnectionInfo() override;
    KytConnectionState Open() override;

    using KytRdbmsConnection::CreateCommand;
    ZolObjectP<KytICommand> CreateCommand(KytCommandType type) override;
    ZolObjectP<KytPhysicalSchemaMapping> CreateSchemaMapping() override;

    ZolObjectP<KytSchemaManager> CreateSchemaManager() override;
    ZolObjectP<KytRdbmsFilterProcessor> GetFilterProcessor() override;
    ZolObjectP<KytIPropertyDictionary> CreateDataStorePropertyDictionary(KytRdbmsDataStoreUse use) override;

    /// All three drop fractions of a second.
    ZolDateTime DbStringToDateTime(std::wstring_view text) const override;
    ZolStringP DateTimeToDbString(const ZolDateTime& value) const override;
    /// An ODBC escape: {d '...'}, {t '...'} or {ts '...'}.
    virtual ZolStringP DateTimeToSqlLiteral(const ZolDateTime& value) const;

    void CreateDataStore(const DataStoreDefinition& definition);
    void DestroyDataStore(std::wstring_view name);

protected:
    KytRdbmsOdbcConnection();
    ~KytRdbmsOdbcConnection() override;

    Capabilities CreateCapabilities() const override;
    ZolObjectP<KytSchemaManager> NewSchemaManager(GdbiSession& session, std::wstring_view user,
                                                  std::wstring_view currentSchema) override;
    ZolObjectP<KytRdbmsLtService> CreateLtService() override { return nullptr; }
    ZolObjectP<KytRdbmsLockService> CreateLockService() override { return nullptr; }

private:
    /// The user that an Oracle data source's own definition names; empty for any other source.
    ZolStringP GetRegistryUserId();
    void CreateSystemDataStore();

    ZolObjectP<KytRdbmsFilterProcessor> m_filterProcessor;
    ZolObjectP<KytRdbmsOdbcConnectionInfo> m_connectionInfo;
};
