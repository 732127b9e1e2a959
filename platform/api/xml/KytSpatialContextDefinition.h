/*
 * Holds one spatial context as plain values, whose initial settings double as the defaults for
 * bounds and tolerances that a document leaves out.
 */
#pragma once

#include "api/KytTypes.h"
#include "common/ZolStringP.h"

#include <vector>

class ZolXmlReader;
class ZolXmlWriter;

/// A spatial context as a configuration document states it.
struct KytSpatialContextDefinition {
    static constexpr double kDefaultTolerance = 0.001;
    // The initial bounds run from -2,000,000 to 2,000,000, so each side is 4,000,000 long.
    static constexpr double kDefaultReach = 2'000'000;

    // Keep the order of the members: KytXmlSpatialContextReader::GetExtent unpacks them by
    // position.
    struct Extent {
        double minX = -kDefaultReach;
        double minY = -kDefaultReach;
        double maxX = kDefaultReach;
        double maxY = kDefaultReach;

        bool operator==(const Extent&) const = default;
    };

    ZolStringP name;
    ZolStringP description;
    ZolStringP coordinateSystem;
    ZolStringP coordinateSystemWkt;
    KytSpatialContextExtentType extentType = KytSpatialContextExtentType::Static;
    Extent extent;
    double xyTolerance = kDefaultTolerance;
    double zTolerance = kDefaultTolerance;

    /// All those of a document, in its order.
    static std::vector<KytSpatialContextDefinition> ReadXml(const ZolXmlReader& reader);
    void WriteXml(ZolXmlWriter& writer) const;

    // Compares the doubles exactly, without applying the tolerances.
    bool operator==(const KytSpatialContextDefinition&) const = default;
};
