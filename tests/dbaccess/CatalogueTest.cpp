/*
 * Checks what the catalogue calls report about tables, views, columns, keys and owners on real
 * databases. Tests create objects with plain SQL, list them through calls, and compare short texts
 * or names. The Catalogue fixture supplies the listing helpers. Stores adds a second schema with a
 * table of the same name, to show that each lookup stays within its owner, and Schemas runs the
 * PostgreSQL cases, including one that measures the work a listing takes.
 */
#include "dbaccess/ConnectedTest.h"
#include "support/Growth.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Catalogue : public ConnectedTest {
protected:
    Rows Objects(std::wstring_view owner = {}, std::wstring_view object = {})
    {
        // Writes a table as "T name" and a view as "V name". With both arguments empty, it lists
        // all objects of the current store.
        Rows objects;
        for (const RdbmsObjectEntry& entry : calls.ListObjects(owner, object))
            objects.push_back(entry.type + (' ' + entry.name));
        return objects;
    }

    Rows Columns(std::wstring_view table, std::wstring_view owner = {})
    {
        // The table comes first here so that the owner can be left out, whereas ListColumns takes
        // the owner first.
        Rows names;
        for (const RdbmsColumnEntry& column : calls.ListColumns(owner, table))
            names.push_back(column.name);
        return names;
    }
};

