/*
 * Checks the lock and long-transaction commands twice: over a plain ODBC connection, where they
 * must fail in a defined way, and over the fake services, where requests and results can be
 * compared. LockingTest creates the tables and opens the connection it is given; a test then
 * builds a command, executes it and looks at its reader, at the committed rows of `requests` or at
 * the recorded calls. The fakes must be scripted before Execute, since they answer during it. The
 * last test rewrites a filter for a scoped class and needs no database.
 */
#include "api/connection/KytITransaction.h"
#include "api/expression/KytDataValue.h"
#include "api/filter/KytFilter.h"
#include "locking/FakeServices.h"
#include "locking/KytRdbmsLockCommands.h"
#include "locking/KytRdbmsLockUtility.h"
#include "locking/KytRdbmsLongTransactionCommands.h"
#include "locking/QualifiedFilter.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "support/Raises.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

namespace {

using Rows = PlainConnection::Rows;
using testing::ElementsAre;

// 2 to the power of 40 does not fit in 32 bits, so an identity that was narrowed on its way would
// come back as another number.
constexpr std::int64_t kLargeId = std::int64_t{1} << 40;

class LockingTest : public DatabaseTest {
protected:
    // Takes a connection that is not open yet and opens it last, when the tables are already
    // there. Parcels 2 and 3 share the name 'b', which lets one filter select two rows and leave
    // out the first.
    explicit LockingTest(ZolObjectP<KytRdbmsConnection> toOpen) : connection(std::move(toOpen))
    {
        Execute("create table parcel (id bigint primary key, name varchar(9))");
        Execute("insert into parcel values (1, 'a'), (2, 'b'), (3, 'b')");
        Execute("create table requests (request varchar(99))");
        connection->SetConnectionString(L"ConnectionString=" +
                                        ConnectionStringValue(ZolStringP(database.ConnectionString()), true));
        connection->Open();
    }

    // The command's own kType chooses what the connection creates, so the type asked for and the
    // cast cannot drift apart.
    template <class Command>
    ZolObjectP<Command> Create()
    {
        return ZolCast<Command>(connection->CreateCommand(Command::kType));
    }

    /// For the parcels 2 and 3.
    template <class Command>
    ZolObjectP<Command> ForParcels()
    {
        const auto command = Create<Command>();
        command->SetClassName(L"parcel");
        command->SetFilter(L"name = 'b'");
        return command;
    }

    template <class Command>
    ZolObjectP<Command> Named(std::wstring_view name)
    {
        const auto command = Create<Command>();
        command->SetName(name);
        return command;
    }

