/*
 * Runs select, insert, update and delete against an Access file written afresh for each test,
 * through a driver that understands only part of SQL. Read does the selecting and turns each row
 * into one line of text, so that whole results compare at once. Statements the driver cannot parse
 * must fail with a message that quotes them, and must leave both the connection and the file
 * usable.
 */
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/schema/KytFeatureClass.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/JetFile.h"
#include "support/ProviderTest.h"

namespace {

using Rows = PlainConnection::Rows;

/// An Access file, read through Debian's mdbtools driver.
class AccessFile : public testing::Test {
protected:
    AccessFile()
    {
        // The two numbers after the name are the columns x and y, which the provider presents
        // together as the point property Geometry.
        JetFile::Write(file, "Fruit", {{1, "apple", 1.5, -2.25}, {2, "pear", 3, 4}, {3, "fig", 1.0 / 3, 1e10}});
    }

    KytIConnection& Connection()
    {
        // Opened at the first use and then kept, so the reads that follow a failed statement go
        // through the same connection.
        if (!connection)
            connection = OpenConnection(ProviderString("Driver=MDBTools;DBQ=" + file.string()));
        return *connection;
    }

    Rows Read(std::wstring_view filter = {})
    {
        const auto factory = ZolGeometryFactory::GetInstance();
        const auto select = Connection().CreateCommand<KytISelect>();
        select->SetClassName(L"Fruit");
        // An empty filter is not set at all, and then every row is read.
        if (!filter.empty())
            select->SetFilter(filter);
        Rows rows;
        for (const auto fruit = select->Execute(); fruit->ReadNext();)
            rows.push_back(ZolStringP::Format(
                               L"%d|%ls|%ls", fruit->GetInt32(L"id"), fruit->GetString(L"name"),
                               factory->GetText(*factory->CreateGeometryFromBytes(*fruit->GetGeometry(L"Geometry"))))
                               .ToUtf8());
        return rows;
    }

    std::filesystem::path file = ScratchFolder() / "fruit.mdb";
    ZolObjectP<KytIConnection> connection;
};

TEST_F(AccessFile, ReadsEveryRowOfATableAndThoseThatASimpleFilterSelects)
{
    EXPECT_EQ(Read(),
              (Rows{"1|apple|POINT (1.5 -2.25)", "2|pear|POINT (3 4)", "3|fig|POINT (0.3333333333333333 1e+10)"}));
    EXPECT_EQ(Read(L"id > 1 and name <> 'fig'"), Rows{"2|pear|POINT (3 4)"});
    // The negation covers only the comparison: fig sorts before g and is kept, pear does not, and
    // apple comes in by its id.
    EXPECT_EQ(Read(L"id = 1 or not name >= 'g'"),
              (Rows{"1|apple|POINT (1.5 -2.25)", "3|fig|POINT (0.3333333333333333 1e+10)"}));
    // Without the brackets, apple would be selected too, because AND binds tighter than OR.
    EXPECT_EQ(Read(L"(id = 1 or id = 2) and name > 'b'"), Rows{"2|pear|POINT (3 4)"});
}

TEST_F(AccessFile, AStatementThatTheDriverCannotParseIsNamedInTheMessage)
{
    // Both are valid filters to the provider, which turns them into SQL; it is the driver that has
    // no list test and no arithmetic.
    for (const std::wstring_view filter : {L"id in (1, 2)", L"id + 1 = 2"}) {
        SCOPED_TRACE(filter);
        EXPECT_RAISES(Read(filter), ZolException, L"Couldn't parse SQL\nThe driver takes only plain SQL");
        // The filter is read a second time because each check looks for one part of the message:
        // first the reason, then the statement.
        EXPECT_RAISES(Read(filter), ZolException,
                      L"It could not parse: SELECT \"id\",\"name\",\"x\",\"y\" FROM \"Fruit\" WHERE");
    }
    // A refused statement must not spoil the connection for the next one.
    EXPECT_EQ(Read(L"id = 2"), Rows{"2|pear|POINT (3 4)"});
}

TEST_F(AccessFile, AWriteFailsWithAMessageAndWritesNothing)
{
    const auto insert = Connection().CreateCommand<KytIInsert>();
    insert->SetClassName(L"Fruit");
    insert->GetPropertyValues()->Set(L"id", KytInt32Value::Create(9));
    // The failure comes from the driver at execution; building the command succeeds.
    EXPECT_RAISES(insert->Execute(), ZolException, L"It could not parse: insert into \"Fruit\"");

    const auto update = Connection().CreateCommand<KytIUpdate>();
    update->SetClassName(L"Fruit");
    update->SetFilter(L"id = 1");
    update->GetPropertyValues()->Set(L"name", KytStringValue::Create(L"plum"));
    EXPECT_RAISES(update->Execute(), ZolException, L"It could not parse: update \"Fruit\"");

    const auto remove = Connection().CreateCommand<KytIDelete>();
    remove->SetClassName(L"Fruit");
    remove->SetFilter(L"id = 1");
    EXPECT_RAISES(remove->Execute(), ZolException, L"It could not parse: delete from \"Fruit\"");

    // All three rows are as they were written: no row 9, no plum, and the first row not deleted.
    EXPECT_EQ(Read(),
              (Rows{"1|apple|POINT (1.5 -2.25)", "2|pear|POINT (3 4)", "3|fig|POINT (0.3333333333333333 1e+10)"}));
}

}  // namespace
