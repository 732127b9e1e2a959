/*
 * Creates, changes and drops tables, views and their columns on real databases and checks the
 * result with SQL or through a second connection. Changes gather on the objects that manager has
 * cached, so they can be made through separate calls of Find and committed together, while
 * manager.Clear drops what is pending. A commit that would lose data or cannot be carried out is
 * refused before a statement is sent. Further tests cover rollback records, the choice of unused
 * names and how long loaded objects live.
 */
#include "api/KytException.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;
using enum KytSchemaElementState;

class Tables : public DatabaseTest {
protected:
    ZolObjectP<KytSmPhTable> Find(std::wstring_view name) { return ZolCast<KytSmPhTable>(manager.FindDbObject(name)); }

    /// "name type" for each column as a new connection loads it, with '!' for not null and '+' for generated.
    std::string Reload(std::wstring_view name)
    {
        PhysicalConnection other(database.ConnectionString());
        return ZolStringP::Join(*other.Manager().FindDbObject(name)->GetColumns(), L", ",
                                [](const auto& column) {
                                    return column->GetName() + L" " + column->GetAttributeTypeName() +
                                           (column->GetNullable() ? L"" : L"!") +
                                           (column->GetIsAutoincrement() ? L"+" : L"");
                                })
            .ToUtf8();
    }

    void CreateFilledTable()
    {
        // The column blank is null in the one row and can be dropped without loss; filled cannot,
        // as the 7 would go with it.
        Execute("create table t (id integer not null primary key, blank integer, filled integer)");
        Execute("insert into t values (1, null, 7)");
    }

