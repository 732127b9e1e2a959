/*
 * Builds the where clauses by which rows of the three spatial-context tables are changed or
 * removed. Contexts and groups go by a numeric id, geometry links by table and column name, and
 * the base writer carries out the statement.
 */
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"

KytSmPhSpatialContextWriter::KytSmPhSpatialContextWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtSpatialContextRow.MakeWriter(manager))
{
}

void KytSmPhSpatialContextWriter::ModifyById(std::int64_t id)
{
    Modify(ZolStringP::Format(L"where scid = %d", id));
}

void KytSmPhSpatialContextWriter::DeleteById(std::int64_t id)
{
    // Zero counts as a stored id; for -1 no statement is issued.
    if (id >= 0)
        Delete(ZolStringP::Format(L"where scid = %d", id));
}

KytSmPhSpatialContextGroupWriter::KytSmPhSpatialContextGroupWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtSpatialContextGroupRow.MakeWriter(manager))
{
}

void KytSmPhSpatialContextGroupWriter::ModifyById(std::int64_t id)
{
    Modify(ZolStringP::Format(L"where scgid = %d", id));
}

void KytSmPhSpatialContextGroupWriter::DeleteById(std::int64_t id)
{
    if (id >= 0)
        Delete(ZolStringP::Format(L"where scgid = %d", id));
}

KytSmPhSpatialContextGeomWriter::KytSmPhSpatialContextGeomWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtSpatialContextGeomRow.MakeWriter(manager))
{
}

void KytSmPhSpatialContextGeomWriter::SetGeomTableName(std::wstring_view value)
{
    // WhereColumn looks the name up through KytSmPhMtIsTable, so both helpers must keep to the
    // same stored form.
    KytSmPhMtSetTableName(*this, L"geomtablename", value);
}

void KytSmPhSpatialContextGeomWriter::ModifyByColumn(std::wstring_view table, std::wstring_view column)
{
    // The row is found by the arguments, not by the fields set on the writer, which may hold its
    // new names.
    Modify(WhereColumn(table, column));
}

void KytSmPhSpatialContextGeomWriter::DeleteByColumn(std::wstring_view table, std::wstring_view column)
{
    Delete(WhereColumn(table, column));
}

ZolStringP KytSmPhSpatialContextGeomWriter::WhereColumn(std::wstring_view table, std::wstring_view column) const
{
    const KytSmPhMgr& manager = *GetManager();
    // In SQL "= null" matches no row, so an empty column needs "is". The clause ends in
    // geomcolumnname = 'GEOM' for GEOM and in geomcolumnname is null for an empty name, which
    // relies on KytSmPhMtLiteral giving null for it.
    return ZolStringP::Format(L"where %ls and geomcolumnname %ls %ls",
                              KytSmPhMtIsTable(manager, L"geomtablename", table), column.empty() ? L"is" : L"=",
                              KytSmPhMtLiteral(manager, column));
}
