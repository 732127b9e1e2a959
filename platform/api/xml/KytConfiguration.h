#pragma once

#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchemaCollection.h"
#include "api/xml/KytSpatialContextDefinition.h"
#include "api/xml/KytXmlSerializable.h"

#include <vector>

/// All that a configuration document holds (docs/configuration.md). Write it to a stream and give that to a
/// connection's SetConfiguration.
struct KytConfiguration final : KytXmlSerializable {
    std::vector<KytSpatialContextDefinition> spatialContexts;
    ZolObjectP<KytFeatureSchemaCollection> schemas = KytFeatureSchemaCollection::Create();
    ZolObjectP<KytPhysicalSchemaMappingCollection> mappings = KytPhysicalSchemaMappingCollection::Create();

    static KytConfiguration ReadXml(const ZolObjectP<ZolIoStream>& document);
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;
};
