/*
 * Tests inner parts of the provider directly: date conversion, the limit on class names, a
 * connection that stays pending, and behaviour towards a simulated database. The conversions are
 * called on a connection that is never opened. StoreAwaitingConnection brings its own property
 * dictionary to reach the pending state on a real server. The last two tests use FakeDatabase,
 * which records the statements it receives and fails a chosen call on request.
 */
#include "connection/KytRdbmsFeatureCommand.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "connection/info/KytRdbmsPropertyDictionary.h"
#include "support/FakeDatabase.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"

#include <fstream>
#include <gmock/gmock.h>
#include <utility>
#include <vector>

// What cannot be seen through the public interfaces, or not on a database that runs here.

namespace {

TEST(DateTimes, DatabaseTextIsReadInEveryFormThatTheDriversGive)
{
    const auto connection = KytRdbmsOdbcConnection::Create();
    const auto afternoon = ZolDateTime::DateAndTime(2006, 5, 17, 13, 45, 30);
    // Fractions are cut and not rounded, so 30.999999 seconds gives 30. A zone is ignored: with Z
    // or -03 the time stays 13:45:30. A date alone means midnight, a time alone gives a value
    // without a date, and empty text gives zero in every part.
    const std::pair<const wchar_t*, ZolDateTime> cases[]{
        {L"2006-05-17 13:45:30", afternoon},
        {L"2006-05-17 13:45:30.999999", afternoon},
        {L"2006-05-17T13:45:30Z", afternoon},
        {L"2006-05-17 13:45:30-03", afternoon},
        {L"2006-05-17", ZolDateTime::DateAndTime(2006, 5, 17, 0, 0)},
        {L"13:45:30", ZolDateTime::Time(13, 45, 30)},
        {L"", ZolDateTime::DateAndTime(0, 0, 0, 0, 0)},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(connection->DbStringToDateTime(text), value) << ZolStringP(text);
}

TEST(DateTimes, AreWrittenWithTheHalvesThatAreSet)
{
    const auto connection = KytRdbmsOdbcConnection::Create();
    // Each row holds a value, its plain text and its SQL literal. The two differ at midnight,
    // which the text omits and the literal writes out. A part of -1 counts as missing: without a
    // day the text is empty while the literal takes the 1st, and missing minutes and seconds
    // become 00. Years are padded to four digits, so 806 becomes 0806.
    const std::tuple<ZolDateTime, const wchar_t*, const wchar_t*> cases[]{
        {ZolDateTime::DateAndTime(2006, 5, 17, 13, 45, 30.7f), L"2006-05-17 13:45:30", L"{ts '2006-05-17 13:45:30'}"},
        {ZolDateTime::DateAndTime(2006, 5, 17, 0, 0), L"2006-05-17", L"{ts '2006-05-17 00:00:00'}"},
        {ZolDateTime::Date(806, 5, 17), L"0806-05-17", L"{d '0806-05-17'}"},
        {ZolDateTime::Date(2006, 5, -1), L"", L"{d '2006-05-01'}"},
        {ZolDateTime::Time(0, 0), L"00:00:00", L"{t '00:00:00'}"},
        {ZolDateTime::Time(13, -1, -1), L"13:00:00", L"{t '13:00:00'}"},
        {ZolDateTime(), L"", L"{t ''}"},
    };
    for (const auto& [value, text, literal] : cases) {
        EXPECT_EQ(connection->DateTimeToDbString(value), text);
        EXPECT_EQ(connection->DateTimeToSqlLiteral(value), literal);
    }
}

TEST(ClassNames, MustFitIn255BytesOfUtf8)
{
    // The accented letter takes two bytes in UTF-8, so 127 of them and one "a" make 254 + 1 = 255
    // bytes in only 128 characters. One more "a" makes 256 and is refused, which shows that bytes
    // are counted and not characters.
    const std::wstring longest = std::wstring(127, L'é') + L"a";
    CheckClassNameLength(longest);
    EXPECT_RAISES(CheckClassNameLength(longest + L"a"), KytCommandException, L"exceeds the internal storage limit");
}

/// A connection that waits for a data store, as the generic one does, and has it among its properties.
class StoreAwaitingConnection final : public KytRdbmsOdbcConnection {
    // Only the property dictionary matters to these tests, so the descriptive getters return empty
    // strings.
    struct Info : KytIConnectionInfo {
        ZolStringP GetProviderName() const override { return {}; }
        ZolStringP GetProviderDisplayName() const override { return {}; }
        ZolStringP GetProviderDescription() const override { return {}; }
        ZolStringP GetProviderVersion() const override { return {}; }
        ZolStringP GetApiVersion() const override { return {}; }
        ZolObjectP<KytIPropertyDictionary> GetConnectionProperties() override { return properties; }

        ZolObjectP<KytIPropertyDictionary> properties;
    };

    ZolObjectP<Info> m_info = ZolMake<Info>();

public:
    StoreAwaitingConnection()
    {
        // Filled in here because the dictionary needs a pointer to the connection. DataStore
        // starts as optional; opening without one makes it required.
        m_info->properties = ZolMake<KytRdbmsPropertyDictionary>(
            std::vector<KytRdbmsProperty>{{.name = L"ConnectionString", .label = {}, .required = true, .quoted = true},
                                          {.name = L"DataStore", .label = {}}},
            this);
    }

    // Goes straight to the Open of KytRdbmsConnection and so bypasses any that
    // KytRdbmsOdbcConnection defines.
    KytConnectionState Open() override { return KytRdbmsConnection::Open(); }
    ZolObjectP<KytIConnectionInfo> GetConnectionInfo() override { return m_info; }
};

using GenericConnection = DatabaseTest;
RUN_ON_SERVERS(GenericConnection);

TEST_P(GenericConnection, IsPendingUntilADataStoreIsChosen)
{
    InstallMetaSchema(database);
    const auto store = Pick<ZolStringP>({}, L"public", ZolStringP(database.GetName()));
    const auto connection = ZolMake<StoreAwaitingConnection>();
    const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
    properties->SetProperty(L"DataStore", L"");
    // ConnectionString is required and has not been set yet, so this attempt fails outright
    // instead of leaving the connection pending.
    EXPECT_RAISES(connection->Open(), KytConnectionException, L"Not all the required properties are set");

    properties->SetProperty(L"ConnectionString", ZolStringP(database.ConnectionString()));
    EXPECT_EQ(connection->Open(), KytConnectionState::Pending);
    EXPECT_TRUE(properties->IsPropertyRequired(L"DataStore"));
    // A pending connection refuses its services but can already list the data stores to choose
    // from, as the next check shows.
    EXPECT_RAISES(connection->GetLockService(), ZolException, L"ZOL_4_UNREADY");
    EXPECT_THAT(properties->EnumeratePropertyValues(L"DataStore"), testing::Contains(store));

    properties->SetProperty(L"DataStore", store);
    // The second Open completes the pending one, with no Close in between.
    EXPECT_EQ(connection->Open(), KytConnectionState::Open);
    EXPECT_EQ(connection->GetActiveSpatialContextName(), L"Default");
    connection->Close();
    // Closing makes the data store optional again, so the next Open can go through the pending
    // state once more.
    EXPECT_FALSE(properties->IsPropertyRequired(L"DataStore"));
}

TEST(OracleDataSource, TheUserOfItsDefinitionBecomesTheCurrentSchema)
{
    // Appending keeps what the file already holds, and the temporary stream closes at the end of
    // the statement, so the text is on disk before a connection needs it. Both definitions have
    // the same UserID and differ in their driver.
    std::ofstream(ScratchFolder() / "odbc.ini", std::ios::app)
        << "[oracle]\nDriver=/opt/SQORA32.DLL\nUserID=MAPUSER\n[other]\nDriver=/opt/other.so\nUserID=MAPUSER\n";
    const auto setsSchema = testing::Contains("alter session set current_schema = \"MAPUSER\"");

    FakeDatabase database(FakeDatabase::kOracle);
    database.AddTable("MAPUSER", "ROADS", {{"ID", SQL_INTEGER}}, {"ID"});
    OpenConnection(ProviderString(database.ConnectionString(), L"DataSourceName=oracle"));
    EXPECT_THAT(database.TakeStatements(), setsSchema);
    OpenConnection(ProviderString(database.ConnectionString(), L"DataSourceName=other"));
    // The same user under a driver that is not Oracle's must not change the schema. This works
    // because TakeStatements does not hand out the first connection's statements again.
    EXPECT_THAT(database.TakeStatements(), testing::Not(setsSchema));
}

TEST(TransactionEnd, ReportsTheDatabasesRefusal)
{
    FakeDatabase database;
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    // The failure is set up after the connection has opened and before the commit that is to meet
    // it.
    database.Fail("SQLEndTran(commit)", {{.text = "the log is full"}});
    EXPECT_RAISES(connection->BeginTransaction()->Commit(), ZolException, L"the log is full");
    database.Fail("SQLEndTran(rollback)", {{.text = "the link is down"}});
    // Beginning again on the same connection also shows that the refused commit did not leave its
    // transaction active.
    EXPECT_RAISES(connection->BeginTransaction()->Rollback(), ZolException, L"could not be rolled back");
}

}  // namespace
