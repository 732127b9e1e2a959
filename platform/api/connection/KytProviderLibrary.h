#pragma once

#include "api/connection/KytIConnection.h"

#include <string_view>

/// A provider's shared library, loaded by name.
///
/// The library's code stays in the process from then on, because any object or exception that it has made may still
/// need it. So this object can go at any time, and loading the same name again is cheap.
class KytProviderLibrary {
public:
    /// The name "KytOdbc" stands for libKytOdbc.so beside the API's own library or, failing that, wherever the system
    /// looks for libraries. A name with a '/' is the path of the file. Raises a KytConnectionException with the
    /// system's reason when there is no such library, or it is not a provider.
    explicit KytProviderLibrary(std::wstring_view name);

    /// A new, closed connection.
    ZolObjectP<KytIConnection> CreateConnection() const;

private:
    /// What a provider exports as `extern "C" CreateConnection`. The caller receives one reference.
    using EntryPoint = KytIConnection*();

    EntryPoint* m_createConnection;
};
