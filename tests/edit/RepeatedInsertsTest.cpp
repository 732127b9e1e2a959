// One insert command run many times, as an application that loads data runs it. The command keeps what it has
// prepared for its next Execute, and none of that may show.

#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDestroySchema.h"
#include "edit/EditTest.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"

namespace {

class RepeatedInserts : public EditTest {
protected:
    std::string GeneratedKey() const
    {
        // These keys count from 1 in a new table, which the tests that expect fixed ids rely on.
        return Pick("integer primary key autoincrement", "serial primary key", "integer auto_increment primary key");
    }

    // The database is passed in because one test makes the same table in two of them.
    void CreateTable(TestDatabase& in, const std::string& name, const std::string& columns)
    {
        in.Plain().Execute("create table " + name + " (id " + GeneratedKey() + ", " + columns + ", x float, y float)");
    }

    /// Runs the insert with these values alone, and returns the id that it tells.
    static std::string Run(KytIInsert& insert, const Values& values)
    {
        // The collection belongs to the command and is changed in place, so the values of the run
        // before must be cleared first.
        const auto given = insert.GetPropertyValues();
        given->Clear();
        for (const auto& [name, value] : values)
            given->Add(KytPropertyValue::Create(name, value));
        const auto identity = insert.Execute();
        // The reader must be moved to its row before the id is read. A missing reader or row gives
        // a text that matches no id.
        if (!identity || !identity->ReadNext())
            return "no identity";
        return std::to_string(identity->GetInt64(L"id"));
    }

