#pragma once

#include "api/commands/datastore/KytDataStoreCommands.h"
#include "connection/KytRdbmsCommand.h"

#include <string_view>
#include <vector>

class KytSmPhRdOwnerReader;

/// Lists the owners of the connection's database: those that carry the metaschema or, when asked, all.
class KytRdbmsGetDataStores final : public KytRdbmsCommand<KytIListDataStores> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    bool GetIncludeNonProviderDataStores() const override { return m_includeAll; }
    void SetIncludeNonProviderDataStores(bool include) override { m_includeAll = include; }

    ZolObjectP<KytIDataStoreReader> Execute() override;

    /// Of the stores that carry the metaschema.
    std::vector<ZolStringP> GetDataStoreNames() const;
    /// The property whose value is one of those names.
    static std::wstring_view GetDataStorePropertyName();

private:
    bool m_includeAll = false;
};

/// Steps through the owners of a database. It has a schema manager of its own, so it sees the stores as they are now
/// and not as the connection has cached them.
class KytRdbmsDataStoreReader final : public KytIDataStoreReader {
public:
    KytRdbmsDataStoreReader(KytRdbmsConnection& connection, bool includeAll);

    ZolStringP GetName() const override { return m_current.name; }
    ZolStringP GetDescription() const override { return m_current.description; }
    bool IsProviderDataStore() const override { return m_current.hasMetaSchema; }
    ZolObjectP<KytIPropertyDictionary> GetDataStoreProperties() const override;

    bool ReadNext() override;
    void Close() override {}

private:
    struct DataStore {
        ZolStringP name{};
        bool hasMetaSchema = true;
        ZolStringP description{};
        ZolStringP ltMode = L"NONE";
        ZolStringP lockMode = L"NONE";
    };

    void ReadMetaSchema();

    ZolObjectP<KytRdbmsConnection> m_connection;
    ZolObjectP<KytSchemaManager> m_manager;
    ZolObjectP<const ZolIDisposable> m_generation;
    ZolObjectP<KytSmPhRdOwnerReader> m_owners;
    bool m_includeAll;
    DataStore m_current;
};