    PhysicalConnection connection{database.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
};

TEST_P(Tables, EveryColumnTypeIsCreatedAndLoaded)
{
    const auto table = manager.GetOwner()->CreateTable(L"every");
    table->CreateColumnInt64(L"id", false, true);
    table->CreateColumnChar(L"name", false, 20);
    table->CreateColumnDate(L"at", true);
    table->CreateColumnDecimal(L"price", true, 10, 2);
    table->CreateColumnSingle(L"s", true);
    table->CreateColumnDouble(L"d", true);
    table->CreateColumnBool(L"flag", true);
    table->CreateColumnByte(L"b", true);
    table->CreateColumnInt16(L"i16", true);
    table->CreateColumnInt32(L"i32", true);
    table->CreateColumnBLOB(L"data", true);
    table->CreateColumnGeom(L"shape", nullptr, false, false);
    table->AddPkeyColumn(L"id");
    manager.Commit();

    // The id is left out and has to come from the database. 255 is the largest value of an
    // unsigned byte, and the 15 digits of d would not survive in single precision.
    Execute("insert into every (name, d, b) values ('a', 1.23456789012345, 255)");
    EXPECT_THAT(Query("select id, d, b from every"), ElementsAre("1|1.23456789012345|255"));
    // Binary columns load as unknown ones, whose attribute type is string. SQLite generates only INTEGER keys.
    EXPECT_EQ(Reload(L"every"),
              std::string(Pick("id int32!+", "id int64!+", "id int64!+")) +
                  ", name string!, at datetime, price decimal, " +
                  Pick("s double, d double, flag boolean, b int16", "s single, d double, flag int16, b int16",
                       "s double, d double, flag int16, b byte") +
                  ", i16 int16, i32 int32, data string, shape string");
}

TEST_P(Tables, AGeneratedColumnNeedNotBeTheKey)
{
    const auto table = manager.GetOwner()->CreateTable(L"t");
    table->CreateColumnChar(L"code", false, 5);
    table->CreateColumnInt64(L"n", false, true);
    table->AddPkeyColumn(L"code");
    // MariaDB accepts a generated column only when a key covers it, so n gets a unique key while
    // code is the primary key.
    table->GetUkeyColumns()->Add(KytSmPhColumnCollection::Create());
    table->AddUkey(0, L"n");
    manager.Commit();

    Execute("insert into t (code) values ('a'), ('b')");
    EXPECT_THAT(Query("select code, n from t order by n"), ElementsAre("a|1", "b|2"));
    EXPECT_ANY_THROW(Execute("insert into t (code) values ('a')"));
}

TEST_P(Tables, AwkwardNamesWorkFromCreationToDeletion)
{
    const auto owner = manager.GetOwner();
    const auto table = owner->CreateTable(L"a\"b");
    table->CreateColumnInt32(L"my col", false);
    table->AddPkeyColumn(L"my col");
    const auto index = table->CreateIndex(L"an index", true);
    index->AddColumn(table->CreateColumnInt32(L"x;y", true));
    const auto view = owner->CreateView(L"a view", {}, {}, L"a\"b");
    view->CreateColumnInt32(L"seen", true, false, L"my col");
    manager.Commit();
    EXPECT_EQ(Reload(L"a\"b"), "my col int32!, x;y int32");

    table->CreateColumnChar(L"it's", true, 5);
    table->CreateColumnChar(L"later", true, 5);
    view->CreateColumnInt32(L"too", true, false, L"x;y");
    manager.Commit();
    EXPECT_EQ(Reload(L"a\"b"), "my col int32!, x;y int32, it's string, later string");
    EXPECT_THAT(Reload(L"a view"), testing::MatchesRegex("seen int32!?, too int32"));

    GdbiSession& session = connection.Session();
    // Both rows have 5 in x;y, which the unique index refuses. The same insert works once the
    // index is gone, and it would clash on key 1 or 2 if the failed attempt had left a row.
    const std::wstring twins = LR"(insert into "a""b" ("my col", "x;y") values (1, 5), (2, 5))";
    EXPECT_THROW(session.ExecuteNonQuery(twins), GdbiException);
    index->SetElementState(Deleted);
    table->GetColumns()->GetItem(L"it's")->SetElementState(Deleted);
    manager.Commit();
    EXPECT_EQ(session.ExecuteNonQuery(twins), 2);
    EXPECT_EQ(Reload(L"a\"b"), "my col int32!, x;y int32, later string");

    // A table that still has rows is not dropped, so they go first.
    table->DeleteRows();
    table->SetElementState(Deleted);
    view->SetElementState(Deleted);
    manager.Commit();
    EXPECT_FALSE(manager.FindDbObject(L"a\"b"));
    manager.Clear();
    EXPECT_TRUE(manager.GetOwner()->CacheDbObjects()->IsEmpty());
}

TEST_P(Tables, AChangeThatWouldLoseDataIsRefusedBeforeAnyStatement)
{
    CreateFilledTable();
    // The refusals are, in turn, for dropping a column with data, adding a not null column to a
    // table with rows, dropping a table with rows, a negative scale and a table without columns.
    const std::pair<std::function<void(KytSmPhTable&)>, std::wstring_view> changes[]{
        {[](KytSmPhTable& table) { table.GetColumns()->GetItem(L"filled")->SetElementState(Deleted); }, L"KYTSM_209"},
        {[](KytSmPhTable& table) { table.CreateColumnInt32(L"needed", false); }, L"KYTSM_218"},
        {[](KytSmPhTable& table) { table.SetElementState(Deleted); }, L"KYTSM_216"},
        {[](KytSmPhTable& table) { table.CreateColumnDecimal(L"odd", true, 5, -1); }, L"KYTSM_8"},
        {[](KytSmPhTable& table) { table.PeekOwner()->CreateTable(L"bare"); }, L"KYTSM_15"},
    };
    for (const auto& [change, message] : changes) {
        // Discards the change refused in the previous round, which would otherwise still be
        // pending.
        manager.Clear();
        // Dropping blank is allowed on its own. If a check came only after the first statements,
        // blank could be gone and the row would read 1|7.
        Find(L"t")->GetColumns()->GetItem(L"blank")->SetElementState(Deleted);
        change(*Find(L"t"));
        EXPECT_RAISES(manager.Commit(), KytSchemaException, message);
        EXPECT_THAT(Query("select * from t"), ElementsAre("1|NULL|7"));
    }
}

TEST_P(Tables, WhatIsDeletedBeforeItIsCreatedRunsNoStatement)
{
    CreateFilledTable();
    // A not null column is refused on a filled table, so deleting it again has to cancel the check
    // as well as the statement.
    Find(L"t")->CreateColumnInt32(L"brief", false)->SetElementState(Deleted);
    Find(L"t")->CreateIndex(L"brief_index", false)->SetElementState(Deleted);
    manager.GetOwner()->CreateView(L"brief_view", {}, {}, L"t")->SetElementState(Deleted);
    const auto table = manager.GetOwner()->CreateTable(L"brief");
    const auto column = table->CreateColumnInt32(L"id", false);
    table->CreateIndex(L"its_index", false)->AddColumn(column);
    table->CreateFkey(L"its_key", L"t")->AddFkeyColumn(column, L"id");
    table->SetElementState(Deleted);
    manager.Commit();
    EXPECT_EQ(Find(L"t")->GetColumns()->GetCount(), 3);
    EXPECT_TRUE(Find(L"t")->GetIndexes()->IsEmpty());
    EXPECT_EQ(manager.GetOwner()->CacheDbObjects()->ToString(), L"t");
}

TEST_P(Tables, AViewAndItsTableChangeInOneCommit)
{
    CreateFilledTable();
    const auto table = Find(L"t");
    const auto view = manager.GetOwner()->CreateView(L"v", {}, {}, L"t");
    view->CreateColumnInt32(L"a", true, false, L"filled");
    const auto leaving = view->CreateColumnInt32(L"b", true, false, L"blank");
    manager.Commit();

    // The view still selects blank, which is to go, and will select fresh, which is not there yet.
    // It can be made again only after the table has changed.
    leaving->SetElementState(Deleted);
    table->GetColumns()->GetItem(L"blank")->SetElementState(Deleted);
    table->CreateColumnInt32(L"fresh", true);
    view->CreateColumnInt32(L"c", true, false, L"fresh");
    manager.Commit();
    Execute("update t set fresh = 9");
    EXPECT_THAT(Query("select * from v"), ElementsAre("7|9"));

    view->CreateColumnInt32(L"d", true, false, L"id");
    view->Commit();
    EXPECT_THAT(Query("select a, c, d from v"), ElementsAre("7|9|1"));
}

TEST_P(Tables, AViewThatCouldNotBeMadeAgainIsNotDropped)
{
    CreateFilledTable();
    Execute("create view v as select filled + 1 as more from t");
    const auto view = ZolCast<KytSmPhView>(manager.FindDbObject(L"v"));
    // A new column means dropping the view and making it again, for which the source of each
    // column must be known. The column more is an expression, so naming the table as the root
    // further down does not help.
    view->CreateColumnInt32(L"id", true, false, L"id");
    EXPECT_RAISES(manager.Commit(), KytSchemaException, L"what it selects is not known");
    view->SetRootObject(Find(L"t"));
    EXPECT_RAISES(manager.Commit(), KytSchemaException, L"what it selects is not known");
    EXPECT_THAT(Query("select * from v"), ElementsAre("8"));
}

TEST_P(Tables, AnEmptyTableTakesANotNullColumnAndADateKeepsItsFraction)
{
    Execute("create table t (id integer)");
    Find(L"t")->CreateColumnDate(L"seen", false);
    manager.Commit();
    EXPECT_ANY_THROW(Execute("insert into t (id) values (1)"));
    Execute("insert into t values (1, '2020-01-02 03:04:05.25')");
    // With the fraction cut off, 05 would not come after 05.1 and the row would not be found.
    EXPECT_THAT(Query("select id from t where seen > '2020-01-02 03:04:05.1'"), ElementsAre("1"));
}

TEST_P(Tables, CommitsAreRecordedForARollback)
{
    CreateFilledTable();
    manager.SetRbCache(ZolMake<KytSmPhRbCache>());
    const auto table = Find(L"t");
    manager.Commit();
    EXPECT_FALSE(manager.HasRbEntries());

    table->CreateColumnInt32(L"more", true);
    manager.Commit();
    EXPECT_TRUE(manager.FindRbColumn(table->GetQName(), L"more"));
    EXPECT_FALSE(manager.FindRbColumn(table->GetQName(), L"filled"));
}

TEST_P(Tables, NewNamesAreValidAndUnused)
{
    CreateFilledTable();
    const auto owner = manager.GetOwner();
    // A name that was handed out counts as used, so the second parcel becomes parcel1 although no
    // object was created. T clashes with t regardless of case. In the sixth pair an A goes before
    // the leading digit, and the space, é and hyphen each turn into an underscore.
    const std::pair<std::wstring_view, std::wstring_view> names[]{
        {L"parcel", L"parcel"}, {L"parcel", L"parcel1"}, {L"T", L"T1"}, {L"Select", L"Select1"},
        {L"image", L"image1"},  {L"1 é-$.", L"A1___$."}, {L"", L"A"}};
    for (const auto& [wanted, given] : names)
        EXPECT_EQ(owner->UniqueDbObjectName(wanted), given);
    // The long name is cut before its number is added, which gives 64 characters, or 63 where 62
    // are kept.
    EXPECT_EQ(owner->UniqueDbObjectName(std::wstring(99, L'x')), std::wstring(Pick(63, 62, 63), L'x') + L"1");
    EXPECT_RAISES(owner->CreateTable(L"t"), KytSchemaException, L"KYTSM_210");
}

TEST_P(Tables, TablesWithSimilarNamesGetDifferentKeyNames)
{
    const std::wstring stem(61, L'x');
    // The names a.b and a_b would share a key name if the dot were merely replaced, and the two
    // long ones if they were merely cut. The tables stay in the database from round to round, so a
    // repeated key name could clash.
    for (const std::wstring& name : {std::wstring(L"a.b"), std::wstring(L"a_b"), stem + L"1", stem + L"2"}) {
        manager.Clear();
        const auto table = manager.GetOwner()->CreateTable(name);
        table->CreateColumnInt32(L"id", false);
        table->AddPkeyColumn(L"id");
        EXPECT_NO_THROW(manager.Commit());
    }
}

TEST_P(Tables, WhoeverHoldsTheGenerationKeepsItsTablesAfterAClear)
{
    CreateFilledTable();
    const KytSmPhTable* table = Find(L"t").Peek();
    // Holding the generation keeps the table alive, which the bare pointer does not. As the old
    // object still exists, the table found after Clear cannot have the same address.
    const auto generation = manager.GetGeneration();
    manager.Clear();
    EXPECT_NE(Find(L"t").Peek(), table);
    EXPECT_EQ(table->GetBestIdentity()->ToString(), L"id");
    EXPECT_EQ(table->GetDbQName(), L"\"t\"");
}

RUN_ON_ALL_DATABASES(Tables);

}  // namespace
