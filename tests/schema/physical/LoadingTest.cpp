/*
 * Checks how the physical manager loads tables, columns and keys from a catalogue, how many calls
 * that takes and what a failed load leaves behind. FakeDatabase plays the server: it records calls
 * and fails those it is told to. ListedReader feeds fixed rows through the ordinary reader
 * interface. Columns are loaded when they are first needed, so a test asks for them to set off the
 * calls it checks.
 */
#include "api/KytException.h"
#include "schema/io/catalogue/KytSmPhRdConstraintReader.h"
#include "schema/io/catalogue/KytSmPhRdFkeyReader.h"
#include "schema/io/catalogue/KytSmPhRdIndexReader.h"
#include "support/FakeDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using Entries = std::vector<std::vector<std::wstring_view>>;

/// A catalogue reader of a kind that ODBC leaves empty. The first entry names the fields of the others.
template <class Reader>
class ListedReader : public Reader {
public:
    // Each entry needs a value for every field that the first one names, as ReadNext goes by the
    // length of the first.
    ListedReader(KytSmPhMgr& manager, Entries entries) : Reader(manager), m_entries(std::move(entries)) {}

    // The position starts on the entry with the field names and moves before reading, so the first
    // call delivers entry 1. It never moves back, and a call after the end reports the end again.
    bool ReadNext() override
    {
        if (++m_at >= m_entries.size())
            return this->MoveTo(false);
        for (std::size_t field = 0; field < m_entries[0].size(); ++field)
            this->SetString({}, m_entries[0][field], m_entries[m_at][field]);
        return this->MoveTo(true);
    }

private:
    Entries m_entries;
    std::size_t m_at = 0;
};

struct Loading : testing::Test {
    void AddTable(const std::string& name)
    {
        fake.AddTable("dbo", name, {{"id", SQL_INTEGER}, {"code", SQL_VARCHAR, 8}}, {"id"});
    }

    ZolObjectP<KytSmPhTable> Find(std::wstring_view name) { return ZolCast<KytSmPhTable>(manager.FindDbObject(name)); }

    FakeDatabase fake;
    PhysicalConnection connection{fake.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
};

TEST_F(Loading, TheTablesAreListedOnceAndEachCostsTwoCalls)
{
    constexpr int kTables = 60;
    for (int table = 0; table < kTables; ++table)
        AddTable("t" + std::to_string(table));
    // Forgets the calls made before this point, so that the counts cover the loop alone.
    fake.TakeCalls();

    for (const auto& object : *manager.GetOwner()->CacheDbObjects(true)) {
        EXPECT_EQ(Find(object->GetName())->GetBestIdentity()->ToString(), L"id");
        // A missing name must be answered from the list already loaded. Listing the tables again
        // for each miss would raise the count of SQLTables above 1.
        EXPECT_FALSE(Find(object->GetName() + L"_absent"));
    }
    const auto calls = fake.TakeCalls();
    const auto count = [&](std::string_view kind) {
        return std::ranges::count_if(calls, [&](const std::string& call) { return call.starts_with(kind); });
    };
    EXPECT_EQ(count("SQLTables"), 1);
    EXPECT_EQ(count("SQLPrimaryKeys"), kTables);
    EXPECT_EQ(count("select"), kTables);
}

TEST_F(Loading, ALoadThatFailedIsTriedAgain)
{
    fake.Fail("SQLTables", {{.text = "no list"}});
    EXPECT_RAISES(manager.GetOwner()->CacheDbObjects(), KytSchemaException, L"no list");
    AddTable("t");
    // The failed listing may not count as loaded, or t would be missing here.
    ASSERT_TRUE(Find(L"t"));

    fake.Fail("select * from", {{.text = "no columns"}});
    // Columns can be read in two ways, and both have to fail for the error to surface.
    fake.Fail("SQLColumns", {{.text = "no columns"}});
    // Nor can the table be listed again, so the failure is not only the table's.
    fake.Fail("SQLTables", {{.text = "no list"}});
    EXPECT_RAISES(Find(L"t")->GetPkeyColumns(), KytSchemaException, L"no columns");
    AddTable("t");
    EXPECT_EQ(Find(L"t")->GetColumns()->ToString(), L"id, code");
    EXPECT_EQ(Find(L"t")->GetPkeyColumns()->ToString(), L"id");
}

TEST_F(Loading, OddSizesInTheCatalogueStopNothing)
{
    fake.AddTable("dbo", "t", {{"none", SQL_VARCHAR, 0}, {"huge", SQL_LONGVARCHAR, 1073741824}});
    EXPECT_EQ(Find(L"t")->GetColumns()->ToString(), L"none, huge");
    // The mark makes Commit handle the table although nothing in it has changed.
    Find(L"t")->SetElementState(KytSchemaElementState::Modified);
    EXPECT_NO_THROW(manager.Commit());
}

TEST_F(Loading, EachTableTakesItsOwnKeysOutOfTheOwnersLists)
{
    AddTable("a");
    AddTable("B");
    const auto unique = ZolMake<ListedReader<KytSmPhRdConstraintReader>>(
        manager, Entries{{L"table_name", L"constraint_name", L"column_name"},
                         {L"a", L"pair", L"code"},
                         {L"a", L"pair", L"id"},
                         {L"a", L"single", L"code"},
                         {L"B", L"own", L"id"}});
    const auto foreign = ZolMake<ListedReader<KytSmPhRdFkeyReader>>(
        manager, Entries{{L"table_name", L"constraint_name", L"column_name", L"r_table_name", L"r_column_name"},
                         {L"B", L"link", L"code", L"a", L"id"}});
    const auto indexes = ZolMake<ListedReader<KytSmPhRdIndexReader>>(
        manager, Entries{{L"table_name", L"index_name", L"column_name", L"uniqueness"},
                         {L"a", L"wide", L"id", L"UNIQUE"},
                         {L"a", L"wide", L"code", L"UNIQUE"},
                         {L"B", L"loose", L"code", L""}});
    const auto a = Find(L"a");
    const auto b = Find(L"B");
    // B goes first although its entries come after those of a. The readers only move forward, so
    // what B passes over has to be kept for a.
    for (const auto& table : {b, a}) {
        table->LoadUkeys(unique);
        table->LoadFkeys(foreign);
        table->LoadIndexes(indexes);
    }

    // The two entries named pair make one constraint, with its columns in the order of the entries
    // and not of the table.
    EXPECT_EQ(a->GetUkeysSql(), LR"(UNIQUE ("code", "id"), UNIQUE ("code"))");
    EXPECT_EQ(b->GetUkeysSql(), LR"(UNIQUE ("id"))");
    EXPECT_TRUE(a->GetFkeys()->IsEmpty());
    EXPECT_EQ(b->GetFkeys()->GetItem(L"link")->GetAddSql(),
              LR"(constraint "link" foreign key ( "code" ) references "a" ( "id" ) )");
    EXPECT_TRUE(a->GetIndexes()->GetItem(L"wide")->GetIsUnique());
    // The column code is 8 long, which leaves 4 for the integer id.
    EXPECT_EQ(a->GetIndexes()->GetItem(L"wide")->GetWeight(), 12);
    EXPECT_FALSE(b->GetIndexes()->GetItem(L"loose")->GetIsUnique());
}

}  // namespace
