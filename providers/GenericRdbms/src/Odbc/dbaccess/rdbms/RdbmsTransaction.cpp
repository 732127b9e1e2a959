/*
 * Keeps the connection's stack of named transactions in step with the one real transaction of the
 * database. The first begin turns autocommit off, nested begins and ends change just the stack,
 * and ending the last name commits. Commit and rollback empty the stack and turn autocommit on
 * again. Results go through the context's Record or Fail.
 */
#include "dbaccess/rdbms/RdbmsTransaction.h"

#include "dbaccess/Trace.h"
#include "dbaccess/rdbms/RdbmsContext.h"
#include "dbaccess/rdbms/RdbmsStatusMessages.h"

namespace {

/// Switching autocommit on commits, so it waits for a rollback that worked. Until then the transaction stays open.
RdbmsStatus RollBack(RdbmsContext& context)
{
    if (const RdbmsStatus status = context.driver->Rollback(); status != RdbmsStatus::Success)
        return context.Record(status);
    // Destroys the records, which releases their guards and drops their `committed` calls without
    // running them.
    context.current->transactions.clear();
    return rdbms_autocommit_on(context);
}

}  // namespace

RdbmsStatus rdbms_begin_transaction(RdbmsContext& context, std::string_view name)
{
    if (name.empty())
        return context.Fail(Message(RdbmsMessage::BeginWithoutName));
    if (!context.current)
        return context.Fail(Message(RdbmsMessage::BeginWithoutDatabase, name));

    auto& transactions = context.current->transactions;
    // For begin "a", begin "b", end "b", end "a", autocommit goes off at the first step and the
    // commit comes at the last. The name is pushed after the switch has worked, so a failure
    // leaves the stack empty.
    const RdbmsStatus status = transactions.empty() ? rdbms_autocommit_off(context) : RdbmsStatus::Success;
    if (status == RdbmsStatus::Success)
        transactions.push_back({std::string(name), ++context.transactionsBegun});
    return context.Record(status);
}

RdbmsStatus rdbms_end_transaction(RdbmsContext& context, std::string_view name)
{
    if (name.empty())
        return context.Fail(Message(RdbmsMessage::EndWithoutName));
    if (!context.current || context.current->transactions.empty())
        return context.Fail(Message(RdbmsMessage::NoTransactionToEnd, name));

    auto& transactions = context.current->transactions;
    if (const std::string& innermost = transactions.back().name; innermost != name)
        return context.Fail(
            Message(RdbmsMessage::TransactionNesting, ZolStringP::Format(L"[%s vs %s]", name, innermost)));
    // The last name stays on the stack, because rdbms_commit takes the `committed` calls from it
    // and clears it.
    if (transactions.size() == 1)
        return rdbms_commit(context);
    // A nested transaction's guards are released here, before the database commits, and its
    // `committed` calls are lost.
    transactions.pop_back();
    return context.Record(RdbmsStatus::Success);
}

RdbmsStatus rdbms_commit(RdbmsContext& context)
{
    if (!context.current)
        return context.Record(RdbmsStatus::NotConnected);
    if (context.Record(context.driver->Commit()) == RdbmsStatus::Success) {
        auto& transactions = context.current->transactions;
        // Moved out because clearing the stack destroys the records. The calls run with the stack
        // empty and after the autocommit switch, so one of them can begin a new outermost
        // transaction. They run even when that switch failed, since the work is committed by then.
        std::vector<std::function<void()>> committed;
        if (!transactions.empty())
            committed = std::move(transactions.front().committed);
        transactions.clear();
        const RdbmsStatus status = rdbms_autocommit_on(context);
        for (const auto& call : committed)
            call();
        return status;
    }
    // Read before the rollback, which records a status of its own. The caller gets the reason of
    // the failed commit, whatever the rollback returns.
    ZolStringP reason = rdbms_get_message(context);
    static_cast<void>(rdbms_rollback(context));
    return context.Fail(std::move(reason));
}

RdbmsStatus rdbms_rollback(RdbmsContext& context)
{
    if (!context.current)
        return context.Record(RdbmsStatus::NotConnected);
    ut_trace("rollback");
    return RollBack(context);
}

RdbmsStatus rdbms_savepoint(RdbmsContext& context, RdbmsSavepoint action, std::wstring_view name)
{
    if (!context.current)
        return context.Record(RdbmsStatus::NotConnected);
    if (context.current->transactions.empty())
        return context.Fail(Message(RdbmsMessage::TransactionNesting, name));
    return context.Record(context.driver->Savepoint(action, name));
}

RdbmsStatus rdbms_autocommit_on(RdbmsContext& context)
{
    return context.Record(context.driver->AutocommitOn());
}

RdbmsStatus rdbms_autocommit_off(RdbmsContext& context)
{
    return context.Record(context.driver->AutocommitOff());
}
