#include "api/KytException.h"
#include "schema/io/KytSmPhOptionsReader.h"
#include "schema/io/KytSmPhRdQueryReader.h"
#include "schema/io/KytSmPhTableComponentReader.h"
#include "schema/io/KytSmPhWriter.h"
#include "support/FakeDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/ReadRows.h"
#include "support/TestDatabase.h"

#include <cmath>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The row of a table "things", which lacks the columns "newer" and "flag".
ZolObjectP<KytSmPhRow> ThingsRow(KytSmPhMgr& manager, std::wstring_view table = L"things")
{
    const auto row = ZolMake<KytSmPhRow>(manager, table, manager.FindDbObject(table));
    row->AddField(L"name");
    row->AddField(L"amount", nullptr, L"7");
    row->AddField(L"ratio");
    row->AddField(L"note", nullptr, {}, /*bound=*/false);
    row->AddField(L"newer", row->CreateColumnDbObject(L"newer", true), L"it's");
    row->AddField(L"flag", row->CreateColumnBool(L"flag", true));
    return row;
}

class Rows : public DatabaseTest {
protected:
    Rows()
    {
        Execute("create table things (name varchar(60), amount bigint, ratio double precision, note varchar(60))");
    }

    ZolObjectP<KytSmPhRdQueryReader> Select(std::wstring_view clause, ZolObjectP<KytSmPhRow> binds = nullptr)
    {
        return manager.CreateQueryReader(ZolMake<KytSmPhRowCollection>(ThingsRow(manager)), clause, std::move(binds));
    }

    PhysicalConnection connection{database.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
};

RUN_ON_ALL_DATABASES(Rows);

TEST_P(Rows, WriterAddsModifiesAndDeletes)
{
    const auto writer = manager.CreateCommandWriter(ThingsRow(manager));
    writer->SetString({}, L"name", L"O'Neil 東京");
    writer->SetInt64({}, L"amount", 9007199254740993);
    writer->SetString({}, L"note", L"it's first");
    writer->Add();
    writer->Clear();
    writer->SetString({}, L"name", L"b");
    writer->Add();
    EXPECT_THAT(Query("select name, amount, ratio, note from things order by amount"),
                ElementsAre("b|7|NULL|NULL", "O'Neil 東京|9007199254740993|NULL|it's first"));

    writer->Clear();
    writer->Modify({});
    writer->SetDouble({}, L"amount", 1);
    writer->Modify(L"where name = 'b'");
    writer->Delete(L"where amount > 1");
    EXPECT_THAT(Query("select name, amount from things"), ElementsAre("b|1"));
}

TEST_P(Rows, DoublesKeepTheirValue)
{
    const auto writer = manager.CreateCommandWriter(ThingsRow(manager));
    writer->SetDouble({}, L"ratio", 2.5);
    EXPECT_EQ(writer->GetString({}, L"ratio"), L"2.500000");
    writer->SetDouble({}, L"ratio", NAN);
    EXPECT_TRUE(std::isnan(writer->GetDouble({}, L"ratio")));

    for (const double value : {1e-7, -5123456.78901234, 1e300}) {
        writer->Delete({});
        writer->SetDouble({}, L"ratio", value);
        writer->Add();
        const auto reader = Select({});
        ASSERT_TRUE(reader->ReadNext());
        EXPECT_EQ(reader->GetDouble({}, L"ratio"), value);
    }
}

TEST_P(Rows, WriterLeavesOutOfAnInsertWhatTheTableLacksButRefusesToUpdateIt)
{
    const auto writer = manager.CreateCommandWriter(ThingsRow(manager));
    writer->SetString({}, L"name", L"a");
    writer->SetBoolean({}, L"flag", true);
    writer->SetString({}, L"newer", L"value");
    writer->Add();
    EXPECT_THAT(Query("select name, amount from things"), ElementsAre("a|7"));

    writer->Clear();
    writer->SetString({}, L"name", L"b");
    writer->SetString({}, L"newer", L"value");
    EXPECT_RAISES(writer->Modify({}), KytSchemaException, L"Column things.newer is not in the current datastore");
    EXPECT_THAT(Query("select name, amount from things"), ElementsAre("a|7"));
}

TEST_P(Rows, WriterRefusesWhatTheDataStoreCannotHold)
{
    const auto writer = manager.CreateCommandWriter(ThingsRow(manager));
    writer->Add();
    writer->Clear();
    writer->SetString({}, L"name", std::wstring(61, L'é'));
    EXPECT_RAISES(writer->Add(), KytSchemaException, L"KYTSM_311");
    writer->SetString({}, L"name", std::wstring(60, L'é'));
    writer->Add();
    EXPECT_THAT(Query("select count(*) from things"), ElementsAre("2"));

    EXPECT_RAISES(writer->SetString({}, L"Name", L"x"), KytSchemaException, L"KYTSM_309");
    EXPECT_RAISES(manager.CreateCommandWriter(ThingsRow(manager, L"absent"))->Add(), KytSchemaException,
                  L"Table absent is not in the current datastore");
}

TEST_P(Rows, QueryReaderConvertsValuesAndFillsInDefaults)
{
    Execute("insert into things values ('a', 3, 2.75, 'n'), ('b', null, null, null)");
    const auto reader = Select(L"order by name");
    EXPECT_RAISES(reader->GetString({}, L"name"), KytSchemaException, L"KYTSM_211");

    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(reader->GetDouble(L"THINGS", L"Amount"), 3);
    EXPECT_EQ(reader->GetInteger({}, L"ratio"), 2);
    EXPECT_TRUE(reader->GetBoolean({}, L"amount"));
    EXPECT_RAISES(reader->GetString({}, L"other"), KytSchemaException, L"Field 'other' is not retrieved");
    EXPECT_RAISES(reader->GetString(L"things", L"other"), ZolException, L"ZOL_38_ITEMNOTFOUND");

    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(RowText(*reader, {L"name", L"amount", L"ratio", L"note", L"newer", L"flag"}), "b|7|||it's|");
    EXPECT_EQ(reader->GetDouble({}, L"ratio"), 0);

    EXPECT_FALSE(reader->ReadNext());
    EXPECT_FALSE(reader->ReadNext());
    EXPECT_RAISES(reader->GetString({}, L"name"), KytSchemaException, L"KYTSM_211");
}

TEST_P(Rows, QueryReaderRunsAgainWithNewParameters)
{
    Execute("insert into things (name, amount) values ('a', 1), ('b', 2), ('b', 3)");
    const auto binds = ZolMake<KytSmPhRow>(manager, L"binds");
    KytSmPhField& name = binds->AddField(L"name", binds->CreateColumnDbObject(L"name", false));

    name.SetFieldValue(L"b");
    const auto reader = Select(L"where name = ? order by 2", binds);
    ASSERT_TRUE(reader->ReadNext());
    name.SetFieldValue(L"a");
    reader->Execute();
    EXPECT_THAT(ReadRows(*reader, {L"amount"}), ElementsAre("1"));
    name.SetFieldValue(L"b");
    reader->Execute();
    EXPECT_THAT(ReadRows(*reader, {L"amount"}), ElementsAre("2", "3"));
}

TEST_P(Rows, GroupsAreExactWhateverTheOrder)
{
    Execute("insert into things (name, amount) values ('apple', 1), ('Zoo', 2), ('Road', 3), ('road', 4), ('Road-2', "
            "5), ('Road', 6)");
    const auto shared = Select(L"order by lower(name), 2");
    const auto group = [&](std::wstring_view key) {
        return ReadRows(*ZolMake<KytSmPhTableComponentReader>(key, L"", L"name", shared), {L"amount"});
    };
    EXPECT_THAT(group(L"Zoo"), ElementsAre("2"));
    EXPECT_THAT(group(L"Roa"), IsEmpty());
    EXPECT_THAT(group(L"Road"), ElementsAre("3", "6"));
    EXPECT_THAT(group(L"road"), ElementsAre("4"));
    EXPECT_THAT(group(L"Road-2"), ElementsAre("5"));
    EXPECT_THAT(group(L"apple"), ElementsAre("1"));
}

TEST_P(Rows, OptionsAreReadWhereTheTableExists)
{
    EXPECT_FALSE(manager.CreateOptionsReader({})->ReadNext());

    Execute("create table f_options (name varchar(20), value varchar(20))");
    Execute("insert into f_options values ('LT_MODE', '1')");
    manager.Clear();
    EXPECT_THAT(ReadRows(*manager.CreateOptionsReader({}), {L"name", L"value"}), ElementsAre("LT_MODE|1"));
}

/// Delivers a spatial index of table a and a plain one of table b; then it ends, or fails once.
class FakeIndexReader : public KytSmPhRdIndexReader {
public:
    FakeIndexReader(KytSmPhMgr& manager, bool fails) : KytSmPhRdIndexReader(manager), m_fails(fails) {}

