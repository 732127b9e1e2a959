#pragma once

// Named transactions nest, and the outermost is a real transaction of the database. Outside one the driver commits
// each statement as it runs, so an open query neither delays a commit nor holds up another connection.

#include "dbaccess/rdbms/RdbmsTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RdbmsContext;

struct RdbmsTransaction {
    std::string name;
    /// Tells this transaction from every other of the context, whatever their names.
    std::uint64_t serial = 0;
    /// Released when the transaction is over, however it ends.
    std::vector<std::shared_ptr<void>> guards{};
    /// Called in order once the database has committed the transaction, and never when it is rolled back. Only the
    /// outermost's are called.
    std::vector<std::function<void()>> committed{};
};

RdbmsStatus rdbms_begin_transaction(RdbmsContext& context, std::string_view name);
/// The name must be the innermost's. Ending the outermost commits, or fails with the work rolled back.
RdbmsStatus rdbms_end_transaction(RdbmsContext& context, std::string_view name);

/// Both end every named transaction. A commit that succeeds then calls the outermost's `committed`, and passes on
/// what they raise.
RdbmsStatus rdbms_commit(RdbmsContext& context);
RdbmsStatus rdbms_rollback(RdbmsContext& context);

/// Within the open transaction.
RdbmsStatus rdbms_savepoint(RdbmsContext& context, RdbmsSavepoint action, std::wstring_view name);

RdbmsStatus rdbms_autocommit_on(RdbmsContext& context);
RdbmsStatus rdbms_autocommit_off(RdbmsContext& context);
