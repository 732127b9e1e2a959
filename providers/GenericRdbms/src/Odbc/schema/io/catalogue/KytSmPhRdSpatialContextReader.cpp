#include "schema/io/catalogue/KytSmPhRdSpatialContextReader.h"

#include "geometry/ZolGeometryFactory.h"

ZolObjectP<ZolByteArray> KytSmPhRdSpatialContextReader::GetExtent() const
{
    constexpr double kReach = 2000000;
    const auto factory = ZolGeometryFactory::GetInstance();
    return factory->GetBytes(*factory->CreateGeometry(factory->CreateEnvelopeXY(-kReach, -kReach, kReach, kReach)));
}
