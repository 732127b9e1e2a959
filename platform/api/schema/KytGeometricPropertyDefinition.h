#pragma once

#include "api/schema/KytPropertyDefinition.h"

/// The kinds of geometry, as the bits of a set: `KytGeometricType::Point | KytGeometricType::Curve`.
namespace KytGeometricType {
inline constexpr std::int32_t Point = 1;
inline constexpr std::int32_t Curve = 2;
inline constexpr std::int32_t Surface = 4;
inline constexpr std::int32_t Solid = 8;
}  // namespace KytGeometricType

/// A property that holds a geometry. A new one takes points, curves and surfaces in two dimensions.
class KytGeometricPropertyDefinition : public KytPropertyDefinition {
public:
    static ZolObjectP<KytGeometricPropertyDefinition> Create(std::wstring_view name, std::wstring_view description = {},
                                                             bool system = false)
    {
        return ZolAdopt(new KytGeometricPropertyDefinition(name, description, system));
    }

    KytPropertyType GetPropertyType() const override { return KytPropertyType::Geometric; }

    /// A set of KytGeometricType bits.
    std::int32_t GetGeometryTypes() const noexcept { return m_geometryTypes; }
    void SetGeometryTypes(std::int32_t geometryTypes) { Change(m_geometryTypes, geometryTypes); }

    bool GetHasElevation() const noexcept { return m_hasElevation; }
    void SetHasElevation(bool hasElevation) { Change(m_hasElevation, hasElevation); }

    bool GetHasMeasure() const noexcept { return m_hasMeasure; }
    void SetHasMeasure(bool hasMeasure) { Change(m_hasMeasure, hasMeasure); }

    bool GetReadOnly() const noexcept { return m_readOnly; }
    void SetReadOnly(bool readOnly) { Change(m_readOnly, readOnly); }

    /// The name of the geometries' spatial context; empty for the default one.
    const ZolStringP& GetSpatialContextAssociation() const noexcept { return m_spatialContext; }
    void SetSpatialContextAssociation(std::wstring_view spatialContext) { Change(m_spatialContext, spatialContext); }

private:
    using KytPropertyDefinition::KytPropertyDefinition;

    std::int32_t m_geometryTypes = KytGeometricType::Point | KytGeometricType::Curve | KytGeometricType::Surface;
    bool m_hasElevation = false;
    bool m_hasMeasure = false;
    bool m_readOnly = false;
    ZolStringP m_spatialContext;
};
