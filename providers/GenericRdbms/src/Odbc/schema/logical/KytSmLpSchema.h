#pragma once

#include "common/ZolNamedCollection.h"
#include "overrides/KytRdbmsOvTableMappingType.h"
#include "schema/logical/KytSmLpSchemaElement.h"

#include <unordered_map>

class KytAssociationPropertyDefinition;
class KytClassDefinition;
class KytDataPropertyDefinition;
class KytFeatureClass;
class KytFeatureSchema;
class KytGeometricPropertyDefinition;
class KytObjectPropertyDefinition;
class KytPhysicalSchemaMapping;
class KytSmLpClassDefinition;
class KytSmLpPropertyDefinition;
class KytSmLpSchemaCollection;
class KytSmPhClassPropertyReader;
class KytSmPhClassReader;
class KytSmPhSchemaReader;
class KytSmPhSchemaWriter;

using KytSmLpClassCollection = ZolNamedCollection<KytSmLpClassDefinition>;

/// A class under its qualified name, so that classes of several schemas can share a named collection.
class KytSmLpQClassDefinition : public ZolIDisposable {
public:
    explicit KytSmLpQClassDefinition(const KytSmLpClassDefinition& lpClass);

    const ZolStringP& GetName() const { return m_name; }
    const KytSmLpClassDefinition* PeekClassDefinition() const { return m_class.Peek(); }

private:
    ZolObjectP<const KytSmLpClassDefinition> m_class;
    ZolStringP m_name;
};

using KytSmLpQClassCollection = ZolNamedCollection<KytSmLpQClassDefinition>;

/// The columns that hold the ordinates of a point. Without a `z` there is no elevation column.
struct KytSmLpOrdinateNames {
    ZolStringP x;
    ZolStringP y;
    ZolStringP z;
};

/// One feature schema. Its stored classes and attributes are read together, on the first question about either.
/// A subclass supplies the kinds of class and property that the provider supports.
class KytSmLpSchema : public KytSmLpSchemaElement {
public:
    /// The schema whose classes describe the metaschema itself, and lend every class its system properties.
    static constexpr std::wstring_view kMetaClassSchemaName = L"F_MetaClass";
    /// The owner recorded for every schema and property row.
    static constexpr std::wstring_view kRowOwner = L"kyt_user";

    ~KytSmLpSchema() override;

    ZolObjectP<KytSmPhMgr> GetPhysicalSchema() const;
    ZolObjectP<KytSmLpSchemaCollection> GetSchemas() const;
    KytSmLpSchemaCollection& PeekSchemas() const { return m_schemas; }

    bool IsMetaClassSchema() const { return GetName() == kMetaClassSchemaName; }
    bool IsConfigured() const { return m_configured; }
    void MarkConfigured() { m_configured = true; }

    /// The defaults for the schema's classes. An empty owner is the connection's default owner.
    const ZolStringP& GetTableLinkName() const { return m_tableLinkName; }
    const ZolStringP& GetTableOwner() const { return m_tableOwner; }
    KytRdbmsOvTableMappingType GetTableMapping() const { return m_tableMapping; }

    /// Never null.
    const KytSmLpClassCollection* PeekClasses() const;
    /// The class of that name, which may be qualified ("schema:class"), or null. A plain name is looked for here
    /// first and then in every other schema.
    const KytSmLpClassDefinition* FindClass(std::wstring_view name) const;
    /// Appends the classes that are stored in that table.
    void TableToClasses(KytSmLpQClassCollection& classes, std::wstring_view table, std::wstring_view owner,
                        std::wstring_view linkName) const;

    /// Applies the host's schema: creates, modifies and deletes classes.
    virtual void Update(const KytFeatureSchema& host, KytSchemaElementState state,
                        const KytPhysicalSchemaMapping* mapping, bool ignoreStates);
    /// The topmost base class of a host class; a class whose base classes form a loop is its own root. While the
    /// schema applies its host, each answer is remembered, so that the classes of a long chain walk it once.
    const KytClassDefinition& FindHostRoot(const KytClassDefinition& host) const;
    /// Where the schema is stored; empty when there is nothing to say.
    virtual ZolObjectP<KytPhysicalSchemaMapping> GetSchemaMappings(bool includeDefaults) const;

    const KytSmLpSAD* PeekSAD() const override;
    void SetElementState(KytSchemaElementState state) override;
    ZolExceptionP ChainErrors(ZolExceptionP cause) const override;
    void SynchPhysical(bool rollbackOnly) override;
    void Commit(bool fromParent) override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

    using NewProperty = ZolObjectP<KytSmLpPropertyDefinition>;

    virtual NewProperty NewDataProperty(const KytDataPropertyDefinition& host,
                                        KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewDataProperty(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewGeometricProperty(const KytGeometricPropertyDefinition& host,
                                             const KytSmLpOrdinateNames& columns,
                                             KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewGeometricProperty(const KytGeometricPropertyDefinition& host,
                                             KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewGeometricProperty(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewObjectProperty(const KytObjectPropertyDefinition& host,
                                          KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewObjectProperty(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewAssociationProperty(const KytAssociationPropertyDefinition& host,
                                               KytSmLpClassDefinition& parent) const = 0;
    virtual NewProperty NewAssociationProperty(KytSmPhClassPropertyReader& row,
                                               KytSmLpClassDefinition& parent) const = 0;

protected:
    KytSmLpSchema(KytSmPhSchemaReader& row, KytSmLpSchemaCollection& schemas);
    KytSmLpSchema(const KytFeatureSchema& host, KytSmLpSchemaCollection& schemas);

    void SetTableMapping(KytRdbmsOvTableMappingType mapping) { m_tableMapping = mapping; }

    /// The schema writer, filled for adding this schema's row.
    virtual ZolObjectP<KytSmPhSchemaWriter> GetPhysicalAddWriter() const;

    virtual ZolObjectP<KytSmLpClassDefinition> NewFeatureClass(const KytFeatureClass& host) = 0;
    virtual ZolObjectP<KytSmLpClassDefinition> NewFeatureClass(KytSmPhClassReader& row) = 0;
    virtual ZolObjectP<KytSmLpClassDefinition> NewClass(const KytClassDefinition& host) = 0;
    virtual ZolObjectP<KytSmLpClassDefinition> NewClass(KytSmPhClassReader& row) = 0;

private:
    KytSmLpSchema(std::wstring_view name, std::wstring_view description, bool fromHost,
                  KytSmLpSchemaCollection& schemas);

    void LoadClasses() const;
    void ReadClasses();
    ZolObjectP<KytSmLpClassDefinition> CreateClass(KytSmPhClassReader& row);
    ZolObjectP<KytSmLpClassDefinition> CreateClass(const KytClassDefinition& host);
    void UpdateClass(const KytClassDefinition& host, const KytPhysicalSchemaMapping* mapping, bool ignoreStates);
    void AddClassExistsError(const KytClassDefinition& host);
    void AddClassNotFoundError(std::wstring_view className);
    void CommitRow();

    KytSmLpSchemaCollection& m_schemas;
    ZolObjectP<KytSmLpClassCollection> m_classes;
    struct HostRoot {
        const KytClassDefinition* root;
        /// The class's base classes form a loop, or lead into one.
        bool loops;
    };
    /// Filled only during Update.
    mutable std::unordered_map<const KytClassDefinition*, HostRoot> m_hostRoots;
    ZolStringP m_tableLinkName;
    ZolStringP m_tableOwner;
    KytRdbmsOvTableMappingType m_tableMapping{};
    bool m_classesLoaded = false;
    bool m_configured = false;
};
