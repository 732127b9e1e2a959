/*
 * Runs each command in a table of types once against an ordinary database and checks that it
 * succeeds or raises the expected text. Run picks the setters and the way of executing from what
 * the command's interface offers, while Expect judges the outcome and notes the type number in a
 * set. The loop at the end of the first test relies on that set, so the table must come before it.
 * The second test gives one command several arguments in turn and checks the refusals.
 */
#include "api/commands/datastore/KytDataStoreCommands.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/commands/locking/KytLockCommands.h"
#include "api/commands/longtransaction/KytLongTransactionCommands.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDescribeSchemaMapping.h"
#include "api/commands/schema/KytIDestroySchema.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "api/commands/spatial/KytSpatialIndexCommands.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/expression/KytGeometryValue.h"
#include "api/schema/KytFeatureClass.h"
#include "support/ProviderTest.h"

#include <set>

namespace {

// No column is called Geometry, yet Run sets a property of that name for an update, which is
// expected to succeed. Googletest builds a new fixture for each test, so m_known starts empty
// every time.
class EveryCommand : public ProviderTest {
protected:
    // Null selects the branch of Expect that allows no exception. A row that should fail gives the
    // expected text instead.
    static constexpr const wchar_t* kSucceeds = nullptr;

    EveryCommand() { Execute("create table places (id integer primary key, x double precision, y double precision)"); }

    /// Creates the command, gives it whichever of a class, a name and a statement it takes, executes it and, when it
    /// gives a reader, reads from that.
    template <class Command>
    void Run()
    {
        const auto command = Create<Command>();
        EXPECT_EQ(command->GetConnection(), connection);
        // These requires checks are settled at compile time, and the branch not taken is not
        // instantiated. That lets one template serve commands that lack these setters.
        if constexpr (requires { command->SetClassName(L""); })
            command->SetClassName(L"places");
        // Nothing here creates anything called "other", so destroying a spatial context of that
        // name has to fail.
        if constexpr (requires { command->SetName(L""); })
            command->SetName(L"other");
        if constexpr (requires { command->SetLockOwner(L""); } && !std::derived_from<Command, KytIFeatureCommand>)
            command->SetLockOwner(L"ann");
        // An insert gets the primary key. The other commands that take values get a geometry.
        if constexpr (requires { command->GetPropertyValues(); })
            command->GetPropertyValues()->Set(std::same_as<Command, KytIInsert> ? L"id" : L"Geometry",
                                              ValueFor<Command>());

        // This command needs its statement first and gives its rows through ExecuteReader, so it
        // cannot share the general branch below.
        if constexpr (std::same_as<Command, KytISQLCommand>) {
            command->SetSQLStatement(L"select id from places");
            command->ExecuteReader()->ReadNext();
        } else if constexpr (requires { command->Execute()->ReadNext(); }) {
            // The pointer is tested before use, so a command may return no reader. Reading once
            // also catches an error that shows only when the first row is fetched.
            if (const auto reader = command->Execute())
                reader->ReadNext();
        } else {
            command->Execute();
        }
    }

    template <class Command>
    static ZolObjectP<KytValueExpression> ValueFor()
    {
        // An ordinary if is enough, because both results convert to the same return type for every
        // Command.
        if (std::same_as<Command, KytIInsert>)
            return KytDataValue::Create(1);
        return KytGeometryValue::Create(L"POINT (1 2)");
    }

    template <class Command>
    void Expect(int type, const wchar_t* failure)
    {
        // All rows of the table fail at the same lines, so the trace adds the type number that
        // tells them apart.
        SCOPED_TRACE(type);
        EXPECT_EQ(static_cast<int>(Command::kType), type);
        // Recorded before the command runs, so a type that exists but raises is still kept out of
        // the loop over unknown types.
        m_known.insert(type);
        if (failure)
            EXPECT_RAISES(Run<Command>(), ZolException, failure);
        else
            EXPECT_NO_THROW(Run<Command>());
    }