    bool ReadNext() override
    {
        if (++m_row == 3 && m_fails)
            throw KytSchemaException::Create(L"The connection is lost.");
        SetString({}, L"table_name", m_row == 1 ? L"a" : L"b");
        return MoveTo(m_row < 3);
    }

    KytSmPhIndexType GetIndexType() const override
    {
        return m_row == 1 ? KytSmPhIndexType::Spatial : KytSmPhIndexType::Plain;
    }

private:
    bool m_fails;
    int m_row = 0;
};

TEST(RowsOfAFake, IndexKeepsItsTypeAndAFailureReachesEveryGroup)
{
    FakeDatabase fake;
    PhysicalConnection connection(fake.ConnectionString());

    const auto ofA = ZolMake<KytSmPhTableIndexReader>(L"a", ZolMake<FakeIndexReader>(connection.Manager(), false));
    ASSERT_TRUE(ofA->ReadNext());
    EXPECT_EQ(ofA->GetIndexType(), KytSmPhIndexType::Spatial);

    const auto failing = ZolMake<FakeIndexReader>(connection.Manager(), true);
    for (const auto table : {L"a", L"b"})
        EXPECT_RAISES(ZolMake<KytSmPhTableIndexReader>(table, failing)->ReadNext(), KytSchemaException, L"lost");
}

TEST(RowsOfAFake, SqlServerGetsItsStatements)
{
    FakeDatabase fake;
    fake.AddTable("dbo", "things", {{"name"}, {"amount", SQL_BIGINT}, {"ratio", SQL_DOUBLE}, {"note"}});
    PhysicalConnection connection(fake.ConnectionString());
    const auto row = ThingsRow(connection.Manager());
    const auto writer = connection.Manager().CreateCommandWriter(row);
    fake.TakeCalls();

    writer->SetString({}, L"name", L"a");
    writer->Add();
    writer->Modify(L"where amount = 1");
    writer->Delete(L"where amount = 1");
    EXPECT_THAT(fake.TakeStatements(),
                ElementsAre(R"(insert into "things" ( "name", "amount", "ratio", "note" ) values ( ?, ?, ?, null ))",
                            R"(update "things" set "name" = ?  where amount = 1)",
                            R"(delete from "things" where amount = 1)"));
    EXPECT_EQ(KytSmPhRdQueryReader::MakeSelect(KytSmPhRowCollection(row), L"order by name"),
              LR"(select things."name", isnull(things."amount",7) "amount", things."ratio", things."note", )"
              LR"(('it''s') "newer", (null) "flag" from "things" things order by name)");
}

}  // namespace
