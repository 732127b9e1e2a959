#pragma once

#include "common/ZolDictionary.h"
#include "schema/io/KytSmPhRow.h"
#include "schema/physical/KytSmPhDatabase.h"
#include "schema/physical/KytSmPhRbCache.h"

class KytFeatureSchemaCollection;
class KytPhysicalSchemaMappingCollection;
class KytSmPhAssociationReader;
class KytSmPhAssociationWriter;
class KytSmPhClassReader;
class KytSmPhClassWriter;
class KytSmPhDependencyWriter;
class KytSmPhOptionsReader;
class KytSmPhPropertyWriter;
class KytSmPhRdQueryReader;
class KytSmPhRdSpatialContextReader;
class KytSmPhSADWriter;
class KytSmPhSchemaReader;
class KytSmPhSchemaWriter;
class KytSmPhSpatialContextGeomReader;
class KytSmPhSpatialContextGeomWriter;
class KytSmPhSpatialContextGroupReader;
class KytSmPhSpatialContextGroupWriter;
class KytSmPhSpatialContextReader;
class KytSmPhSpatialContextWriter;
class KytSmPhWriter;
class ZolIoStream;

/// The root of one connection's physical schema: it caches the databases, makes every reader and writer, and knows
/// the database's rules for names and literals. All that it hands out borrows it.
class KytSmPhMgr : public KytSmDisposable {
public:
    // Finding things. Empty names stand for the connection's own database and its default owner. Unless `noRetry` is
    // set, a name that is not found is tried again in the database's usual case.

    ZolObjectP<KytSmPhDatabase> FindDatabase(std::wstring_view name = {}, bool noRetry = true);
    ZolObjectP<KytSmPhDatabase> GetDatabase(std::wstring_view name = {});
    ZolObjectP<KytSmPhOwner> FindOwner(std::wstring_view ownerName = {}, std::wstring_view databaseName = {},
                                       bool noRetry = true);
    ZolObjectP<KytSmPhOwner> GetOwner(std::wstring_view ownerName = {}, std::wstring_view databaseName = {},
                                      bool noRetry = true);
    ZolObjectP<KytSmPhDbObject> FindDbObject(std::wstring_view name, std::wstring_view ownerName = {},
                                             std::wstring_view databaseName = {}, bool noRetry = true);
    /// The feature schema that the catalogue makes of the default owner's tables, the tables that unqualified names
    /// in SQL mean; empty where schemas come from elsewhere or the owner's schema cannot be told.
    virtual ZolStringP GetDefaultOwnerSchemaName() { return {}; }
    /// -1 when there is no such spatial context.
    std::int64_t FindSpatialContextId(std::wstring_view name);

    const ZolStringP& GetDefaultOwnerName() const noexcept { return m_defaultOwnerName; }
    void SetDefaultOwnerName(std::wstring_view name) { m_defaultOwnerName = name; }

    /// Commits every cached database.
    void Commit();
    /// Forgets the databases, the writers and the options.
    virtual void Clear();
    /// Keeps alive all that is cached now or until the next Clear, also after that.
    ZolObjectP<const ZolIDisposable> GetGeneration() const { return m_databases; }

    // Readers

    /// Of the default owner when none is given.
    virtual ZolObjectP<KytSmPhSchemaReader> CreateSchemaReader(KytSmPhOwner* owner = nullptr);
    virtual ZolObjectP<KytSmPhClassReader> CreateClassReader(std::wstring_view schemaName);
    virtual ZolObjectP<KytSmPhSpatialContextReader> CreateSpatialContextReader();
    virtual ZolObjectP<KytSmPhSpatialContextGroupReader> CreateSpatialContextGroupReader();
    virtual ZolObjectP<KytSmPhSpatialContextGeomReader> CreateSpatialContextGeomReader();
    virtual ZolObjectP<KytSmPhAssociationReader> CreateAssociationReader(std::wstring_view pkTable,
                                                                         std::wstring_view fkTable, bool both);
    virtual ZolObjectP<KytSmPhOptionsReader> CreateOptionsReader(std::wstring_view ownerName);