TEST_P(Catalogue, TablesWithAlikeNamesEachListTheirOwnColumnsAndKey)
{
    // In a LIKE pattern "_" stands for any one character, so a_b used as a pattern would match axb
    // too and mix the columns of both tables. The names must be taken literally.
    Execute("create table a_b (one integer primary key, x integer)");
    Execute("create table axb (y integer, two integer primary key)");
    Execute(R"(create table "a""b" ("th""ree" integer primary key))");
    // This name joins a quote, a space, a "%" and characters outside ASCII. Its column "x.y" is
    // expected to be missing from the list below, without harm to z or to the key.
    Execute(R"(create table "o'n 東%" (z integer, "x.y" integer, "é" integer primary key))");

    EXPECT_THAT(Objects(L"", L"a_b"), ElementsAre("T a_b"));
    // Taken as a pattern, this would find a_b, axb and a"b.
    EXPECT_THAT(Objects(L"", L"a%"), IsEmpty());
    EXPECT_THAT(Objects(L"", L"o'n 東%"), ElementsAre("T o'n 東%"));
    EXPECT_THAT(Columns(L"a_b"), ElementsAre("one", "x"));
    EXPECT_THAT(Columns(L"axb"), ElementsAre("y", "two"));
    EXPECT_THAT(Columns(L"a\"b"), ElementsAre("th\"ree"));
    EXPECT_THAT(Columns(L"o'n 東%"), ElementsAre("z", "é"));
    EXPECT_THAT(Columns(L"a_"), IsEmpty());
    EXPECT_THAT(Columns(L"?a_b"), IsEmpty());
    EXPECT_THAT(calls.ListPkeys(L"", L"a_b"), ElementsAre(L"one"));
    EXPECT_THAT(calls.ListPkeys(L"", L"axb"), ElementsAre(L"two"));
    EXPECT_THAT(calls.ListPkeys(L"", L"a\"b"), ElementsAre(L"th\"ree"));
    EXPECT_THAT(calls.ListPkeys(L"", L"o'n 東%"), ElementsAre(L"é"));
}

TEST_P(Catalogue, ListsTheTablesAndViewsOfThisDatabaseOnly)
{
    // The neighbour is a database of the same kind with a table of its own, which must not appear
    // in the listing.
    TestDatabase neighbour(GetParam());
    neighbour.Plain().Execute("create table elsewhere (id integer)");
    // With autoincrement, SQLite adds an internal table, sqlite_sequence, to the same database.
    // The listing must leave it out, as the expected two entries show.
    Execute("create table t (id " + IdentityKey() + Pick(" autoincrement", "", "") + ')');
    Execute("create view v as select id from t");
    EXPECT_THAT(Objects(), UnorderedElementsAre("T t", "V v"));
    EXPECT_THAT(Columns(L"v"), ElementsAre("id"));
}

TEST_P(Catalogue, DescribesEachColumnAsItWasDeclared)
{
    // Each pair holds a column as declared and as it should be described. Synonyms fall together:
    // numeric(10,2) is expected as decimal(10,2), and the generated key is an integer on SQLite
    // but a bigint on the others.
    const std::pair<std::string, std::string> cases[]{
        {IdentityKey() + Pick(" autoincrement", "", ""),
         Pick("integer", "bigint", "bigint") + std::string(" not null generated")},
        {"integer not null", "integer not null"},
        {"smallint", "smallint"},
        {"bigint", "bigint"},
        {"varchar(20)", "varchar(20)"},
        {"varchar(4000) not null", "varchar(4000) not null"},
        {"numeric(10,2)", "decimal(10,2)"},
        {"decimal(12,3)", "decimal(12,3)"},
        {"double precision", Pick("double", "float", "double")},
        {"date", "date"},
        {"time", "time"},
        {Pick("datetime", "timestamp", "datetime"), "timestamp"},
        {Pick("boolean", "boolean", "bit"), "bit"},
    };
    std::string definitions;
    Rows expected;
    for (const auto& [declared, described] : cases) {
        // The number of expectations so far doubles as the column number, so the text grows as "c0
        // ...", then ", c1 ...", and stays in step with the expected list.
        definitions += (expected.empty() ? "c" : ", c") + std::to_string(expected.size()) + ' ' + declared;
        expected.push_back(described);
    }
    Execute("create table t (" + definitions + ')');

    Rows described;
    for (const RdbmsColumnEntry& column : calls.ListColumns(L"", L"t")) {
        std::string text = column.typeName;
        // Only the ending is compared, so longer type names that end in varchar are brought to the
        // same form. Size and scale are added just for the types whose declaration carries them.
        if (text.ends_with("varchar"))
            text = "varchar(" + std::to_string(column.size) + ')';
        else if (text == "decimal" || text == "numeric")
            text = "decimal(" + std::to_string(column.size) + ',' + std::to_string(column.scale) + ')';
        described.push_back(text + (column.nullable ? "" : " not null") + (column.autoincrement ? " generated" : ""));
        // Positions count from 1: the text has just been added, so the first column meets a length
        // of 1.
        EXPECT_EQ(column.position, std::ssize(described));
    }
    EXPECT_EQ(described, expected);
}

TEST_P(Catalogue, AKeyKeepsItsOrderAndATableWithoutOneOffersItsNotNullColumns)
{
    Execute("create table pair (a integer, b integer, primary key (b, a))");
    Execute("create table guessed (a integer not null, b integer, c integer not null)");
    Execute("create table keyless (a integer)");
    // The key is declared as (b, a), and that order must be kept instead of the order of the
    // columns in the table.
    EXPECT_THAT(calls.ListPkeys(L"", L"pair"), ElementsAre(L"b", L"a"));
    // Without a declared key, the not-null columns stand in for it, in table order, and b is left
    // out because it may be null.
    EXPECT_THAT(calls.ListPkeys(L"", L"guessed"), ElementsAre(L"a", L"c"));
    EXPECT_THAT(calls.ListPkeys(L"", L"keyless"), IsEmpty());
    // Neither column is declared not null, and SQLite would even admit nulls in such a key, yet
    // the listing must report key columns as not nullable. An integer in a two-column key is not
    // generated either.
    for (const RdbmsColumnEntry& column : calls.ListColumns(L"", L"pair"))
        EXPECT_FALSE(column.nullable || column.autoincrement) << column.name;
}

TEST_P(Catalogue, AskingAboutAMissingTableDoesNotHarmATransaction)
{
    Execute("create table t (id integer)");
    // In PostgreSQL a failed statement spoils the whole transaction, and later ones are refused
    // until it is rolled back. The lookups of a missing table must therefore come back empty
    // without causing an error on the server; the row read at the end proves that the commit held.
    NamedTransaction transaction(calls, "asking");
    Run("insert into t values (1)");
    EXPECT_THAT(Columns(L"absent"), IsEmpty());
    EXPECT_THAT(calls.ListPkeys(L"", L"absent"), IsEmpty());
    transaction.Commit();
    EXPECT_EQ(Query("select * from t"), Rows{"1"});
}

RUN_ON_ALL_DATABASES(Catalogue);

/// A second store beside the default one, with a table of the same name.
class Stores : public Catalogue {
protected:
    Stores()
    {
        // The key columns are named differently, here and there, so a lookup that strays into the
        // wrong store shows at once.
        Execute("create table t (here integer primary key)");
        Execute("create schema " + quoted);
        Execute("create table " + quoted + ".t (there integer primary key)");
        Execute("create table " + quoted + ".u (id integer)");
    }

    ~Stores() override
    {
        // Execute does not depend on this connection, which is closed first so that it holds
        // nothing in the store when it is dropped. PostgreSQL needs cascade to drop a schema that
        // still has tables.
        connection.Close();
        Execute("drop schema " + quoted + Pick("", " cascade", ""));
    }

    // The same name in two forms: store is the bare name for catalogue calls, and quoted is the
    // SQL identifier, with the inner quote doubled. The quote and semicolon test the escaping.
    // Both are initialised before the constructor body, which already uses quoted.
    const ZolStringP store{database.GetName() + "_A\"; b"};
    const std::string quoted = '"' + database.GetName() + "_A\"\"; b\"";
};

TEST_P(Stores, EachAnswersForItsOwnTables)
{
    EXPECT_THAT(calls.ListOwners(store), ElementsAre(store));
    EXPECT_THAT(calls.ListOwners(L"absent"), IsEmpty());
    EXPECT_THAT(Objects(), ElementsAre("T t"));
    EXPECT_THAT(Objects(store), UnorderedElementsAre("T t", "T u"));
    EXPECT_THAT(Columns(L"t"), ElementsAre("here"));
    EXPECT_THAT(Columns(L"t", store), ElementsAre("there"));
    EXPECT_THAT(calls.ListPkeys(L"", L"t"), ElementsAre(L"here"));
    EXPECT_THAT(calls.ListPkeys(store, L"t"), ElementsAre(L"there"));
}

TEST_P(Stores, TheOneThatIsNamedBecomesCurrent)
{
    connection.Close();
    // The name holds a quote and a semicolon, so it has to be escaped as a connection string value
    // before it can be joined on.
    Open(L"DataStore=" + ConnectionStringValue(store));
    EXPECT_THAT(calls.ListStores(), Contains(store));
    EXPECT_THAT(Objects(), UnorderedElementsAre("T t", "T u"));
    // The column there exists only in the second store's table, so the insert would fail if the
    // unqualified t still meant the default one.
    Run("insert into t (there) values (1)");
    EXPECT_EQ(Query("select * from " + quoted + ".t"), Rows{"1"});
}

TEST_P(Stores, OneThatDoesNotExistIsRefusedAndClosesTheConnection)
{
    connection.Close();
    EXPECT_RAISES(Open(L"DataStore=absent"), KytRdbmsException, L"absent");
    // The refusal comes while opening, and must not leave a half-open connection behind.
    EXPECT_EQ(connection.GetState(), DbiConnectionState::Closed);
}

RUN_ON_SERVERS(Stores);

using Schemas = Catalogue;

TEST_P(Schemas, ThoseListedHoldATableOrAViewOfAnyKind)
{
    // The order matters, since a partition needs its parent table and a foreign table its server.
    // The last three schemas hold a sequence, a type and nothing, so none of them may be listed,
    // nor may the one that PostgreSQL keeps for the temporary table.
    for (const std::string sql : {
             "create schema plain",
             "create table plain.t (id integer)",
             "create schema parted",
             "create table parted.t (id integer) partition by range (id)",
             "create schema parts",
             "create table parts.one partition of parted.t for values from (1) to (9)",
             "create schema views",
             "create view views.v as select 1 as id",
             "create schema materialised",
             "create materialized view materialised.m as select 1 as id",
             "create foreign data wrapper nowhere",
             "create server far foreign data wrapper nowhere",
             "create schema foreign_tables",
             "create foreign table foreign_tables.f (id integer) server far",
             "create schema sequences",
             "create sequence sequences.s",
             "create schema types",
             "create type types.e as enum ('a')",
             "create schema empty",
             "create temporary table passing (id integer)",
         })
        Execute(sql);
    EXPECT_THAT(calls.ListOwners(),
                ElementsAre(L"foreign_tables", L"materialised", L"parted", L"parts", L"plain", L"views"));
}

TEST_P(Schemas, ListingThemDoesNotGrowWithTheirTables)
{
    const auto countListing = [&](int tablesEach) {
        // Creates the missing tables first and starts counting afterwards, so their creation is
        // not part of the result. Thanks to "if not exists", the second call adds just tables 25
        // to 99 to each schema.
        for (const std::string schema : {"a", "b"})
            for (int table = 0; table < tablesEach; ++table)
                Execute("create table if not exists " + schema + ".t" + std::to_string(table) + " (id integer)");
        const std::uint64_t before = CountWork();
        EXPECT_THAT(calls.ListOwners(), ElementsAre(L"a", L"b"));
        return static_cast<double>(CountWork() - before);
    };
    Execute("create schema a");
    Execute("create schema b");
    const double few = countListing(25);
    const double many = countListing(100);
    // Four times as many tables may cost less than a tenth more: if 50 tables took 1000 units, 200
    // must stay below 1100. A listing that visited each table would come out far above that.
    EXPECT_LT(many / few, 1.1) << few << " units of work with 50 tables, " << many << " with 200";
}

RUN_ON_DATABASES(Schemas, Dbms::PostgreSQL);

}  // namespace
