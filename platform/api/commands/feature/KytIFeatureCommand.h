#pragma once

#include "api/commands/KytICommand.h"
#include "api/expression/KytIdentifier.h"
#include "api/filter/KytFilter.h"

#include <cstddef>
#include <string_view>

/// A command on the features of one class that a filter selects; without a filter, on all of them.
/// A setter that raises leaves the command as it was.
class KytIFeatureCommand : public KytICommand {
public:
    virtual ZolObjectP<KytIdentifier> GetClassName() const = 0;
    /// "Class" or "Schema:Class". Raises when there is no such class.
    virtual void SetClassName(ZolObjectP<KytIdentifier> name) = 0;
    void SetClassName(std::wstring_view name) { SetClassName(KytIdentifier::Create(name)); }
    void SetClassName(std::nullptr_t) { SetClassName(ZolObjectP<KytIdentifier>()); }

    virtual ZolObjectP<KytFilter> GetFilter() const = 0;
    virtual void SetFilter(ZolObjectP<KytFilter> filter) = 0;
    /// Takes the text that KytFilter::Parse reads.
    void SetFilter(std::wstring_view text) { SetFilter(KytFilter::Parse(text)); }
    void SetFilter(std::nullptr_t) { SetFilter(ZolObjectP<KytFilter>()); }
};
