#pragma once

#include "api/commands/KytICommand.h"

#include <string_view>

/// Deletes a feature schema whose classes hold no features.
class KytIDestroySchema : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DestroySchema;

    virtual const ZolStringP& GetSchemaName() const = 0;
    virtual void SetSchemaName(std::wstring_view name) = 0;

    virtual void Execute() = 0;
};
