/*
 * Checks that ODBC schema mappings survive being written as XML and read back, that their
 * collections keep names and parents straight, and that provider names are split and compared by
 * number. CityMapping builds a small mapping by hand, while MappingOfClasses and ReadClasses make
 * and read documents of any size. Two of the tests bound how the cost of reading grows with the
 * input.
 */
#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"
#include "api/mapping/KytProviderNameTokens.h"
#include "common/ZolIoStream.h"
#include "support/Growth.h"
#include "support/Raises.h"

#include <gmock/gmock.h>

namespace {

ZolObjectP<KytOdbcOvPhysicalSchemaMapping> CityMapping()
{
    // The quote here, the blank in the column's name and the ö further down are there to test
    // escaping and encoding on the way through XML.
    const auto table = KytOdbcOvTable::Create(L"a\"b");
    table->SetPKeyName(L"pk_places");
    const auto name = KytOdbcOvDataPropertyDefinition::Create(L"Name");
    name->SetColumn(KytOdbcOvColumn::Create(L"first name"));
    const auto location = KytOdbcOvGeometricPropertyDefinition::Create(L"Location");
    location->SetXColumnName(L"LON");
    location->SetYColumnName(L"LAT");
    location->SetZColumnName(L"höhe");

    const auto city = KytOdbcOvClassDefinition::Create(L"City");
    city->SetTable(table);
    city->GetProperties()->Add(name);
    city->GetProperties()->Add(location);

    auto mapping = KytOdbcOvPhysicalSchemaMapping::Create(L"Atlas");
    mapping->GetClasses()->Add(city);
    // A class without a table, to show that its absence is read back as null and not as an empty
    // table.
    mapping->GetClasses()->Add(KytOdbcOvClassDefinition::Create(L"Plain"));
    return mapping;
}

/// A mapping of the classes C0, C1, ... as a document.
ZolObjectP<ZolIoStream> MappingOfClasses(int count)
{
    // Unlike the text that WriteXml produces, this document declares no namespace, and it must be
    // read all the same.
    std::string document = "<SchemaMapping provider='Ixtal.ODBC.3.1' name='Many'>";
    for (int number = 0; number < count; ++number)
        document += "<Class name='C" + std::to_string(number) + "'><Table name='t'/></Class>";
    return ZolIoMemoryStream::Create(document + "</SchemaMapping>");
}

ZolObjectP<KytOdbcOvClassCollection> ReadClasses(const ZolObjectP<ZolIoStream>& document)
{
    const auto mappings = KytPhysicalSchemaMappingCollection::Create();
    mappings->ReadXml(document);
    // The collection of mappings is local and is released on return, so callers hold the classes
    // without the mapping around them.
    return ZolCast<KytOdbcOvPhysicalSchemaMapping>(mappings->GetItem(0))->GetClasses();
}

}  // namespace

TEST(SchemaMapping, IsReadBackAsTheOdbcTypes)
{
    const ZolObjectP<ZolIoStream> stream = ZolIoMemoryStream::Create();
    CityMapping()->WriteXml(stream);
    // Reading must start at the beginning again, not where the writing stopped.
    stream->Reset();
    EXPECT_THAT(stream->ReadToEnd(), testing::HasSubstr("?>\n<SchemaMapping xmlns=\"urn:kyt:odbc:schema-mapping\""));

    const auto mappings = KytPhysicalSchemaMappingCollection::Create();
    mappings->ReadXml(stream);
    // The mapping belongs to "Ixtal.ODBC.3.1", yet the name without its version has to find it.
    const auto classes =
        ZolCast<KytOdbcOvPhysicalSchemaMapping>(mappings->GetItem(L"Ixtal.ODBC", L"Atlas"))->GetClasses();
    ASSERT_EQ(classes->GetCount(), 2);
    EXPECT_FALSE(classes->GetItem(L"Plain")->GetTable());

    const auto city = classes->GetItem(L"City");
    EXPECT_EQ(city->GetTable()->GetName(), L"a\"b");
    EXPECT_EQ(city->GetTable()->GetPKeyName(), L"pk_places");
    const auto name = ZolCast<KytOdbcOvDataPropertyDefinition>(city->GetProperties()->GetItem(L"Name"));
    EXPECT_EQ(name->GetColumn()->GetName(), L"first name");
    // Fetched by position to show that the properties keep their order as well.
    const auto location = ZolCast<KytOdbcOvGeometricPropertyDefinition>(city->GetProperties()->GetItem(1));
    EXPECT_EQ(location->GetXColumnName() + location->GetYColumnName() + location->GetZColumnName(), L"LONLAThöhe");
}

