// Configuration documents as large as a program may write: long chains of base classes, and mappings of many classes.

#include "api/commands/feature/KytIInsert.h"
#include "api/expression/KytDataValue.h"
#include "support/Growth.h"
#include "support/ProviderTest.h"

#include <string>

namespace {

/// The classes C0, C1, ... of the schema Deep, all stored in the table "records". In a chain each derives from the next
/// and the last has the identity; else each has its own.
std::string Document(int count, bool chain)
{
    const std::string identity = "<DataProperty name='Id' type='int32' nullable='false'/>"
                                 "<Identity><Property name='Id'/></Identity>";
    std::string schema = "<Schema name='Deep'>";
    std::string mapping = "<SchemaMapping provider='Ixtal.ODBC.3.1' name='Deep'>";
    for (int number = 0; number < count; ++number) {
        const std::string name = "C" + std::to_string(number);
        const bool root = !chain || number == count - 1;
        schema += "<Class name='" + name + "'" +
                  (root ? ">" + identity : " base='C" + std::to_string(number + 1) + "'>") + "</Class>";
        mapping += "<Class name='" + name + "'><Table name='records'/>" +
                   (root ? "<DataProperty name='Id'><Column name='id'/></DataProperty>" : "") + "</Class>";
    }
    return "<Configuration>" + schema + "</Schema>" + mapping + "</SchemaMapping></Configuration>";
}

class LargeConfiguration : public ProviderTest {
protected:
    LargeConfiguration()
    {
        Execute("create table records (id integer not null primary key)");
        Execute("insert into records values (1), (2)");
    }

    /// The ids that a select on C0 reads, after loading the document.
    std::string IdsOfTheFirstClass(int count, bool chain)
    {
        connection = Connect({}, Document(count, chain));
        std::string ids;
        for (const auto reader = Create<KytISelect>(L"Deep:C0")->Execute(); reader->ReadNext();)
            ids += std::to_string(reader->GetInt32(L"Id")) + ",";
        return ids;
    }
};

// Loading a configuration is the same work whatever the database, and a long one takes long under the sanitizers.
RUN_ON_DATABASES(LargeConfiguration, Dbms::SQLite);

TEST_P(LargeConfiguration, TheDeepestClassOfALongChainIsUsable)
{
    constexpr int kClasses = 20'000;
    EXPECT_EQ(IdsOfTheFirstClass(kClasses, true), "1,2,");

    const auto insert = Create<KytIInsert>(L"Deep:C0");
    insert->GetPropertyValues()->Set(L"Id", KytDataValue::Create(3));
    insert->Execute();
    EXPECT_EQ(Query("select id from records order by id"), (PlainConnection::Rows{"1", "2", "3"}));

    const auto reader = Create<KytISelect>(L"Deep:C0")->Execute();
    int depth = 0;
    ZolObjectP<KytClassDefinition> root;
    for (auto at = reader->GetClassDefinition(); at; at = at->GetBaseClass(), ++depth)
        root = at;
    EXPECT_EQ(depth, kClasses);
    EXPECT_EQ(root->GetName(), L"C" + ZolStringP::FromNumber(kClasses - 1));
    EXPECT_EQ(root->GetIdentityProperties()->GetItem(0)->GetName(), L"Id");
}

TEST_P(LargeConfiguration, LoadingGrowsInStepWithTheDocument)
{
    for (const bool chain : {true, false})
        EXPECT_LT(FourfoldGrowth([&](int count) { IdsOfTheFirstClass(count, chain); }, 2'500), 8)
            << (chain ? "a chain of base classes" : "classes in one mapping");
}

}  // namespace
