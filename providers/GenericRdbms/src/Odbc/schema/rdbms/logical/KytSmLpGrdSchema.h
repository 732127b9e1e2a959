#pragma once

#include "schema/logical/KytSmLpSchema.h"

class KytRdbmsOvPhysicalSchemaMapping;

/// A schema with a default table mapping, which it takes from a relational schema mapping and keeps in its row.
class KytSmLpGrdSchema : public KytSmLpSchema {
public:
    void Update(const KytFeatureSchema& host, KytSchemaElementState state, const KytPhysicalSchemaMapping* mapping,
                bool ignoreStates) override;

protected:
    KytSmLpGrdSchema(KytSmPhSchemaReader& row, KytSmLpSchemaCollection& schemas);
    KytSmLpGrdSchema(const KytFeatureSchema& host, KytSmLpSchemaCollection& schemas) : KytSmLpSchema(host, schemas) {}

    /// Describes the schema and its classes in the mapping, and says whether there was anything to describe.
    bool SetSchemaMappings(KytRdbmsOvPhysicalSchemaMapping& mapping, bool includeDefaults) const;

private:
    ZolObjectP<KytSmPhSchemaWriter> GetPhysicalAddWriter() const override;
};
