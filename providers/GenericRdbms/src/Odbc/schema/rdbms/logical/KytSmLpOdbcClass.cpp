#include "schema/rdbms/logical/KytSmLpOdbcClass.h"

#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"

namespace {

ZolObjectP<KytOdbcOvTable> DescribeTable(const KytSmLpClassDefinition& lpClass)
{
    const ZolStringP& rootName = lpClass.GetRootDbObjectName();
    auto table = KytOdbcOvTable::Create(rootName.IsEmpty() ? lpClass.GetDbObjectName() : rootName);
    if (const KytSmLpDbObject* view = lpClass.PeekDbObject())
        table->SetPKeyName(view->GetPkeyName());
    return table;
}

}  // namespace

template <class Kind>
bool KytSmLpOdbcClassDefinition<Kind>::AddSchemaMappings(KytPhysicalSchemaMapping& mapping, bool includeDefaults) const
{
    const auto own = KytOdbcOvClassDefinition::Create(this->GetName());
    bool described = this->SetSchemaMappings(*own, includeDefaults);
    if (includeDefaults || this->GetTableMapping() != KytRdbmsOvTableMappingType::Base) {
        own->SetTable(DescribeTable(*this));
        described = true;
    }
    if (described)
        dynamic_cast<KytOdbcOvPhysicalSchemaMapping&>(mapping).GetClasses()->Add(own);
    return described;
}

template <class Kind>
ZolObjectP<KytSmPhClassWriter> KytSmLpOdbcClassDefinition<Kind>::GetPhysicalAddWriter() const
{
    auto writer = KytSmLpGrdClassDefinition<Kind>::GetPhysicalAddWriter();
    writer->SetTableLinkName(this->GetTableLinkName());
    writer->SetTableOwner(this->GetTableOwner());
    return writer;
}

template class KytSmLpOdbcClassDefinition<KytSmLpClass>;
template class KytSmLpOdbcClassDefinition<KytSmLpFeatureClass>;
