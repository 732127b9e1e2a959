#pragma once

#include "api/KytTypes.h"
#include "overrides/KytRdbmsOvTableMappingType.h"
#include "schema/logical/KytSmLpSchema.h"
#include "schema/logical/classes/KytSmLpConstraints.h"
#include "schema/logical/classes/KytSmLpDbObject.h"
#include "schema/logical/properties/KytSmLpPropertyDefinitionCollection.h"

#include <memory>
#include <optional>
#include <vector>

class KytDataPropertyDefinition;
class KytSmPhClassWriter;
class KytSmPhTable;

/// One class of a feature schema, with the table that holds its objects.
///
/// It starts with only what its row or its host definition says. Finalising resolves the base class, finds or creates
/// the table, inherits properties and settles identity and constraints. Problems are recorded as errors, not raised.
/// The Peek accessors finalise; the Get accessors of the lists show what is known so far. No list is ever null.
class KytSmLpClassDefinition : public KytSmLpSchemaElement {
public:
    /// What the class's table supports.
    struct Capabilities {
        bool SupportsLocking() const { return locking; }
        bool SupportsLongTransactions() const { return longTransactions; }
        const std::vector<KytLockType>& GetLockTypes() const { return lockTypes; }

        bool locking = false;
        bool longTransactions = false;
        std::vector<KytLockType> lockTypes{};
    };

    virtual KytClassType GetClassType() const = 0;
    bool IsFeatureClass() const { return GetClassType() == KytClassType::FeatureClass; }
    /// "schema:class"
    ZolStringP GetQName() const override;
    /// 0 for a class that has no row in the metaschema.
    std::int64_t GetId() const { return m_id; }
    bool IsAbstract() const { return m_abstract; }
    /// Finalises; null for a root class.
    const KytSmLpClassDefinition* GetBaseClass() const;
    /// The class that lends root classes of this type their system properties, or null.
    const KytSmLpClassDefinition* GetMetaClass() const;
    /// Finalises; never null.
    const Capabilities* GetCapabilities() const;

    /// Own properties first, then inherited ones.
    const KytSmLpPropertyDefinitionCollection* PeekProperties() const { return Finalized(m_properties); }
    /// Those of the classes behind object properties; their names hold a '.'.
    const KytSmLpPropertyDefinitionCollection* PeekNestedProperties() const { return Finalized(m_nestedProperties); }
    const KytSmLpDataPropertyDefinitionCollection* PeekIdentityProperties() const { return Finalized(m_identity); }
    const KytSmLpUniqueConstraintCollection* PeekUniqueConstraints() const { return Finalized(m_uniqueConstraints); }
    const KytSmLpCheckConstraintCollection* PeekCheckConstraints() const { return Finalized(m_checkConstraints); }
    /// Null when no property carries the feature id.
    const KytSmLpDataPropertyDefinition* PeekFeatIdProperty() const;
    ZolObjectP<KytSmLpDataPropertyDefinition> GetFeatIdProperty() const;
    /// The class id, which tells the class's rows from the others in its base class's table. Null when the class has a
    /// table of its own or stores no class id.
    const KytSmLpDataPropertyDefinition* PeekDiscriminator() const;
    /// The ids of the class and of all that derive from it.
    std::vector<std::int64_t> GetFamilyIds() const;
    ZolObjectP<KytSmLpPropertyDefinitionCollection> GetProperties() const { return m_properties; }
    ZolObjectP<KytSmLpDataPropertyDefinitionCollection> GetIdentityProperties() const { return m_identity; }

    // The table. A new class's is named when the class is finalised.

