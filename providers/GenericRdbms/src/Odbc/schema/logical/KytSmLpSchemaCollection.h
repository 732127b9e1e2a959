#pragma once

#include "schema/logical/KytSmLpSchema.h"

#include <cstdint>
#include <memory>
#include <vector>

class KytSmLpPropertyOptions;
class KytSmLpSpatialContextCollection;

/// The feature schemas of one connection, as they stood at one revision: a generation of the schema cache.
///
/// Schemas, classes and properties point at each other, and at physical objects, without counting. All of them live
/// as long as this collection, which is why a holder from KytSmLpShare counts on the collection instead.
class KytSmLpSchemaCollection : public ZolNamedCollection<KytSmLpSchema> {
public:
    ~KytSmLpSchemaCollection() override;

    ZolObjectP<KytSmPhMgr> GetPhysicalSchema() const;
    ZolObjectP<KytSmLpSpatialContextCollection> GetSpatialContexts() const { return m_spatialContexts; }
    KytSmLpPropertyOptions& PeekPropertyOptions() const { return *m_propertyOptions; }

    /// Reads the configured schemas and then the stored ones, once. A configured schema hides a stored namesake.
    void Load();
    /// A schema made from the host's; it is not yet in the collection.
    ZolObjectP<KytSmLpSchema> CreateSchema(const KytFeatureSchema& host, const KytPhysicalSchemaMapping* mapping,
                                           bool ignoreStates);

    /// The class, or null. With an empty schema name a class of the default owner's schema is found first, as SQL
    /// finds a table of the current schema; else every schema is searched, and a second match raises.
    const KytSmLpClassDefinition* FindClass(std::wstring_view schemaName, std::wstring_view className) const;
    const KytSmLpClassDefinition* FindClassById(std::int64_t id) const;
    /// The classes stored in that table. Case is ignored, and an empty name matches only an empty one.
    ZolObjectP<KytSmLpQClassCollection> TableToClasses(std::wstring_view table, std::wstring_view owner,
                                                       std::wstring_view linkName) const;

    /// Finalises every schema that can be committed and chains the errors of what has changed; null without errors.
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const;
    /// Writes the changes to the metaschema.
    void Commit();

protected:
    KytSmLpSchemaCollection(ZolObjectP<KytSmPhMgr> physical,
                            ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts);

    virtual ZolObjectP<KytSmLpSchema> NewSchema(const KytFeatureSchema& host) = 0;
    virtual ZolObjectP<KytSmLpSchema> NewSchema(KytSmPhSchemaReader& row) = 0;

private:
    const KytPhysicalSchemaMapping* FindConfigMapping(std::wstring_view schemaName) const;
    void LoadConfiguredSchemas();
    void LoadStoredSchemas();

    ZolObjectP<KytSmPhMgr> m_physical;
    /// Each generation of the physical cache that an element may have taken an object from.
    mutable std::vector<ZolObjectP<const ZolIDisposable>> m_physicalGenerations;
    ZolObjectP<KytSmLpSpatialContextCollection> m_spatialContexts;
    std::unique_ptr<KytSmLpPropertyOptions> m_propertyOptions;
    /// Empty where no schema is the default owner's.
    ZolStringP m_defaultOwnerSchemaName;
    bool m_loaded = false;
};
