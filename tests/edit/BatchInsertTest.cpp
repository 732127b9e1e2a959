/*
 * Runs inserts whose property values are parameters against a whole batch of entries, and checks
 * that each entry ends up in its own row or that the batch leaves nothing behind. PrepareBatch()
 * builds the command, Add() and AddEntries() append entries, and Execute() returns a reader of the
 * keys in batch order. The tests then look the keys up in the table through Query() and compare
 * the rows found with the entries. Most batches hold 2500 entries, so that they span several
 * statements, and are tried with given and with generated keys.
 */
#include "api/commands/schema/KytIApplySchema.h"
#include "api/expression/KytParameter.h"
#include "edit/EditTest.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"

#include <map>

namespace {

/// Whether the text holds each of the parts.
testing::AssertionResult Holds(const std::wstring& text, std::initializer_list<std::wstring_view> parts)
{
    for (const std::wstring_view part : parts)
        if (text.find(part) == std::wstring::npos)
            return testing::AssertionFailure()
                   << "no '" << ZolStringP(part).ToUtf8() << "' in " << ZolStringP(text).ToUtf8();
    return testing::AssertionSuccess();
}

/// More entries than one statement of any database takes.
constexpr int kManyStatements = 2500;

/// An insert whose property values are parameters, run once for a whole batch of entries.
class BatchInsert : public EditTest {
protected:
    using Entry = std::vector<std::pair<std::wstring_view, ZolObjectP<KytValueExpression>>>;

    /// An insert into the class whose property values are the parameters of the same names.
    ZolObjectP<KytIInsert> PrepareBatch(std::wstring_view className, const std::vector<std::wstring_view>& names)
    {
        // Each parameter is named after its property, so entries are matched by name and may list
        // their values in any order.
        auto insert = Create<KytIInsert>(className);
        for (const std::wstring_view name : names)
            insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
        return insert;
    }

    static void Add(KytIInsert& insert, const Entry& entry)
    {
        // Entries are numbered by the order of these calls, starting from 0, which is the index
        // that error messages give.
        const auto values = KytParameterValueCollection::Create();
        for (const auto& [name, value] : entry)
            values->Add(KytParameterValue::Create(name, value));
        insert.GetBatchParameterValues()->Add(values);
    }

    static ZolObjectP<KytValueExpression> Of(const auto& value) { return KytDataValue::Create(value); }

    /// Each row's value of the property, as text, in the reader's order.
    static std::vector<std::string> Read(const ZolObjectP<KytIFeatureReader>& reader, std::wstring_view name)
    {
        std::vector<std::string> read;
        while (reader && reader->ReadNext())
            read.push_back(std::to_string(reader->GetInt64(name)));
        return read;
    }

    std::string GeneratedKey() const
    {
        return Pick("integer primary key autoincrement", "serial primary key", "integer auto_increment primary key");
    }

    /// A table "t" of a key, a text that must be unique, and a number that must not be negative. The database
    /// generates the key where `generated`.
    void CreateConstrainedTable(bool generated = false)
    {
        Execute("create table t (id " + (generated ? GeneratedKey() : "integer primary key") +
                ", s varchar(40) unique, n integer check (n >= 0), x float, y float)");
    }

    /// An insert into the table of CreateConstrainedTable.
    ZolObjectP<KytIInsert> PrepareConstrainedBatch(bool generated)
    {
        return generated ? PrepareBatch(L"t", {L"s", L"n"}) : PrepareBatch(L"t", {L"id", L"s", L"n"});
    }

    /// Adds entries id 1, 2 … count, with s "s<id>" and n 1, the one at index `failing` with n -1. Without an id
    /// where the database generates it.
    static void AddEntries(KytIInsert& insert, int count, int failing = -1, bool generated = false)
    {
        // The default of -1 for the failing index matches no entry, so all of them are valid. With
        // failing 1, the second entry gets s "s2" and n -1, which the table's check refuses.
        for (int index = 0; index < count; ++index) {
            const std::wstring text = L"s" + std::to_wstring(index + 1);
            Entry entry = {{L"s", Of(text.c_str())}, {L"n", Of(index == failing ? -1 : 1)}};
            if (!generated)
                entry.emplace_back(L"id", Of(index + 1));
            Add(insert, entry);
        }
    }

