/*
 * Runs the provider against tables made with plain SQL, and checks that they are described as
 * classes, read as features, exported as a configuration and left alone by a refused schema
 * change. The fixture fills the database before each test, and the tests then work through
 * commands created on its connection. Several tests replace that connection to try other options
 * or a configuration document, and the helpers then follow the new one. The last test needs no
 * tables, and checks which schema mappings the apply command accepts.
 */
#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDescribeSchemaMapping.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "api/schema/KytFeatureClass.h"
#include "api/xml/KytConfiguration.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/ProviderTest.h"

#include <array>

namespace {

using Rows = PlainConnection::Rows;

/// A data source that the provider has not made: one table of points and one without geometry.
class OrdinarySource : public ProviderTest {
protected:
    OrdinarySource()
    {
        // The rows carry the edge cases: a quote within a name, an ordinate of zero, which still
        // makes a point, and a null ordinate, which makes the whole geometry null.
        Execute("create table places (id integer not null primary key, name varchar(20), x double precision, "
                "y double precision)");
        Execute("insert into places values (1, 'Oslo', 1.5, 2), (2, 'O''Neil', 3, 0), (4, 'Nil', 5, null)");
        Execute("create table notes (code varchar(8) not null primary key, written date)");
    }

    Rows ReadPlaces(std::wstring_view geometryName)
    {
        // Gives one line per row, such as "1|Oslo|POINT (1.5 2)", with NULL for a missing
        // geometry. The ordering by id makes the result comparable as a list, since SQL promises
        // no order without it.
        const auto factory = ZolGeometryFactory::GetInstance();
        const auto select = Create<KytISelect>(L"places");
        select->GetOrdering()->Add(L"id");
        Rows rows;
        for (const auto places = select->Execute(); places->ReadNext();) {
            const ZolStringP shape =
                places->IsNull(geometryName)
                    ? L"NULL"
                    : factory->GetText(*factory->CreateGeometryFromBytes(*places->GetGeometry(geometryName)));
            rows.push_back(
                ZolStringP::Format(L"%d|%ls|%ls", places->GetInt32(L"id"), places->GetString(L"name"), shape).ToUtf8());
        }
        return rows;
    }

