#include "schema/rdbms/logical/KytSmLpGrdSchema.h"

#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

KytSmLpGrdSchema::KytSmLpGrdSchema(KytSmPhSchemaReader& row, KytSmLpSchemaCollection& schemas)
    : KytSmLpSchema(row, schemas)
{
    if (const ZolStringP name = row.GetTableMapping(); !name.IsEmpty())
        SetTableMapping(KytRdbmsOvTableMappingMapper::String2Type(name));
}

void KytSmLpGrdSchema::Update(const KytFeatureSchema& host, KytSchemaElementState state,
                              const KytPhysicalSchemaMapping* mapping, bool ignoreStates)
{
    const auto* relational = dynamic_cast<const KytRdbmsOvPhysicalSchemaMapping*>(mapping);
    if (relational && relational->GetTableMapping() != KytRdbmsOvTableMappingType::Default)
        SetTableMapping(relational->GetTableMapping());
    KytSmLpSchema::Update(host, state, mapping, ignoreStates);
}

ZolObjectP<KytSmPhSchemaWriter> KytSmLpGrdSchema::GetPhysicalAddWriter() const
{
    auto writer = KytSmLpSchema::GetPhysicalAddWriter();
    writer->SetTableMapping(KytRdbmsOvTableMappingMapper::Type2String(GetTableMapping()));
    return writer;
}

bool KytSmLpGrdSchema::SetSchemaMappings(KytRdbmsOvPhysicalSchemaMapping& mapping, bool includeDefaults) const
{
    bool described = includeDefaults || GetTableMapping() != KytRdbmsOvTableMappingType::Default;
    mapping.SetTableMapping(GetTableMapping());
    for (const auto& lpClass : *PeekClasses())
        described |= lpClass->AddSchemaMappings(mapping, includeDefaults);
    return described;
}