    /// The s of each id's row of "t", in the order of the ids.
    std::vector<std::string> TextsOfRows(const std::vector<std::string>& ids)
    {
        // An id without a row yields "no row 17" or the like instead of an exception, so the
        // comparison with TextsOfEntries() shows which entry was told a wrong key.
        const std::map<std::string, std::string> written = ReadById("select id, s from t");
        std::vector<std::string> texts;
        for (const std::string& id : ids)
            texts.push_back(written.contains(id) ? written.at(id) : "no row " + id);
        return texts;
    }

    /// The s that AddEntries gives so many entries, in their order.
    static std::vector<std::string> TextsOfEntries(int count)
    {
        std::vector<std::string> texts;
        for (int index = 0; index < count; ++index)
            texts.push_back("s" + std::to_string(index + 1));
        return texts;
    }

    /// Each id's row of the query, which selects an id and a value.
    std::map<std::string, std::string> ReadById(const std::string& query)
    {
        std::map<std::string, std::string> rows;
        // Splits at the first bar: "7|own" gives the key 7 and the value "own", and any further
        // bars stay in the value.
        for (const std::string& row : Query(query))
            rows.emplace(row.substr(0, row.find('|')), row.substr(row.find('|') + 1));
        return rows;
    }
};

TEST_P(BatchInsert, EveryEntryOfABatchOfManyStatementsIsWrittenAndItsGivenKeyReadInBatchOrder)
{
    CreateConstrainedTable();
    const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
    std::vector<std::string> ids;
    Rows expected(kManyStatements);
    // 7919 shares no factor with 2500, so the products modulo 2500 pass through every number once.
    // Indexes 0, 1 and 2 give the ids 1, 420 and 839. Keys handed back in sorted order would
    // therefore not pass for keys in batch order.
    for (int index = 0; index < kManyStatements; ++index) {
        // Every id once, out of order.
        const int id = index * 7919 % kManyStatements + 1;
        ids.push_back(std::to_string(id));
        Add(*insert, {{L"id", Of(id)}, {L"s", Of(std::to_wstring(id * 11).c_str())}, {L"n", Of(index)}});
        // Filed under the id, since the query sorts by it: index 1 puts "420|4620|1" at position
        // 419.
        expected[id - 1] = ids.back() + "|" + std::to_string(id * 11) + "|" + std::to_string(index);
    }
    EXPECT_EQ(Read(insert->Execute(), L"id"), ids);
    EXPECT_EQ(Query("select id, s, n from t order by id"), expected);
}

TEST_P(BatchInsert, GivenTextKeysAreReadAsTextsInBatchOrder)
{
    Execute("create table t (code varchar(10) primary key, x float, y float)");
    const auto insert = PrepareBatch(L"t", {L"code"});
    for (const wchar_t* code : {L"b", L"東京", L"a"})
        Add(*insert, {{L"code", Of(code)}});
    const auto reader = insert->Execute();
    std::vector<std::string> codes;
    // A missing reader counts as one without rows, so the comparison below fails instead of the
    // test crashing.
    while (reader && reader->ReadNext())
        codes.push_back(reader->GetString(L"code").ToUtf8());
    EXPECT_EQ(codes, (std::vector<std::string>{"b", "東京", "a"}));
    EXPECT_EQ(Query("select count(*) from t"), Rows{"3"});
}

// Run twice, so that the second run's numbers follow the first's and its statements are those kept from the first.
TEST_P(BatchInsert, EachEntryIsToldTheIdentityThatTheDatabaseGeneratedForItsRow)
{
    for (const bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "applied feature class" : "table with an identity column");
        const std::string table = applied ? "parcel" : "t";
        const ZolStringP className(table);
        // Drops the connection of the previous pass, so that the commands below do not run on one
        // that was opened before this pass made its table.
        connection = nullptr;
        if (applied) {
            InstallMetaSchema(database);
            const auto schema = KytFeatureSchema::Create(L"Land");
            AddData(AddFeatureClass(*schema, className), L"n", KytDataType::Int32).SetNullable(false);
            const auto apply = Create<KytIApplySchema>();
            apply->SetFeatureSchema(schema);
            apply->Execute();
        } else {
            Execute("create table t (id " + GeneratedKey() + ", n integer not null, x float, y float)");
        }
        // A row from outside the batch takes the first identity, so ids counted from the start of
        // the table would be off by one. Its negative n keeps it out of the check further down.
        Insert(className, {{L"n", -1}});

        const auto insert = PrepareBatch(className, {L"n"});
        std::vector<std::string> numbers;
        for (int index = 0; index < kManyStatements; ++index) {
            // The numbers 0 to 2499 in shuffled order, each once per run, so n alone tells which
            // entry a row came from.
            numbers.push_back(std::to_string(index * 7919 % kManyStatements));
            Add(*insert, {{L"n", Of(std::stoi(numbers.back()))}});
        }
        std::vector<std::string> ids;
        for (int run = 0; run < 2; ++run) {
            const auto reader = insert->Execute();
            while (reader && reader->ReadNext()) {
                ids.push_back(std::to_string(reader->GetInt64(L"id")));
                // Only the applied feature class is asked for its RevisionNumber; the plain table
                // was created without such a column.
                EXPECT_TRUE(!applied || reader->GetInt64(L"RevisionNumber") == 0);
            }
        }
        const std::map<std::string, std::string> written = ReadById("select id, n from " + table + " where n >= 0");
        // Two runs make 5000 ids. The map holds each id once, so an id that was reported for two
        // entries cannot go unnoticed when its rows are compared.
        ASSERT_EQ(ids.size(), 2 * numbers.size());
        ASSERT_EQ(written.size(), ids.size());
        std::vector<std::string> found;
        for (const std::string& id : ids)
            found.push_back(written.contains(id) ? written.at(id) : "no row " + id);
        std::vector<std::string> expected = numbers;
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        EXPECT_EQ(found, expected);
    }
}

