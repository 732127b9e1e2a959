#pragma once

#include "schema/logical/KytSmLpSchemaCollection.h"

/// The schemas of an ODBC data source. They hold classes with data and geometric properties; object and association
/// properties are refused. A new class's table lies in the connection's default owner.
class KytSmLpOdbcSchemaCollection final : public KytSmLpSchemaCollection {
public:
    KytSmLpOdbcSchemaCollection(ZolObjectP<KytSmPhMgr> physical,
                                ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts)
        : KytSmLpSchemaCollection(std::move(physical), std::move(spatialContexts))
    {
    }

private:
    ZolObjectP<KytSmLpSchema> NewSchema(const KytFeatureSchema& host) override;
    ZolObjectP<KytSmLpSchema> NewSchema(KytSmPhSchemaReader& row) override;
};
