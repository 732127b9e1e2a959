/*
 * Settles which geometric property gives a feature class its geometry, checks the choice and
 * stores it. The metaschema keeps the name in m_geometryName, which comes from the class's row or,
 * through PostUpdate, from the host class. PostFinalize turns it into the pointer m_geometry, or
 * guesses where the metaschema has no column for the name, and then runs the checks. The writer
 * methods put the name into the row, and Commit keeps the dependency between the class's table and
 * the table of classes.
 */
#include "schema/logical/classes/KytSmLpFeatureClass.h"

#include "api/schema/KytFeatureClass.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhDependencyWriter.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"
#include "schema/physical/KytSmPhColumnList.h"
#include "schema/physical/KytSmPhMgr.h"

namespace {

constexpr std::wstring_view kClassTable = L"f_classdefinition";

}  // namespace

KytSmLpFeatureClass::KytSmLpFeatureClass(KytSmPhClassReader& row, KytSmLpSchema& schema)
    : KytSmLpClassDefinition(row, schema), m_geometryName(row.GetGeometryProperty())
{
}

const KytSmLpGeometricPropertyDefinition* KytSmLpFeatureClass::PeekGeometryProperty() const
{
    Finalize();
    return m_geometry;
}

void KytSmLpFeatureClass::PostUpdate(const KytClassDefinition& host)
{
    if (!IsModified() && !IsDefinedByHost())
        return;
    const auto geometry = dynamic_cast<const KytFeatureClass&>(host).GetGeometryProperty();
    m_geometryName = geometry ? geometry->GetName() : ZolStringP();
}

// Without a metaschema, or without its table of classes, the answer is true, so the name is used
// rather than a guess. False needs a table that lacks the column.
bool KytSmLpFeatureClass::HasGeometryPropertyColumn() const
{
    const auto owner = PeekPhysicalSchema().GetOwner();
    const auto table = owner->GetHasMetaSchema() ? owner->FindMetaschemaTable(kClassTable) : nullptr;
    return !table || table->PeekColumns()->Contains(PeekPhysicalSchema().GetDbCaseColumnName(L"geometryproperty"));
}

void KytSmLpFeatureClass::PostFinalize()
{
    // Cleared first because SelectDefaultGeometry takes the first candidate while this is null. A
    // deleted class ends here with no geometry and no checks.
    m_geometry = nullptr;
    if (IsDeleted())
        return;

    // The guess is left to an unchanged class in a metaschema without the column. A new or
    // modified class has its name from the host, whatever the metaschema can store.
    const bool named = HasGeometryPropertyColumn();
    if (named || !IsUnchanged())
        SelectGeometryByName();
    else
        SelectDefaultGeometry();
    // Without the column the next reading must guess from the properties, so a second own geometry
    // would be ambiguous.
    if (!named)
        CheckSingleGeometry();
    if (m_geometry)
        CheckAgainstAncestors();
    if (GetIdentityProperties()->IsEmpty())
        AddError(Message(SmMessage::FeatureClassWithoutIdentity, GetQName()));
}

std::vector<KytSmLpGeometricPropertyDefinition*> KytSmLpFeatureClass::ListGeometricProperties() const
{
    std::vector<KytSmLpGeometricPropertyDefinition*> geometries;
    for (const auto& property : *GetProperties())
        if (const auto geometry = ZolCast<KytSmLpGeometricPropertyDefinition>(property);
            geometry && !geometry->IsSystem())
            geometries.push_back(geometry.Peek());
    return geometries;
}

// For an inherited A followed by own B and C, A is taken first, B replaces it, and C is reported
// while B stays.
void KytSmLpFeatureClass::SelectDefaultGeometry()
{
    // The first that the class defines itself, else the first that it inherits.
    for (KytSmLpGeometricPropertyDefinition* candidate : ListGeometricProperties()) {
        const bool own = !candidate->PeekBaseProperty();
        if (!m_geometry || (own && m_geometry->PeekBaseProperty()))
            m_geometry = candidate;
        else if (own)
            AddError(Message(SmMessage::SeveralGeometries, GetQName()));
    }
}

