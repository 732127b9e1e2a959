/*
 * Adds conditions that hold a geometric property against a geometry, by position or by distance.
 * Both keep the property in KytPropertyCondition and the geometry in their shared base, and add
 * only their operation and, for distance, a number. They test nothing themselves: Process hands
 * them to the filter processor, which reads the parts.
 */
#pragma once

#include "api/filter/KytConditions.h"

#include <utility>

/// How a feature's geometry lies to the condition's. A provider's filter capabilities list those that it supports.
enum class KytSpatialOperation {
    Contains,
    Crosses,
    Disjoint,
    Equals,
    Intersects,
    Overlaps,
    Touches,
    Within,
    CoveredBy,
    Inside,
    EnvelopeIntersects,
};

// Within is also a KytSpatialOperation. The enums are scoped, so one cannot be passed for the
// other without a cast.
enum class KytDistanceOperation { Beyond, Within };

/// A condition that holds a geometric property against a geometry.
class KytGeometricCondition : public KytPropertyCondition {
public:
    // An expression, not bytes: it may be a KytGeometryValue, a parameter or a function such as
    // GeomFromText, so a processor has to call Process on it to learn which.
    ZolObjectP<KytExpression> GetGeometry() const { return m_geometry; }

protected:
    KytGeometricCondition(ZolObjectP<KytIdentifier> property, ZolObjectP<KytExpression> geometry)
        : KytPropertyCondition(std::move(property)), m_geometry(std::move(geometry))
    {
    }

private:
    ZolObjectP<KytExpression> m_geometry;
};

/// "Geometry INSIDE GeomFromText('POLYGON ((0 0, 9 0, 9 9, 0 9, 0 0))')".
class KytSpatialCondition final : public KytGeometricCondition {
public:
    ~KytSpatialCondition() override;

    KytSpatialCondition(ZolObjectP<KytIdentifier> property, KytSpatialOperation operation,
                        ZolObjectP<KytExpression> geometry)
        : KytGeometricCondition(std::move(property), std::move(geometry)), m_operation(operation)
    {
    }

    // Takes the property as text; a ready KytIdentifier goes to the constructor instead.
    static ZolObjectP<KytSpatialCondition> Create(std::wstring_view property, KytSpatialOperation operation,
                                                  ZolObjectP<KytExpression> geometry)
    {
        return ZolMake<KytSpatialCondition>(KytIdentifier::Create(property), operation, std::move(geometry));
    }

    KytSpatialOperation GetOperation() const { return m_operation; }
    void Process(KytIFilterProcessor& processor) const override { processor.ProcessSpatialCondition(*this); }

private:
    KytSpatialOperation m_operation;
};

/// "Geometry WITHINDISTANCE GeomFromText('POINT (3 4)') 10".
class KytDistanceCondition final : public KytGeometricCondition {
public:
    ~KytDistanceCondition() override;

    KytDistanceCondition(ZolObjectP<KytIdentifier> property, KytDistanceOperation operation,
                         ZolObjectP<KytExpression> geometry, double distance)
        : KytGeometricCondition(std::move(property), std::move(geometry)), m_operation(operation), m_distance(distance)
    {
    }

    static ZolObjectP<KytDistanceCondition> Create(std::wstring_view property, KytDistanceOperation operation,
                                                   ZolObjectP<KytExpression> geometry, double distance)
    {
        return ZolMake<KytDistanceCondition>(KytIdentifier::Create(property), operation, std::move(geometry), distance);
    }

    KytDistanceOperation GetOperation() const { return m_operation; }
    double GetDistance() const { return m_distance; }
    void Process(KytIFilterProcessor& processor) const override { processor.ProcessDistanceCondition(*this); }

private:
    KytDistanceOperation m_operation;
    // A plain number, stored without a unit. In plane coordinates the point 0 0 lies 5 from 3 4,
    // so within a distance of 10, while 15 20 lies 20 away, beyond it.
    double m_distance;
};
