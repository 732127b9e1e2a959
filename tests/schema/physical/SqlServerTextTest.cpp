/*
 * Checks the exact SQL text that the physical schema sends for SQL Server, statement by statement
 * and in order. Elements are built or marked in memory and then committed, after which
 * FakeDatabase hands over the statements it recorded. The fixture's table t is still uncommitted
 * when a test starts, so the first commit creates it as well. Some tests commit nothing and look
 * at column definitions, associations, the choice of identifying columns or the XML dump of the
 * objects in memory.
 */
#include "api/KytException.h"
#include "schema/io/metaschema/KytSmPhAssociationReader.h"
#include "support/FakeDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/ReadRows.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum KytSchemaElementState;

/// A new table t with a generated key, on a recording stand-in for SQL Server.
struct SqlServerText : testing::Test {
    SqlServerText()
    {
        table->CreateColumnInt32(L"id", false, true);
        table->AddPkeyColumn(L"id");
    }

    // The first call to TakeStatements discards older statements, so that the result holds those
    // of this commit. When the commit throws, nothing is returned, so tests that expect an error
    // call manager.Commit themselves and take the statements afterwards.
    FakeDatabase::Texts Commit()
    {
        fake.TakeStatements();
        manager.Commit();
        return fake.TakeStatements();
    }

