/*
 * Implements CreateCommand for relational connections as a search in a constant table. A row pairs
 * a command type with a function that builds the matching command, and kRow derives both from the
 * command class alone. To support another command, add a row for its class, which needs a static
 * kType and a constructor that takes the connection.
 */
#include "connection/commands/KytRdbmsDescribeSchemaCommand.h"
#include "connection/commands/KytRdbmsGetDataStores.h"
#include "connection/commands/KytRdbmsSchemaCommands.h"
#include "connection/commands/KytRdbmsSpatialContextCommands.h"
#include "connection/commands/KytRdbmsSpatialIndexCommands.h"
#include "edit/KytRdbmsDeleteCommand.h"
#include "edit/KytRdbmsInsertCommand.h"
#include "edit/KytRdbmsUpdateCommand.h"
#include "locking/KytRdbmsLockCommands.h"
#include "locking/KytRdbmsLongTransactionCommands.h"
#include "query/KytRdbmsSQLCommand.h"
#include "query/KytRdbmsSelectAggregates.h"

#include <algorithm>

// The commands of every relational connection.

namespace {

// `create` is a plain function pointer, so the lambda in kRow has to stay without captures.
struct CommandRow {
    KytCommandType type;
    ZolObjectP<KytICommand> (*create)(KytRdbmsConnection&);
};

/// The type is the one that the command's interface names.
template <class Command>
constexpr CommandRow kRow{Command::kType, [](KytRdbmsConnection& connection) -> ZolObjectP<KytICommand> {
                              // The ZolObjectP gives the command its own hold on the connection,
                              // which therefore lives at least as long as the command.
                              return ZolMake<Command>(ZolObjectP<KytRdbmsConnection>(&connection));
                          }};

// The order of the rows does not affect the result as long as no type occurs twice; of two rows
// with one type, the search would reach only the first.
constexpr CommandRow kCommands[]{
    // Queries
    kRow<KytRdbmsSelectCommand>,
    kRow<KytRdbmsSelectAggregates>,
    kRow<KytRdbmsSQLCommand>,

    // Edits
    kRow<KytRdbmsInsertCommand>,
    kRow<KytRdbmsUpdateCommand>,
    kRow<KytRdbmsDeleteCommand>,

    // Schemas and data stores
    kRow<KytRdbmsDescribeSchemaCommand>,
    kRow<KytRdbmsDescribeSchemaMappingCommand>,
    kRow<KytRdbmsApplySchemaCommand>,
    kRow<KytRdbmsDestroySchemaCommand>,
    kRow<KytRdbmsGetDataStores>,

    // Spatial contexts and indexes
    kRow<KytRdbmsActivateSpatialContext>,
    kRow<KytRdbmsCreateSpatialContext>,
    kRow<KytRdbmsDestroySpatialContext>,
    kRow<KytRdbmsGetSpatialContexts>,
    kRow<KytRdbmsCreateSpatialIndex>,
    kRow<KytRdbmsDestroySpatialIndex>,
    kRow<KytRdbmsGetSpatialIndexes>,

    // Locks and long transactions
    kRow<KytRdbmsAcquireLock>,
    kRow<KytRdbmsGetLockInfo>,
    kRow<KytRdbmsGetLockedObjects>,
    kRow<KytRdbmsGetLockOwners>,
    kRow<KytRdbmsReleaseLock>,
    kRow<KytRdbmsActivateLongTransaction>,
    kRow<KytRdbmsDeactivateLongTransaction>,
    kRow<KytRdbmsCommitLongTransaction>,
    kRow<KytRdbmsCreateLongTransaction>,
    kRow<KytRdbmsGetLongTransactions>,
    kRow<KytRdbmsRollbackLongTransaction>,
};

}  // namespace

ZolObjectP<KytICommand> KytRdbmsConnection::CreateCommand(KytCommandType type)
{
    const auto row = std::ranges::find(kCommands, type, &CommandRow::type);
    // A type without a row gives the end of the table, which must not be dereferenced; the caller
    // gets an exception, not a null command.
    if (row == std::end(kCommands))
        throw KytConnectionException::Create(Message(RdbmsMessage::CommandNotSupported));
    return row->create(*this);
}
