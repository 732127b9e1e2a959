/*
 * Builds the default extent, a square centred on the origin that reaches kDefaultReach along both
 * axes in each direction.
 */
#include "schema/io/catalogue/KytSmPhRdSpatialContextReader.h"

#include "geometry/ZolGeometryFactory.h"

ZolObjectP<ZolByteArray> KytSmPhRdSpatialContextReader::GetExtent() const
{
    constexpr double kReach = KytSpatialContextDefinition::kDefaultReach;
    const auto factory = ZolGeometryFactory::GetInstance();
    return factory->GetBytes(*factory->CreateGeometry(factory->CreateEnvelopeXY(-kReach, -kReach, kReach, kReach)));
}
