#include "schema/io/metaschema/KytSmPhMtSql.h"

#include "dbaccess/SqlText.h"
#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/physical/KytSmPhMgr.h"

ZolStringP KytSmPhMtLiteral(const KytSmPhMgr& manager, std::wstring_view text)
{
    return manager.FormatSqlValue(text, KytSmPhColumnType::String);
}

ZolStringP KytSmPhMtIsTable(const KytSmPhMgr& manager, std::wstring_view column, std::wstring_view table)
{
    return ZolStringP::Format(L"%ls in ( %ls, %ls )", column, KytSmPhMtLiteral(manager, table),
                              KytSmPhMtLiteral(manager, manager.GetMetaschemaTableName(table)));
}

ZolStringP KytSmPhMtWhereTables(const KytSmPhMgr& manager, std::wstring_view pkTable, std::wstring_view fkTable,
                                bool both)
{
    const ZolStringP isPk = KytSmPhMtIsTable(manager, L"pktablename", pkTable);
    const ZolStringP isFk = KytSmPhMtIsTable(manager, L"fktablename", fkTable);
    return L" where " + (pkTable.empty() ? isFk : fkTable.empty() ? isPk : isPk + (both ? L" and " : L" or ") + isFk);
}

ZolStringP KytSmPhMtIsDataStoreRow(KytSmPhOwner& owner)
{
    // The version tells better than the owner's name, which is empty for a connection that names no data store and
    // can be that of a feature schema.
    const auto table = MtSchemaInfoRow.FindTable(owner);
    if (table && table->GetColumns()->Contains(L"schemaversionid"))
        return L"(schemaversionid != 0)";
    return ZolStringP::Format(L"(upper(schemaname) = upper(%ls))", QuoteLiteral(owner.GetName()));
}