void KytSmLpFeatureClass::SelectGeometryByName()
{
    if (m_geometryName.IsEmpty())
        return;
    // Null both for an unknown name and for a property that is not geometric, so the two share an
    // error.
    m_geometry = dynamic_cast<KytSmLpGeometricPropertyDefinition*>(GetProperties()->PeekItem(m_geometryName));
    if (!m_geometry) {
        AddError(Message(SmMessage::GeometryPropertyNotFound, GetQName(), m_geometryName));
    } else if (m_geometry->IsDeleted()) {
        const KytSmLpPropertyDefinition* base = m_geometry->PeekBaseProperty();
        AddError(
            Message(SmMessage::GeometryPropertyDeleted, base ? base->GetQName() : m_geometry->GetQName(), GetQName()));
        // An unchanged class would keep the error to itself.
        if (IsUnchanged())
            SetElementState(KytSchemaElementState::Modified);
    } else if (!IsUnchanged() && m_geometry->IsUnchanged()) {
        // The geometry changes state with its class, so that its own Commit writes its options and
        // context link again.
        m_geometry->SetElementState(KytSchemaElementState::Modified);
    }
}

// When no geometry was chosen, even a single own one is reported, since the metaschema could not
// record that it is not the geometry.
void KytSmLpFeatureClass::CheckSingleGeometry()
{
    for (const KytSmLpGeometricPropertyDefinition* other : ListGeometricProperties())
        if (other != m_geometry && !other->PeekBaseProperty() && !other->IsDeleted())
            AddError(Message(SmMessage::SecondGeometry, other->GetName(), GetQName()));
}

// The last match on the way to the root wins, so the name is held against the topmost ancestor
// that has a geometry. With Shape there and Outline here, the error names that ancestor.
void KytSmLpFeatureClass::CheckAgainstAncestors()
{
    const KytSmLpFeatureClass* farthest = nullptr;
    for (const KytSmLpClassDefinition* ancestor = GetBaseClass(); ancestor; ancestor = ancestor->GetBaseClass())
        if (const auto* feature = dynamic_cast<const KytSmLpFeatureClass*>(ancestor); feature && feature->m_geometry)
            farthest = feature;
    if (farthest && farthest->m_geometry->GetName() != m_geometry->GetName())
        AddError(Message(SmMessage::GeometryDiffersFromAncestor, GetQName(), farthest->GetName()));
}

ZolObjectP<KytSmPhClassWriter> KytSmLpFeatureClass::WithGeometryProperty(ZolObjectP<KytSmPhClassWriter> writer) const
{
    if (HasGeometryPropertyColumn())
        writer->SetGeometryProperty(m_geometryName);
    return writer;
}

ZolObjectP<KytSmPhClassWriter> KytSmLpFeatureClass::GetPhysicalAddWriter() const
{
    return WithGeometryProperty(KytSmLpClassDefinition::GetPhysicalAddWriter());
}

ZolObjectP<KytSmPhClassWriter> KytSmLpFeatureClass::GetPhysicalModifyWriter() const
{
    return WithGeometryProperty(KytSmLpClassDefinition::GetPhysicalModifyWriter());
}

void KytSmLpFeatureClass::Commit(bool)
{
    KytSmLpClassDefinition::Commit(false);

    KytSmPhMgr& physical = PeekPhysicalSchema();
    const ZolStringP classTable = physical.GetDbCaseDbObjectName(kClassTable);
    if (IsAdded() && IsDbObjectCreator() && GetTableOwner().IsEmpty()) {
        const auto columns = KytSmPhColumnList::Create(physical, physical.GetDbCaseColumnName(L"classid"));
        const auto writer = physical.GetDependencyWriter();
        // The feature table stands on the primary side and the table of classes on the foreign
        // side, with classid on both. KytSmLpJoinFinder follows dependencies of cardinality 1,
        // such as this one.
        writer->SetPkTableName(GetDbObjectName());
        writer->SetPkColumnNames(*columns);
        writer->SetFkTableName(classTable);
        writer->SetFkColumnNames(*columns);
        writer->SetFkCardinality(1);
        writer->Add();
    } else if (IsDeleted() && IsTableCreator()) {
        physical.GetDependencyWriter()->DeleteByTables(GetDbObjectName(), classTable);
    }
}

void KytSmLpFeatureClass::XmlSerializeSubElements(std::ostream& out) const
{
    if (m_geometry)
        out << "<geometryProperty>" << m_geometry->GetName() << "</geometryProperty>\n";
}
