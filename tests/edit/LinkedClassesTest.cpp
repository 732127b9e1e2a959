// The paths that no ODBC source takes: object properties, associations, locks and long transactions.

#include "support/LinkedClasses.h"

#include "api/expression/KytParameter.h"
#include "edit/EditTest.h"
#include "edit/KytRdbmsPvcProcessor.h"
#include "locking/FakeServices.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/physical/KytSmPhDbObject.h"

#include <memory>

namespace {

/// Repeats each write in a second class.
struct CopyingProcessor final : KytRdbmsPvcProcessor {
    using KytRdbmsPvcProcessor::KytRdbmsPvcProcessor;

    // The base class is asked twice with the same values, and the first operation for the copy is
    // put after those for the class itself. The order is kept in the calls that the long
    // transaction test expects: plot first, then history. The at(0) raises if the copy yields no
    // operation.
    KytRdbmsPvcOperations Process(const KytPropertyValueCollection& values, const KytSmLpClassDefinition& definition,
                                  bool forUpdate) override
    {
        auto operations = KytRdbmsPvcProcessor::Process(values, definition, forUpdate);
        operations.push_back(KytRdbmsPvcProcessor::Process(values, *copy, forUpdate).at(0));
        return operations;
    }

    // Not owned. Process dereferences it without a check, so it must be set before a write reaches
    // this processor; OpenWithHistory does so right after construction.
    const KytSmLpClassDefinition* copy = nullptr;
};

// An ordinary ODBC connection that claims support for deleting by subquery, so that a test can
// take that path on each database.
struct SubqueryConnection final : KytRdbmsOdbcConnection {
    bool SupportsDeleteBySubquery() const override { return true; }
};

// SetUp makes the tables, and Open must come next, since the helpers that find classes go through
// m_provider. Links and table modes are then added in memory to the class definitions, as the
// tables themselves declare no foreign keys.
class LinkedEdits : public EditTest {
protected:
    void SetUp() override
    {
        Execute("create table house (id integer not null primary key, person integer)");
        // A room's key is its house with its number, so a room given without a number cannot be
        // stored.
        Execute("create table room (house integer not null, no integer not null, size integer, "
                "primary key (house, no))");
        Execute("create table person (id integer not null primary key, name varchar(9))");
        Execute("create table requests (request varchar(99))");
        Execute("insert into person values (7, 'Ann'), (8, 'Bob')");
    }

    // Returns the connection as its own type, so that a test reaches the members of a derived one.
    // The reference stays good because the fixture keeps the object.
    template <class Connection = KytRdbmsOdbcConnection>
    Connection& Open(ZolObjectP<Connection> toOpen = KytRdbmsOdbcConnection::Create())
    {
        connection = m_provider = toOpen;
        connection->SetConnectionString(ProviderString(database.ConnectionString()));
        connection->Open();
        return *toOpen;
    }

    const KytSmLpClassDefinition& Class(std::wstring_view name)
    {
        return *m_provider->GetDbiConnection().GetSchemaLookup().GetRequiredClass(name);
    }

    // The lookup hands out constant definitions. The cast lets a test switch on locking or long
    // transactions for a table.
    KytSmPhDbObject& TableOf(std::wstring_view name)
    {
        return const_cast<KytSmPhDbObject&>(*Class(name).PeekDbObject()->PeekDbObject());
    }

    // Links house.id to room.house, so a room's house number comes from the id given for the house
    // and is not passed by the tests.
    void AddRooms()
    {
        ZolMake<FakeObjectProperty>(Class(L"house"), L"rooms", Class(L"room"),
                                    std::vector<LinkColumns>{{L"id", L"house"}});
    }

    // House.person refers to person.id. The association is returned by reference, so a test can
    // change its multiplicity or delete rule after it is attached.
    auto& AddOwner()
    {
        return ZolMake<FakeAssociation>(Class(L"house"), L"owner", Class(L"person"), LinkColumns{L"person", L"id"})
            ->m_association;
    }

