/*
 * Presents the definitions of a document through the spatial context reader interface. ReadNext
 * moves a cursor over the parsed list, and the getters of a context's data look it up through
 * Current. Such a getter therefore raises when called before the first ReadNext or after ReadNext
 * has returned false.
 */
#pragma once

#include "api/commands/spatial/KytISpatialContextReader.h"
#include "api/xml/KytSpatialContextDefinition.h"
#include "common/xml/ZolXmlReader.h"

#include <vector>

/// Steps through the spatial contexts of a configuration document. None of them is active.
class KytXmlSpatialContextReader final : public KytISpatialContextReader {
public:
    /// Raises when one of the document's contexts is faulty.
    static ZolObjectP<KytXmlSpatialContextReader> Create(const ZolObjectP<ZolXmlReader>& document);

    ZolStringP GetName() const override { return Current().name; }
    ZolStringP GetDescription() const override { return Current().description; }
    ZolStringP GetCoordinateSystem() const override { return Current().coordinateSystem; }
    ZolStringP GetCoordinateSystemWkt() const override { return Current().coordinateSystemWkt; }
    KytSpatialContextExtentType GetExtentType() const override { return Current().extentType; }
    ZolObjectP<ZolByteArray> GetExtent() const override;
    double GetXYTolerance() const override { return Current().xyTolerance; }
    double GetZTolerance() const override { return Current().zTolerance; }
    bool IsActive() const override { return false; }
    // Moves first and then tests: two contexts give true, true, false.
    bool ReadNext() override { return ++m_read <= m_contexts.size(); }

private:
    explicit KytXmlSpatialContextReader(const ZolXmlReader& document);
    const KytSpatialContextDefinition& Current() const;

    std::vector<KytSpatialContextDefinition> m_contexts;
    // The number of ReadNext calls so far, not an index.
    std::size_t m_read = 0;
};
