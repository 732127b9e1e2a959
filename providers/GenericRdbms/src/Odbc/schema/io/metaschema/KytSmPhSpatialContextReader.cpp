/*
 * Supplies each of the three spatial-context tables with a query in a fixed order, which the base
 * reader then steps through.
 */
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"

// Contexts of one group come together: group 1 with id 5 precedes group 2 with id 3.
KytSmPhSpatialContextReader::KytSmPhSpatialContextReader(KytSmPhMgr& manager)
    : KytSmPhReader(
          MtSpatialContextRow.MakeQueryReader(manager, L"order by f_spatialcontext.scgid, f_spatialcontext.scid"))
{
}

KytSmPhSpatialContextGroupReader::KytSmPhSpatialContextGroupReader(KytSmPhMgr& manager)
    : KytSmPhReader(MtSpatialContextGroupRow.MakeQueryReader(manager, L"order by f_spatialcontextgroup.scgid"))
{
}

KytSmPhSpatialContextGeomReader::KytSmPhSpatialContextGeomReader(KytSmPhMgr& manager)
    : KytSmPhReader(MtSpatialContextGeomRow.MakeQueryReader(manager, L"order by f_spatialcontextgeom.scid"))
{
}

ZolStringP KytSmPhSpatialContextGeomReader::GetGeomTableName() const
{
    // Counterpart of KytSmPhMtSetTableName in the writer; the two must agree on the stored form.
    return KytSmPhMtGetTableName(*this, L"geomtablename");
}
