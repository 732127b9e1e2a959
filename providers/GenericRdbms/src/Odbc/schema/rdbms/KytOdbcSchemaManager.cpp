/*
 * Supplies the ODBC forms of the parts that a schema manager works with: the lock statement, the
 * physical schema and the logical schema collection.
 */
#include "schema/rdbms/KytOdbcSchemaManager.h"

#include "dbaccess/SqlDialect.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "schema/rdbms/logical/KytSmLpOdbcSchema.h"
#include "schema/rdbms/physical/KytSmPhOdbcMgr.h"

KytOdbcSchemaManager::KytOdbcSchemaManager(GdbiSession& session, std::wstring_view defaultOwnerName)
    : KytGrdSchemaManager(session), m_defaultOwnerName(defaultOwnerName)
{
}

ZolStringP KytOdbcSchemaManager::GetSchemaLockStatement() const
{
    // Replaces the base class's fixed `for update` select with the statement that the connected
    // database's dialect gives.
    return PeekSession().GetDialect().lockSchemas;
}

ZolObjectP<KytSmPhMgr> KytOdbcSchemaManager::CreatePhysicalSchema()
{
    return ZolMake<KytSmPhOdbcMgr>(PeekSession(), m_defaultOwnerName);
}

ZolObjectP<KytSmLpSchemaCollection>
KytOdbcSchemaManager::CreateLpSchemas(ZolObjectP<KytSmPhMgr> physical,
                                      ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts)
{
    return ZolMake<KytSmLpOdbcSchemaCollection>(std::move(physical), std::move(spatialContexts));
}
