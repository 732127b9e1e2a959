/*
 * Makes ODBC tables and columns on the heap and hands them to the caller in a ZolObjectP.
 */
#include "SchemaMgr/KytOdbcOvTable.h"

ZolObjectP<KytOdbcOvTable> KytOdbcOvTable::Create(std::wstring_view name)
{
    return ZolAdopt(new KytOdbcOvTable(name));
}

ZolObjectP<KytOdbcOvColumn> KytOdbcOvColumn::Create(std::wstring_view name)
{
    return ZolAdopt(new KytOdbcOvColumn(name));
}

KytOdbcOvTable::~KytOdbcOvTable() = default;
KytOdbcOvColumn::~KytOdbcOvColumn() = default;