    /// Runs the statement as it stands and delivers its result through the row.
    virtual ZolObjectP<KytSmPhRdQueryReader> CreateQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view sql,
                                                               ZolObjectP<KytSmPhRow> binds = nullptr) = 0;
    /// Selects all fields of the rows from their tables.
    virtual ZolObjectP<KytSmPhRdQueryReader> CreateQueryReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                               std::wstring_view clause,
                                                               ZolObjectP<KytSmPhRow> binds = nullptr) = 0;
    /// Whether the query yields a row.
    virtual bool HasRows(std::wstring_view sql);

    virtual ZolObjectP<KytSmPhReader> CreateCfgSchemaReader(ZolObjectP<KytSmPhRowCollection> rows) = 0;
    virtual ZolObjectP<KytSmPhReader> CreateCfgClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                           std::wstring_view schemaName) = 0;
    virtual ZolObjectP<KytSmPhReader> CreateCfgPropertyReader(std::wstring_view schemaName, std::wstring_view className,
                                                              ZolObjectP<KytSmPhDbObject> object) = 0;
    virtual ZolObjectP<KytSmPhReader> CreateRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, KytSmPhOwner& owner,
                                                           bool dataStoreRow);
    virtual ZolObjectP<KytSmPhReader> CreateRdClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                          std::wstring_view schemaName, bool classify = true,
                                                          std::wstring_view databaseName = {},
                                                          std::wstring_view ownerName = {});
    virtual ZolObjectP<KytSmPhReader> CreateRdPropertyReader(ZolObjectP<KytSmPhDbObject> object);
    virtual ZolObjectP<KytSmPhRdSpatialContextReader> CreateRdSpatialContextReader();

    // Writers. Each getter hands out the same one, cleared, until the manager is.

    ZolObjectP<KytSmPhSchemaWriter> GetSchemaWriter();
    ZolObjectP<KytSmPhClassWriter> GetClassWriter();
    ZolObjectP<KytSmPhPropertyWriter> GetPropertyWriter();
    ZolObjectP<KytSmPhDependencyWriter> GetDependencyWriter();
    ZolObjectP<KytSmPhSADWriter> GetSADWriter();
    ZolObjectP<KytSmPhSpatialContextWriter> GetSpatialContextWriter();
    ZolObjectP<KytSmPhSpatialContextGroupWriter> GetSpatialContextGroupWriter();
    ZolObjectP<KytSmPhSpatialContextGeomWriter> GetSpatialContextGeomWriter();
    virtual ZolObjectP<KytSmPhAssociationWriter> CreateAssociationWriter() = 0;
    virtual ZolObjectP<KytSmPhWriter> CreateCommandWriter(ZolObjectP<KytSmPhRow> row) = 0;
    virtual ZolObjectP<KytSmPhDbObject> CreateTempObject() = 0;

    // SQL

    /// A literal; null for an empty value.
    virtual ZolStringP FormatSqlValue(std::wstring_view value, KytSmPhColumnType type) const = 0;
    /// A select-list entry named `fieldName` that yields the default where the column is null. Both names are as
    /// they stand in SQL.
    virtual ZolStringP FormatDefaultedField(std::wstring_view fieldName, std::wstring_view column,
                                            std::wstring_view defaultValue, KytSmPhColumnType type) const = 0;
    virtual ZolStringP GetCurrentDateSql() const = 0;
    virtual ZolStringP FormatBindVar(std::int32_t position) const = 0;
    /// The name as it stands in SQL.
    ZolStringP FormatName(std::wstring_view name) const;
    virtual bool SupportsQuotedIdentifiers() const { return true; }
    virtual bool SupportsWideChar() const = 0;
    /// Whether a column can be dropped although a key has it together with others.
    virtual bool DropsCompositeKeys() const { return false; }
    virtual bool IsColumnListUnquoted() const { return true; }

    // Names

    /// In bytes.
    virtual std::int32_t GetDbNameMaxLen() const = 0;
    virtual std::int32_t GetDbObjectNameMaxLen() const { return GetDbNameMaxLen(); }
    virtual std::int32_t GetColumnNameMaxLen() const = 0;
    /// The name in the database's usual case.
    virtual ZolStringP GetDbCaseName(std::wstring_view name) const { return ZolStringP(name).Lower(); }
    virtual ZolStringP GetDbCaseDatabaseName(std::wstring_view name) const { return GetDbCaseName(name); }
    virtual ZolStringP GetDbCaseOwnerName(std::wstring_view name) const { return GetDbCaseName(name); }
    virtual ZolStringP GetDbCaseDbObjectName(std::wstring_view name) const { return GetDbCaseName(name); }
    virtual ZolStringP GetDbCaseColumnName(std::wstring_view name) const { return GetDbCaseName(name); }
    /// From and to the form in which the metaschema keeps a table's name.
    virtual ZolStringP GetMetaschemaColumnName(std::wstring_view name) const { return name; }
    virtual ZolStringP GetMetaschemaTableName(std::wstring_view name) const { return name; }
    /// The name with only ASCII letters, digits, '$', '.' and '_', and a letter first.
    virtual ZolStringP CensorDbObjectName(std::wstring_view name) const;
    virtual bool IsReservedDbObjectName(std::wstring_view /*name*/) const { return false; }
    virtual bool IsReservedColumnName(std::wstring_view name) const { return IsReservedDbObjectName(name); }
    /// Raises "KYTSM_272" when the name has more bytes than the limit.
    static void CheckNameLength(std::wstring_view name, std::size_t limit, std::wstring_view elementKind,
                                std::wstring_view item);

    // Settings

    /// Whether ordinate columns stand in for a geometry property.
    virtual bool IsConnectionFlagSet() const { return false; }

    /// Refuses schemas or mappings for a data store with f_schemainfo.
    virtual void SetConfiguration(std::wstring_view providerName, ZolObjectP<ZolIoStream> document,
                                  ZolObjectP<KytFeatureSchemaCollection> schemas,
                                  ZolObjectP<KytPhysicalSchemaMappingCollection> mappings);
    const ZolStringP& GetProviderName() const noexcept { return m_configuration.providerName; }
    ZolObjectP<ZolIoStream> GetConfigDoc() const { return m_configuration.document; }
    ZolObjectP<KytFeatureSchemaCollection> GetConfigSchemas() const { return m_configuration.schemas; }
    ZolObjectP<KytPhysicalSchemaMappingCollection> GetConfigMappings() const { return m_configuration.mappings; }
    /// Whether classes come from the configuration, rather than from the metaschema or the catalogue.
    bool IsConfigured() const noexcept { return m_configuration.schemas || m_configuration.mappings; }

    /// Empty when there is no such option.
    ZolStringP GetOption(std::wstring_view name) const;
    void SetOption(std::wstring_view name, std::wstring_view value);

    // The connection's rollback cache. Without one nothing is recorded or found.

    void SetRbCache(ZolObjectP<KytSmPhRbCache> cache) { m_rbCache = std::move(cache); }
    void AddRbTable(std::wstring_view tableName, KytSchemaElementState state);
    void AddRbColumn(std::wstring_view tableName, std::wstring_view columnName, KytSchemaElementState state);
    bool HasRbEntries() const { return m_rbCache && m_rbCache->HasEntries(); }
    const KytSmPhRbTable* FindRbTable(std::wstring_view tableName) const;
    const KytSmPhRbColumn* FindRbColumn(std::wstring_view tableName, std::wstring_view columnName) const;
    void ClearRbCache();

