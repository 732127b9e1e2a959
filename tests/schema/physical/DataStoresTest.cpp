/*
 * Creates, reloads and removes data stores, the KytSmPhOwner objects of the physical schema,
 * together with the scripts that fill them. CreateOwner makes a store in memory, Commit brings it
 * to the server, and Reload reads it back after emptying the manager's cache. The fixture removes
 * a leftover store when a test ends. FileDataStore covers SQLite, where a store cannot be created
 * but the scripts can run in the file.
 */
#include "api/KytException.h"
#include "support/MetaSchemaDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using testing::ElementsAre;

class DataStores : public DatabaseTest {
protected:
    DataStores() { manager.SetHomeDir(ScriptFolder().wstring()); }

    /// MariaDB's data stores belong to the server rather than to the test's database.
    ~DataStores() override
    {
        // The test may have removed the store itself, and then there is nothing to find. The
        // members are destroyed after this body, so manager still works here.
        if (const auto owner = Reload()) {
            owner->SetElementState(KytSchemaElementState::Deleted);
            owner->Commit();
        }
    }

    ZolObjectP<KytSmPhOwner> Reload()
    {
        manager.Clear();
        return manager.FindOwner(name);
    }

    PhysicalConnection connection{database.ConnectionString()};
    KytSmPhOdbcMgr& manager = connection.Manager();
    // The quote, semicolon, comment marker and apostrophe break a statement that does not quote
    // the name properly.
    const ZolStringP name = ZolStringP(database.GetName()) + L"\"; -- It's";
};

TEST_P(DataStores, ANewOneGetsTheMetaSchemaAndIsFoundWithIt)
{
    Execute("create table neighbour (id integer)");
    const auto created = manager.GetDatabase()->CreateOwner(name);
    created->SetDescription(L"O'Brien's");
    created->SetLtMode(1);
    created->Commit();

    const auto found = Reload();
    EXPECT_TRUE(found->GetHasMetaSchema());
    EXPECT_EQ(found->GetDescription(), L"O'Brien's");
    EXPECT_EQ(found->GetSchemaVersion(), 3.0);
    EXPECT_EQ(found->GetLtMode(), 1);
    EXPECT_EQ(found->GetLckMode(), 0);
    EXPECT_RAISES(manager.GetDatabase()->CreateOwner(name), KytSchemaException, L"KYTSM_17");

    // The connection is back where it was.
    EXPECT_FALSE(manager.GetOwner()->GetHasMetaSchema());
    // Had the connection stayed in the new store, the tables of the metaschema would be listed
    // here.
    EXPECT_EQ(manager.GetOwner()->CacheDbObjects()->ToString(), L"neighbour");

    found->SetElementState(KytSchemaElementState::Deleted);
    manager.Commit();
    EXPECT_FALSE(Reload());
    EXPECT_THAT(Query("select count(*) from neighbour"), ElementsAre("0"));
}

TEST_P(DataStores, TheSystemOneTakesNoFeatureSchemas)
{
    const auto created = manager.GetDatabase()->CreateOwner(name);
    created->SetIsSystem(true);
    created->Commit();
    EXPECT_EQ(Reload()->CacheDbObjects()->ToString(), L"f_options");
    EXPECT_FALSE(Reload()->GetHasMetaSchema());
}

TEST_P(DataStores, OneWhoseScriptsFailIsRemovedAgain)
{
    Execute("create table neighbour (id integer)");
    // The first statement works and the second fails, so the store already holds a table when it
    // has to be removed.
    std::ofstream(ScratchFolder() / "kyt_sys.sql") << "create table half (id integer);\nnonsense;\n";
    manager.SetHomeDir(ScratchFolder().wstring());
    EXPECT_RAISES(manager.GetDatabase()->CreateOwner(name)->Commit(), GdbiException, L"nonsense");
    EXPECT_FALSE(Reload());
    EXPECT_TRUE(manager.FindDbObject(L"neighbour"));
}

TEST_P(DataStores, AForeignKeyIsAddedAfterBothTablesAndDroppedBeforeThem)
{
    const auto owner = manager.GetDatabase()->CreateOwner(name, false);
    const auto parent = owner->CreateTable(L"parent");
    const auto child = owner->CreateTable(L"child");
    parent->CreateColumnInt32(L"id", false);
    parent->AddPkeyColumn(L"id");
    child->CreateFkey(L"link", L"parent", name)->AddFkeyColumn(child->CreateColumnInt32(L"ref", true), L"id");
    manager.Commit();
    // No parent row has id 1, so the insert fails if the key was really created.
    EXPECT_THROW(connection.Session().ExecuteNonQuery(L"insert into " + child->GetDbQName() + L" values (1)"),
                 GdbiException);

    // The parent is marked first, yet its table cannot go while the child's key refers to it.
    parent->SetElementState(KytSchemaElementState::Deleted);
    child->SetElementState(KytSchemaElementState::Deleted);
    manager.Commit();
    EXPECT_TRUE(Reload()->CacheDbObjects()->IsEmpty());
}

RUN_ON_SERVERS(DataStores);

// A class of its own makes a separate suite, so the tests of DataStores do not run with it on
// SQLite.
class FileDataStore : public DataStores {};

TEST_P(FileDataStore, NoneIsCreatedButTheScriptsRunInTheFile)
{
    EXPECT_RAISES(manager.GetDatabase()->CreateOwner(name)->Commit(), KytSchemaException, L"has no data stores");
    for (const auto* script : {L"kyt_sys.sql", L"kyt_sys_idx.sql"})
        manager.ExecuteScript(script, *ZolStringCollection::Create(L"SQLite", L" "));
    manager.Clear();
    EXPECT_EQ(manager.GetOwner()->GetSchemaVersion(), 3.0);
}

RUN_ON_DATABASES(FileDataStore, Dbms::SQLite);

}  // namespace
