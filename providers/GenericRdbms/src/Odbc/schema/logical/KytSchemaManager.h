#pragma once

#include "common/ZolObjectP.h"

#include <cstdint>
#include <functional>
#include <string_view>

class KytFeatureSchema;
class KytPhysicalSchemaMapping;
class KytPhysicalSchemaMappingCollection;
class KytSmLpAdditions;
class KytSmLpClassDefinition;
class KytSmLpSchemaCollection;
class KytSmLpSpatialContextCollection;
class KytSmPhMgr;
struct KytSmLpSpatialContextDefinition;

/// A connection's one entry to its schemas. It caches the physical schema, the spatial contexts and the feature
/// schemas, and makes every change to them whole or not at all.
///
/// All managers of the process share a revision number. A change moves it, and a manager that finds it moved drops
/// its caches before it answers. Apart from that number a manager belongs to one thread at a time.
class KytSchemaManager : public ZolIDisposable {
public:
    /// Created once and kept; only its caches are ever dropped.
    ZolObjectP<KytSmPhMgr> GetPhysicalSchema();
    /// In the order of their ids.
    ZolObjectP<KytSmLpSpatialContextCollection> GetLpSpatialContexts();
    /// Every schema, class and property reached through the result lives as long as the result is held.
    ZolObjectP<KytSmLpSchemaCollection> GetLpSchemas();
    /// Valid only until the next call to this manager.
    const KytSmLpSchemaCollection* PeekLpSchemas();
    /// The class, held with all that it points to, or nothing. An empty schema name searches every schema.
    ZolObjectP<const KytSmLpClassDefinition> FindClass(std::wstring_view schemaName, std::wstring_view className);
    /// The mapping of the named schema or, with an empty name, of every application schema.
    ZolObjectP<KytPhysicalSchemaMappingCollection> GetSchemaMappings(std::wstring_view schemaName,
                                                                     bool includeDefaults);

    /// Adds, modifies or deletes the schema as its element states say or, with `ignoreStates`, by what exists
    /// already; then it also makes the tables and columns that the stored schema names and the database lacks. The
    /// host's changes are accepted once they are committed.
    void ApplySchema(KytFeatureSchema& schema, const KytPhysicalSchemaMapping* mapping = nullptr,
                     bool ignoreStates = false);
    /// Succeeds when there is no such schema.
    void DestroySchema(std::wstring_view schemaName);
    /// Creates the tables and columns that the named schema, or every schema, needs and the database lacks. With
    /// `rollbackOnly` it looks only at those in the rollback cache.
    void SynchPhysical(std::wstring_view schemaName, bool rollbackOnly);

    /// Adds a spatial context or, with `update`, gives the existing one of that name these values.
    void CreateSpatialContext(std::wstring_view name, std::wstring_view description,
                              const KytSmLpSpatialContextDefinition& definition, bool update);
    /// Refused while a feature class has a geometry in that context.
    void DestroySpatialContext(std::wstring_view name);

    /// Drops the caches. What callers still hold stays usable.
    void Clear();
    /// Makes every manager of the process drop its caches before its next use.
    static void IncrementRevision() noexcept;
    /// Moves whenever a schema of any connection of the process changes.
    static std::uint64_t GetRevision() noexcept;

protected:
    KytSchemaManager();
    ~KytSchemaManager() override;

    virtual ZolObjectP<KytSmPhMgr> CreatePhysicalSchema() = 0;
    /// The collections are returned empty; the manager loads them.
    virtual ZolObjectP<KytSmLpSpatialContextCollection> CreateLpSpatialContexts(ZolObjectP<KytSmPhMgr> physical);
    virtual ZolObjectP<KytSmLpSchemaCollection>
    CreateLpSchemas(ZolObjectP<KytSmPhMgr> physical, ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts) = 0;

    /// Runs `change` in a transaction of that name that excludes every other change to the schemas, and rolls back
    /// when it raises. The revision must move when the database has committed or rolled back.
    virtual void RunInTransaction(std::string_view name, const std::function<void()>& change) = 0;
    /// False for a database that commits the transaction when it runs DDL.
    virtual bool CanRollBackDdl() const = 0;
    /// Calls `committed` once the database has committed the outermost transaction, which is open, and never when it
    /// is rolled back.
    virtual void WhenCommitted(std::function<void()> committed) = 0;

private:
    void CheckRevision();
    const ZolObjectP<KytSmPhMgr>& Physical();
    const ZolObjectP<KytSmLpSpatialContextCollection>& SpatialContexts();
    const ZolObjectP<KytSmLpSchemaCollection>& Schemas();

    void Change(std::string_view transactionName, const std::function<void()>& change);
    void ChangeSpatialContext(std::wstring_view name, const std::function<void()>& check,
                              const std::function<void()>& change);
    void TryToWithdraw(const KytSmLpAdditions& additions);

    ZolObjectP<KytSmPhMgr> m_physical;
    ZolObjectP<KytSmLpSpatialContextCollection> m_spatialContexts;
    ZolObjectP<KytSmLpSchemaCollection> m_schemas;
    std::uint64_t m_revisionSeen;
};