    const ZolObjectP<KytRdbmsConnection> connection;
    const KytIdentifier parcel{L"parcel"};
};

struct WithoutServices : LockingTest {
    WithoutServices() : LockingTest(KytRdbmsOdbcConnection::Create()) {}
};

// The commands fail at different moments: some in a setter, some in Execute, one in its reader.
// The checks pin down the moment as well as the message.
TEST_P(WithoutServices, LockCommandsSayThatThereAreNoLocks)
{
    // Builds the whole expected message. KytIGetLockOwners concerns no class, so its brackets stay
    // empty.
    const auto refusal = [](std::wstring_view command, std::wstring_view name) {
        return ZolStringP::Format(L"%s: Locking is not supported for either the connection or class (%s)", command,
                                  name);
    };
    // The missing class name is reported ahead of the missing lock support, which the same command
    // reports below once it has a class.
    EXPECT_RAISES(Create<KytIAcquireLock>()->Execute(), KytCommandException, L"Invalid class name");
    // The setter itself refuses, before any Execute.
    EXPECT_RAISES(Create<KytIAcquireLock>()->SetLockType(KytLockType::Shared), KytCommandException,
                  L"Invalid lock type 'KytLockType_Unsupported' for command 'KytIAquireLock'");
    EXPECT_RAISES(ForParcels<KytIAcquireLock>()->Execute(), KytCommandException,
                  refusal(L"KytIAcquireLock", L"parcel"));
    EXPECT_RAISES(ForParcels<KytIReleaseLock>()->Execute(), KytCommandException,
                  refusal(L"KytIReleaseLock", L"parcel"));
    EXPECT_RAISES(Create<KytIGetLockOwners>()->Execute(), KytCommandException, refusal(L"KytIGetLockOwners", L""));
    EXPECT_RAISES(ForParcels<KytIGetLockInfo>()->Execute(), KytCommandException, L"Failed to construct command");

    const auto lockedObjects = Create<KytIGetLockedObjects>();
    EXPECT_RAISES(lockedObjects->Execute(), KytCommandException, L"Invalid lock owner");
    lockedObjects->SetLockOwner(L"any one");
    // With an owner set, Execute succeeds even without a service; the failure comes with the first
    // ReadNext.
    const auto reader = lockedObjects->Execute();
    EXPECT_RAISES(reader->ReadNext(), KytCommandException, L"ZOL_2_BADPARAMETER");

    // A write must still work where there are no locks, so LockFeatures raises nothing. It returns
    // a reader that has no rows but knows its class, and reports no conflict.
    const auto [conflicts, found] = KytRdbmsLockUtility::LockFeatures(*connection, parcel, nullptr, true);
    EXPECT_FALSE(found || conflicts->ReadNext());
    EXPECT_EQ(conflicts->GetClassName(), L"parcel");
    EXPECT_RAISES(conflicts->GetLockOwner(), KytCommandException, L"Reader 'KytILockConflictReader' is not positioned");
}

// The missing service is noticed after the name has been checked, so reaching the service's error
// proves that a name was accepted.
TEST_P(WithoutServices, LongTransactionCommandsFailAfterTheirNameChecks)
{
    const std::wstring_view noService = L"ZOL_2_BADPARAMETER";
    EXPECT_RAISES(Create<KytICommitLongTransaction>()->Execute(), KytCommandException,
                  L"('NULL') for command 'KytICommitLongTransaction'");
    EXPECT_RAISES(Named<KytICommitLongTransaction>(L"a")->Execute(), KytCommandException, noService);
    // The reserved name is compared with its case: `_root_` passes the check that refuses `_ROOT_`
    // and gets as far as the missing service.
    EXPECT_RAISES(Named<KytIRollbackLongTransaction>(L"_root_")->Execute(), KytCommandException, noService);
    // 30 characters are the longest name accepted; UnfitNamesAreRefused tries 31.
    EXPECT_RAISES(Named<KytICreateLongTransaction>(std::wstring(30, L'a'))->Execute(), KytCommandException, noService);
    EXPECT_RAISES(Named<KytIActivateLongTransaction>(L"a")->Execute(), KytCommandException, noService);
    EXPECT_RAISES(Create<KytIDeactivateLongTransaction>()->Execute(), KytCommandException, noService);
    // Activating what is already active needs no service, so this must not raise.
    Named<KytIActivateLongTransaction>(L"_ACTIVE_")->Execute();

    const auto reader = Create<KytIGetLongTransactions>()->Execute();
    EXPECT_RAISES(reader->GetName(), KytCommandException, L"'KytILongTransactionReader' is not positioned");
    // The second attempt must raise like the first. A reader that took its failed load as done
    // would return false here and look like an empty list.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_RAISES(reader->ReadNext(), KytCommandException, L"initial load of long transaction info data");
}

// These errors come from the setters; no command here is executed.
TEST_P(WithoutServices, UnfitNamesAreRefused)
{
    // One character beyond the limit of 30.
    const std::wstring tooLong(31, L'a');
    for (const std::wstring& owner : {tooLong, std::wstring(), std::wstring(L"a-b")})
        EXPECT_RAISES(Create<KytIReleaseLock>()->SetLockOwner(owner), KytCommandException, L"Invalid lock owner");
    // The two reserved names are refused for a new long transaction, as is a hyphen in a name of
    // its own.
    for (const wchar_t* name : {L"_ACTIVE_", L"_ROOT_", L"a-b"})
        EXPECT_RAISES(Named<KytICreateLongTransaction>(name), KytCommandException,
                      L"for command 'KytICreateLongTransaction'");
    EXPECT_RAISES(Named<KytICreateLongTransaction>(tooLong), KytCommandException, L"too long (max: 30)");
    EXPECT_RAISES(Named<KytIGetLongTransactions>(L""), KytCommandException, L"Invalid long transaction name ''");
    // Committing or activating takes other paths; a rollback of the root has a message of its own,
    // raised as soon as the name is set.
    EXPECT_RAISES(Named<KytIRollbackLongTransaction>(L"_ROOT_"), KytCommandException,
                  L"KytIRollbackLongTransaction: Cannot process root");
    EXPECT_RAISES(Create<KytIActivateLongTransaction>()->SetName(std::nullopt), KytCommandException, L"cannot be null");
    // One character beyond the limit of 255.
    EXPECT_RAISES(Create<KytICreateLongTransaction>()->SetDescription(std::wstring(256, L'a')), KytCommandException,
                  L"(max: 255)");
}

RUN_ON_ALL_DATABASES(WithoutServices);

// Runs the commands over ConnectionWithServices, with references to its two services for scripting
// them and for reading what they were asked.
class OverFakeServices : public LockingTest {
protected:
    OverFakeServices() : LockingTest(ZolMake<ConnectionWithServices>())
    {
        // A table that exists refuses a locking mode, and nothing in a catalogue gives it one.
        const auto definition = KytRdbmsLockUtility::FindClassByName(*connection, L"parcel");
        // The qualified name calls KytSmPhDbObject's own setter, past the override that would
        // refuse. The tests rely on the commands finding this same definition again, so the change
        // has to be made before they run.
        const_cast<KytSmPhDbObject*>(definition->PeekDbObject()->PeekDbObject())->KytSmPhDbObject::SetLockingMode(1);
    }

