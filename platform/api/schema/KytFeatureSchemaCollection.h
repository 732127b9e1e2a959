#pragma once

#include "api/schema/KytFeatureSchema.h"
#include "api/xml/KytXmlSerializable.h"
#include "common/ZolNamedCollection.h"

/// Feature schemas by name.
class KytFeatureSchemaCollection : public ZolNamedCollection<KytFeatureSchema>, public KytXmlSerializable {
public:
    static ZolObjectP<KytFeatureSchemaCollection> Create() { return ZolMake<KytFeatureSchemaCollection>(); }

    /// Adds the schemas of a configuration document, as new elements.
    void ReadXml(const ZolObjectP<ZolIoStream>& document);
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;
};
