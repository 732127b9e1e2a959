/*
 * Builds the state that properties of a logical class share, either from a host definition, from a
 * metaschema row or from another property, and carries it through to the metaschema. Update
 * applies the host's changes and then the class mapping. Finalising settles the class first and
 * the containing table after it, and the table accessors trigger this on demand. Commit then turns
 * the element state into a delete, an insert or a modification. Problems met on the way are
 * recorded on the element, so processing continues past them.
 */
#include "schema/logical/properties/KytSmLpPropertyDefinition.h"

#include "api/mapping/KytPhysicalElementMapping.h"
#include "api/schema/KytPropertyDefinition.h"
#include "schema/io/metaschema/KytSmPhPropertyReader.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchema.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpTypeMappers.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmLpPropertyDefinition::KytSmLpPropertyDefinition(const KytPropertyDefinition& host, KytSmLpClassDefinition& parent)
    : KytSmLpSchemaElement(host.GetName(), host.GetDescription(), &parent, true),
      m_class(parent),
      m_definingClass(&parent)
{
}

KytSmLpPropertyDefinition::KytSmLpPropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent)
    : KytSmLpSchemaElement(row.GetAttributeName(), row.GetDescription(), &parent, false),
      m_class(parent),
      m_definingClass(&parent),
      m_tableName(row.GetTableName()),
      m_readOnly(row.GetIsReadOnly()),
      m_featId(row.GetIsFeatId()),
      m_system(row.GetIsSystem())
{
    LoadSAD(*row.GetClassPropertySADReader());
}

// Reading the source's table through its accessors finalises the source, so the copy starts with a
// settled table name and object.
KytSmLpPropertyDefinition::KytSmLpPropertyDefinition(const KytSmLpPropertyDefinition& source,
                                                     const KytSmLpPropertyCopy& copy)
    : KytSmLpSchemaElement(copy.name.empty() ? source.GetName().View() : copy.name, source.GetDescription(),
                           &copy.targetClass, source.IsFromHost()),
      m_class(copy.targetClass),
      m_definingClass(&m_class),
      m_srcProperty(&source),
      m_tableName(source.GetContainingDbObjectName()),
      m_table(source.GetContainingDbObject()),
      m_readOnly(source.m_readOnly)
{
    // The base link skips intermediate classes while the source link does not. If B inherits p
    // from A and C inherits it from B, C's p has A's p as base and B's p as source.
    if (copy.inherit) {
        m_featId = source.m_featId;
        m_system = source.m_system;
        m_definingClass = source.m_definingClass;
        m_baseProperty = source.m_baseProperty ? source.m_baseProperty : &source;
    } else {
        // A plain copy keeps the target as its defining class and leaves the feature id and system
        // flags false. It has no base, so it shows and commits its own attributes.
        m_topProperty = source.m_topProperty ? source.m_topProperty : &source;
    }

    // Deletion is tested before addition, so an added source copied into a deleted class gives a
    // deleted property.
    if (!source.StaysInMetaClass()) {
        if (m_class.IsDeleted() || source.IsDeleted())
            SetElementState(KytSchemaElementState::Deleted);
        else if (m_class.IsAdded() || source.IsAdded())
            SetElementState(KytSchemaElementState::Added);
    }

    if (!source.PeekErrors()->IsEmpty())
        AddSourceErrorsError(source);
}

ZolStringP KytSmLpPropertyDefinition::GetQName() const
{
    return m_class.GetQName() + L"." + GetName();
}

// Commit uses this together with the class id as the key of the row. For class Parcel and property
// Area the joined text is "Parcel.Area" and the result "Area".
ZolStringP KytSmLpPropertyDefinition::GetNestedName() const
{
    // The class of an object property's values is named "class.property"; a schema's name may hold a '.' too.
    return (m_class.GetName() + L"." + GetName()).Right(L".");
}

const KytSmLpSAD* KytSmLpPropertyDefinition::PeekSAD() const
{
    return m_baseProperty ? m_baseProperty->PeekSAD() : KytSmLpSchemaElement::PeekSAD();
}