    // Sorted by text, so a comparison shows which requests were committed and not the order in
    // which they were made.
    Rows Committed() { return Query("select * from requests order by 1"); }

    // The identity as a lock service gives it: a column name in capitals and the number as text.
    // Turning this into the typed property `id` is left to the readers under test.
    static KytRdbmsIdentity Id(std::int64_t id) { return {{L"ID", ZolStringP::FromNumber(id)}}; }
    static KytRdbmsLockedRow Locked(std::int64_t id, const wchar_t* type) { return {0, Id(id), L"ann", type, {}}; }

    // Looks for the property `id` as a 64-bit value, so it also checks that the reader converted
    // the text to the type of the bigint column.
    static std::int64_t IdIn(const ZolObjectP<KytPropertyValueCollection>& identity)
    {
        return ZolCast<KytInt64Value>(identity->GetItem(L"id")->GetValue())->GetInt64();
    }

    // Both references point into services that `connection` keeps alive. The base class has set
    // `connection` by the time these are initialised.
    FakeLockService& locks = *ZolCast<ConnectionWithServices>(connection)->locks;
    FakeLtService& versions = *ZolCast<ConnectionWithServices>(connection)->versions;
};

// One conflict is reported throughout. When the service refuses, Execute gives a null reader and
// leaves no row behind; when it grants, the lock is taken around the conflict, which is then read
// from the result.
TEST_P(OverFakeServices, AcquireLocksTheSelectedRowsAroundTheConflictsOrNothing)
{
    locks.conflicts = {{{}, nullptr, L"ann", {}}};
    const auto acquire = ForParcels<KytIAcquireLock>();
    acquire->SetLockType(KytLockType::Exclusive);
    // The fake inserts its row even for a refused request, so the empty table below shows a
    // rollback.
    locks.grants = false;
    EXPECT_FALSE(acquire->Execute());
    EXPECT_EQ(Committed(), Rows{});

    locks.grants = true;
    const auto conflicts = acquire->Execute();
    // Two requests: a first one of type 3 that skips nothing, then the exclusive lock, which skips
    // the conflicts under the handle 7 that the fake cursor gave.
    EXPECT_EQ(Committed(), (Rows{"lock parcel as 3 except 0", "lock parcel as 5 except 7"}));
    // The selection handed to the service is a complete query. Run as it is, it must give the
    // parcels named 'b', in whichever order.
    EXPECT_THAT(Query(locks.selection.ToUtf8()), testing::UnorderedElementsAre("2", "3"));
    ASSERT_TRUE(conflicts->ReadNext());
    EXPECT_EQ(conflicts->GetLockOwner(), L"ann");
    EXPECT_FALSE(conflicts->ReadNext());
    EXPECT_RAISES(conflicts->GetLockOwner(), KytCommandException, L"not positioned");
}

TEST_P(OverFakeServices, ATransactionLockNeedsAndStaysInTheApplicationsTransaction)
{
    const auto acquire = ForParcels<KytIAcquireLock>();
    acquire->SetLockType(KytLockType::Transaction);
    EXPECT_RAISES(acquire->Execute(), KytCommandException, L"Transaction must be started");
    const auto transaction = connection->BeginTransaction();
    // The reader exists but has no rows: the lock was granted and nothing was in its way.
    EXPECT_FALSE(acquire->Execute()->ReadNext());
    // Nothing is visible yet, so the command left the commit to the transaction of the
    // application. The same row appears once that commits.
    EXPECT_EQ(Committed(), Rows{});
    transaction->Commit();
    EXPECT_EQ(Committed(), Rows{"lock parcel as 3 except 0"});
}

// Each step removes one obstacle: first the missing role, then the refusal of the service. The
// table stays empty until the last run, so the failed release left nothing behind.
TEST_P(OverFakeServices, ReleasingAnothersLocksTakesAnAdministratorAndARefusalRaises)
{
    const auto release = ForParcels<KytIReleaseLock>();
    release->SetLockOwner(L"ann");
    EXPECT_RAISES(release->Execute(), KytCommandException, L"Operation requires administrator role");
    locks.administrator = true;
    locks.grants = false;
    EXPECT_RAISES(release->Execute(), KytCommandException, L"Unlock execution error");
    EXPECT_EQ(Committed(), Rows{});
    locks.grants = true;
    release->Execute();
    // The release is accompanied by a lock request of type 3 on the same table, and both are
    // committed together.
    EXPECT_EQ(Committed(), (Rows{"lock parcel as 3 except 0", "release parcel except 0"}));
}

// LockFeatures has three outcomes for a write: no conflict, conflicts found, and a lock refused,
// which shows as a null `conflicts` instead of an empty reader.
TEST_P(OverFakeServices, AWriteLearnsOfConflictsAndOfARefusedLock)
{
    using KytRdbmsLockUtility::LockFeatures;
    EXPECT_FALSE(LockFeatures(*connection, parcel, nullptr, false).conflictsFound);
    // One conflict without any content is enough, since here its existence alone counts.
    locks.conflicts.resize(1);
    EXPECT_TRUE(LockFeatures(*connection, parcel, nullptr, false).conflictsFound);
    locks.grants = false;
    EXPECT_FALSE(LockFeatures(*connection, parcel, nullptr, true).conflicts);
}

TEST_P(OverFakeServices, LockInfoGivesTypedIdentitiesAndLockTypes)
{
    // One row for each way of reading a type: a full word, a letter, an empty text, which means
    // None, and a letter this reader does not know. Here `x` is Unsupported, whereas the reader of
    // locked objects takes it as Exclusive.
    locks.groups[0] = {Locked(kLargeId, L"Shared"), Locked(2, L"e"), Locked(3, L""), Locked(4, L"x")};
    const auto reader = ForParcels<KytIGetLockInfo>()->Execute();
    // A reader is not on a row until ReadNext has returned true.
    EXPECT_RAISES(reader->GetIdentity(), KytCommandException, L"Lock Info Reader query is not active.");

    std::vector<std::pair<std::int64_t, KytLockType>> read;
    while (reader->ReadNext())
        read.emplace_back(IdIn(reader->GetIdentity()), reader->GetLockType());
    using enum KytLockType;
    EXPECT_EQ(read, (decltype(read){{kLargeId, Shared}, {2, WorkspaceExclusive}, {3, None}, {4, Unsupported}}));
    // Unlike the one for acquiring, this selection is a bare condition, so it has to be put behind
    // a `where` to be run.
    EXPECT_EQ(Query("select id from parcel where " + locks.selection.ToUtf8() + " order by id"), (Rows{"2", "3"}));
}

TEST_P(OverFakeServices, LockedObjectsComeFromEveryGroupEachWithItsIdentityAndOwnersAreListed)
{
    // The fake names groups 0, 1 and 2, and group 1 has no rows. The reader must step over it and
    // not take it for the end, or parcels 2 and 3 would be lost.
    locks.groups = {{0, {Locked(1, L"x")}}, {2, {Locked(2, L"S"), Locked(3, L"?")}}};
    const auto command = Create<KytIGetLockedObjects>();
    command->SetLockOwner(L"ann");
    std::vector<KytLockType> types;
    std::vector<std::int64_t> ids;
    for (const auto reader = command->Execute(); reader->ReadNext();) {
        types.push_back(reader->GetLockType());
        ids.push_back(IdIn(reader->GetIdentity()));
    }
    EXPECT_THAT(types, ElementsAre(KytLockType::Exclusive, KytLockType::Shared, KytLockType::Unsupported));
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));

    const auto owners = Create<KytIGetLockOwners>()->Execute();
    ASSERT_TRUE(owners->ReadNext());
    EXPECT_EQ(owners->GetLockOwner(), L"ann");
    EXPECT_FALSE(owners->ReadNext());
}

