#include "api/commands/schema/KytIApplySchema.h"
#include "api/expression/KytParameter.h"
#include "edit/EditTest.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"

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
        auto insert = Create<KytIInsert>(className);
        for (const std::wstring_view name : names)
            insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
        return insert;
    }

    static void Add(KytIInsert& insert, const Entry& entry)
    {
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

    /// A table "t" of a key, a text that must be unique, and a number that must not be negative.
    void CreateConstrainedTable()
    {
        Execute("create table t (id integer primary key, s varchar(40) unique, n integer check (n >= 0), x float, "
                "y float)");
    }

    /// Adds entries id 1, 2 … count, with s "s<id>" and n 1, the one at index `failing` with n -1.
    static void AddEntries(KytIInsert& insert, int count, int failing = -1)
    {
        for (int index = 0; index < count; ++index) {
            const std::wstring text = L"s" + std::to_wstring(index + 1);
            Add(insert, {{L"id", Of(index + 1)}, {L"s", Of(text.c_str())}, {L"n", Of(index == failing ? -1 : 1)}});
        }
    }
};

TEST_P(BatchInsert, EveryEntryOfABatchOfManyStatementsIsWrittenAndItsGivenKeyReadInBatchOrder)
{
    CreateConstrainedTable();
    const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
    std::vector<std::string> ids;
    Rows expected(kManyStatements);
    for (int index = 0; index < kManyStatements; ++index) {
        // Every id once, out of order.
        const int id = index * 7919 % kManyStatements + 1;
        ids.push_back(std::to_string(id));
        Add(*insert, {{L"id", Of(id)}, {L"s", Of(std::to_wstring(id * 11).c_str())}, {L"n", Of(index)}});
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
    while (reader && reader->ReadNext())
        codes.push_back(reader->GetString(L"code").ToUtf8());
    EXPECT_EQ(codes, (std::vector<std::string>{"b", "東京", "a"}));
    EXPECT_EQ(Query("select count(*) from t"), Rows{"3"});
}

TEST_P(BatchInsert, GeneratedKeysAreReadInBatchOrder)
{
    Execute("create table t (id " +
            Pick<std::string>("integer primary key autoincrement", "serial primary key",
                              "integer auto_increment primary key") +
            ", n integer not null, x float, y float)");
    const auto insert = PrepareBatch(L"t", {L"n"});
    const std::vector<int> numbers = {30, 10, 20};
    for (const int n : numbers)
        Add(*insert, {{L"n", Of(n)}});
    const std::vector<std::string> ids = Read(insert->Execute(), L"id");
    ASSERT_EQ(ids.size(), numbers.size());
    for (std::size_t index = 0; index < ids.size(); ++index)
        EXPECT_EQ(Query("select n from t where id = " + ids[index]), Rows{std::to_string(numbers[index])});
}

TEST_P(BatchInsert, FeaturesOfTheMetaSchemaGetTheProvidersNumbersInBatchOrder)
{
    InstallMetaSchema(database);
    const auto schema = KytFeatureSchema::Create(L"Land");
    AddData(AddFeatureClass(*schema, L"parcel"), L"name").SetNullable(false);
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->Execute();

    const auto insert = PrepareBatch(L"parcel", {L"name"});
    for (const wchar_t* name : {L"c", L"a", L"b"})
        Add(*insert, {{L"name", Of(name)}});
    const auto reader = insert->Execute();
    std::vector<std::string> names;
    while (reader && reader->ReadNext()) {
        EXPECT_EQ(reader->GetInt64(L"RevisionNumber"), 0);
        names.push_back(Query("select name from parcel where id = " + std::to_string(reader->GetInt64(L"id"))).at(0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_P(BatchInsert, FailingEntryIsNamedWithTheDatabasesMessageAndLeavesNothingOfTheBatch)
{
    CreateConstrainedTable();
    Execute("insert into t values (10000, 'before', 0, null, null)");
    for (const bool inTransaction : {false, true}) {
        for (const int failing : {0, kManyStatements / 2, kManyStatements - 1}) {
            SCOPED_TRACE(testing::Message() << "failing " << failing << (inTransaction ? " in a transaction" : ""));
            auto transaction = inTransaction ? Connection().BeginTransaction() : nullptr;
            if (transaction)
                Insert(L"t", {{L"id", 10001}, {L"s", L"mine"}, {L"n", 0}});
            const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
            AddEntries(*insert, kManyStatements, failing);
            const std::wstring at = L"entry at index " + std::to_wstring(failing) + L" ";
            EXPECT_TRUE(
                Holds(FullMessageOf([&] { insert->Execute(); }), {at, Pick(L"CHECK", L"check", L"CONSTRAINT")}));
            if (transaction) {
                transaction->Commit();
                EXPECT_EQ(Query("select id from t order by id"), (Rows{"10000", "10001"}));
                Execute("delete from t where id = 10001");
            }
            EXPECT_EQ(Query("select id from t order by id"), Rows{"10000"});
        }
    }
}

TEST_P(BatchInsert, BatchInTheApplicationsTransactionIsRolledBackWithIt)
{
    CreateConstrainedTable();
    const auto insert = PrepareBatch(L"t", {L"id", L"s", L"n"});
    AddEntries(*insert, 3);
    {
        const auto transaction = Connection().BeginTransaction();
        insert->Execute();
        transaction->Rollback();
    }
    EXPECT_EQ(Query("select count(*) from t"), Rows{"0"});
    insert->Execute();
    EXPECT_EQ(Query("select s from t order by id"), (Rows{"s1", "s2", "s3"}));
}

TEST_P(BatchInsert, EntryThatMissesOrMisfitsAParameterIsRefusedBeforeAnythingIsWritten)
{
    CreateConstrainedTable();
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
    EXPECT_RAISES(insert->Execute(), KytCommandException, L"id");
    AddEntries(*insert, 2);
    insert->Execute();
    insert->GetBatchParameterValues()->Clear();
    for (const auto& [name, value] : Entry{{L"id", Of(7)}, {L"s", Of(L"own")}, {L"n", Of(0)}})
        insert->GetParameterValues()->Add(KytParameterValue::Create(name, value));
    insert->Execute();
    EXPECT_EQ(Query("select id, s from t order by id"), (Rows{"1|s1", "2|s2", "7|own"}));
}

TEST_P(BatchInsert, HostileTextsAreStoredAsTheyAreAndChangeNoStatement)
{
    CreateConstrainedTable();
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

}  // namespace