    ZolObjectP<KytClassDefinition> DescribeClass(std::wstring_view name)
    {
        // Describes the schema afresh at each call, so the answer reflects the database and
        // connection of that moment and not an object that a test has changed.
        return Create<KytIDescribeSchema>()->Execute()->GetItem(0)->GetClasses()->GetItem(name);
    }
};
RUN_ON_ALL_DATABASES(OrdinarySource);

TEST_P(OrdinarySource, DescribesTablesAsClassesAndOrdinateColumnsAsAPoint)
{
    const auto describe = Create<KytIDescribeSchema>();
    const auto schemas = describe->Execute();
    ASSERT_EQ(schemas->GetCount(), 1);
    const auto classes = schemas->GetItem(0)->GetClasses();
    EXPECT_EQ(classes->GetCount(), 2);
    EXPECT_EQ(classes->GetItem(L"notes")->GetClassType(), KytClassType::Class);

    const auto places = ZolCast<KytFeatureClass>(classes->GetItem(L"places"));
    const auto properties = places->GetProperties();
    EXPECT_EQ(places->GetIdentityProperties()->GetItem(0),
              ZolCast<KytDataPropertyDefinition>(properties->GetItem(L"id")));
    const auto name = ZolCast<KytDataPropertyDefinition>(properties->GetItem(L"name"));
    EXPECT_EQ(name->GetDataType(), KytDataType::String);
    EXPECT_EQ(name->GetLength(), 20);
    EXPECT_TRUE(name->GetNullable());
    EXPECT_EQ(name->GetElementState(), KytSchemaElementState::Unchanged);

    const auto geometry = places->GetGeometryProperty();
    // Peek compares the bare pointers: the property's parent must be this very class object, not
    // an equal one.
    EXPECT_EQ(geometry->GetParent().Peek(), places.Peek());
    EXPECT_FALSE(geometry->GetHasElevation());
    EXPECT_EQ(geometry->GetSpatialContextAssociation(), L"Default");

    // Asking by name must build a new schema, so changes to the first result cannot leak into the
    // second.
    describe->SetSchemaName(schemas->GetItem(0)->GetName());
    EXPECT_NE(describe->Execute()->GetItem(0), schemas->GetItem(0));
    describe->SetSchemaName(L"Absent");
    EXPECT_RAISES(describe->Execute(), KytSchemaException, L"Unable to find schema");
}

TEST_P(OrdinarySource, AKeyWithAnUnlistedColumnIsNoKeyAndHarmsNoOtherTable)
{
    // The dot in "a.b" keeps that column out of the class. The key must then be dropped as a
    // whole, because c alone need not be unique: (1, 5) and (2, 5) are two rows with the same c.
    ExecuteThroughProvider(LR"(create table odd ("a.b" integer, c integer, primary key ("a.b", c)))");
    EXPECT_TRUE(DescribeClass(L"odd")->GetIdentityProperties()->IsEmpty());
    EXPECT_EQ(ReadPlaces(L"Geometry").size(), 3U);
}

TEST_P(OrdinarySource, AViewThatCannotBeReadHarmsNoGeneratedClass)
{
    // PostgreSQL keeps a table that a view reads, but works out a query's constants before it runs it.
    Execute("create table gone (a integer)");
    // The second choice is the one for PostgreSQL. Its view does not depend on the table, so the
    // drop below succeeds, and it still fails on reading, through the division by zero.
    Execute("create view broken as " +
            Pick<std::string>("select a from gone", "select 1 / 0 as a", "select a from gone"));
    Execute("drop table gone");
    // Makes sure that the view really is unreadable, as the rest would prove nothing otherwise.
    EXPECT_THROW(Query("select * from broken"), std::runtime_error);

    // The mapping asks for generated classes by name of the provider, and gives no class of its
    // own. The two classes expected are places and notes, so the broken view is left out without
    // failing the description.
    connection = Connect({}, R"(<SchemaMapping xmlns="urn:kyt:odbc:schema-mapping" provider="Ixtal.ODBC.3.1"
                                 name="Sources"><AutoGeneration/></SchemaMapping>)");
    const auto classes = Create<KytIDescribeSchema>()->Execute()->GetItem(0)->GetClasses();
    EXPECT_EQ(classes->GetCount(), 2);
    EXPECT_EQ(ReadPlaces(L"Geometry").size(), 3U);
}

TEST_P(OrdinarySource, KeepsOrdinatesAsNumbersWhenAskedTo)
{
    connection = Connect(L"GenerateDefaultGeometryProperty=false");
    EXPECT_EQ(DescribeClass(L"places")->GetClassType(), KytClassType::Class);
    EXPECT_TRUE(DescribeClass(L"places")->GetProperties()->Contains(L"x"));

    // The new connection string leaves the option out, and reopening the same object must bring
    // back the default of true instead of keeping the earlier false.
    connection->Close();
    connection->SetConnectionString(ProviderString(database.ConnectionString()));
    connection->Open();
    EXPECT_EQ(DescribeClass(L"places")->GetClassType(), KytClassType::FeatureClass);
}

TEST_P(OrdinarySource, ADescribedMappingUsedAsConfigurationGivesTheSameFeatures)
{
    const Rows expected{"1|Oslo|POINT (1.5 2)", "2|O'Neil|POINT (3 0)", "4|Nil|NULL"};
    // The name is taken while the geometry is still generated, since the later connections have to
    // offer the property under the same name.
    const ZolStringP geometry = ZolCast<KytFeatureClass>(DescribeClass(L"places"))->GetGeometryProperty()->GetName();
    EXPECT_EQ(ReadPlaces(geometry), expected);

    for (const bool includeDefaults : {true, false}) {
        // Each round starts from a connection with default settings, because the previous one
        // ended on a connection where the geometry came from a document.
        connection = Connect();
        const auto describeMapping = Create<KytIDescribeSchemaMapping>();
        describeMapping->SetIncludeDefaults(includeDefaults);
        KytConfiguration configuration;
        configuration.schemas = Create<KytIDescribeSchema>()->Execute();
        configuration.mappings = describeMapping->Execute();
        const auto document = ZolIoMemoryStream::Create();
        configuration.WriteXml(document);

        // Without the generated geometry, only the configuration can supply one.
        SCOPED_TRACE(document->GetContent());
        connection = Connect(L"GenerateDefaultGeometryProperty=false", document->GetContent());
        EXPECT_EQ(ReadPlaces(geometry), expected);
    }
}

TEST_P(OrdinarySource, HasTheOneSpatialContextDefault)
{
    const auto contexts = Create<KytIGetSpatialContexts>()->Execute();
    // The reader starts before its first row, so asking for a value must fail until ReadNext has
    // been called.
    EXPECT_RAISES(contexts->GetName(), ZolException, L"ZOL_2_BADPARAMETER");
    ASSERT_TRUE(contexts->ReadNext());
    EXPECT_EQ(contexts->GetName(), L"Default");
    EXPECT_EQ(contexts->GetXYTolerance(), 0.001);
    EXPECT_TRUE(contexts->IsActive());
    const auto extent =
        ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*contexts->GetExtent())->GetEnvelope();
    // The extent comes as geometry bytes, hence the detour through an envelope, which gives four
    // plain numbers to compare.
    EXPECT_EQ((std::array{extent.GetMinX(), extent.GetMinY(), extent.GetMaxX(), extent.GetMaxY()}),
              (std::array{-2e6, -2e6, 2e6, 2e6}));
    EXPECT_FALSE(contexts->ReadNext());
}