// Covers the three readers that give identities: lock info, locked objects and the conflicts of a
// commit.
TEST_P(OverFakeServices, IdentitiesCanBeWalkedStraightFromTheirReaders)
{
    const auto namesIn = [](auto& reader) {
        std::wstring names;
        // Before C++23 the pointer returned by GetIdentity is destroyed before the first turn of
        // this loop, as the loop binds what it points to and not the pointer. The reader therefore
        // has to keep the collection itself.
        for (const auto& value : *reader.GetIdentity())
            names += value->GetName()->GetText() + L" ";
        // Two calls on one row must give the same object; a fresh collection for each call would
        // leave the loop above with a dangling reference.
        EXPECT_EQ(reader.GetIdentity(), reader.GetIdentity());
        return names;
    };
    locks.groups[0] = {Locked(2, L"x")};
    const auto info = ForParcels<KytIGetLockInfo>()->Execute();
    ASSERT_TRUE(info->ReadNext());
    EXPECT_EQ(namesIn(*info), L"id ");

    const auto command = Create<KytIGetLockedObjects>();
    command->SetLockOwner(L"ann");
    const auto locked = command->Execute();
    ASSERT_TRUE(locked->ReadNext());
    EXPECT_EQ(namesIn(*locked), L"id ");

    const ZolStringP owner = KytRdbmsLockUtility::FindClassByName(*connection, L"parcel")->GetTableOwner();
    versions.outcome = {
        KytRdbmsLockUtility::CreateEmptyConflictReader(*connection, parcel), true,
        std::make_shared<KytRdbmsLtConflictList>(KytRdbmsLtConflictList{{owner, L"parcel", {{Id(2)}}}})};
    const auto commit = Named<KytICommitLongTransaction>(L"other");
    const auto conflicts = commit->Execute();
    // Drops the fake's own hold on the reader and the list, so that what follows lives on what the
    // command and its reader keep.
    versions.outcome = {};
    ASSERT_TRUE(conflicts->ReadNext());
    EXPECT_EQ(namesIn(*conflicts), L"id ");
}

