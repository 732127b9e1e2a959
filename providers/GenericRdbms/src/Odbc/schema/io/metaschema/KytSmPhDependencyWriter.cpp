#include "schema/io/metaschema/KytSmPhDependencyWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmPhColumnList.h"

KytSmPhTablePairWriter::KytSmPhTablePairWriter(const KytSmPhMtRow& row, KytSmPhMgr& manager)
    : KytSmPhWriter(row.MakeWriter(manager))
{
}

void KytSmPhTablePairWriter::ModifyByTables(std::wstring_view pkTable, std::wstring_view fkTable)
{
    Modify(WhereTables(pkTable, fkTable));
}

void KytSmPhTablePairWriter::DeleteByTables(std::wstring_view pkTable, std::wstring_view fkTable)
{
    Delete(WhereTables(pkTable, fkTable));
}

ZolStringP KytSmPhTablePairWriter::WhereTables(std::wstring_view pkTable, std::wstring_view fkTable) const
{
    return ZolStringP::Format(L"where %ls and %ls", KytSmPhMtIsTable(*GetManager(), L"pktablename", pkTable),
                              KytSmPhMtIsTable(*GetManager(), L"fktablename", fkTable));
}

KytSmPhDependencyWriter::KytSmPhDependencyWriter(KytSmPhMgr& manager)
    : KytSmPhTablePairWriter(MtAttributeDependenciesRow, manager)
{
}

void KytSmPhDependencyWriter::SetPkTableName(std::wstring_view value)
{
    KytSmPhMtSetTableName(*this, L"pktablename", value);
}

void KytSmPhDependencyWriter::SetPkColumnNames(const KytSmPhColumnList& columns)
{
    SetString({}, L"pkcolumnnames", columns.ToString(L" "));
}

void KytSmPhDependencyWriter::SetFkTableName(std::wstring_view value)
{
    KytSmPhMtSetTableName(*this, L"fktablename", value);
}

void KytSmPhDependencyWriter::SetFkColumnNames(const KytSmPhColumnList& columns)
{
    SetString({}, L"fkcolumnnames", columns.ToString(L" "));
}

KytSmPhAssociationWriter::KytSmPhAssociationWriter(KytSmPhMgr& manager)
    : KytSmPhTablePairWriter(MtAssociationDefinitionRow, manager)
{
}
