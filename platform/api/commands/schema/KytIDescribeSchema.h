#pragma once

#include "api/commands/KytICommand.h"
#include "api/schema/KytFeatureSchemaCollection.h"

#include <string_view>

/// Reads the data store's feature schemas. The result is the caller's own copy, to be changed and applied at will.
class KytIDescribeSchema : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DescribeSchema;

    /// The schema to describe, together with those whose classes it uses; all of them while the name is empty.
    virtual const ZolStringP& GetSchemaName() const = 0;
    virtual void SetSchemaName(std::wstring_view name) = 0;

    virtual ZolObjectP<KytFeatureSchemaCollection> Execute() = 0;
};
