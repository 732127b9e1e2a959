// A database whose other schemas hold many tables, some of them named like those of the connection's own schema.

#include "support/Growth.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

constexpr std::string_view kPointColumns = " (id integer primary key, name varchar(40), x real, y real)";

/// Only PostgreSQL has schemas: the tables of MariaDB's other databases are no classes of a connection.
class OtherSchemas : public ProviderTest {
protected:
    OtherSchemas()
    {
        Execute("create table pts" + std::string(kPointColumns));
        Execute("insert into pts values (1, 'here', 1, 2)");
    }

    /// Adds the schemas other<first> to other<first + count - 1>, each with tables t1, t2, ... and, unless it is
    /// left out, its own pts.
    void AddOtherSchemas(int first, int count, int tables = 2, bool withPoints = true)
    {
        for (int number = first; number < first + count; ++number) {
            const std::string schema = "other" + std::to_string(number);
            Execute("create schema " + schema);
            if (withPoints) {
                Execute("create table " + schema + ".pts" + std::string(kPointColumns));
                Execute("insert into " + schema + ".pts values (" + std::to_string(100 + number) + ", '" + schema +
                        "', 3, 4)");
            }
            for (int table = 1; table <= tables; ++table)
                Execute("create table " + schema + ".t" + std::to_string(table) + std::string(kPointColumns));
        }
    }

    /// "id name" of each feature of the class, read on a new connection.
    static std::vector<std::string> Features(KytIConnection& connection, std::wstring_view className)
    {
        const auto select = connection.CreateCommand<KytISelect>();
        select->SetClassName(className);
        std::vector<std::string> features;
        for (const auto reader = select->Execute(); reader->ReadNext();)
            features.push_back(std::to_string(reader->GetInt32(L"id")) + ' ' +
                               ZolStringP(reader->GetString(L"name")).ToUtf8());
        return features;
    }

    std::vector<std::string> Features(std::wstring_view className) { return Features(*Connect(), className); }
};

RUN_ON_DATABASES(OtherSchemas, Dbms::PostgreSQL);

TEST_P(OtherSchemas, AnUnqualifiedNameMeansTheClassOfTheConnectionsOwnSchema)
{
    AddOtherSchemas(0, 3);
    Execute("create table other1.lone (id integer primary key, name varchar(40))");
    Execute("insert into other1.lone values (7, 'alone')");

    EXPECT_THAT(Features(L"pts"), ElementsAre("1 here"));
    EXPECT_THAT(Features(L"public:pts"), ElementsAre("1 here"));
    EXPECT_THAT(Features(L"other2:pts"), ElementsAre("102 other2"));
    // A class that the own schema lacks is looked for in all the others, and must be in one of them only.
    EXPECT_THAT(Features(L"lone"), ElementsAre("7 alone"));
    EXPECT_RAISES(Features(L"t1"), KytSchemaException, L"'t1' is ambiguous");
}

TEST_P(OtherSchemas, AClassIsFoundEitherWayAfterTheOtherOnesWereRead)
{
    AddOtherSchemas(0, 2);
    const auto connection = Connect();
    EXPECT_THAT(Features(*connection, L"other0:pts"), ElementsAre("100 other0"));
    EXPECT_THAT(Features(*connection, L"pts"), ElementsAre("1 here"));
    EXPECT_THAT(Features(*connection, L"other1:pts"), ElementsAre("101 other1"));
    EXPECT_THAT(Features(*connection, L"public:pts"), ElementsAre("1 here"));
}

TEST_P(OtherSchemas, DescribeListsEverySchemaThatHoldsATableOrAViewAndEachClass)
{
    AddOtherSchemas(0, 2);
    for (const std::string sql : {"create view other1.seen as select id from other1.pts", "create schema views",
                                  "create view views.v as select 1 as id", "create schema parted",
                                  "create table parted.t (id integer primary key) partition by range (id)",
                                  "create schema numbers", "create sequence numbers.s", "create schema empty"})
        Execute(sql);

    std::vector<std::string> described;
    const auto schemas = Connection().CreateCommand<KytIDescribeSchema>()->Execute();
    for (const auto& schema : *schemas) {
        std::string text = ZolStringP(schema->GetName()).ToUtf8() + ":";
        for (const auto& definition : *schema->GetClasses())
            text += ' ' + ZolStringP(definition->GetName()).ToUtf8();
        described.push_back(text);
    }
    EXPECT_THAT(described, ElementsAre("other0: pts t1 t2", "other1: pts t1 t2", "parted: t", "public: pts", "views:"));
}

TEST_P(OtherSchemas, OpeningAndReadingAClassDoNoMoreForMoreOtherSchemas)
{
    // What a first connection of the process sets up once is not counted.
    Features(L"pts");
    const auto countFirstFeatures = [&] {
        const std::uint64_t before = CountWork();
        EXPECT_THAT(Features(L"pts"), ElementsAre("1 here"));
        EXPECT_THAT(Features(L"public:pts"), ElementsAre("1 here"));
        return static_cast<double>(CountWork() - before);
    };

    AddOtherSchemas(0, 2, 10, /*withPoints=*/false);
    const double few = countFirstFeatures();
    AddOtherSchemas(2, 6, 10, /*withPoints=*/false);
    const double many = countFirstFeatures();
    // Each other schema's name is still listed, which is a small part of the work.
    EXPECT_LT(many / few, 1.1) << few << " units of work with 2 other schemas, " << many << " with 8";
}

}  // namespace