    /// Tables plot and history, each of an id, a number and a revision number. Plot is under long transactions,
    /// whose writes are repeated in history.
    ConnectionWithServices& OpenWithHistory()
    {
        // Both tables have the same columns, so the same values can be written to either.
        // PostgreSQL folds unquoted names to lower case, hence the quotes that keep the capitals
        // of RevisionNumber there.
        for (const std::string table : {"plot", "history"})
            Execute("create table " + table + " (id integer not null primary key, n integer, " +
                    Pick("RevisionNumber", "\"RevisionNumber\"", "RevisionNumber") + " integer)");
        ConnectionWithServices& provider = Open(ZolMake<ConnectionWithServices>());
        TableOf(L"plot").KytSmPhDbObject::SetLtMode(1);
        m_history = std::make_unique<CopyingProcessor>(provider);
        m_history->copy = &Class(L"history");
        // The service gets a plain pointer, and the fixture keeps the ownership.
        provider.versions->writeContext = m_history.get();
        return provider;
    }

private:
    ZolObjectP<KytRdbmsConnection> m_provider;
    // Declared after m_provider so that it is destroyed before the connection it was built with.
    std::unique_ptr<CopyingProcessor> m_history;
};

TEST_P(LinkedEdits, ObjectValuesGoToTheirOwnTable)
{
    Open();
    AddRooms();
    // The room's values come before the id that its row needs, and the next insert gives them the
    // other way round. Both must work.
    Insert(L"house", {{L"rooms.no", 1}, {L"rooms.size", 30}, {L"id", 1}});
    Insert(L"house", {{L"id", 2}, {L"rooms.no", 1}, {L"rooms.size", 20}});
    // The room is refused for its missing number, and the query below shows that house 3 was not
    // left behind.
    EXPECT_RAISES(Insert(L"house", {{L"id", 3}, {L"rooms.size", 1}}), KytCommandException, L"nullable property no");
    EXPECT_EQ(Query("select id from house order by id"), (Rows{"1", "2"}));

    // The count is one house and one room. House 1 keeps its room of size 30, so the filter on the
    // house also limits the rooms that are changed.
    EXPECT_EQ(Update(L"house", L"id = 2", {{L"person", 7}, {L"rooms.no", 1}, {L"rooms.size", 25}}), 2);
    EXPECT_EQ(Query("select * from room order by house"), (Rows{"1|1|30", "2|1|25"}));

    // The filter reads the room's table. House 1 and its room go, which makes 2.
    EXPECT_EQ(Delete(L"house", L"rooms.size = 30"), 2);
    EXPECT_EQ(Query("select * from room"), Rows{"2|1|25"});
    EXPECT_EQ(Query("select * from house"), Rows{"2|7"});
    EXPECT_EQ(Delete(L"house"), 2);
}

TEST_P(LinkedEdits, InsertWhoseLaterRowFailsLeavesNoneInTheApplicationsTransaction)
{
    // This room already holds the key (3, 1), so inserting house 3 with room 1 fails at the room.
    Execute("insert into room values (3, 1, 0)");
    Open();
    AddRooms();
    const auto transaction = Connection().BeginTransaction();
    Insert(L"house", {{L"id", 1}, {L"rooms.no", 1}});
    // House 3 must be undone alone: house 1, written earlier in the same transaction, has to
    // survive, and house 4 must still be accepted afterwards.
    EXPECT_RAISES(Insert(L"house", {{L"id", 3}, {L"rooms.no", 1}}), KytCommandException, L"");
    Insert(L"house", {{L"id", 4}, {L"rooms.no", 1}});
    transaction->Commit();
    EXPECT_EQ(Query("select id from house order by id"), (Rows{"1", "4"}));
    EXPECT_EQ(Query("select house from room order by house"), (Rows{"1", "3", "4"}));
}

TEST_P(LinkedEdits, ScopedValueOfNoObjectPropertyIsRefused)
{
    Open();
    AddRooms();
    // The first name is no property, the second is a plain column, and the third starts at an
    // object property but goes on to an unknown one.
    for (const wchar_t* name : {L"nothing.no", L"person.no", L"rooms.nothing.no"}) {
        SCOPED_TRACE(ZolStringP(name).ToUtf8());
        EXPECT_RAISES(Insert(L"house", {{L"id", 1}, {name, 1}}), ZolException, L"Expected object property");
        EXPECT_RAISES(Update(L"house", {}, {{name, 1}}), ZolException, L"Expected object property");
    }
    EXPECT_EQ(Query("select count(*) from house"), Rows{"0"});
}

TEST_P(LinkedEdits, InsertGivenNoValuesWritesNoRow)
{
    KytRdbmsPvcInsertHandler handler(Open());
    // Prepare returns something callable, and the last parentheses run it. The table has no
    // required column, so a row of nulls would be accepted by the database; the count shows that
    // none is sent.
    EXPECT_EQ(handler.Prepare(Class(L"requests"), *KytPropertyValueCollection::Create(), false)(), 0);
    EXPECT_EQ(Query("select count(*) from requests"), Rows{"0"});
}

TEST_P(LinkedEdits, ObjectRowsAreDeletedBySubqueryWhereThatIsSupported)
{
    Execute("insert into house values (1, null), (2, null)");
    Execute("insert into room values (1, 1, 0), (1, 2, 0), (2, 1, 0)");
    Open(ZolMake<SubqueryConnection>());
    AddRooms();
    // Two rooms and one house make 3. The room of house 2 stays.
    EXPECT_EQ(Delete(L"house", L"id = 1"), 3);
    EXPECT_EQ(Query("select * from room"), Rows{"2|1|0"});
}

TEST_P(LinkedEdits, AssociationValuesLandInTheReferringColumn)
{
    Open();
    // Makes the owner required, which the insert of house 3 without one relies on below.
    AddOwner().reverseMultiplicity = L"1";
    Insert(L"house", {{L"id", 1}, {L"owner.id", 7}});
    // The column may be given both directly and through the association as long as the values
    // agree. Below, 7 against 8 is refused.
    Insert(L"house", {{L"id", 2}, {L"owner.id", 7}, {L"person", 7}});
    EXPECT_EQ(Update(L"house", L"id = 2", {{L"owner.id", 8}}), 1);

    EXPECT_RAISES(Insert(L"house", {{L"id", 3}}), KytCommandException, L"Association property is required");
    EXPECT_RAISES(Insert(L"house", {{L"id", 3}, {L"owner.id", 7}, {L"person", 8}}), KytCommandException, L"same value");
    EXPECT_RAISES(Update(L"house", {}, {{L"owner.id", 7}, {L"person", 8}}), KytCommandException, L"same value");
    EXPECT_EQ(Query("select * from house order by id"), (Rows{"1|7", "2|8"}));
}

TEST_P(LinkedEdits, EachEntryOfABatchCarriesItsOwnAssociationValue)
{
    Open();
    AddOwner();
    const auto insert = Prepare<KytIInsert>(
        L"house", {{L"id", KytParameter::Create(L"id")}, {L"owner.id", KytParameter::Create(L"owner")}});
    // Owner 7 comes back after 8, so a value held over from the entry before would show in the
    // third row.
    for (const auto& [id, owner] : {std::pair(1, 7), std::pair(2, 8), std::pair(3, 7)}) {
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"id", KytDataValue::Create(id)));
        entry->Add(KytParameterValue::Create(L"owner", KytDataValue::Create(owner)));
        insert->GetBatchParameterValues()->Add(entry);
    }
    insert->Execute();
    EXPECT_EQ(Query("select * from house order by id"), (Rows{"1|7", "2|8", "3|7"}));
}

