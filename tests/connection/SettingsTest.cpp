/*
 * Pins down what a connection says about itself without being opened: its property dictionaries,
 * the connection string built from them, and its capabilities. Summary and Numbers flatten
 * dictionaries and enumeration lists into plain values, so that one matcher can check content and
 * order together. Other tests cover lifetime, by using objects whose connection or intermediate
 * owner is already gone.
 */
#include "api/commands/datastore/KytDataStoreCommands.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::ElementsAre;

/// Each property's name, with R, P, E and D for required, protected, enumerable and data-store name, and its value.
std::vector<std::string> Summary(const KytIPropertyDictionary& properties)
{
    std::vector<std::string> lines;
    for (const ZolStringP& name : properties.GetPropertyNames()) {
        EXPECT_EQ(properties.GetLocalizedName(name), name);
        // A required, protected property without a value gives "Password:RP=", and one with no
        // flags and the value true ends in ":=true".
        lines.push_back(
            name.ToUtf8() + ":" + (properties.IsPropertyRequired(name) ? "R" : "") +
            (properties.IsPropertyProtected(name) ? "P" : "") + (properties.IsPropertyEnumerable(name) ? "E" : "") +
            (properties.IsDataStoreNameProperty(name) ? "D" : "") + "=" + properties.GetProperty(name).ToUtf8());
    }
    return lines;
}

template <class List>
std::vector<int> Numbers(const List& list)
{
    // Turns enumerators into integers, so that the expected lists can be written as numbers and a
    // changed enumerator value shows up as a failure.
    std::vector<int> numbers;
    for (const auto item : list)
        numbers.push_back(static_cast<int>(item));
    return numbers;
}

TEST(Settings, DictionariesListTheirProperties)
{
    // The database is there so that its data source name can be found among the enumerated ones.
    // Nothing connects to it here.
    const TestDatabase database(Dbms::SQLite);
    const ZolStringP source(database.DataSourceName());
    const auto connection = NewConnection();
    const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
    EXPECT_THAT(Summary(*properties), ElementsAre("UserId:=", "Password:P=", "DataSourceName:E=", "ConnectionString:=",
                                                  "GenerateDefaultGeometryProperty:=true"));
    EXPECT_THAT(properties->EnumeratePropertyValues(L"DataSourceName"), Contains(source));
    // Property names are case-sensitive: the dictionary has UserId, and userid is not found.
    EXPECT_RAISES(properties->GetProperty(L"userid"), KytConnectionException, L"Property 'userid' not found");

    const auto create = connection->CreateCommand<KytICreateDataStore>()->GetDataStoreProperties();
    EXPECT_THAT(Summary(*create),
                ElementsAre("DataStore:RD=", "Password:RP=", "Description:=", "LtMode:E=KYT", "LockMode:E=KYT"));
    EXPECT_THAT(create->EnumeratePropertyValues(L"LtMode"), ElementsAre(L"KYT", L"NONE"));
    // The values of LtMode are listed without a connection, but naming the existing data stores
    // takes an open one.
    EXPECT_RAISES(create->EnumeratePropertyValues(L"DataStore"), KytCommandException, L"Connection not established");
    EXPECT_THAT(Summary(*connection->CreateCommand<KytIDestroyDataStore>()->GetDataStoreProperties()),
                ElementsAre("DataStore:RD=", "Password:RP="));
}

TEST(Settings, SettingAPropertyRewritesTheConnectionString)
{
    const auto connection = NewConnection();
    const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
    // Setting one property writes the whole dictionary back to the connection string, in
    // dictionary order, with empty values and defaults included.
    properties->SetProperty(L"DataSourceName", L"mydsn");
    EXPECT_EQ(connection->GetConnectionString(),
              L"UserId=;Password=;DataSourceName=mydsn;ConnectionString=\"\";GenerateDefaultGeometryProperty=true;");

    // The value holds a quote and a semicolon. It must be quoted as a whole with the inner quote
    // doubled, or the rest would be read as a separate DataStore setting.
    properties->SetProperty(L"Password", L"x\";DataStore=other");
    EXPECT_TRUE(connection->GetConnectionString().Contains(L";Password=\"x\"\";DataStore=other\";"));
}

TEST(Settings, OutliveTheirConnection)
{
    // Both connections are temporaries that end with their statements. The info and the
    // dictionaries must therefore work without them, for writing as well as reading.
    const auto info = NewConnection()->GetConnectionInfo();
    const auto properties = NewConnection()->GetConnectionInfo()->GetConnectionProperties();
    for (const auto& orphan : {properties, info->GetConnectionProperties()}) {
        orphan->SetProperty(L"UserId", L"ann");
        EXPECT_EQ(orphan->GetProperty(L"UserId"), L"ann");
    }
    EXPECT_EQ(info->GetProviderName(), L"Ixtal.ODBC.3.1");
}

TEST(Capabilities, ListWhatEveryDataSourceCanDo)
{
    const auto connection = NewConnection();
    EXPECT_EQ(connection->GetConnectionCapabilities(), connection->GetConnectionCapabilities());
    EXPECT_FALSE(connection->GetConnectionCapabilities()->SupportsLocking());
    EXPECT_TRUE(connection->GetConnectionCapabilities()->SupportsTimeout());
    // The matcher compares in order, so moving an entry in one of these lists fails the test just
    // as adding or removing one does.
    EXPECT_THAT(Numbers(connection->GetCommandCapabilities()->GetCommands()),
                ElementsAre(0, 47, 4, 5, 15, 1, 2, 3, 11));
    EXPECT_THAT(Numbers(connection->GetSchemaCapabilities()->GetDataTypes()),
                ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(Numbers(connection->GetFilterCapabilities()->GetSpatialOperations()), ElementsAre(4, 7, 10, 9));
    EXPECT_THAT(Numbers(connection->GetGeometryCapabilities()->GetGeometryTypes()), ElementsAre(1));
    EXPECT_EQ(ZolStringP::Join(*connection->GetExpressionCapabilities()->GetFunctions(), L" ",
                               [](const auto& function) { return function->GetName(); }),
              L"Ceil Floor Avg Count Max Min Sum Lower Upper Concat");
}

TEST(Capabilities, TheFunctionListCanBeWalkedStraightFromTheCapabilities)
{
    const auto connection = NewConnection();
    std::vector<std::wstring> names;
    // Before C++23, a range-based for keeps alive only the final result of its range expression,
    // and temporary pointers along the way are gone before the first pass. The list must therefore
    // be owned by something that lasts as long as the connection, not by the capabilities pointer
    // returned here.
    for (const auto& function : *connection->GetExpressionCapabilities()->GetFunctions())
        names.push_back(function->GetName().GetWide());
    EXPECT_EQ(names.size(), 10u);
    const auto capabilities = connection->GetExpressionCapabilities();
    // Repeated calls must give the same list, not a new one each time.
    EXPECT_EQ(capabilities->GetFunctions(), capabilities->GetFunctions());
}

}  // namespace
