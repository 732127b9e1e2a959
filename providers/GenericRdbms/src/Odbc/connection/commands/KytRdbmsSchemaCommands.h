#pragma once

#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDescribeSchemaMapping.h"
#include "api/commands/schema/KytIDestroySchema.h"
#include "connection/KytRdbmsCommand.h"

#include <string_view>
#include <utility>

/// Hands out the schema mappings that the connection's schema manager makes.
class KytRdbmsDescribeSchemaMappingCommand final : public KytRdbmsCommand<KytIDescribeSchemaMapping> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetSchemaName() const override { return m_schemaName; }
    void SetSchemaName(std::wstring_view name) override { m_schemaName = name; }
    bool GetIncludeDefaults() const override { return m_includeDefaults; }
    void SetIncludeDefaults(bool includeDefaults) override { m_includeDefaults = includeDefaults; }

    ZolObjectP<KytPhysicalSchemaMappingCollection> Execute() override;

private:
    ZolStringP m_schemaName;
    bool m_includeDefaults = false;
};

/// Applies a schema through a schema manager made for the one execution. The connection's own learns of the change
/// from the revision number, like those of all other connections.
class KytRdbmsApplySchemaCommand final : public KytRdbmsCommand<KytIApplySchema> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    ZolObjectP<KytFeatureSchema> GetFeatureSchema() const override { return m_schema; }
    void SetFeatureSchema(ZolObjectP<KytFeatureSchema> schema) override { m_schema = std::move(schema); }
    ZolObjectP<KytPhysicalSchemaMapping> GetPhysicalMapping() const override { return m_mapping; }
    void SetPhysicalMapping(ZolObjectP<KytPhysicalSchemaMapping> mapping) override;
    bool GetIgnoreStates() const override { return m_ignoreStates; }
    void SetIgnoreStates(bool ignoreStates) override { m_ignoreStates = ignoreStates; }

    void Execute() override;

private:
    ZolObjectP<KytFeatureSchema> m_schema;
    ZolObjectP<KytPhysicalSchemaMapping> m_mapping;
    bool m_ignoreStates = false;
};

/// Deletes a schema by name, in the way that KytRdbmsApplySchemaCommand applies one.
class KytRdbmsDestroySchemaCommand final : public KytRdbmsCommand<KytIDestroySchema> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetSchemaName() const override { return m_schemaName; }
    void SetSchemaName(std::wstring_view name) override { m_schemaName = name; }

    void Execute() override;

private:
    ZolStringP m_schemaName;
};
