/*
 * Checks that the locale of the host program alters neither numbers nor text on their way to the
 * database and back. Two guard classes change the process's locale or its environment for the
 * length of a block and undo it on leaving. Numbers are written and read under a decimal comma, in
 * ordinary rows and in the metaschema. Text goes to a LATIN1 PostgreSQL database while LC_ALL is
 * C, and a plain connection that was opened beforehand checks the outcome.
 */
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "support/MetaSchemaDatabase.h"
#include "system/Places.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Rows = PlainConnection::Rows;

/// While it lasts, the C and C++ libraries write one thousand and a half as 1.000,5.
class GermanLocale {
public:
    GermanLocale()
    {
        // The locale is compiled into the scratch folder, so the machine need not have it
        // installed. A later guard finds the folder and skips localedef.
        const std::filesystem::path built = ScratchFolder() / "de_DE.UTF-8";
        if (!exists(built) && std::system(("localedef -i de_DE -f UTF-8 '" + built.string() + "'").c_str()) != 0)
            throw std::runtime_error("localedef cannot build a German locale");
        // Has to come before the locale is constructed: the C library looks in LOCPATH for a
        // folder with the locale's name, and std::locale throws if it finds none.
        setenv("LOCPATH", ScratchFolder().c_str(), 1);
        // Setting a named global locale also calls setlocale, so C functions such as printf and
        // strtod change along with new C++ streams.
        std::locale::global(std::locale("de_DE.UTF-8"));
    }

    ~GermanLocale()
    {
        // Goes back to the classic locale, not to whichever one was set before.
        std::locale::global(std::locale::classic());
        unsetenv("LOCPATH");
    }
};

using DecimalComma = ProviderTest;

TEST_P(DecimalComma, ChangesNoStoredOrReturnedValue)
{
    Execute("create table parts (id integer not null primary key, weight double precision, ratio real, "
            "price numeric(12,2), x double precision, y double precision)");
    // Stored before the locale changes. Row 2000 gets the same values under the German locale, so
    // one set of expectations serves both rows. The fractions are exact in binary, which allows
    // comparing with EXPECT_EQ.
    Execute("insert into parts values (1000, 1234.5, 0.25, 1234567.75, 1.5, -2.25)");
    {
        const GermanLocale german;
        // Without a decimal comma in force the rest would pass and prove nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");

        const auto insert = Create<KytIInsert>(L"parts");
        insert->GetPropertyValues()->Set(L"id", KytDataValue::Create(2000));
        insert->GetPropertyValues()->Set(L"weight", KytDataValue::Create(1234.5));
        insert->GetPropertyValues()->Set(L"ratio", KytDataValue::Create(0.25F));
        insert->GetPropertyValues()->Set(L"price", KytDecimalValue::Create(1234567.75));
        insert->GetPropertyValues()->Set(L"Geometry", KytGeometryValue::Create(L"POINT (1.5 -2.25)"));
        insert->Execute();

        // A parser that stopped at the point would read 0.3 as 0 and find neither row, as 0.25 is
        // not below 0. The line's midpoint is 1.5 -2.25, the point of both rows.
        const auto* const filter = L"weight = 1234.5 AND ratio < 0.3 AND price = 1234567.75 AND "
                                   L"Geometry INTERSECTS GeomFromText('LINESTRING (1.4 -2.3, 1.6 -2.2)')";
        const auto reader = Create<KytISelect>(L"parts", filter)->Execute();
        for (int row = 0; row < 2; ++row) {
            ASSERT_TRUE(reader->ReadNext());
            EXPECT_EQ(reader->GetDouble(L"weight"), 1234.5);
            EXPECT_EQ(reader->GetString(L"weight"), L"1234.5");
            EXPECT_EQ(reader->GetSingle(L"ratio"), 0.25F);
            EXPECT_EQ(reader->GetDouble(L"price"), 1234567.75);
            EXPECT_EQ(reader->GetString(L"price"), L"1234567.75");
            EXPECT_EQ(GeometryText(*reader), L"POINT (1.5 -2.25)");
        }
        reader->Close();

        const auto aggregate = Create<KytISelectAggregates>(L"parts");
        // Two rows of 1234567.75, each halved, add up to 1234567.75 again.
        aggregate->GetPropertyNames()->Add(ZolCast<KytIdentifier>(KytExpression::Parse(L"(Sum(price * 0.5)) AS half")));
        const auto sum = aggregate->Execute();
        ASSERT_TRUE(sum->ReadNext());
        EXPECT_EQ(sum->GetDouble(L"half"), 1234567.75);
        sum->Close();

        // Only row 1000 is below 1000.5. Cut at the point, the limit would be 1000 and match no
        // row; with the point taken for a thousands separator it would be 10005 and match both.
        const auto update = Create<KytIUpdate>(L"parts", L"id < 1000.5");
        update->GetPropertyValues()->Set(L"weight", KytDataValue::Create(0.125));
        update->GetPropertyValues()->Set(L"price", KytDecimalValue::Create(9999.25));
        EXPECT_EQ(update->Execute(), 1);
    }
    EXPECT_EQ(Query("select * from parts order by id"),
              (Rows{"1000|0.125|0.25|9999.25|1.5|-2.25", "2000|1234.5|0.25|1234567.75|1.5|-2.25"}));
}