TEST(SchemaMapping, APartOutlivesItsParents)
{
    auto mapping = CityMapping();
    // The mapping is the only thing that keeps the class alive; this variable holds the property
    // alone.
    const auto name = mapping->GetClasses()->GetItem(0)->GetProperties()->GetItem(0);
    EXPECT_EQ(name->GetQualifiedName(), L"Atlas:City.Name");
    EXPECT_EQ(name->GetSchemaMapping()->GetProvider(), L"Ixtal.ODBC.3.1");

    mapping = nullptr;
    // A part must neither keep its parents alive nor point to them once they are gone, so both
    // links now read as null.
    EXPECT_FALSE(name->GetParent());
    EXPECT_FALSE(name->GetSchemaMapping());
}

TEST(SchemaMapping, AViewNeedsABaseAndTakesNoNull)
{
    // A collection made without a base has nothing to look at, so even counting raises.
    EXPECT_RAISES(KytOdbcOvClassCollection::Create()->GetCount(), ZolException, L"ZOL_2_BADPARAMETER");
    EXPECT_RAISES(CityMapping()->GetClasses()->Add(nullptr), ZolException, L"ZOL_2_BADPARAMETER");
}

TEST(ProviderName, VersionsCompareAsNumbers)
{
    const auto tokens = [](std::wstring_view name) { return KytProviderNameTokens::Create(name); };
    EXPECT_EQ(tokens(L"Ixtal.ODBC.3.1")->GetNameTokens()->ToString(), L"Ixtal, ODBC");
    // Compared as text, "3.10" would come before "3.9"; as numbers, 10 is greater than 9.
    EXPECT_TRUE(*tokens(L"Ixtal.ODBC.3.10") > *tokens(L"Ixtal.ODBC.3.9"));
    // A trailing zero does not make a version greater, whereas "3.1.2" is greater than "3.1", as
    // the last test shows.
    EXPECT_TRUE(*tokens(L"Ixtal.ODBC.3.1.0") <= *tokens(L"Ixtal.ODBC.3.1"));
}

TEST(ProviderName, TheNameTokensCanBeWalkedStraightFromTheProviderName)
{
    const auto name = KytProviderNameTokens::Create(L"Ixtal.ODBC.3.1");
    std::wstring joined;
    // The pointer that GetNameTokens returns may be gone before the first round of the loop, so
    // the walk depends on the provider name holding the tokens itself. The last check confirms
    // that each call gives the same object.
    for (const ZolStringP& token : *name->GetNameTokens())
        joined += token + L"/";
    EXPECT_EQ(joined, L"Ixtal/ODBC/");
    EXPECT_EQ(name->GetNameTokens(), name->GetNameTokens());
}

TEST(SchemaMapping, ALongOneIsReadInStepWithItsLengthAndFindsRenamedClasses)
{
    // Four times the classes should cost about four times as much, and a cost that grows with the
    // square would reach sixteen. The limit of 8 lies between the two and leaves room for noise.
    EXPECT_LT(FourfoldGrowth([](int count) { ReadClasses(MappingOfClasses(count)); }, 5'000), 8);

    const auto classes = ReadClasses(MappingOfClasses(100));
    // Renaming an item inside the collection must also move it in the lookup by name: the new name
    // finds position 7 and counts as taken, and the old one is free again.
    classes->GetItem(L"C7")->SetName(L"Renamed");
    EXPECT_EQ(classes->GetItem(L"Renamed"), classes->GetItem(7));
    EXPECT_FALSE(classes->FindItem(L"C7"));
    EXPECT_RAISES(classes->Add(KytOdbcOvClassDefinition::Create(L"Renamed")), ZolException, L"Renamed");
    classes->Add(KytOdbcOvClassDefinition::Create(L"C7"));
    // The first 100 classes hold positions 0 to 99, so the added one is at 100.
    EXPECT_EQ(classes->IndexOf(classes->FindItem(L"C7").Peek()), 100);
}

TEST(ProviderName, ManyVersionNumbersAreReadInStepWithTheirCount)
{
    const auto read = [](int count) {
        std::wstring name = L"Ixtal.ODBC";
        // Taking the number modulo 10 keeps each part at one digit, so the text grows exactly in
        // step with the count.
        for (int number = 0; number < count; ++number)
            name += L"." + std::to_wstring(number % 10);
        KytProviderNameTokens::Create(name);
    };
    EXPECT_LT(FourfoldGrowth(read, 20'000), 8);
    EXPECT_TRUE(*KytProviderNameTokens::Create(L"Ixtal.ODBC.3.1.2") >
                *KytProviderNameTokens::Create(L"Ixtal.ODBC.3.1"));
}