    const ZolStringP& GetDbObjectName() const { return m_table.name; }
    /// The table that the class's view is built over; empty when it has a table of its own.
    const ZolStringP& GetRootDbObjectName() const { return m_table.rootName; }
    const ZolStringP& GetTableOwner() const { return m_table.owner; }
    const ZolStringP& GetTableLinkName() const { return m_table.linkName; }
    /// "link.owner.table", without the parts that are empty.
    ZolStringP GetDbObjectQualifiedName(bool useDefaultOwner = false) const;
    bool IsFixedTable() const { return m_fixedTable; }
    /// Concrete or Base.
    KytRdbmsOvTableMappingType GetTableMapping() const;
    /// Whether the class made its table, and shares it with no base class. Only the first finalises.
    bool IsDbObjectCreator() const;
    bool ComputeIsDbObjectCreator() const;
    /// The class's table, or another of the same owner; empty when it does not exist.
    ZolObjectP<KytSmPhDbObject> FindPhDbObject() const;
    ZolObjectP<KytSmPhDbObject> FindTable(std::wstring_view name) const;
    /// The class's view of its table; null when it has no table.
    const KytSmLpDbObject* PeekDbObject() const { return Finalized(m_mainView); }
    /// That and the tables which hold further properties; null when it has no table.
    const KytSmLpDbObjectCollection* PeekDbObjects() const { return Finalized(m_tableViews); }
    /// The tables of the base classes and, above the root, of the metaclass: each name once, the nearest first.
    const std::vector<const KytSmLpDbObject*>& PeekAncestorTables() const;

    // Naming columns. The table and the property may be null.

    /// A fixed name is checked, and errors recorded; any other is changed until it is valid and free.
    ZolStringP UniqueColumnName(const KytSmPhDbObject* table, const KytSmLpPropertyDefinition* property,
                                std::wstring_view wanted, bool fixed) const;
    /// Whether the table has that column, or a property other than the given one is stored in it.
    bool IsColumnNameUsed(const KytSmPhDbObject* table, const KytSmLpPropertyDefinition* property,
                          std::wstring_view columnName) const;
    void ReportColumnNameUsedError(const KytSmLpPropertyDefinition* property, std::wstring_view columnName) const;

    /// Applies the host's class together with its entry, if any, in the schema's mapping.
    void Update(const KytClassDefinition& host, KytSchemaElementState state, const KytPhysicalSchemaMapping* mapping,
                bool ignoreStates);
    /// Describes where the class is stored, and says whether there was anything to describe.
    virtual bool AddSchemaMappings(KytPhysicalSchemaMapping& /*mapping*/, bool /*includeDefaults*/) const
    {
        return false;
    }

    /// Deleting a class deletes its properties.
    void SetElementState(KytSchemaElementState state) override;
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void SynchPhysical(bool rollbackOnly) override;
    void Commit(bool fromParent) override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    /// Reads the class's properties and attributes too.
    KytSmLpClassDefinition(KytSmPhClassReader& row, KytSmLpSchema& schema);
    /// The properties follow with Update.
    KytSmLpClassDefinition(const KytClassDefinition& host, KytSmLpSchema& schema);

    /// Applies what the mapping, which may be null, says about the class's table; returns the class's entry in it.
    virtual const KytPhysicalClassMapping* ApplySchemaMapping(const KytPhysicalSchemaMapping* /*mapping*/)
    {
        return nullptr;
    }
    /// Runs after an Update with a host class of the same type.
    virtual void PostUpdate(const KytClassDefinition& /*host*/) {}
    virtual void PostFinalize() {}
    /// Runs after a new table has got the identity as its primary key.
    virtual void PostCreatePkey(KytSmPhTable& /*table*/) {}
    virtual void AddPhysicalUniqueKey(KytSmPhTable& table, const KytSmLpDataPropertyDefinitionCollection& properties);
    /// The class writer, filled for adding or modifying this class's row.
    virtual ZolObjectP<KytSmPhClassWriter> GetPhysicalAddWriter() const;
    virtual ZolObjectP<KytSmPhClassWriter> GetPhysicalModifyWriter() const;
    virtual void XmlSerializeSubElements(std::ostream& /*out*/) const {}