TEST_P(LinkedEdits, DeleteRulesAreFollowed)
{
    Execute("insert into house values (1, 7), (2, 8), (3, null)");
    Open();
    // A reference to the live rule, so each assignment below governs the deletes that follow it.
    KytDeleteRule& rule = AddOwner().deleteRule;

    rule = KytDeleteRule::Prevent;
    // Houses 1 and 2 have owners, which stops the whole delete. House 3 has none and can be
    // deleted under the same rule.
    EXPECT_RAISES(Delete(L"house"), KytCommandException, L"Associated objects need to be deleted first");
    EXPECT_EQ(Delete(L"house", L"id = 3"), 1);
    rule = KytDeleteRule::Cascade;
    // House 1 and its owner Ann are deleted together, which makes 2.
    EXPECT_EQ(Delete(L"house", L"owner.name = 'Ann'"), 2);
    rule = KytDeleteRule::Break;
    // House 2 goes alone, and Bob stays.
    EXPECT_EQ(Delete(L"house"), 1);
    EXPECT_EQ(Query("select name from person"), Rows{"Bob"});
}

TEST_P(LinkedEdits, LockConflictsStopAnEdit)
{
    FakeLockService& locks = *Open(ZolMake<ConnectionWithServices>()).locks;
    TableOf(L"person").KytSmPhDbObject::SetLockingMode(1);
    locks.conflicts = {{{}, nullptr, L"ann", {}}};

    const auto update = Prepare<KytIUpdate>(L"person", {{L"name", L"Cy"}}, L"id = 7");
    // A conflict is told by a count of 0 and a reader of conflicts, not by an exception.
    EXPECT_EQ(update->Execute(), 0);
    EXPECT_TRUE(update->GetLockConflicts()->ReadNext());
    // The reader is handed over once; asking again gives null.
    EXPECT_FALSE(update->GetLockConflicts());
    const auto remove = Create<KytIDelete>(L"person", L"id = 8");
    EXPECT_EQ(remove->Execute(), 0);
    EXPECT_TRUE(remove->GetLockConflicts()->ReadNext());
    EXPECT_EQ(Query("select name from person order by id"), (Rows{"Ann", "Bob"}));

    locks.conflicts.clear();
    // The same two commands run again once the conflict is gone, so a conflict must not spoil what
    // they hold.
    EXPECT_EQ(update->Execute(), 1);
    EXPECT_EQ(remove->Execute(), 1);
}