TEST_P(DecimalComma, ChangesNoNumberInTheMetaSchema)
{
    InstallMetaSchema(database);
    const auto expectTolerance = [](KytIConnection& from) {
        const auto contexts = from.CreateCommand<KytIGetSpatialContexts>()->Execute();
        // The empty body leaves the reader standing on the context Fine, past the ones before it.
        while (contexts->ReadNext() && contexts->GetName() != L"Fine") {
        }
        EXPECT_EQ(contexts->GetXYTolerance(), 1000.125);
    };
    {
        const GermanLocale german;
        const auto create = Create<KytICreateSpatialContext>();
        create->SetName(L"Fine");
        create->SetXYTolerance(1000.125);
        create->Execute();
        // Read on a new connection, first under the German locale and then, after the block, under
        // the classic one, so that a wrong writing and an equally wrong reading cannot cancel out.
        expectTolerance(*Connect());
    }
    expectTolerance(*Connect());
}

RUN_ON_ALL_DATABASES(DecimalComma);

/// While it lasts, the environment names the C locale, from which a driver may take the encoding of a new connection.
class CLocale {
public:
    CLocale()
    {
        // Copied into a string, because setenv may invalidate the pointer from getenv. An empty
        // optional records that the variable was not set, so the destructor removes it again.
        if (const char* before = std::getenv("LC_ALL"))
            m_before = before;
        setenv("LC_ALL", "C", 1);
    }

    ~CLocale()
    {
        if (m_before)
            setenv("LC_ALL", m_before->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> m_before;
};

/// A LATIN1 database on the private PostgreSQL server, which the test reaches through the driver that it is given.
class LatinDatabase : public testing::TestWithParam<std::string> {
protected:
    LatinDatabase()
    {
        // PostgreSQL accepts an encoding other than the template's only with template0, and the C
        // locale goes with any encoding.
        server.Plain().Execute("create database " + m_name +
                               " encoding 'LATIN1' lc_collate 'C' lc_ctype 'C' template template0");
        m_plain = std::make_unique<PlainConnection>(ConnectionString());
        m_plain->Execute("set client_encoding = 'UTF8'");
    }

    ~LatinDatabase() override
    {
        // This session is closed first, as PostgreSQL does not drop a database in use; "force"
        // ends sessions that remain.
        m_plain.reset();
        // An exception that left the destructor would end the whole test program, so it becomes a
        // test failure.
        try {
            server.Plain().Execute("drop database " + m_name + " with (force)");
        } catch (const std::exception& error) {
            ADD_FAILURE() << "The LATIN1 database cannot be dropped: " << error.what();
        }
    }

    /// The test database's connection string, with this database and driver in its place.
    std::string ConnectionString() const
    {
        std::string text = server.ConnectionString();
        const auto replace = [&](const std::string& from, const std::string& to) {
            // If `from` is not in the text, find returns npos and replace throws, so a replacement
            // cannot silently be left out.
            text.replace(text.find(from), from.size(), to);
        };
        replace("Driver=PostgreSQL Unicode;", "Driver=" + GetParam() + ';');
        replace("Database=" + server.GetName() + ';', "Database=" + m_name + ';');
        return text;
    }

    /// Reads the database in UTF-8, whatever the locale.
    PlainConnection& Plain() { return *m_plain; }

    // Declared first, since m_name is made from its name, and therefore destroyed last.
    TestDatabase server{Dbms::PostgreSQL};

private:
    std::string m_name = server.GetName() + "latin";
    std::unique_ptr<PlainConnection> m_plain;
};

TEST_P(LatinDatabase, HoldsWhatItCanInTheCLocaleAndRefusesTheRestWithTheServersReason)
{
    Plain().Execute(kCreatePlaces);
    // Each side reads what the other wrote: the provider reads this row, and the plain connection
    // later reads Ålesund.
    Plain().Execute("insert into places (id, name) values (2, 'Tromsø')");
    {
        const CLocale c;
        const auto connection = OpenConnection(ProviderString(ConnectionString()));
        InsertPlace(*connection, 1, L"Ålesund");
        EXPECT_EQ(CountRemaining(*ReadPlaces(*connection, L"name = 'Tromsø'")), 1);
        const auto found = ReadPlaces(*connection, L"id = 2");
        ASSERT_TRUE(found->ReadNext());
        EXPECT_EQ(found->GetString(L"name"), L"Tromsø");
        found->Close();
        EXPECT_RAISES(InsertPlace(*connection, 3, L"漢"), ZolException, L"has no equivalent in encoding \"LATIN1\"");
    }
    // length counts characters. Had UTF-8 bytes been stored as LATIN1 characters, the names would
    // measure 8 and 7. The refused row 3 is absent.
    EXPECT_EQ(Plain().Query("select id, name, length(name) from places order by id"),
              (Rows{"1|Ålesund|7", "2|Tromsø|6"}));
}

// A test name may not contain a space, so only the part after it is used: Unicode or ANSI.
INSTANTIATE_TEST_SUITE_P(, LatinDatabase, testing::Values("PostgreSQL Unicode", "PostgreSQL ANSI"),
                         [](const auto& run) { return run.param.substr(run.param.find(' ') + 1); });

}  // namespace
