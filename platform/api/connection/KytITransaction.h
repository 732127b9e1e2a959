#pragma once

#include "common/ZolObjectP.h"

class KytIConnection;

/// Makes all that a connection does, from BeginTransaction on, one change. Releasing it unfinished rolls back, and so
/// does closing the connection.
class KytITransaction : public ZolIDisposable {
public:
    virtual ZolObjectP<KytIConnection> GetConnection() const = 0;

    /// When this returns, the changes are stored. It raises when they are not, also after an earlier rollback.
    virtual void Commit() = 0;
    /// Does nothing when the transaction has ended.
    virtual void Rollback() = 0;
};
