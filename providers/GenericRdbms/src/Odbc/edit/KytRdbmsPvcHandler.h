#pragma once

#include "api/commands/KytPropertyValue.h"

#include <cstdint>
#include <functional>

class KytSmLpClassDefinition;

/// Runs a prepared statement and returns the number of rows that it wrote. It borrows the connection, the class and the
/// values.
using KytRdbmsPvcStatement = std::function<std::int64_t()>;

/// Makes the statement that writes one row of one class's table. A handler keeps no cursor, so it outlasts any Close.
class KytRdbmsPvcHandler {
public:
    virtual ~KytRdbmsPvcHandler() = default;

    /// The values are the operation's own copies, and may be changed.
    virtual KytRdbmsPvcStatement Prepare(const KytSmLpClassDefinition& definition, KytPropertyValueCollection& values,
                                         bool incrementRevision) = 0;
};
