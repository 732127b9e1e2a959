#pragma once

#include "schema/logical/properties/KytSmLpDataPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"

/// A data property whose column a relational schema mapping may name.
class KytSmLpGrdDataPropertyDefinition : public KytSmLpDataPropertyDefinition {
protected:
    using KytSmLpDataPropertyDefinition::KytSmLpDataPropertyDefinition;

    /// The mapping may be null. A stored property cannot be moved to another column.
    void ApplyColumnOverrides(const KytPhysicalPropertyMapping* mapping);

private:
    void ApplyClassMapping(const KytPhysicalClassMapping* classMapping) override;
};

/// A geometric property whose way of storage, and columns, a relational schema mapping may name.
class KytSmLpGrdGeometricPropertyDefinition : public KytSmLpGeometricPropertyDefinition {
protected:
    using KytSmLpGeometricPropertyDefinition::KytSmLpGeometricPropertyDefinition;

    /// The mapping may be null. A stored property stays where it is, whatever the mapping says.
    void ApplyGeometricOverrides(const KytPhysicalPropertyMapping* mapping);

private:
    void ApplyClassMapping(const KytPhysicalClassMapping* classMapping) override;
};