    // Takes the connection so that a test can change the schema behind the back of the one that
    // inserts.
    static void Apply(KytIConnection& by, const ZolObjectP<KytFeatureSchema>& schema)
    {
        const auto apply = by.CreateCommand<KytIApplySchema>();
        apply->SetFeatureSchema(schema);
        apply->Execute();
    }
};

TEST_P(RepeatedInserts, EachClassIsWrittenWithItsOwnColumnsAndIdentity)
{
    CreateTable(database, "a", "name varchar(9)");
    CreateTable(database, "b", "name varchar(9), size integer");
    const auto insert = Create<KytIInsert>();
    std::vector<std::string> ids;
    // The classes take turns, so each run follows one for the other class, with another number of
    // columns.
    for (const wchar_t* name : {L"one", L"two", L"three"}) {
        insert->SetClassName(L"a");
        ids.push_back(Run(*insert, {{L"name", name}}));
        insert->SetClassName(L"b");
        ids.push_back(Run(*insert, {{L"name", name}, {L"size", 7}}));
    }
    // Each table counts for itself, so the ids come in pairs. An id taken from the other table's
    // insert would break the pattern only if the counts differed, so the rows are compared as
    // well.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
    EXPECT_EQ(Query("select id, name from a order by id"), (Rows{"1|one", "2|two", "3|three"}));
    EXPECT_EQ(Query("select id, name, size from b order by id"), (Rows{"1|one|7", "2|two|7", "3|three|7"}));
}

TEST_P(RepeatedInserts, ClassesWhoseColumnsHaveTheSameNamesAreEachWrittenToTheirOwnTable)
{
    for (const char* table : {"a", "b"})
        CreateTable(database, table, "name varchar(9)");
    const auto insert = Create<KytIInsert>();
    // The column lists are equal here, so the class name alone tells the inserts apart. Anything
    // kept by columns only would send b1 to table a.
    for (const auto& [className, name] : {std::pair(L"a", L"a1"), {L"b", L"b1"}, {L"a", L"a2"}, {L"b", L"b2"}}) {
        insert->SetClassName(className);
        Run(*insert, {{L"name", name}});
    }
    EXPECT_EQ(Query("select id, name from a order by id"), (Rows{"1|a1", "2|a2"}));
    EXPECT_EQ(Query("select id, name from b order by id"), (Rows{"1|b1", "2|b2"}));
}

TEST_P(RepeatedInserts, NumberIsBoundAnewWhenItsKindChanges)
{
    CreateTable(database, "t", "size double precision");
    const auto insert = Create<KytIInsert>(L"t");
    // The value switches between an integer and a double while the column stays the same. Rows 1
    // and 3 must hold 7, rows 2 and 4 must hold 2.5, which a binding kept for integers could not
    // carry.
    for (const Values& values : {Values{{L"size", 7}}, {{L"size", 2.5}}, {{L"size", 7}}, {{L"size", 2.5}}})
        Run(*insert, values);
    EXPECT_EQ(Query("select id from t where size = 7 order by id"), (Rows{"1", "3"}));
    EXPECT_EQ(Query("select id from t where size = 2.5 order by id"), (Rows{"2", "4"}));
}

TEST_P(RepeatedInserts, ChangedSchemaIsWrittenWithItsNewColumns)
{
    InstallMetaSchema(database);
    const auto schema = KytFeatureSchema::Create(L"Land");
    // A reference into the schema, so columns added to it later are part of the next Apply.
    auto& parcel = AddFeatureClass(*schema, L"parcel");
    AddData(parcel, L"name");
    Apply(Connection(), schema);

    const auto insert = Create<KytIInsert>(L"parcel");
    const auto other = Connect();
    std::vector<std::string> rows{Run(*insert, {{L"name", L"a"}}) + "|a|NULL|NULL"};
    // The first column is added through another connection and the second through the command's
    // own. The insert must notice both.
    for (const auto& [by, added] : {std::pair(other.Peek(), L"owner"), std::pair(connection.Peek(), L"area")}) {
        SCOPED_TRACE(added);
        AddData(parcel, added);
        Apply(*by, schema);
        const std::string id = Run(*insert, {{L"name", L"b"}, {added, L"c"}});
        // The name is a plain character pointer, so it is compared through a view to compare the
        // text and not the address.
        rows.push_back(id + (added == std::wstring_view(L"owner") ? "|b|c|NULL" : "|b|NULL|c"));
    }
    EXPECT_EQ(Query("select id, name, owner, area from parcel order by id"), rows);
}

TEST_P(RepeatedInserts, ClassMadeAnewWithTheSameColumnsIsWrittenAsItNowIs)
{
    InstallMetaSchema(database);
    const auto other = Connect();
    // Builds a new schema on each call and applies it through the other connection, so the
    // inserting connection takes no part in the change.
    const auto make = [&](KytDataType type) {
        const auto schema = KytFeatureSchema::Create(L"Land");
        AddData(AddFeatureClass(*schema, L"parcel"), L"code", type);
        Apply(*other, schema);
    };
    make(KytDataType::Int32);
    const auto insert = Create<KytIInsert>(L"parcel");
    Run(*insert, {{L"code", 7}});

    Execute("delete from parcel");
    const auto destroy = other->CreateCommand<KytIDestroySchema>();
    destroy->SetSchemaName(L"Land");
    destroy->Execute();
    // Class and column keep their names and only the type changes, so an insert still bound for a
    // number could not write "seven".
    make(KytDataType::String);
    Run(*insert, {{L"code", L"seven"}});
    EXPECT_EQ(Query("select code from parcel"), Rows{"seven"});
}

TEST_P(RepeatedInserts, ReopenedConnectionIsWrittenWhereItNowLeads)
{
    TestDatabase second(GetParam());
    for (TestDatabase* each : {&database, &second})
        CreateTable(*each, "t", "name varchar(9)");
    const auto insert = Create<KytIInsert>(L"t");
    EXPECT_EQ(Run(*insert, {{L"name", L"first"}}), "1");

    // The command outlives the closing of its connection, and its next run must prepare for the
    // database now open.
    connection->Close();
    connection->SetConnectionString(ProviderString(second.ConnectionString()));
    connection->Open();
    // The second database has its own count, so the id is 1 again.
    EXPECT_EQ(Run(*insert, {{L"name", L"second"}}), "1");
    connection->Close();
    connection->Open();
    // Reopened on the same database, the count goes on to 2.
    EXPECT_EQ(Run(*insert, {{L"name", L"third"}}), "2");

    EXPECT_EQ(Query("select id, name from t"), Rows{"1|first"});
    EXPECT_EQ(second.Plain().Query("select id, name from t order by id"), (Rows{"1|second", "2|third"}));
}

TEST_P(RepeatedInserts, FailureLeavesNothingBehindAndTheTransactionHolds)
{
    CreateTable(database, "t", "code integer unique");
    const auto insert = Create<KytIInsert>(L"t");
    // Expected rows are built from the ids told, since a failed or rolled back insert may use up a
    // number on some databases.
    std::vector<std::string> rows{Run(*insert, {{L"code", 1}}) + "|1"};
    EXPECT_RAISES(Run(*insert, {{L"code", 1}}), KytCommandException, L"");

    // The rollback comes first: it removes codes 2 and 3, so the second pass can insert them again
    // and commit them.
    for (const bool commit : {false, true}) {
        const auto transaction = Connection().BeginTransaction();
        const std::string two = Run(*insert, {{L"code", 2}});
        // The repeated code fails in the middle of the transaction. Code 2 before it must be kept,
        // and code 3 after it must still be accepted.
        EXPECT_RAISES(Run(*insert, {{L"code", 2}}), KytCommandException, L"");
        const std::string three = Run(*insert, {{L"code", 3}});
        if (commit) {
            transaction->Commit();
            rows.insert(rows.end(), {two + "|2", three + "|3"});
        } else {
            transaction->Rollback();
        }
        EXPECT_EQ(Query("select id, code from t order by code"), rows);
    }
    // After both ways of ending a transaction, the command must still work outside one.
    rows.push_back(Run(*insert, {{L"code", 4}}) + "|4");
    EXPECT_EQ(Query("select id, code from t order by code"), rows);
}

RUN_ON_ALL_DATABASES(RepeatedInserts);

}  // namespace