const ZolStringP& KytSmLpPropertyDefinition::GetContainingDbObjectName() const
{
    Finalize();
    return m_tableName;
}

ZolObjectP<KytSmPhDbObject> KytSmLpPropertyDefinition::GetContainingDbObject() const
{
    Finalize();
    return m_table;
}

const KytSmPhDbObject* KytSmLpPropertyDefinition::PeekContainingDbObject() const
{
    Finalize();
    return m_table.Peek();
}

// An existing table supplies its own name. Without one the requested name is kept, so callers can
// still tell which table was meant.
void KytSmLpPropertyDefinition::SetContainingDbObject(ZolObjectP<KytSmPhDbObject> table, std::wstring_view name)
{
    m_table = std::move(table);
    m_tableName = m_table ? m_table->GetName().View() : name;
}

void KytSmLpPropertyDefinition::UseTable(std::wstring_view name)
{
    SetContainingDbObject(m_class.FindTable(name), name);
}

void KytSmLpPropertyDefinition::UseClassTable()
{
    UseTable(m_class.GetDbObjectName());
}

// Finalises the source but compares this property's table name as it stands, so it can be called
// while this property is still being finalised. False without a source.
bool KytSmLpPropertyDefinition::SharesTableWithSource() const
{
    return m_srcProperty && m_srcProperty->GetContainingDbObjectName().IEquals(m_tableName);
}

bool KytSmLpPropertyDefinition::HasMetaSchema() const
{
    return PeekPhysicalSchema().GetOwner()->GetHasMetaSchema();
}

bool KytSmLpPropertyDefinition::IsFromMetaClass() const
{
    return m_definingClass->PeekLpSchema()->IsMetaClassSchema();
}

// The question is put to the root of the inheritance chain, because that is where the values would
// lie. A feature id never qualifies, and the bounds property does even when no table is found.
bool KytSmLpPropertyDefinition::StaysInMetaClass() const
{
    const KytSmLpPropertyDefinition& origin = m_baseProperty ? *m_baseProperty : *this;
    return !m_featId && IsFromMetaClass() && (origin.PeekContainingDbObject() || GetName() == KytSmName::Bounds);
}

ZolObjectP<KytSmLpPropertyDefinition> KytSmLpPropertyDefinition::CreateInherited(KytSmLpClassDefinition& subclass) const
{
    return CreateCopy({.targetClass = subclass, .inherit = true});
}

void KytSmLpPropertyDefinition::SetBaseProperty(const KytSmLpPropertyDefinition& base)
{
    const bool otherType = !IsDeleted() && !base.IsDeleted() && GetPropertyType() != base.GetPropertyType();
    // An application's identity that takes the place of the system's feature id stays the application's property.
    const bool inherited = m_system == base.m_system;
    // The element's own attributes are asked for explicitly, since the overridden PeekSAD would
    // return the base's once a base is set. Attributes of its own are reported but do not stop the
    // linking; a different type does.
    if (otherType || (inherited && !KytSmLpSchemaElement::PeekSAD()->IsEmpty()))
        AddBaseConflictError(base);
    if (otherType)
        return;

    if (inherited) {
        m_definingClass = base.m_definingClass;
        m_baseProperty = base.m_baseProperty ? base.m_baseProperty : &base;
        m_srcProperty = &base;
    }
    // When this property is not new and the base is unchanged, the values already held stay as
    // they are.
    if (IsAdded() || !base.IsUnchanged()) {
        if (inherited)
            SetDescription(base.GetDescription());
        m_featId = base.m_featId;
        m_readOnly = base.m_readOnly;
    }
    FollowBaseState(base);
}

// An added property stays added under a changed base, so that Commit still inserts its row; an
// unchanged one becomes modified. A deleted property whose base is unchanged also becomes
// modified, unless its class is being deleted.
void KytSmLpPropertyDefinition::FollowBaseState(const KytSmLpPropertyDefinition& base)
{
    const bool baseChanges = base.IsAdded() || base.IsModified();
    if (base.IsDeleted())
        SetElementState(KytSchemaElementState::Deleted);
    else if (!m_class.IsDeleted() && (baseChanges ? !IsAdded() : base.IsUnchanged() && IsDeleted()))
        SetElementState(KytSchemaElementState::Modified);
}

