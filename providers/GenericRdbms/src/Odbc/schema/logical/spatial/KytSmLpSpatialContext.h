#pragma once

#include "api/KytTypes.h"
#include "common/ZolArray.h"
#include "schema/logical/KytSmLpSchemaElement.h"

#include <cstdint>

class KytSmPhSpatialContextGroupReader;
class KytSmPhSpatialContextGroupWriter;
class KytSmPhSpatialContextReader;
class KytSmPhSpatialContextWriter;

/// What a spatial context says about its geometries. Contexts with equal definitions share one group row.
struct KytSmLpSpatialContextDefinition {
    ZolStringP coordinateSystem{};
    ZolStringP coordinateSystemWkt{};
    KytSpatialContextExtentType extentType = KytSpatialContextExtentType::Static;
    ZolObjectP<ZolByteArray> extent{};  ///< a geometry in its byte-array form; may be empty
    double xyTolerance = 0;
    double zTolerance = 0;

    /// Makes the extent that rectangle.
    void SetExtent(double minX, double minY, double maxX, double maxY);
};

/// A named coordinate system with the extent and tolerances of the geometries that live in it. It belongs to no
/// schema, and can be held on its own.
class KytSmLpSpatialContext : public KytSmLpSchemaElement {
public:
    /// The id of a context that is not stored.
    static constexpr std::int64_t kNoId = -1;

    KytSmLpSpatialContext(std::wstring_view name, std::wstring_view description,
                          KytSmLpSpatialContextDefinition definition, ZolObjectP<KytSmPhMgr> physical);
    /// From the current rows of the two readers.
    KytSmLpSpatialContext(KytSmPhSpatialContextReader& row, KytSmPhSpatialContextGroupReader& group,
                          ZolObjectP<KytSmPhMgr> physical);

    std::int64_t GetId() const { return m_id; }
    void SetId(std::int64_t id) { m_id = id; }
    std::int64_t GetSrid() const { return m_srid; }
    void SetSrid(std::int64_t srid) { m_srid = srid; }

    const ZolStringP& GetCoordinateSystem() const { return m_definition.coordinateSystem; }
    const ZolStringP& GetCoordinateSystemWkt() const { return m_definition.coordinateSystemWkt; }
    KytSpatialContextExtentType GetExtentType() const { return m_definition.extentType; }
    /// A copy; empty when the context has no extent.
    ZolObjectP<ZolByteArray> GetExtent() const;
    double GetXYTolerance() const { return m_definition.xyTolerance; }
    double GetZTolerance() const { return m_definition.zTolerance; }

    /// Whether the two agree in SRID, coordinate system, tolerances and XY extent.
    bool IsEquivalentTo(const KytSmLpSpatialContext& other) const;

    /// Gives the context other values, and marks it modified.
    void Redefine(std::wstring_view description, KytSmLpSpatialContextDefinition definition);

    /// Group rows may be shared, so none is ever changed or deleted: a context moves to the group that fits it.
    void Commit(bool fromParent) override;

private:
    std::int64_t FindExistingGroupId() const;
    std::int64_t FindOrAddGroup() const;
    ZolObjectP<KytSmPhSpatialContextWriter> GetPhysicalAddWriter() const;
    ZolObjectP<KytSmPhSpatialContextWriter> GetPhysicalModifyWriter() const;
    ZolObjectP<KytSmPhSpatialContextGroupWriter> GetPhysicalGroupAddWriter() const;

    ZolObjectP<KytSmPhMgr> m_physical;
    KytSmLpSpatialContextDefinition m_definition;
    std::int64_t m_id = kNoId;
    std::int64_t m_srid = 0;
};
