#include "schema/io/metaschema/KytSmPhDependencyReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"

namespace {

ZolStringP MakeWhere(const KytSmPhMgr& manager, std::wstring_view pkTable, std::wstring_view fkTable, bool both)
{
    return pkTable.empty() && fkTable.empty() ? ZolStringP() : KytSmPhMtWhereTables(manager, pkTable, fkTable, both);
}

}  // namespace

KytSmPhDependencyReader::KytSmPhDependencyReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both,
                                                 KytSmPhMgr& manager)
    : KytSmPhReader(MtAttributeDependenciesRow.MakeQueryReader(manager, MakeWhere(manager, pkTable, fkTable, both)))
{
}

ZolStringP KytSmPhDependencyReader::GetPkTableName() const
{
    return KytSmPhMtGetTableName(*this, L"pktablename");
}

ZolObjectP<KytSmPhColumnList> KytSmPhDependencyReader::GetPkColumnNames() const
{
    return KytSmPhColumnList::Create(*GetManager(), GetString({}, L"pkcolumnnames"), L" ,");
}

ZolStringP KytSmPhDependencyReader::GetFkTableName() const
{
    return KytSmPhMtGetTableName(*this, L"fktablename");
}

ZolObjectP<KytSmPhColumnList> KytSmPhDependencyReader::GetFkColumnNames() const
{
    return KytSmPhColumnList::Create(*GetManager(), GetString({}, L"fkcolumnnames"), L" ,");
}

std::int32_t KytSmPhDependencyReader::GetFkCardinality() const
{
    return KytSmPhMtGetWhole(*this, L"fkcardinality");
}

ZolObjectP<KytSmPhDependency> KytSmPhDependencyReader::GetDependency(const KytSmPhSchemaElement& parent) const
{
    return ZolMake<KytSmPhDependency>(KytSmPhDependency::Join{GetPkTableName(), GetPkColumnNames(), GetFkTableName(),
                                                              GetFkColumnNames(), GetIdentityColumn(), GetOrderType(),
                                                              GetFkCardinality()},
                                      parent);
}