void KytSmLpPropertyDefinition::AddBaseConflictError(const KytSmLpPropertyDefinition& base)
{
    AddError(Message(SmMessage::BasePropertyConflict, GetQName(), base.m_definingClass->GetQName(), base.GetName()));
}

void KytSmLpPropertyDefinition::AddSourceErrorsError(const KytSmLpPropertyDefinition& source)
{
    AddError(Message(SmMessage::SourcePropertyFaulty, source.GetQName(), GetQName(),
                     source.PeekErrors()->GetItem(0)->GetException().GetExceptionMessage()));
}

void KytSmLpPropertyDefinition::AddTypeChangeError(KytPropertyType wanted)
{
    AddError(Message(SmMessage::PropertyTypeChange, GetQName(),
                     KytSmLpPropertyTypeMapper::Type2String(GetPropertyType()),
                     KytSmLpPropertyTypeMapper::Type2String(wanted)));
}

void KytSmLpPropertyDefinition::AddColumnError(const ZolException& cause)
{
    AddError(Message(SmMessage::PropertyColumnFailed, GetQName(), cause.GetExceptionMessage()));
}

void KytSmLpPropertyDefinition::Update(const KytPropertyDefinition& host, KytSchemaElementState state,
                                       const KytPhysicalClassMapping* classMapping, bool ignoreStates)
{
    KytSmLpSchemaElement::Update(host, state, ignoreStates);
    if (host.GetPropertyType() == GetPropertyType())
        OnUpdate(host);
    else
        AddTypeChangeError(host.GetPropertyType());
    // The mapping is applied even after a type mismatch, which has only been recorded as an error.
    ApplyClassMapping(classMapping);
}

ZolObjectP<KytPhysicalPropertyMapping> KytSmLpPropertyDefinition::GetSchemaMappings(bool) const
{
    return nullptr;
}

bool KytSmLpPropertyDefinition::AddSchemaMappings(KytPhysicalClassMapping&, bool) const
{
    return false;
}

void KytSmLpPropertyDefinition::Finalize() const
{
    if (GetFinalizeState() == KytSmFinalizeState::Finalized)
        return;
    // A class that has already begun finalising is not entered again, so it can finalise its
    // properties from within its own finalisation.
    if (m_class.GetFinalizeState() == KytSmFinalizeState::NotFinalized)
        m_class.Finalize();
    KytSmLpSchemaElement::Finalize();
}

// A name without an object, as when loaded from a row, is looked up here. A copy that brought both
// keeps them.
void KytSmLpPropertyDefinition::OnFinalize()
{
    if (m_tableName.IsEmpty())
        UseClassTable();
    else if (!m_table)
        UseTable(m_tableName);
}

void KytSmLpPropertyDefinition::AddFinalizeLoopError() const
{
    AddError(Message(SmMessage::PropertyFinalizeLoop, GetQName()));
}

ZolExceptionP KytSmLpPropertyDefinition::ChainErrors(ZolExceptionP cause) const
{
    // Finalising can itself record errors, so it must come before they are chained.
    Finalize();
    return KytSmLpSchemaElement::ChainErrors(std::move(cause));
}

void KytSmLpPropertyDefinition::Commit(bool)
{
    if (IsDeleted())
        PeekPhysicalSchema().GetPropertyWriter()->DeleteById(m_class.GetId(), GetNestedName());
    else if (IsAdded())
        AddRow();
    else if (IsModified())
        GetPhysicalModifyWriter()->ModifyById(m_class.GetId(), GetNestedName());

    // Inherited properties show the base's attributes, so only the property at the root of the
    // chain writes them.
    if (!m_baseProperty)
        CommitSAD(KytSmName::PropertyType);
}

ZolObjectP<KytSmPhPropertyWriter> KytSmLpPropertyDefinition::GetPhysicalModifyWriter() const
{
    auto writer = PeekPhysicalSchema().GetPropertyWriter();
    writer->SetDescription(GetDescription());
    writer->SetIsReadOnly(m_readOnly);
    return writer;
}
