#include "schema/rdbms/logical/KytSmLpGrdClassDefinition.h"

#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/logical/classes/KytSmLpFeatureClass.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhOwner.h"
#include "schema/rdbms/physical/KytSmPhGrdDbObjects.h"

template <class Kind>
KytSmLpGrdClassDefinition<Kind>::KytSmLpGrdClassDefinition(KytSmPhClassReader& row, KytSmLpSchema& schema)
    : Kind(row, schema)
{
    if (const ZolStringP name = row.GetTableMapping(); !name.IsEmpty()) {
        m_givenTableMapping = KytRdbmsOvTableMappingMapper::String2Type(name);
        this->SetTableMapping(*m_givenTableMapping);
    }
}

template <class Kind>
const KytPhysicalClassMapping*
KytSmLpGrdClassDefinition<Kind>::ApplySchemaMapping(const KytPhysicalSchemaMapping* mapping)
{
    const auto* relational = dynamic_cast<const KytRdbmsOvPhysicalSchemaMapping*>(mapping);
    const KytRdbmsOvClassDefinition* own = relational ? relational->GetClasses()->PeekItem(this->GetName()) : nullptr;
    if (own && this->IsDefinedByHost()) {
        m_givenTableMapping = own->GetTableMapping();
        this->SetTableMapping(*m_givenTableMapping);
    }
    if (!this->IsMappedToBaseTable())
        ApplyTableOverrides(own ? own->GetTable().Peek() : nullptr);
    return own;
}

template <class Kind>
void KytSmLpGrdClassDefinition<Kind>::ApplyTableOverrides(const KytRdbmsOvTable* table)
{
    // A configured class names a table that is there already, however odd its name; by default the class's own.
    const bool configured = this->IsUnchanged() && this->IsFromHost();
    ZolStringP name = table ? table->GetName() : ZolStringP();
    if (name.IsEmpty() && configured)
        name = this->GetName();

    if (!this->IsDefinedByHost()) {
        if (this->IsModified() && !name.IsEmpty() && !name.IEquals(this->GetDbObjectName()))
            this->ReportNameChangeError(name);
        return;
    }
    if (table)
        this->SetPkeyName(table->GetPKeyName());
    if (!name.IsEmpty() && this->ValidateDbObjectName(name, configured)) {
        this->SetDbObjectName(name);
        this->SetFixedTable();
    }
}

template <class Kind>
ZolObjectP<KytSmPhClassWriter> KytSmLpGrdClassDefinition<Kind>::GetPhysicalAddWriter() const
{
    auto writer = Kind::GetPhysicalAddWriter();
    if (m_givenTableMapping)
        writer->SetTableMapping(KytRdbmsOvTableMappingMapper::Type2String(*m_givenTableMapping));
    return writer;
}

template <class Kind>
bool KytSmLpGrdClassDefinition<Kind>::SetSchemaMappings(KytRdbmsOvClassDefinition& mapping, bool includeDefaults) const
{
    using enum KytRdbmsOvTableMappingType;
    mapping.SetTableMapping(includeDefaults ? this->GetTableMapping() : m_givenTableMapping.value_or(Default));
    bool described = mapping.GetTableMapping() != Default;
    for (const auto& property : *this->PeekProperties())
        if (!property->PeekBaseProperty())
            described |= property->AddSchemaMappings(mapping, includeDefaults);
    return described;
}

template <class Kind>
void KytSmLpGrdClassDefinition<Kind>::PostFinalize()
{
    Kind::PostFinalize();

    const auto table = ZolCast<KytSmPhGrdTable>(this->FindPhDbObject());
    if (!table || !table->GetExists())
        return;
    const auto ltId = this->FindDataProperty(KytSmName::LtId);
    if (ltId && ltId->IsSystem() && table->PeekOwner()->GetLtMode() == 1)
        table->SetLtModeIfColumn(ltId->GetColumnName());
    const auto lockId = this->FindDataProperty(KytSmName::LockId);
    if (lockId && lockId->IsSystem() && table->PeekOwner()->GetLckMode() == 1)
        table->SetLockingModeIfColumn(lockId->GetColumnName());
}

template <class Kind>
void KytSmLpGrdClassDefinition<Kind>::PostCreatePkey(KytSmPhTable& table)
{
    const auto ltId = this->FindDataProperty(KytSmName::LtId);
    if (ltId && ltId->GetIdPosition() == 0)
        table.AddPkeyColumn(ltId->GetColumnName());
}

template <class Kind>
void KytSmLpGrdClassDefinition<Kind>::AddPhysicalUniqueKey(KytSmPhTable& table,
                                                           const KytSmLpDataPropertyDefinitionCollection& properties)
{
    Kind::AddPhysicalUniqueKey(table, properties);
    const auto ltId = this->FindDataProperty(KytSmName::LtId);
    if (ltId && !properties.Contains(ltId->GetName()))
        table.AddUkey(table.GetUkeyColumns()->GetCount() - 1, ltId->GetColumnName());
}

template class KytSmLpGrdClassDefinition<KytSmLpClass>;
template class KytSmLpGrdClassDefinition<KytSmLpFeatureClass>;