TEST_P(OrdinarySource, RefusesASchemaChangeAndChangesNothing)
{
    const auto schema = Create<KytIDescribeSchema>()->Execute()->GetItem(0);
    // Delete only marks the class in memory. The table is at stake when the schema is applied.
    schema->GetClasses()->GetItem(L"notes")->Delete();
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    // The refusal differs by database: the first kind has no data stores at all, while the other
    // two fail over f_schemainfo.
    EXPECT_RAISES(
        apply->Execute(), ZolException,
        Pick<std::wstring_view>(L"this kind of database has no data stores", L"f_schemainfo", L"f_schemainfo"));

    // A count of 0 is enough here: the query would fail if the table had been dropped.
    EXPECT_EQ(Query("select count(*) from notes"), Rows{"0"});
    EXPECT_TRUE(DescribeClass(L"notes"));
    // A failed apply must not accept the pending change either, so the mark is still there for the
    // caller.
    EXPECT_EQ(schema->GetClasses()->GetItem(L"notes")->GetElementState(), KytSchemaElementState::Deleted);
}

// A mapping whose provider name the test can choose freely. It writes nothing as XML, as only the
// name matters to the check under test.
class ForeignMapping final : public KytPhysicalSchemaMapping {
public:
    explicit ForeignMapping(std::wstring_view provider) : KytPhysicalSchemaMapping(L"Atlas"), m_provider(provider) {}
    ZolStringP GetProvider() const override { return m_provider; }
    void _writeXml(ZolXmlWriter&, const KytXmlFlags&) const override {}

private:
    ZolStringP m_provider;
};

TEST(ApplySchema, TakesOnlyMappingsOfThisProviderThatAreNoNewerThanIt)
{
    const auto apply = NewConnection()->CreateCommand<KytIApplySchema>();
    // The provider is at 3.1, so its own version and the older 2.9 pass, while 3.2 is too new and
    // the last name belongs to another provider.
    for (const auto* provider : {L"Ixtal.ODBC.3.1", L"Ixtal.ODBC.2.9"})
        apply->SetPhysicalMapping(ZolMake<ForeignMapping>(provider));
    for (const auto* provider : {L"Ixtal.ODBC.3.2", L"Ixtal.Other.3.1"})
        EXPECT_RAISES(apply->SetPhysicalMapping(ZolMake<ForeignMapping>(provider)), KytCommandException, provider);
    // The mapping accepted last was 2.9, and the two refused ones must not have replaced it.
    EXPECT_EQ(apply->GetPhysicalMapping()->GetProvider(), L"Ixtal.ODBC.2.9");
}

}  // namespace
