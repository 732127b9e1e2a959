/*
 * Checks the test databases themselves: that text survives the round trip, that two databases do
 * not see each other's tables, and that a data source name works.
 */
#include "support/TestDatabase.h"

using TestDatabases = DatabaseTest;
RUN_ON_ALL_DATABASES(TestDatabases);

TEST_P(TestDatabases, AreReachedAndKeptApart)
{
    Execute(R"(create table "My table" (id integer, name text))");
    Execute(R"(insert into "My table" values (1, 'O''Neil 東京😀\'), (2, null))");
    EXPECT_EQ(Query(R"(select * from "My table" order by id)"), (PlainConnection::Rows{"1|O'Neil 東京😀\\", "2|NULL"}));

    // Same database system, different unique name, so the table made above must be unknown here.
    TestDatabase other(GetParam());
    EXPECT_THROW(other.Plain().Query(R"(select * from "My table")"), std::runtime_error);
}

TEST_P(TestDatabases, AreReachedByDataSourceName)
{
    Execute("create table t (id integer)");
    const auto& [user, password] = TestDatabase::kAdministrator;
    // DataSourceName leaves the login out by default, so it is given here.
    PlainConnection named("DSN=" + database.DataSourceName() + ";UID=" + user + ";PWD=" + password);
    EXPECT_EQ(named.Query("select count(*) from t"), PlainConnection::Rows{"0"});
}