    std::set<int> m_known;
};
RUN_ON_ALL_DATABASES(EveryCommand);

TEST_P(EveryCommand, DoesOnAnOrdinarySourceWhatThisTableSays)
{
    const auto* noService = L"ZOL_2_BADPARAMETER";
    Expect<KytISelect>(0, kSucceeds);
    Expect<KytIInsert>(1, kSucceeds);
    Expect<KytIDelete>(2, kSucceeds);
    Expect<KytIUpdate>(3, kSucceeds);
    Expect<KytIDescribeSchema>(4, kSucceeds);
    Expect<KytIDescribeSchemaMapping>(5, kSucceeds);
    // Run has no step that supplies a feature schema or a schema name, so this command and the
    // next are refused for lack of one.
    Expect<KytIApplySchema>(6, L"Cannot apply schema, no schema was supplied");
    Expect<KytIDestroySchema>(7, L"no schema name was supplied");
    Expect<KytIActivateSpatialContext>(8, kSucceeds);
    Expect<KytICreateSpatialContext>(9, L"does not take its spatial contexts from a metaschema");
    Expect<KytIDestroySpatialContext>(10, L"'other' does not exist");
    Expect<KytIGetSpatialContexts>(11, kSucceeds);
    Expect<KytISQLCommand>(15, kSucceeds);
    Expect<KytIAcquireLock>(16,
                            L"KytIAcquireLock: Locking is not supported for either the connection or class (places)");
    Expect<KytIGetLockInfo>(17, L"Failed to construct command to retrieve lock information in DBI");
    Expect<KytIGetLockedObjects>(18, noService);
    Expect<KytIGetLockOwners>(19, L"KytIGetLockOwners: Locking is not supported");
    Expect<KytIReleaseLock>(20, L"KytIReleaseLock: Locking is not supported");
    Expect<KytIActivateLongTransaction>(21, noService);
    Expect<KytIDeactivateLongTransaction>(22, noService);
    Expect<KytICommitLongTransaction>(23, noService);
    Expect<KytICreateLongTransaction>(24, noService);
    Expect<KytIGetLongTransactions>(25, L"Error during initial load of long transaction info data");
    Expect<KytIRollbackLongTransaction>(27, noService);
    Expect<KytISelectAggregates>(47, kSucceeds);
    Expect<KytICreateDataStore>(48, L"'DataStore' must name a data store");
    Expect<KytIDestroyDataStore>(49, L"'DataStore' must name a data store");
    Expect<KytIListDataStores>(50, kSucceeds);
    Expect<KytICreateSpatialIndex>(0xA2C3, L"TODO");
    Expect<KytIDestroySpatialIndex>(0xA2C4, L"TODO TODO");
    Expect<KytIGetSpatialIndexes>(0xA2C5, L"TODO");

    // Covers the gaps in the table, such as 12 to 14, 26 and 28 to 46, and one number beyond each
    // end: -1 and 51. A new command in this range needs its own row above, or the loop will expect
    // it to be refused.
    for (int type = -1; type <= 51; ++type) {
        if (!m_known.contains(type)) {
            EXPECT_RAISES(connection->CreateCommand(static_cast<KytCommandType>(type)), KytConnectionException,
                          L"Command not supported")
                << type;
        }
    }
}

TEST_P(EveryCommand, DestroySpatialIndexChecksWhatItIsGiven)
{
    const auto destroy = Create<KytIDestroySpatialIndex>();
    EXPECT_RAISES(destroy->Execute(), ZolException, L"Invalid parameter");
    // A property made by hand has a name but was never added to a class, and it is refused with
    // the same message as no property at all.
    destroy->SetGeometricProperty(KytGeometricPropertyDefinition::Create(L"Geometry"));
    EXPECT_RAISES(destroy->Execute(), ZolException, L"Invalid parameter");

    const auto schemas = Create<KytIDescribeSchema>()->Execute();
    destroy->SetGeometricProperty(
        ZolCast<KytFeatureClass>(schemas->GetItem(0)->GetClasses()->GetItem(0))->GetGeometryProperty());
    EXPECT_RAISES(destroy->Execute(), ZolException, L"TODO");
}

}  // namespace