// The database generates the key, or the entries give it.
TEST_P(BatchInsert, FailingEntryIsNamedWithTheDatabasesMessageAndLeavesNothingOfTheBatch)
{
    for (const bool generated : {false, true}) {
        Execute("drop table if exists t");
        CreateConstrainedTable(generated);
        // Stands for data from before the batch and must outlast every failure. Its id lies above
        // the 2500 that the entries give.
        Execute("insert into t values (10000, 'before', 0, null, null)");
        connection = nullptr;
        for (const bool inTransaction : {false, true}) {
            // The first, a middle and the last entry. For the later two, many entries were
            // acceptable and their rows have to be taken back.
            for (const int failing : {0, kManyStatements / 2, kManyStatements - 1}) {
                SCOPED_TRACE(testing::Message() << (generated ? "generated" : "given") << ", failing " << failing
                                                << (inTransaction ? " in a transaction" : ""));
                auto transaction = inTransaction ? Connection().BeginTransaction() : nullptr;
                if (transaction && generated)
                    Insert(L"t", {{L"s", L"mine"}, {L"n", 0}});
                else if (transaction)
                    Insert(L"t", {{L"id", 10001}, {L"s", L"mine"}, {L"n", 0}});
                const auto insert = PrepareConstrainedBatch(generated);
                AddEntries(*insert, kManyStatements, failing, generated);
                // The space ends the number, so that a message naming index 12500 does not pass
                // for index 1250.
                const std::wstring at = L"entry at index " + std::to_wstring(failing) + L" ";
                EXPECT_TRUE(
                    Holds(FullMessageOf([&] { insert->Execute(); }), {at, Pick(L"CHECK", L"check", L"CONSTRAINT")}));
                if (transaction) {
                    // The failed batch may take back only its own rows: the transaction still has
                    // to be open and able to commit the row written before it. On PostgreSQL a
                    // failed statement otherwise makes the whole transaction unusable.
                    transaction->Commit();
                    EXPECT_EQ(Query("select s from t order by s"), (Rows{"before", "mine"}));
                    // The next round inserts the same unique text again, and the same id where ids
                    // are given.
                    Execute("delete from t where s = 'mine'");
                }
                EXPECT_EQ(Query("select s from t order by s"), Rows{"before"});
            }
        }
    }
}

