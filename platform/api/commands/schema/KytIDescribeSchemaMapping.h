#pragma once

#include "api/commands/KytICommand.h"
#include "api/mapping/KytPhysicalSchemaMapping.h"

#include <string_view>

/// Reads where the provider keeps the classes and properties of the feature schemas.
class KytIDescribeSchemaMapping : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DescribeSchemaMapping;

    /// The schema whose mapping is read; all of them while the name is empty.
    virtual const ZolStringP& GetSchemaName() const = 0;
    virtual void SetSchemaName(std::wstring_view name) = 0;
    /// Whether to include what the provider would have chosen anyway.
    virtual bool GetIncludeDefaults() const = 0;
    virtual void SetIncludeDefaults(bool includeDefaults) = 0;

    virtual ZolObjectP<KytPhysicalSchemaMappingCollection> Execute() = 0;
};