    /// Does not finalise.
    ZolObjectP<KytSmLpDataPropertyDefinition> FindDataProperty(std::wstring_view name) const;
    /// What the class's row says, or will say, even when the table is gone.
    bool IsTableCreator() const { return m_tableCreator; }
    bool IsMappedToBaseTable() const { return m_tableMapping == KytRdbmsOvTableMappingType::Base; }

    void SetTableMapping(KytRdbmsOvTableMappingType mapping) { m_tableMapping = mapping; }
    void SetFixedTable() { m_fixedTable = true; }
    /// For a table that is yet to be created.
    void SetPkeyName(std::wstring_view name) { m_pkeyName = name; }
    /// An empty name is generated.
    void SetDbObjectName(std::wstring_view name);
    /// Records what is wrong with a table name; `lenient` leaves only its length to be checked.
    bool ValidateDbObjectName(std::wstring_view name, bool lenient);
    /// Records that a mapping tried to move the stored class to that table.
    void ReportNameChangeError(std::wstring_view tableName);

private:
    struct TableName {
        ZolStringP name{};
        ZolStringP rootName{};
        ZolStringP owner{};
        ZolStringP linkName{};
    };

    template <class T>
    const T* Finalized(const ZolObjectP<T>& member) const
    {
        Finalize();
        return member.Peek();
    }

    // Loading and updating
    ZolObjectP<KytSmLpPropertyDefinition> NewPropertyFromReader(KytSmPhClassPropertyReader& row);
    ZolObjectP<KytSmLpPropertyDefinition> CreateProperty(const KytPropertyDefinition& host);
    void AddDefaultGeometry();
    void RefuseChanges(const KytClassDefinition& host);
    void UpdateProperty(const KytPropertyDefinition& host, const KytPhysicalClassMapping* mapping, bool ignoreStates);
    void UpdateIdentity(const KytClassDefinition& host);

    // Finalising
    void OnFinalize() final;
    /// The class that the base class's name names, or null; it may not be finalised yet.
    const KytSmLpClassDefinition* FindNamedBaseClass() const;
    /// Finalises the class after the ancestors that are not finalised yet, from the topmost down, so that each finds
    /// its base class done: a long chain of base classes would otherwise finalise in as many nested calls.
    void FinalizeLineage() const;
    void ResolveBaseClass();
    void FinalizeDbObject();
    void FindOrCreateDbObject();
    void CreateDbObject();
    void InheritProperties(const KytSmLpPropertyDefinitionCollection& inherited,
                           KytSmLpPropertyDefinitionCollection& own);
    KytSmLpPropertyDefinition* FindInheritedMatch(const KytSmLpPropertyDefinition& inherited,
                                                  const KytSmLpPropertyDefinitionCollection& own) const;
    void FinalizeIdentity();
    void CheckIdentity();
    void CheckFeatId() const;
    /// The table, when it is one that has yet to be created; else null.
    KytSmPhTable* PeekNewTable() const;
    void CreatePkey();
    void CheckRootObjectName(const ZolStringP& name) const;
    void CheckFixedColumnName(const KytSmLpPropertyDefinition* property, std::wstring_view wanted,
                              const ZolStringP& censored) const;

    // Constraints
    void ReadUniqueConstraints(const KytSmPhClassReader& row);
    void WriteUniqueConstraints(KytSmPhClassWriter& writer) const;
    void LoadUniqueConstraints();
    void AddUniqueConstraint(const std::vector<ZolStringP>& propertyNames);
    void SynchUniqueConstraints();
    void CheckDroppedKeyColumns() const;
    void LoadCheckConstraints();
    void AddCheckConstraint(const KytSmLpSimplePropertyDefinition& property, const ZolStringP& clause);
    ZolStringP GetCheckClause(std::wstring_view columnName, const KytDataPropertyDefinition& host) const;
    void SynchCheckConstraints();

