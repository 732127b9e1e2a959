#pragma once

#include "api/KytTypes.h"
#include "schema/logical/KytSmLpSchemaElement.h"

class KytPhysicalClassMapping;
class KytPhysicalPropertyMapping;
class KytPropertyDefinition;
class KytSmLpClassDefinition;
class KytSmPhClassPropertyReader;
class KytSmPhDbObject;
class KytSmPhPropertyWriter;
class KytSmLpGeometricPropertyDefinition;
class KytSmLpSimplePropertyDefinition;

/// How a property is carried into another class.
struct KytSmLpPropertyCopy {
    KytSmLpClassDefinition& targetClass;
    bool inherit;                    ///< the target is a subclass; else the copy is a property of its own
    std::wstring_view name{};        ///< empty: the source's
    std::wstring_view columnName{};  ///< empty: the source's
    const KytPhysicalPropertyMapping* mapping = nullptr;
};

/// The base of every property of a logical class: its flags, the classes that contain and define it, the properties
/// it descends from, and the table that holds its values. Problems are recorded as errors, not raised.
class KytSmLpPropertyDefinition : public KytSmLpSchemaElement {
public:
    virtual KytPropertyType GetPropertyType() const = 0;
    /// This property as one stored in a column, or as a geometric one; null when it is not. They spare a reader of
    /// every property the cost of a dynamic_cast.
    virtual const KytSmLpSimplePropertyDefinition* PeekSimple() const noexcept { return nullptr; }
    virtual const KytSmLpGeometricPropertyDefinition* PeekGeometric() const noexcept { return nullptr; }

    /// "schema:class.property"
    ZolStringP GetQName() const override;
    /// The name under which the metaschema knows the property.
    virtual ZolStringP GetNestedName() const;

    bool IsReadOnly() const { return m_readOnly; }
    bool IsFeatId() const { return m_featId; }
    bool IsSystem() const { return m_system; }

    /// The class that holds the property.
    const KytSmLpClassDefinition* PeekParentClass() const { return &m_class; }
    /// The class that declares it, which for an inherited property is an ancestor.
    const KytSmLpClassDefinition* PeekDefiningClass() const { return m_definingClass; }
    /// The first property of the chain of inheritance; null unless this one is inherited.
    const KytSmLpPropertyDefinition* PeekBaseProperty() const { return m_baseProperty; }
    /// The first property of the chain of copies; null unless this one is a copy.
    const KytSmLpPropertyDefinition* PeekTopProperty() const { return m_topProperty; }
    /// The property that this one was inherited or copied from directly, or null.
    const KytSmLpPropertyDefinition* PeekSrcProperty() const { return m_srcProperty; }

    /// The table or view that holds the property's values; these finalise. The object is null when it does not exist.
    const ZolStringP& GetContainingDbObjectName() const;
    ZolObjectP<KytSmPhDbObject> GetContainingDbObject() const;
    const KytSmPhDbObject* PeekContainingDbObject() const;

    /// An inherited property shows the attributes of its base.
    const KytSmLpSAD* PeekSAD() const override;

    /// Makes this property the inherited form of `base`, unless the two conflict.
    virtual void SetBaseProperty(const KytSmLpPropertyDefinition& base);
    /// A new property by which a subclass inherits this one.
    ZolObjectP<KytSmLpPropertyDefinition> CreateInherited(KytSmLpClassDefinition& subclass) const;
    virtual ZolObjectP<KytSmLpPropertyDefinition> CreateCopy(const KytSmLpPropertyCopy& copy) const = 0;

    /// Applies the host's property together with its entry, if any, in the class's mapping.
    void Update(const KytPropertyDefinition& host, KytSchemaElementState state,
                const KytPhysicalClassMapping* classMapping, bool ignoreStates);

    /// Where the property is stored; empty when there is nothing to say.
    virtual ZolObjectP<KytPhysicalPropertyMapping> GetSchemaMappings(bool includeDefaults) const;
    /// Adds that to the class's mapping, and says whether there was anything to add.
    virtual bool AddSchemaMappings(KytPhysicalClassMapping& classMapping, bool includeDefaults) const;

    /// The class goes first, since it settles the property's table and base.
    void Finalize() const override;
    ZolExceptionP ChainErrors(ZolExceptionP cause) const override;
    void Commit(bool fromParent) override;

protected:
    KytSmLpPropertyDefinition(const KytPropertyDefinition& host, KytSmLpClassDefinition& parent);
    KytSmLpPropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent);
    KytSmLpPropertyDefinition(const KytSmLpPropertyDefinition& source, const KytSmLpPropertyCopy& copy);

    /// This property's part of Update, once the host's property is known to be of the same type.
    virtual void OnUpdate(const KytPropertyDefinition& /*host*/) {}
    /// Applies what the class's mapping, which may be null, says about this property.
    virtual void ApplyClassMapping(const KytPhysicalClassMapping* /*classMapping*/) {}
    /// Writes the row of an added property.
    virtual void AddRow() const {}
    /// The property writer with the fields that a modification can change.
    virtual ZolObjectP<KytSmPhPropertyWriter> GetPhysicalModifyWriter() const;

    void OnFinalize() override;
    void AddFinalizeLoopError() const override;

    KytSmLpClassDefinition& Class() const { return m_class; }
    /// The containing table as far as it is known, without finalising.
    const ZolStringP& TableName() const { return m_tableName; }
    KytSmPhDbObject* Table() const { return m_table.Peek(); }
    void SetContainingDbObject(ZolObjectP<KytSmPhDbObject> table, std::wstring_view name);
    /// Makes the table of that name, or the class's own, the containing one.
    void UseTable(std::wstring_view name);
    void UseClassTable();
    /// Whether the source property keeps its values in the same table.
    bool SharesTableWithSource() const;

    bool HasMetaSchema() const;
    /// Whether the property is one of the system properties that every class inherits.
    bool IsFromMetaClass() const;
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void AddBaseConflictError(const KytSmLpPropertyDefinition& base);
    void AddColumnError(const ZolException& cause);

private:
    /// Whether subclasses use the property where it is instead of storing it themselves.
    bool StaysInMetaClass() const;
    void FollowBaseState(const KytSmLpPropertyDefinition& base);
    void AddSourceErrorsError(const KytSmLpPropertyDefinition& source);
    void AddTypeChangeError(KytPropertyType wanted);

    KytSmLpClassDefinition& m_class;
    const KytSmLpClassDefinition* m_definingClass;
    const KytSmLpPropertyDefinition* m_baseProperty = nullptr;
    const KytSmLpPropertyDefinition* m_topProperty = nullptr;
    const KytSmLpPropertyDefinition* m_srcProperty = nullptr;
    ZolStringP m_tableName;
    ZolObjectP<KytSmPhDbObject> m_table;
    bool m_readOnly = false;
    bool m_featId = false;
    bool m_system = false;
};