TEST_P(LinkedEdits, LongTransactionTurnsAWriteIntoThoseOfItsVersions)
{
    ConnectionWithServices& provider = OpenWithHistory();
    Insert(L"plot", {{L"id", 1}, {L"n", 1}, {L"RevisionNumber", 0}});
    EXPECT_EQ(provider.versions->calls, Rows{}) << "the root is active";
    provider.versions->activeId = 5;
    // One row in plot and one in history make 2. Plot's revision number goes from 0 to 1, while
    // that of history stays 0.
    EXPECT_EQ(Update(L"plot", {}, {{L"n", 2}}), 2);
    EXPECT_EQ(Query("select * from plot"), Rows{"1|2|1"});
    EXPECT_EQ(Query("select * from history"), Rows{"1|2|0"});
    EXPECT_EQ(provider.versions->calls, (Rows{"wrote plot", "wrote history"}));
}

TEST_P(LinkedEdits, EachEntryOfABatchUnderALongTransactionIsWrittenWithItsVersions)
{
    OpenWithHistory();
    // The id alone varies by entry; the number and revision are shared. Two entries give four
    // rows, two in each table.
    const auto insert =
        Prepare<KytIInsert>(L"plot", {{L"id", KytParameter::Create(L"id")}, {L"n", 1}, {L"RevisionNumber", 0}});
    for (const int id : {1, 2}) {
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"id", KytDataValue::Create(id)));
        insert->GetBatchParameterValues()->Add(entry);
    }
    insert->Execute();
    EXPECT_EQ(Query("select * from plot order by id"), (Rows{"1|1|0", "2|1|0"}));
    EXPECT_EQ(Query("select * from history order by id"), (Rows{"1|1|0", "2|1|0"}));
}

RUN_ON_ALL_DATABASES(LinkedEdits);

}  // namespace
