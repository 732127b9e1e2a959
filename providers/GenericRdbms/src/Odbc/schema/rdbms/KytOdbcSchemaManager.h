#pragma once

#include "schema/rdbms/KytGrdSchemaManager.h"

/// The schema manager of an ODBC connection.
class KytOdbcSchemaManager final : public KytGrdSchemaManager {
public:
    /// `defaultOwnerName` is the connection's current schema, and may be empty.
    KytOdbcSchemaManager(GdbiSession& session, std::wstring_view defaultOwnerName);

private:
    ZolStringP GetSchemaLockStatement() const override;
    ZolObjectP<KytSmPhMgr> CreatePhysicalSchema() override;
    ZolObjectP<KytSmLpSchemaCollection>
    CreateLpSchemas(ZolObjectP<KytSmPhMgr> physical,
                    ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts) override;

    ZolStringP m_defaultOwnerName;
};