    // Recording errors
    void ReportBaseClassLoopError(const KytSmLpClassDefinition& base) const;
    void ReportBaseClassNotFoundError() const;
    void ReportBaseClassDeletedError(const KytSmLpClassDefinition& base) const;
    void ReportBaseClassTypeError(const KytSmLpClassDefinition& base) const;
    void ReportHostBaseClassError(std::wstring_view baseName) const;
    void ReportClassTypeChangeError(KytClassType wanted) const;
    void ReportBaseClassChangeError(std::wstring_view wanted) const;
    void ReportAbstractChangeError() const;
    void ReportPropertyExistsError(std::wstring_view name) const;
    void ReportPropertyMissingError(std::wstring_view name) const;
    void ReportGeometryPropertyError(std::wstring_view name) const;
    void ReportIdentityChangeError(std::wstring_view wanted, std::wstring_view resolved) const;
    void ReportRootIdentityChangeError(std::wstring_view wanted, std::wstring_view resolved) const;
    void ReportNullableIdentityError(const KytSmLpPropertyDefinition& property) const;
    void ReportReadOnlyIdentityError(const KytSmLpPropertyDefinition& property) const;
    void ReportFeatIdError(std::wstring_view reason) const;
    void ReportInvalidDbObjectNameError(std::wstring_view name) const;
    void ReportDbObjectNameLengthError(std::wstring_view name, std::int32_t maximum) const;
    void ReportReservedDbObjectNameError(std::wstring_view name) const;
    void ReportInvalidColumnNameError(const KytSmLpPropertyDefinition* property, std::wstring_view name) const;
    void ReportColumnNameLengthError(const KytSmLpPropertyDefinition* property, std::wstring_view name) const;
    void ReportReservedColumnNameError(const KytSmLpPropertyDefinition* property, std::wstring_view name) const;

    std::int64_t m_id = 0;
    bool m_abstract;
    ZolStringP m_baseClassName;
    const KytSmLpClassDefinition* m_baseClass = nullptr;
    ZolObjectP<const KytClassDefinition> m_host;

    ZolObjectP<KytSmLpPropertyDefinitionCollection> m_properties = ZolMake<KytSmLpPropertyDefinitionCollection>();
    ZolObjectP<KytSmLpPropertyDefinitionCollection> m_nestedProperties = ZolMake<KytSmLpPropertyDefinitionCollection>();
    ZolObjectP<KytSmLpDataPropertyDefinitionCollection> m_identity = KytSmLpDataPropertyDefinitionCollection::Create();
    /// The identity according to the host's root class; empty for a class that no host has defined or updated.
    std::vector<ZolStringP> m_hostIdentity;
    /// The property names of the unique constraints that this class, and no ancestor, has put on its table.
    std::vector<std::vector<ZolStringP>> m_ownUniqueKeys;
    ZolObjectP<KytSmLpUniqueConstraintCollection> m_uniqueConstraints = KytSmLpUniqueConstraintCollection::Create();
    ZolObjectP<KytSmLpCheckConstraintCollection> m_checkConstraints = KytSmLpCheckConstraintCollection::Create();

    TableName m_table;
    ZolStringP m_pkeyName;
    KytRdbmsOvTableMappingType m_tableMapping = KytRdbmsOvTableMappingType::Default;
    bool m_fixedTable = false;
    bool m_tableCreator = false;
    ZolObjectP<KytSmPhDbObject> m_phDbObject;
    ZolObjectP<KytSmLpDbObject> m_mainView;
    ZolObjectP<KytSmLpDbObjectCollection> m_tableViews;
    /// Shared with the base class when the parent adds no table, so that a long chain in one table keeps one list.
    mutable std::shared_ptr<const std::vector<const KytSmLpDbObject*>> m_ancestorTables;
    mutable std::optional<Capabilities> m_capabilities;
};

using KytSmLpClassBase = KytSmLpClassDefinition;

/// A class whose objects have no geometry.
class KytSmLpClass : public KytSmLpClassDefinition {
public:
    KytClassType GetClassType() const override { return KytClassType::Class; }

protected:
    using KytSmLpClassDefinition::KytSmLpClassDefinition;
};