TEST_P(BatchInsert, BatchInTheApplicationsTransactionIsRolledBackWithIt)
{
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated" : "given");
        Execute("drop table if exists t");
        CreateConstrainedTable(generated);
        connection = nullptr;
        const auto insert = PrepareConstrainedBatch(generated);
        AddEntries(*insert, kManyStatements, -1, generated);
        {
            // The batch succeeds here and reports all its keys, yet its rows belong to the
            // surrounding transaction and go with the rollback.
            const auto transaction = Connection().BeginTransaction();
            EXPECT_EQ(Read(insert->Execute(), L"id").size(), kManyStatements);
            transaction->Rollback();
        }
        EXPECT_EQ(Query("select count(*) from t"), Rows{"0"});
        // The same command runs again after the rollback. Its keys must be those of the rows now
        // stored and not the ones reported for the rows that were undone.
        const std::vector<std::string> ids = Read(insert->Execute(), L"id");
        EXPECT_EQ(TextsOfRows(ids), TextsOfEntries(kManyStatements));
    }
}

// MariaDB cannot skip a row without a word, so there the trigger refuses it.
TEST_P(BatchInsert, EntryThatATriggerSkipsFailsTheBatch)
{
    // Created once, ahead of the loop: dropping the table removes its trigger but not the function
    // that the trigger calls.
    if (GetParam() == Dbms::PostgreSQL)
        Execute("create function skip() returns trigger language plpgsql as 'begin if new.n = 2 then return null; "
                "end if; return new; end'");
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated" : "given");
        Execute("drop table if exists t");
        Execute("create table t (id " + (generated ? GeneratedKey() : "integer primary key") +
                ", n integer, x float, y float)");
        // On SQLite and PostgreSQL the row with n = 2 is passed over without any error, so the
        // failure has to be noticed from the row that is missing. MariaDB's trigger raises an
        // error of its own, whose text the message must carry.
        Execute("create trigger skip before insert on t for each row " +
                Pick<std::string>("begin select raise(ignore) where new.n = 2; end", "execute function skip()",
                                  "begin if new.n = 2 then signal sqlstate '45000' set message_text = 'skipped'; "
                                  "end if; end"));
        connection = nullptr;
        const auto insert = generated ? PrepareBatch(L"t", {L"n"}) : PrepareBatch(L"t", {L"id", L"n"});
        for (int index = 0; index < kManyStatements; ++index) {
            Entry entry = {{L"n", Of(index == kManyStatements / 2 ? 2 : 1)}};
            if (!generated)
                entry.emplace_back(L"id", Of(index + 1));
            Add(*insert, entry);
        }
        const std::wstring message = FullMessageOf([&] { insert->Execute(); });
        EXPECT_TRUE(Holds(message,
                          {L"nothing of the batch is", L"entry at index " + std::to_wstring(kManyStatements / 2) + L" ",
                           Pick(L"written no row", L"written no row", L"skipped")}));
        EXPECT_EQ(Query("select count(*) from t"), Rows{"0"});
    }
}

TEST_P(BatchInsert, EntryThatMissesOrMisfitsAParameterIsRefusedBeforeAnythingIsWritten)
{
    CreateConstrainedTable();
    // The first case leaves out s and the second gives a word for the integer n. Each stands
    // between two valid entries, and the one before it must not be written either, so the whole
    // batch has to be looked at before the first statement runs.
    for (const auto& [second, named] :
         {std::pair(Entry{{L"id", Of(2)}, {L"n", Of(1)}}, L"':s'"),
          std::pair(Entry{{L"id", Of(2)}, {L"s", Of(L"b")}, {L"n", Of(L"many")}}, L"':n'")}) {
        const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
        Add(*insert, {{L"id", Of(1)}, {L"s", Of(L"a")}, {L"n", Of(1)}});
        Add(*insert, second);
        Add(*insert, {{L"id", Of(3)}, {L"s", Of(L"c")}, {L"n", Of(1)}});
        EXPECT_TRUE(Holds(FullMessageOf([&] { insert->Execute(); }), {L"entry at index 1 ", named}));
        EXPECT_EQ(Query("select count(*) from t"), Rows{"0"});
    }
}