protected:
    struct Configuration {
        ZolStringP providerName;
        ZolObjectP<ZolIoStream> document;
        ZolObjectP<KytFeatureSchemaCollection> schemas;
        ZolObjectP<KytPhysicalSchemaMappingCollection> mappings;
    };

    KytSmPhMgr() = default;

    /// May be empty.
    virtual ZolObjectP<KytSmPhDatabase> NewDatabase(std::wstring_view name) = 0;
    virtual ZolObjectP<KytSmPhSchemaWriter> CreateSchemaWriter() = 0;
    virtual ZolObjectP<KytSmPhClassWriter> CreateClassWriter() = 0;
    virtual ZolObjectP<KytSmPhPropertyWriter> CreatePropertyWriter() = 0;
    virtual ZolObjectP<KytSmPhDependencyWriter> CreateDependencyWriter() = 0;
    virtual ZolObjectP<KytSmPhSADWriter> CreateSADWriter() = 0;
    virtual ZolObjectP<KytSmPhSpatialContextWriter> CreateSpatialContextWriter() = 0;
    virtual ZolObjectP<KytSmPhSpatialContextGroupWriter> CreateSpatialContextGroupWriter() = 0;

    Configuration m_configuration;

private:
    struct Writers {
        ZolObjectP<KytSmPhSchemaWriter> schemas;
        ZolObjectP<KytSmPhClassWriter> classes;
        ZolObjectP<KytSmPhPropertyWriter> properties;
        ZolObjectP<KytSmPhDependencyWriter> dependencies;
        ZolObjectP<KytSmPhSADWriter> attributes;
        ZolObjectP<KytSmPhSpatialContextWriter> spatialContexts;
        ZolObjectP<KytSmPhSpatialContextGroupWriter> groups;
        ZolObjectP<KytSmPhSpatialContextGeomWriter> geometries;
    };

    ZolObjectP<KytSmPhDatabaseCollection> m_databases = KytSmPhDatabaseCollection::Create();
    Writers m_writers;
    ZolObjectP<KytSmPhRbCache> m_rbCache;
    ZolStringP m_defaultOwnerName;
    ZolObjectP<ZolDictionary> m_options = ZolDictionary::Create();
};