    FakeDatabase fake;
    PhysicalConnection connection{fake.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
    ZolObjectP<KytSmPhTable> table = manager.GetOwner()->CreateTable(L"t");
};

TEST_F(SqlServerText, TablesIndexesAndViews)
{
    const auto index = table->CreateIndex(L"ix", true);
    index->AddColumn(table->CreateColumnDecimal(L"n", true, 10, 2));
    const auto view = manager.GetOwner()->CreateView(L"v", {}, L"other", L"u");
    view->CreateColumnDouble(L"a", true, L"b");
    EXPECT_THAT(
        Commit(),
        ElementsAre(
            R"(create table "t" ( "id" INTEGER  IDENTITY (1,1)  not null, "n" DECIMAL (10, 2)  null  ,  constraint "PK_t" primary key ( "id" ) ) )",
            R"(create unique index "ix" on "t" ( "n" ))",
            R"(create view "v" ( "a" ) as select "b" from "other".dbo."u")"));
    EXPECT_THAT(Commit(), IsEmpty());

    // A modified index is dropped and made again around the change to the table. The mark on
    // column n alone leads to no statement.
    index->SetElementState(Modified);
    table->GetColumns()->GetItem(L"n")->SetElementState(Modified);
    table->CreateColumnBLOB(L"data", true);
    view->SetElementState(Deleted);
    EXPECT_THAT(Commit(),
                ElementsAre(R"(drop view "v")", R"(drop index dbo."t"."ix")",
                            R"(alter table "t" add "data" IMAGE  null)", R"(create unique index "ix" on "t" ( "n" ))"));

    table->GetColumns()->GetItem(L"data")->SetElementState(Deleted);
    EXPECT_THAT(Commit(), ElementsAre(R"(alter table "t" drop column  "data")"));
    table->SetElementState(Deleted);
    EXPECT_THAT(Commit(), ElementsAre(R"(drop table "t")"));
}

TEST_F(SqlServerText, DataStores)
{
    Commit();
    const auto owner = manager.GetDatabase()->CreateOwner(L"x", false);
    EXPECT_THAT(Commit(), ElementsAre(R"(create database "x")"));
    // The store to be dropped is now the one in use, matched without regard to case, so the
    // connection has to move to master first.
    manager.SetDefaultOwnerName(L"X");
    owner->SetElementState(Deleted);
    EXPECT_THAT(Commit(), ElementsAre("use master", R"(drop database "x")"));
}

TEST_F(SqlServerText, EveryColumnType)
{
    // Building the array adds the columns to t, which is never committed here. A scale of 0 is
    // written for a decimal, as in (10, 0), and left out for the unknown type, as in (5).
    const std::pair<ZolObjectP<KytSmPhColumn>, std::wstring_view> columns[]{
        {table->CreateColumnBLOB(L"a", true), LR"("a" IMAGE  null)"},
        {table->CreateColumnChar(L"b", false, 50), LR"("b" VARCHAR (50)  not null)"},
        {table->CreateColumnDate(L"c", true), LR"("c" DATETIME  null)"},
        {table->CreateColumnDecimal(L"d", true, 10, 0), LR"("d" DECIMAL (10, 0)  null)"},
        {table->CreateColumnSingle(L"e", true), LR"("e" REAL  null)"},
        {table->CreateColumnDouble(L"f", true), LR"("f" FLOAT  null)"},
        {table->CreateColumnGeom(L"g", nullptr, false, false), LR"("g" IMAGE  null)"},
        {table->CreateColumnBool(L"h", true), LR"("h" TINYINT  null)"},
        {table->CreateColumnByte(L"i", true), LR"("i" TINYINT  null)"},
        {table->CreateColumnInt16(L"j", true), LR"("j" SMALLINT  null)"},
        {table->CreateColumnInt64(L"k", false, true), LR"("k" BIGINT  IDENTITY (1,1)  not null)"},
        {table->CreateColumnUnknown(L"l", L"money", true, 5, 0), LR"("l" money (5)  null)"},
        {table->CreateColumnDbObject(L"m", true), LR"("m" VARCHAR (64)  null)"},
    };
    for (const auto& [column, definition] : columns)
        EXPECT_EQ(column->GetAddSql(), definition);
    EXPECT_RAISES(table->CreateColumnChar(L"n", true, 0), KytSchemaException, L"KYTSM_207");
}

TEST_F(SqlServerText, ConstraintsAndObjectsOfAnotherDataStore)
{
    Commit();
    manager.SetDefaultOwnerName(L"home");
    manager.GetDatabase()->CreateOwner(L"home", false);
    const auto other = manager.GetDatabase()->CreateOwner(L"other", false);
    Commit();

    const auto away = other->CreateTable(L"u");
    const auto column = away->CreateColumnInt32(L"a", true);
    away->AddCkey(ZolMake<KytSmPhCheckConstraint>(L"", L"a", L"a > 0"));
    // AddUkey fills a column list that must already be there, so an empty one is added as number 0
    // first.
    away->GetUkeyColumns()->Add(KytSmPhColumnCollection::Create());
    away->AddUkey(0, L"a");
    away->CreateIndex(L"ix", false)->AddColumn(column);
    const auto key = away->CreateFkey(L"fk", L"u", L"other");
    key->AddFkeyColumn(column, L"a");
    const std::string addKey =
        R"(alter table "other"."u" add constraint "fk" foreign key ( "a" ) references "other"."u" ( "a" ) )";
    // The index is created from within the other store, with a USE before and after it, while the
    // table and the key are reached by qualified names. The key is added last, when its table
    // exists.
    EXPECT_THAT(Commit(),
                ElementsAre(R"(create table "other"."u" ( "a" INTEGER  null,  CHECK (a > 0),  UNIQUE ("a")  ) )",
                            R"(USE "other")", R"(create index "ix" on "other"."u" ( "a" ))", R"(USE "home")", addKey));
    key->SetElementState(Modified);
    EXPECT_THAT(Commit(), ElementsAre(R"(alter table "other"."u" drop constraint "fk")", addKey));
}

TEST_F(SqlServerText, TheConnectionReturnsToAStoreThatCouldNotBeDropped)
{
    const auto owner = manager.GetDatabase()->CreateOwner(L"x", false);
    Commit();
    manager.SetDefaultOwnerName(L"x");
    fake.Fail("drop database", {{.text = "in use"}});
    owner->SetElementState(Deleted);
    EXPECT_RAISES(manager.Commit(), GdbiException, L"in use");
    // The drop failed after the move to master, and the last statement takes the connection back
    // to x.
    EXPECT_THAT(fake.TakeStatements(), ElementsAre("use master", R"(drop database "x")", R"(USE "x")"));
}

TEST_F(SqlServerText, AnExistingTableKeepsItsKeyNameAndModes)
{
    table->SetLtMode(1);
    Commit();
    // A committed table accepts the mode it already has, but not a different one.
    table->SetLtMode(1);
    EXPECT_RAISES(table->SetLtMode(0), KytSchemaException, L"KYTSM_23");
    EXPECT_RAISES(table->SetLockingMode(1), KytSchemaException, L"KYTSM_24");
    EXPECT_RAISES(table->SetPkeyName(L"other"), KytSchemaException, L"KYTSM_20");
}

TEST_F(SqlServerText, AForeignKeyToAMissingColumnStopsTheCommit)
{
    table->CreateFkey(L"fk", L"t")->AddFkeyColumn(table->CreateColumnInt32(L"up", true), L"absent");
    fake.TakeStatements();
    EXPECT_RAISES(manager.Commit(), KytSchemaException, L"KYTSM_5");
    // Not even t itself is created, so the key is checked before the first statement is sent.
    EXPECT_THAT(fake.TakeStatements(), IsEmpty());
}

TEST_F(SqlServerText, ForeignKeysAreReadAsAssociations)
{
    // Neither table is committed, so the reader has to find the key among the objects in memory.
    const auto child = manager.GetOwner()->CreateTable(L"child");
    child->CreateFkey(L"fk", L"t")->AddFkeyColumn(child->CreateColumnInt32(L"up", true), L"id");
    const auto read = [&](std::wstring_view from, std::wstring_view to) {
        return ReadRows(*manager.CreateAssociationReader(from, to, true),
                        {L"pktablename", L"pkcolumnnames", L"fktablename", L"fkcolumnnames"});
    };
    // The fields named pk hold the table that owns the foreign key, and those named fk the table
    // it refers to. Names are matched without regard to case, but the direction counts: asking
    // from t to child gives nothing.
    EXPECT_THAT(read(L"child", L"T"), ElementsAre(R"(child|"up"|t|"id")"));
    EXPECT_THAT(read(L"t", L"child"), IsEmpty());
}

TEST_F(SqlServerText, WithoutAKeyTheUniqueIndexWithFewestColumnsIdentifies)
{
    const auto keyless = manager.GetOwner()->CreateTable(L"keyless");
    const auto pair = keyless->CreateIndex(L"pair", true);
    pair->AddColumn(keyless->CreateColumnInt32(L"a", false));
    pair->AddColumn(keyless->CreateColumnInt32(L"b", false));
    keyless->CreateIndex(L"blob", true)->AddColumn(keyless->CreateColumnBLOB(L"data", false));
    keyless->CreateIndex(L"plain", false)->AddColumn(keyless->CreateColumnByte(L"tiny", false));
    // The index blob has fewer columns but cannot identify a row by its binary one, and plain is
    // not unique, which leaves pair.
    EXPECT_EQ(keyless->GetBestIdentity()->ToString(), L"a, b");
    keyless->CreateIndex(L"text", true)->AddColumn(keyless->CreateColumnChar(L"c", false, 20));
    // One column wins over two, although c is 20 long and the two integers are shorter together.
    EXPECT_EQ(keyless->GetBestIdentity()->ToString(), L"c");
}

TEST_F(SqlServerText, TheDumpShowsTablesColumnsAndErrors)
{
    table->GetColumns()->GetItem(L"id")->AddError(L"odd");
    std::ostringstream dump;
    // The error is written inside its column, and t appears although it was never committed.
    manager.GetDatabase()->XmlSerialize(dump, false);
    EXPECT_EQ(dump.str(), R"(<database name="">
<owner name="">
<table name="t" description="" pkeyName="" >
<column name="id" description="" dataType="INTEGER" length="0" scale="0" nullable="False" >
<error >
odd</error>
</column>
</table>
</owner>
</database>
)");
}

}  // namespace