TEST_P(BatchInsert, WithoutEntriesTheInsertTakesTheCommandsOwnParameterValues)
{
    CreateConstrainedTable();
    const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
    // With neither entries nor values of its own, the command cannot fill its first parameter and
    // names it in the error.
    EXPECT_RAISES(insert->Execute(), KytCommandException, L"id");
    AddEntries(*insert, 2);
    insert->Execute();
    // With the entries gone, the same command falls back to its own parameter values and writes
    // the single row 7.
    insert->GetBatchParameterValues()->Clear();
    for (const auto& [name, value] : Entry{{L"id", Of(7)}, {L"s", Of(L"own")}, {L"n", Of(0)}})
        insert->GetParameterValues()->Add(KytParameterValue::Create(name, value));
    insert->Execute();
    EXPECT_EQ(Query("select id, s from t order by id"), (Rows{"1|s1", "2|s2", "7|own"}));
}

TEST_P(BatchInsert, HostileTextsAreStoredAsTheyAreAndChangeNoStatement)
{
    CreateConstrainedTable();
    // The texts hold quotes, a backslash, comment marks and things that look like parameters. Any
    // of them pasted unquoted into the statement, or searched for parameter marks, would change
    // what runs.
    const std::vector<std::wstring> texts = {L"'); delete from t; --", L"\\'; drop table t; --", L"?, ?) --", L":id",
                                             L"\"t\" ; select 1"};
    const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
    for (std::size_t index = 0; index < texts.size(); ++index)
        Add(*insert, {{L"id", Of(static_cast<int>(index))}, {L"s", Of(texts[index].c_str())}, {L"n", Of(0)}});
    insert->Execute();
    Rows expected;
    for (const std::wstring& text : texts)
        expected.push_back(ZolStringP(text).ToUtf8());
    EXPECT_EQ(Query("select s from t order by id"), expected);
}

RUN_ON_ALL_DATABASES(BatchInsert);

using PostgreSqlBatchInsert = BatchInsert;
// The alias gives the test below a suite name of its own, so it runs on PostgreSQL alone and the
// tests of BatchInsert are not repeated.
RUN_ON_DATABASES(PostgreSqlBatchInsert, Dbms::PostgreSQL);

// Rows that do not come back from an INSERT of many as they were sent are written again one at a time, as a single
// insert writes them: a trigger that moves each row into a child table, and numbers that fall.
TEST_P(PostgreSqlBatchInsert, RowsThatATriggerMovesOrWhoseNumbersFallAreWrittenAsSingleInsertsWriteThem)
{
    struct Case {
        std::string key;
        bool generated;
        bool partitioned;
    };
    // The first two cases have a trigger that moves each row into a child table, with the key
    // generated or given. In the third the identity starts at 1000000 and falls by 1, so a later
    // entry has a lower id and sorting the ids would reverse the entries.
    const Case cases[]{
        {"serial primary key", true, true},
        {"integer primary key", false, true},
        {"integer generated by default as identity (start with 1000000 increment by -1 minvalue 1 maxvalue 1000000) "
         "primary key",
         true, false},
    };
    for (const auto& [key, generated, partitioned] : cases) {
        SCOPED_TRACE(key);
        // The child table inherits from t, so without cascade PostgreSQL would refuse the drop.
        Execute("drop table if exists t cascade");
        Execute("create table t (id " + key + ", s varchar(40), n integer, x float, y float)");
        if (partitioned)
            PartitionByInheritance("t");
        connection = nullptr;
        const auto insert = generated ? PrepareBatch(L"t", {L"s", L"n"}) : PrepareBatch(L"t", {L"id", L"s", L"n"});
        // More than one statement's rows.
        constexpr int kEntries = 1000;
        AddEntries(*insert, kEntries, /*failing=*/-1, generated);
        const std::vector<std::string> ids = Read(insert->Execute(), L"id");

        // A plain select from t also returns the rows of its child tables, so the keys can be
        // looked up here wherever the trigger has put the rows.
        EXPECT_EQ(TextsOfRows(ids), TextsOfEntries(kEntries));
        if (partitioned) {
            // Confirms that the trigger did move the rows: each entry is found once in the child
            // table, and none is written twice by the second attempt.
            EXPECT_EQ(Query("select count(*) from only t_child"), Rows{std::to_string(kEntries)});
        }
    }
}

}  // namespace
