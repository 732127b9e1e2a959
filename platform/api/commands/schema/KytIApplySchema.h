#pragma once

#include "api/commands/KytICommand.h"
#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchema.h"

/// Stores a feature schema: adds, changes and deletes its elements as their states say.
class KytIApplySchema : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::ApplySchema;

    virtual ZolObjectP<KytFeatureSchema> GetFeatureSchema() const = 0;
    virtual void SetFeatureSchema(ZolObjectP<KytFeatureSchema> schema) = 0;
    /// Optional. Raises when the mapping is for another provider, or for a newer version of this one.
    virtual ZolObjectP<KytPhysicalSchemaMapping> GetPhysicalMapping() const = 0;
    virtual void SetPhysicalMapping(ZolObjectP<KytPhysicalSchemaMapping> mapping) = 0;
    /// Whether to add what is missing and change what exists, whatever the states say.
    virtual bool GetIgnoreStates() const = 0;
    virtual void SetIgnoreStates(bool ignoreStates) = 0;

    virtual void Execute() = 0;
};
