#pragma once

#include "schema/logical/classes/KytSmLpClassDefinition.h"

class KytRdbmsOvClassDefinition;
class KytRdbmsOvTable;

/// Gives a kind of class, KytSmLpClass or KytSmLpFeatureClass, what every relational provider adds: a schema mapping
/// may name its table, and the system columns of locking and long transactions take part in that table's keys.
template <class Kind>
class KytSmLpGrdClassDefinition : public Kind {
protected:
    KytSmLpGrdClassDefinition(KytSmPhClassReader& row, KytSmLpSchema& schema);
    KytSmLpGrdClassDefinition(const KytClassDefinition& host, KytSmLpSchema& schema) : Kind(host, schema) {}

    /// Describes the table mapping and the class's own properties, and says whether there was anything to describe.
    bool SetSchemaMappings(KytRdbmsOvClassDefinition& mapping, bool includeDefaults) const;
    ZolObjectP<KytSmPhClassWriter> GetPhysicalAddWriter() const override;

private:
    const KytPhysicalClassMapping* ApplySchemaMapping(const KytPhysicalSchemaMapping* mapping) override;
    void ApplyTableOverrides(const KytRdbmsOvTable* table);
    void PostFinalize() override;
    void PostCreatePkey(KytSmPhTable& table) override;
    void AddPhysicalUniqueKey(KytSmPhTable& table, const KytSmLpDataPropertyDefinitionCollection& properties) override;

    /// What a mapping has asked for, as opposed to what the class has come to.
    std::optional<KytRdbmsOvTableMappingType> m_givenTableMapping;
};
