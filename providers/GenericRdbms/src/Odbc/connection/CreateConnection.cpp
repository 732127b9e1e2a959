#include "connection/KytRdbmsOdbcConnection.h"

/// The library's entry point: a new, closed connection with one reference for the caller.
extern "C" KytIConnection* CreateConnection()
{
    return KytRdbmsOdbcConnection::Create().Detach();
}
