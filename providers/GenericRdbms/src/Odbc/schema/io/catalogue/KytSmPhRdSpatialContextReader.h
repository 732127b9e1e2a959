#pragma once

#include "api/KytTypes.h"
#include "api/xml/KytSpatialContextDefinition.h"
#include "common/ZolArray.h"
#include "schema/io/KytSmPhReader.h"
#include "schema/physical/KytSmNames.h"

/// Delivers the one spatial context of a data store without the metaschema.
class KytSmPhRdSpatialContextReader : public KytSmPhReader {
public:
    explicit KytSmPhRdSpatialContextReader(KytSmPhMgr& manager) : KytSmPhReader(manager, nullptr) {}

    bool ReadNext() override { return MoveTo(IsBOF()); }

    virtual ZolStringP GetName() const { return KytSmName::DefaultSpatialContext; }
    virtual ZolStringP GetDescription() const { return KytSmName::DefaultSpatialContextDescription; }
    /// Both are empty when the context serves every geometry column.
    virtual ZolStringP GetGeomTableName() const { return {}; }
    virtual ZolStringP GetGeomColumnName() const { return {}; }
    virtual ZolStringP GetCoordinateSystem() const { return {}; }
    virtual ZolStringP GetCoordinateSystemWkt() const { return {}; }
    virtual std::int64_t GetSrid() const { return 0; }
    virtual KytSpatialContextExtentType GetExtentType() const { return KytSpatialContextExtentType::Static; }
    /// A polygon in its byte-array form, new on every call.
    virtual ZolObjectP<ZolByteArray> GetExtent() const;
    virtual double GetXYTolerance() const { return KytSpatialContextDefinition::kDefaultTolerance; }
    virtual double GetZTolerance() const { return KytSpatialContextDefinition::kDefaultTolerance; }
};
