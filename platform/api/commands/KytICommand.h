#pragma once

#include "api/commands/KytCommandType.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <cstdint>

class KytIConnection;
class KytITransaction;
class KytParameterValueCollection;

/// What every command can do. A command is made by its connection, which it keeps alive; it is set up through its
/// setters and can be executed any number of times.
class KytICommand : public ZolIDisposable {
public:
    virtual ZolObjectP<KytIConnection> GetConnection() const = 0;

    /// For providers whose commands choose a transaction. Elsewhere a command runs in its connection's.
    virtual ZolObjectP<KytITransaction> GetTransaction() const = 0;
    virtual void SetTransaction(ZolObjectP<KytITransaction> transaction) = 0;

    /// In seconds. It counts only where KytICommandCapabilities::SupportsTimeout.
    virtual std::int32_t GetCommandTimeout() const = 0;
    virtual void SetCommandTimeout(std::int32_t seconds) = 0;

    /// Empty unless KytICommandCapabilities::SupportsParameters.
    virtual ZolObjectP<KytParameterValueCollection> GetParameterValues() = 0;

    /// Hints that a provider is free to ignore.
    virtual void Prepare() = 0;
    virtual void Cancel() = 0;
};
