#pragma once

#include "api/commands/feature/KytIFeatureCommand.h"
#include "api/commands/feature/KytOrderingOption.h"

/// What the two select commands share. Their lists are filled in place.
class KytIBaseSelect : public KytIFeatureCommand {
public:
    /// The properties and computed identifiers to read; every property while the list is empty.
    virtual ZolObjectP<KytIdentifierCollection> GetPropertyNames() = 0;

    /// The properties to sort by.
    virtual ZolObjectP<KytIdentifierCollection> GetOrdering() = 0;
    virtual KytOrderingOption GetOrderingOption() const = 0;
    virtual void SetOrderingOption(KytOrderingOption option) = 0;
};