// The active long transaction, draft, cannot simply be ended: _ROOT_ is activated first, and draft
// again afterwards if it still exists or if the service failed. Another one is ended without any
// switch.
TEST_P(OverFakeServices, TheActiveLongTransactionIsLeftToBeEndedAndResumedIfItRemains)
{
    // Empties the list while returning it, so each comparison sees the calls of one command alone.
    const auto take = [&] { return std::exchange(versions.calls, {}); };
    Named<KytICommitLongTransaction>(L"other")->Execute();
    EXPECT_THAT(take(), ElementsAre("commit other"));
    // `_ACTIVE_` is replaced by the real name before the service is called.
    Named<KytICommitLongTransaction>(L"_ACTIVE_")->Execute();
    EXPECT_THAT(take(), ElementsAre("activate _ROOT_", "commit draft"));

    versions.outcome.stillExists = true;
    Named<KytIRollbackLongTransaction>(L"draft")->Execute();
    EXPECT_THAT(take(), ElementsAre("activate _ROOT_", "rollback draft", "activate draft"));
    // The service throws after recording the commit. Draft must be activated again before the
    // error reaches the caller.
    versions.fails = true;
    EXPECT_RAISES(Named<KytICommitLongTransaction>(L"draft")->Execute(), KytCommandException, L"the service failed");
    EXPECT_THAT(take(), ElementsAre("activate _ROOT_", "commit draft", "activate draft"));
}

