#pragma once

#include "api/commands/schema/KytIDescribeSchema.h"
#include "connection/KytRdbmsCommand.h"

#include <string_view>

/// Hands the application its own copy of the connection's logical schemas.
class KytRdbmsDescribeSchemaCommand final : public KytRdbmsCommand<KytIDescribeSchema> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetSchemaName() const override { return m_schemaName; }
    void SetSchemaName(std::wstring_view name) override { m_schemaName = name; }

    ZolObjectP<KytFeatureSchemaCollection> Execute() override;

private:
    ZolStringP m_schemaName;
};
