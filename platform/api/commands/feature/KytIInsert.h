#pragma once

#include "api/commands/KytICommand.h"
#include "api/commands/KytParameterValue.h"
#include "api/commands/KytPropertyValue.h"
#include "api/commands/feature/KytIFeatureReader.h"

#include <cstddef>
#include <string_view>

/// Adds one feature each time it is executed.
class KytIInsert : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::Insert;

    virtual ZolObjectP<KytIdentifier> GetClassName() const = 0;
    /// "Class" or "Schema:Class". Raises when there is no such class, or it cannot be written.
    virtual void SetClassName(ZolObjectP<KytIdentifier> name) = 0;
    void SetClassName(std::wstring_view name) { SetClassName(KytIdentifier::Create(name)); }
    void SetClassName(std::nullptr_t) { SetClassName(ZolObjectP<KytIdentifier>()); }

    /// The values to write, filled in place. They stay until another class is named.
    virtual ZolObjectP<KytPropertyValueCollection> GetPropertyValues() = 0;
    /// Empty unless KytICommandCapabilities::SupportsParameters.
    virtual ZolObjectP<KytBatchParameterValueCollection> GetBatchParameterValues() = 0;

    /// A reader of one row with the identity that was generated for the feature; empty when none was.
    virtual ZolObjectP<KytIFeatureReader> Execute() = 0;
};
