#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "support/MetaSchemaDatabase.h"
#include "system/Places.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

using Rows = PlainConnection::Rows;

/// While it lasts, the C and C++ libraries write one thousand and a half as 1.000,5.
class GermanLocale {
public:
    GermanLocale()
    {
        const std::filesystem::path built = ScratchFolder() / "de_DE.UTF-8";
        if (!exists(built) && std::system(("localedef -i de_DE -f UTF-8 '" + built.string() + "'").c_str()) != 0)
            throw std::runtime_error("localedef cannot build a German locale");
        setenv("LOCPATH", ScratchFolder().c_str(), 1);
        std::locale::global(std::locale("de_DE.UTF-8"));
    }

    ~GermanLocale()
    {
        std::locale::global(std::locale::classic());
        unsetenv("LOCPATH");
    }
};

using DecimalComma = ProviderTest;

TEST_P(DecimalComma, ChangesNoStoredOrReturnedValue)
{
    Execute("create table parts (id integer not null primary key, weight double precision, ratio real, "
            "price numeric(12,2), x double precision, y double precision)");
    Execute("insert into parts values (1000, 1234.5, 0.25, 1234567.75, 1.5, -2.25)");
    {
        const GermanLocale german;
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");

        const auto insert = Create<KytIInsert>(L"parts");
        insert->GetPropertyValues()->Set(L"id", KytDataValue::Create(2000));
        insert->GetPropertyValues()->Set(L"weight", KytDataValue::Create(1234.5));
        insert->GetPropertyValues()->Set(L"ratio", KytDataValue::Create(0.25F));
        insert->GetPropertyValues()->Set(L"price", KytDecimalValue::Create(1234567.75));
        insert->GetPropertyValues()->Set(L"Geometry", KytGeometryValue::Create(L"POINT (1.5 -2.25)"));
        insert->Execute();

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
        aggregate->GetPropertyNames()->Add(ZolCast<KytIdentifier>(KytExpression::Parse(L"(Sum(price * 0.5)) AS half")));
        const auto sum = aggregate->Execute();
        ASSERT_TRUE(sum->ReadNext());
        EXPECT_EQ(sum->GetDouble(L"half"), 1234567.75);
        sum->Close();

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
        expectTolerance(*Connect());
    }
    expectTolerance(*Connect());
}

RUN_ON_ALL_DATABASES(DecimalComma);

}  // namespace