TEST_P(OverFakeServices, ACommitsConflictsAreResolvedThroughItsEnumerator)
{
    const ZolStringP owner = KytRdbmsLockUtility::FindClassByName(*connection, L"parcel")->GetTableOwner();
    // Three tables: one with a class and one conflict, one without conflicts, and one to which no
    // class belongs.
    const auto list = std::make_shared<KytRdbmsLtConflictList>(KytRdbmsLtConflictList{
        {owner, L"parcel", {{Id(kLargeId)}}}, {owner, L"empty", {}}, {owner, L"classless", {{Id(5)}}}});
    versions.outcome = {KytRdbmsLockUtility::CreateEmptyConflictReader(*connection, parcel), true, list};
    const auto commit = Named<KytICommitLongTransaction>(L"other");
    const auto conflicts = commit->Execute();
    versions.outcome = {};
    // The first call hands the lock conflicts over and the second finds none, so a caller must
    // keep what it gets.
    EXPECT_TRUE(commit->GetLockConflicts());
    EXPECT_FALSE(commit->GetLockConflicts());

    // 1 + 0 + 1: the table without conflicts adds nothing and is passed over by ReadNext.
    EXPECT_EQ(conflicts->GetCount(), 2);
    ASSERT_TRUE(conflicts->ReadNext());
    EXPECT_TRUE(conflicts->GetClassName().View().ends_with(L":parcel"));
    EXPECT_EQ(IdIn(conflicts->GetIdentity()), kLargeId);
    // The choice is written straight into the list shared with the service, where the next line
    // finds it.
    conflicts->SetResolution(KytLongTransactionConflictResolution::KeepChild);
    EXPECT_EQ(list->front().conflicts.front().directive, KytRdbmsLtConflict::Directive::KeepChild);
    ASSERT_TRUE(conflicts->ReadNext());
    // Without a class there are no properties to convert to: the class name is empty, and the
    // identity keeps its column name `ID` and its text.
    EXPECT_EQ(conflicts->GetClassName(), L"");
    EXPECT_EQ(ZolCast<KytStringValue>(conflicts->GetIdentity()->GetItem(L"ID")->GetValue())->GetString(), L"5");
    EXPECT_FALSE(conflicts->ReadNext());

    // Reset goes back to before the first conflict but keeps the resolutions already made.
    conflicts->Reset();
    ASSERT_TRUE(conflicts->ReadNext());
    EXPECT_EQ(conflicts->GetResolution(), KytLongTransactionConflictResolution::KeepChild);
    // A new name makes the command give up its former result, so the enumerator handed out earlier
    // becomes empty and has no position any more.
    commit->SetName(L"another");
    EXPECT_EQ(conflicts->GetCount(), 0);
    EXPECT_RAISES(conflicts->GetResolution(), KytCommandException, L"not positioned");
}

TEST_P(OverFakeServices, LongTransactionsAreListedWithTheirRelatives)
{
    const auto reader = Create<KytIGetLongTransactions>()->Execute();
    ASSERT_TRUE(reader->ReadNext());
    // The relatives are read through readers of their own, while the outer one keeps its place on
    // draft. The fake gives sketch for the children and _ROOT_ for the parents.
    for (const auto& [relatives, name] :
         {std::pair(reader->GetChildren(), L"sketch"), {reader->GetParents(), L"_ROOT_"}}) {
        ASSERT_TRUE(relatives->ReadNext());
        EXPECT_EQ(relatives->GetName(), name);
    }
    EXPECT_FALSE(reader->ReadNext());
    EXPECT_RAISES(reader->GetName(), KytCommandException, L"not positioned");
}

RUN_ON_ALL_DATABASES(OverFakeServices);

TEST(ScopedClass, ItsFilterSpeaksFromTheHeadOfTheScopeForAWhile)
{
    // Schema `Land`, class `Parcel`, then the path `Owner.Home` within it. The path goes before
    // each property of the filter, also inside a function call; the schema and the class do not.
    const KytIdentifier className(L"Land:Parcel.Owner.Home");
    const auto filter = KytFilter::Parse(L"Name = 'a' AND Upper(Town) = 'B'");
    const ZolStringP original = filter->ToString();
    {
        // Changes the caller's filter in place and undoes this in its destructor, hence the block
        // around it. The filter must outlive it.
        const QualifiedFilter qualified(className, filter.Peek());
        EXPECT_EQ(filter->ToString(),
                  KytFilter::Parse(L"Owner.Home.Name = 'a' AND Upper(Owner.Home.Town) = 'B'")->ToString());
    }
    EXPECT_EQ(filter->ToString(), original);
    EXPECT_EQ(KytRdbmsLockUtility::GetClassIdentifier(className)->GetText(), L"Land:Parcel");
}

}  // namespace
