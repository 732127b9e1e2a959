#pragma once

#include "api/schema/KytFeatureSchema.h"
#include "common/ZolNamedCollection.h"

/// Feature schemas by name.
class KytFeatureSchemaCollection : public ZolNamedCollection<KytFeatureSchema> {
public:
    static ZolObjectP<KytFeatureSchemaCollection> Create() { return ZolMake<KytFeatureSchemaCollection>(); }
};
