#pragma once

#include "api/connection/KytIPropertyDictionary.h"

/// Who a connection's provider is, and the settings that the connection takes.
class KytIConnectionInfo : public ZolIDisposable {
public:
    /// "Company.Provider.Major.Minor".
    virtual ZolStringP GetProviderName() const = 0;
    virtual ZolStringP GetProviderDisplayName() const = 0;
    virtual ZolStringP GetProviderDescription() const = 0;
    virtual ZolStringP GetProviderVersion() const = 0;
    /// The version of this API that the provider was built for.
    virtual ZolStringP GetApiVersion() const = 0;

    /// Setting one of these rewrites the connection string from all of them.
    virtual ZolObjectP<KytIPropertyDictionary> GetConnectionProperties() = 0;
};
