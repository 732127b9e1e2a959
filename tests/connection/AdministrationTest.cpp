/*
 * Drives the commands that manage spatial contexts, schemas and data stores, from creation through
 * use to destruction, on real databases. The helpers in Administration wrap one command each, and
 * LiveThroughASchema strings them together into a full life that is run both in a database's own
 * metaschema and in a created data store. Contexts come before the schemas that name them, and
 * features must go before their schema can. Tests often connect anew, so that what they read comes
 * from the database and not from what the old connection remembers.
 */
#include "api/commands/datastore/KytDataStoreCommands.h"
#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/schema/KytIApplySchema.h"
#include "api/commands/schema/KytIDestroySchema.h"
#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "api/expression/KytGeometryValue.h"
#include "api/schema/KytClass.h"
#include "api/schema/KytFeatureClass.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/MetaSchemaDatabase.h"
#include "support/ProviderTest.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using Rows = PlainConnection::Rows;

ZolObjectP<KytDataPropertyDefinition> DataProperty(std::wstring_view name, KytDataType type, int length = 0)
{
    // The length of zero is for types that have none, such as the integers.
    auto property = KytDataPropertyDefinition::Create(name);
    property->SetDataType(type);
    property->SetLength(length);
    return property;
}

/// The schema Atlas, with the feature class City in the spatial context World. Its properties are in the order of
/// their names, as a data store describes them.
ZolObjectP<KytFeatureSchema> Atlas()
{
    const auto id = DataProperty(L"Id", KytDataType::Int32);
    id->SetNullable(false);
    const auto location = KytGeometricPropertyDefinition::Create(L"Location");
    location->SetGeometryTypes(KytGeometricType::Point);
    // The context is referred to by name only, so the tests create World before they apply this
    // schema.
    location->SetSpatialContextAssociation(L"World");

    const auto city = KytFeatureClass::Create(L"City", L"Where people live");
    city->GetProperties()->Add(id);
    city->GetProperties()->Add(location);
    city->GetProperties()->Add(DataProperty(L"Name", KytDataType::String, 40));
    city->GetIdentityProperties()->Add(id);
    city->SetGeometryProperty(location);
    city->GetAttributes()->Add(L"source", L"census");

    auto schema = KytFeatureSchema::Create(L"Atlas", L"Places");
    schema->GetClasses()->Add(city);
    return schema;
}

// Comparing the XML compares two schemas in full, including the order of their properties, which
// is why Atlas keeps the order of a described schema.
std::string XmlOf(const ZolObjectP<KytFeatureSchema>& schema)
{
    const auto schemas = KytFeatureSchemaCollection::Create();
    schemas->Add(schema);
    const auto document = ZolIoMemoryStream::Create();
    schemas->WriteXml(document);
    return document->GetContent();
}

/// What the tests below do through the public commands.
class Administration : public ProviderTest {
protected:
    // Serves any command that needs nothing but a name, such as activating or destroying a
    // context.
    template <class Command>
    void RunNamed(std::wstring_view name)
    {
        const auto command = Create<Command>();
        command->SetName(name);
        command->Execute();
    }

    void CreateContext(std::wstring_view name, double tolerance = 1e-7, bool update = false)
    {
        const auto factory = ZolGeometryFactory::GetInstance();
        const auto create = Create<KytICreateSpatialContext>();
        create->SetName(name);
        create->SetDescription(L"All of it");
        create->SetCoordinateSystem(L"WGS 84");
        // The extent is handed over as the bytes of a geometry, here the box from (-180, -90) to
        // (180, 90).
        create->SetExtent(factory->GetBytes(*factory->CreateGeometry(factory->CreateEnvelopeXY(-180, -90, 180, 90))));
        create->SetXYTolerance(tolerance);
        create->SetZTolerance(0.5);
        // Without this flag a name that exists already is refused.
        create->SetUpdateExisting(update);
        create->Execute();
    }

    /// Their names, with a star on the active one.
    Rows Contexts(bool activeOnly = false)
    {
        const auto get = Create<KytIGetSpatialContexts>();
        get->SetActiveOnly(activeOnly);
        Rows names;
        for (const auto contexts = get->Execute(); contexts->ReadNext();)
            names.push_back(contexts->GetName().ToUtf8() + (contexts->IsActive() ? "*" : ""));
        return names;
    }

    void Apply(const ZolObjectP<KytFeatureSchema>& schema)
    {
        const auto apply = Create<KytIApplySchema>();
        apply->SetFeatureSchema(schema);
        apply->Execute();
    }

    ZolObjectP<KytFeatureSchemaCollection> Describe(std::wstring_view name = {})
    {
        const auto describe = Create<KytIDescribeSchema>();
        // The default empty name asks for all schemas.
        describe->SetSchemaName(name);
        return describe->Execute();
    }

    void DestroySchema(std::wstring_view name)
    {
        const auto destroy = Create<KytIDestroySchema>();
        destroy->SetSchemaName(name);
        destroy->Execute();
    }

    void InsertCity(std::int32_t id, std::wstring_view name, std::wstring_view location)
    {
        // The class is named here with its schema, while Cities uses the bare name; both must find
        // the same class.
        const auto insert = Create<KytIInsert>(L"Atlas:City");
        insert->GetPropertyValues()->Set(L"Id", KytDataValue::Create(id));
        insert->GetPropertyValues()->Set(L"Name", KytDataValue::Create(name));
        insert->GetPropertyValues()->Set(L"Location", KytGeometryValue::Create(location));
        insert->Execute();
    }

    Rows Cities(std::wstring_view filter)
    {
        const auto factory = ZolGeometryFactory::GetInstance();
        Rows rows;
        for (const auto cities = Create<KytISelect>(L"City", filter)->Execute(); cities->ReadNext();) {
            const auto location = factory->CreateGeometryFromBytes(*cities->GetGeometry(L"Location"));
            // Each row becomes the name and the point as text, such as "Oslo POINT (10.75 59.91)".
            rows.push_back((cities->GetString(L"Name") + L" " + factory->GetText(*location)).ToUtf8());
        }
        return rows;
    }

    /// From a store with nothing in it to one with features, and back.
    void LiveThroughASchema(std::wstring_view settings)
    {
        connection = Connect(settings);
        CreateContext(L"World");
        RunNamed<KytIActivateSpatialContext>(L"World");
        Apply(Atlas());
        InsertCity(1, L"Oslo", L"POINT (10.75 59.91)");
        InsertCity(2, L"Lima", L"POINT (-77.04 -12.05)");
        EXPECT_EQ(Cities(L"Name = 'Oslo'"), Rows{"Oslo POINT (10.75 59.91)"});

        // A new connection has to describe the schema from what was stored.
        connection = Connect(settings);
        const auto schema = Describe()->GetItem(L"Atlas");
        EXPECT_EQ(XmlOf(schema), XmlOf(Atlas()));
        // The described schema, not a fresh Atlas, is changed and applied again, so only the new
        // property is pending.
        schema->GetClasses()->GetItem(L"City")->GetProperties()->Add(DataProperty(L"Population", KytDataType::Int64));
        Apply(schema);
        // The table had rows before the property was added, and those rows hold null for it.
        EXPECT_EQ(Cities(L"Population NULL AND Id = 2"), Rows{"Lima POINT (-77.04 -12.05)"});

        // The geometry property of City still refers to the context, so it cannot be destroyed.
        EXPECT_RAISES(RunNamed<KytIDestroySpatialContext>(L"World"), KytSchemaException, L"World");
        // The schema is refused while City has features; once the two are deleted below, the same
        // call succeeds.
        EXPECT_RAISES(DestroySchema(L"Atlas"), KytSchemaException, L"City");
        // With no filter, the command deletes every feature and returns how many there were.
        EXPECT_EQ(Create<KytIDelete>(L"City")->Execute(), 2);
        DestroySchema(L"Atlas");
        EXPECT_FALSE(Describe()->Contains(L"Atlas"));
    }
};

/// A database that carries the metaschema itself.
class OwnMetaSchema : public Administration {
protected:
    // The metaschema is in place before the body of any test runs.
    OwnMetaSchema() { InstallMetaSchema(database); }
};
RUN_ON_ALL_DATABASES(OwnMetaSchema);

TEST_P(OwnMetaSchema, ASchemaIsAppliedFilledChangedAndDestroyed)
{
    LiveThroughASchema({});
}

TEST_P(OwnMetaSchema, SpatialContextsAreCreatedActivatedUpdatedAndDestroyed)
{
    CreateContext(L"World");
    CreateContext(L"Moon");
    // Default is there without having been created, and is active until another context is
    // activated.
    EXPECT_THAT(Contexts(), ElementsAre("Default*", "World", "Moon"));

    EXPECT_RAISES(CreateContext(L"Moon", 0.25), ZolException, L"Moon");
    // The update changes the tolerance of the existing context and adds no second Moon, as the
    // later lists show.
    CreateContext(L"Moon", 0.25, /*update=*/true);
    RunNamed<KytIActivateSpatialContext>(L"Moon");
    const auto get = Create<KytIGetSpatialContexts>();
    get->SetActiveOnly(true);
    const auto moon = get->Execute();
    ASSERT_TRUE(moon->ReadNext());
    EXPECT_EQ(ZolStringP::Format(L"%ls|%ls|%g|%g", moon->GetDescription(), moon->GetCoordinateSystem(),
                                 moon->GetXYTolerance(), moon->GetZTolerance()),
              L"All of it|WGS 84|0.25|0.5");
    // Just one context can be active, so the reader ends after it.
    EXPECT_FALSE(moon->ReadNext());

    RunNamed<KytIDestroySpatialContext>(L"World");
    // Destroying a context that is not active leaves the active one as it is.
    EXPECT_THAT(Contexts(), ElementsAre("Default", "Moon*"));
    RunNamed<KytIDestroySpatialContext>(L"Moon");
    // When the active context is destroyed, Default takes its place.
    EXPECT_THAT(Contexts(/*activeOnly=*/true), ElementsAre("Default*"));

    // Activating a name does not check that it exists; the error comes when the active context is
    // asked for. An empty name behaves alike but has a message of its own.
    RunNamed<KytIActivateSpatialContext>(L"Mars");
    EXPECT_RAISES(Contexts(/*activeOnly=*/true), ZolException, L"ZOL_38_ITEMNOTFOUND");
    RunNamed<KytIActivateSpatialContext>(L"");
    EXPECT_RAISES(Contexts(/*activeOnly=*/true), ZolException, L"Active Spatial Context not found");
}

TEST_P(OwnMetaSchema, DescribingASchemaBringsThoseWhoseClassesItUses)
{
    CreateContext(L"World");
    Apply(Atlas());
    // A schema that Politics does not use, to show that it is left out of the description below.
    Apply(KytFeatureSchema::Create(L"Unrelated"));
    const auto atlas = Describe(L"Atlas");
    const auto capital = KytFeatureClass::Create(L"Capital");
    // The base is taken from the described schema, so the new class derives from the stored City
    // and not from a new class of the same name.
    const auto base = ZolCast<KytFeatureClass>(atlas->GetItem(0)->GetClasses()->GetItem(L"City"));
    capital->SetBaseClass(base);
    // The subclass takes over its base's geometry property without adding it to its own
    // properties, so only Country is counted as its own.
    capital->SetGeometryProperty(base->GetGeometryProperty());
    capital->GetProperties()->Add(DataProperty(L"Country", KytDataType::String, 30));
    const auto politics = KytFeatureSchema::Create(L"Politics");
    politics->GetClasses()->Add(capital);
    Apply(politics);

    const auto schemas = Describe(L"Politics");
    // The schema asked for comes first, followed by the one its base class lives in.
    ASSERT_EQ(ZolStringP::Join(*schemas, L" ", [](const auto& schema) { return schema->GetName(); }),
              L"Politics Atlas");
    const auto described = ZolCast<KytFeatureClass>(schemas->GetItem(0)->GetClasses()->GetItem(L"Capital"));
    const auto city = ZolCast<KytFeatureClass>(schemas->GetItem(1)->GetClasses()->GetItem(L"City"));
    // The pointers are compared: the base must be the very class in the second schema, not a copy
    // of it.
    EXPECT_EQ(described->GetBaseClass().Peek(), city.Peek());
    EXPECT_EQ(described->GetGeometryProperty(), city->GetGeometryProperty());
    EXPECT_EQ(described->GetProperties()->GetCount(), 1);
    // The identity is City's, and the subclass does not repeat it.
    EXPECT_TRUE(described->GetIdentityProperties()->IsEmpty());
    // Atlas gives City no base class, so this inherited property comes from the provider, which
    // marks it as a system one.
    EXPECT_TRUE(city->GetBaseProperties()->GetItem(L"RevisionNumber")->GetIsSystem());
}

TEST_P(OwnMetaSchema, ARolledBackSchemaChangeIsForgottenUnlessTheDatabaseHasCommittedIt)
{
    CreateContext(L"World");
    const auto transaction = Connection().BeginTransaction();
    Apply(Atlas());
    InsertCity(1, L"Oslo", L"POINT (10.75 59.91)");
    // MariaDB commits at each DDL statement, so there the schema may survive this rollback;
    // elsewhere it must be gone.
    transaction->Rollback();

    // What the provider describes must match what the database kept. If the schema is gone it is
    // applied again, which would fail if the provider still believed in it.
    if (!Describe()->Contains(L"Atlas"))
        Apply(Atlas());
    else
        EXPECT_EQ(GetParam(), Dbms::MariaDB);
    // The row is gone in both cases, whether or not its schema survived.
    EXPECT_EQ(Cities({}), Rows{});
    InsertCity(2, L"Lima", L"POINT (-77.04 -12.05)");
    // The second city is read through a new connection, which shows that it was really stored.
    connection = Connect();
    EXPECT_EQ(Cities({}), Rows{"Lima POINT (-77.04 -12.05)"});
}

TEST_P(OwnMetaSchema, AnAppliedSchemaIsAcceptedWhenTheTransactionAroundItCommits)
{
    using enum KytSchemaElementState;
    CreateContext(L"World");
    const auto atlas = Atlas();
    // Applied outside any transaction, so it is accepted at once, and the description set next is
    // the only change pending.
    Apply(atlas);
    const auto city = atlas->GetClasses()->GetItem(L"City");
    city->SetDescription(L"Where many live");
    // It has no classes and so needs no table.
    const auto unrelated = KytFeatureSchema::Create(L"Unrelated");

    // Neither change needs DDL, which MariaDB commits at once.
    for (const bool commit : {false, true}) {
        const auto transaction = Connection().BeginTransaction();
        Apply(atlas);
        Apply(unrelated);
        // Inside a transaction, applying leaves the states alone, since a rollback may still undo
        // the work.
        EXPECT_EQ(city->GetElementState(), Modified);
        EXPECT_EQ(unrelated->GetElementState(), Added);
        // The rollback comes in the first round. It leaves both changes pending, so the second
        // round can apply the same objects again and commit them.
        commit ? transaction->Commit() : transaction->Rollback();

        EXPECT_EQ(city->GetElementState(), commit ? Unchanged : Modified);
        EXPECT_EQ(unrelated->GetElementState(), commit ? Unchanged : Added);
        // A new connection shows whether the database agrees with the states: the old description
        // after the rollback, the new one after the commit.
        connection = Connect();
        EXPECT_EQ(Describe(L"Atlas")->GetItem(0)->GetClasses()->GetItem(L"City")->GetDescription(),
                  commit ? L"Where many live" : L"Where people live");
        EXPECT_EQ(Describe()->Contains(L"Unrelated"), commit);
    }
}

TEST_P(OwnMetaSchema, AnAbstractClassCannotBeACommandsClass)
{
    CreateContext(L"World");
    const auto schema = Atlas();
    // City is the only class, so it is the first.
    schema->GetClasses()->GetItem(0)->SetIsAbstract(true);
    Apply(schema);
    // The refusal comes when the class is set on the command, before anything is executed.
    EXPECT_RAISES(Create<KytISelect>(L"City"), KytSchemaException, L"Setting an abstract class");
}

/// On MariaDB the stores of all tests share one server, so each test's have its database's name in front.
class DataStores : public Administration {
protected:
    ~DataStores() override
    {
        // The connection goes first, because it may still be using one of the stores about to be
        // dropped.
        connection = nullptr;
        // A test may have destroyed some of its stores already, hence "if exists".
        for (const ZolStringP& name : m_created)
            Execute(Pick("", "drop schema if exists ", "drop database if exists ") + Quoted(name) +
                    Pick("", " cascade", ""));
    }

    // A quote inside the name is doubled, as SQL requires, so that even a name with quotes in it
    // can be dropped.
    static std::string Quoted(const ZolStringP& name) { return '"' + name.Replace(L"\"", L"\"\"").ToUtf8() + '"'; }
    ZolStringP Store(std::wstring_view suffix) const { return ZolStringP(database.GetName()) + L"_" + suffix; }
    bool Exists(const ZolStringP& name)
    {
        // The names are compared here and not in the query, so no character in a name has a
        // special meaning.
        return std::ranges::count(Query("select schema_name from information_schema.schemata"), name.ToUtf8()) == 1;
    }

    void CreateStore(std::wstring_view name, std::wstring_view ltMode = L"NONE")
    {
        const auto create = Create<KytICreateDataStore>();
        create->GetDataStoreProperties()->SetProperty(L"DataStore", name);
        // The apostrophe checks that the description is quoted properly on its way into SQL.
        create->GetDataStoreProperties()->SetProperty(L"Description", L"Ann's maps");
        create->GetDataStoreProperties()->SetProperty(L"LtMode", ltMode);
        create->Execute();
        // Reached only when the creation succeeded, so a store that was refused is never dropped
        // at the end.
        m_created.emplace_back(name);
    }

    void DestroyStore(std::wstring_view name)
    {
        const auto destroy = Create<KytIDestroyDataStore>();
        destroy->GetDataStoreProperties()->SetProperty(L"DataStore", name);
        destroy->Execute();
    }

    std::vector<ZolStringP> Stores(bool includeAll = false)
    {
        const auto list = Create<KytIListDataStores>();
        list->SetIncludeNonProviderDataStores(includeAll);
        std::vector<ZolStringP> lines;
        for (const auto stores = list->Execute(); stores->ReadNext();) {
            const auto properties = stores->GetDataStoreProperties();
            // One line for each store holds its property values in the order of their names, such
            // as name|Ann's maps|NONE|NONE.
            lines.push_back(ZolStringP::Join(properties->GetPropertyNames(), L"|",
                                             [&](const ZolStringP& name) { return properties->GetProperty(name); }));
        }
        return lines;
    }

    std::vector<ZolStringP> m_created;
};
RUN_ON_SERVERS(DataStores);

TEST_P(DataStores, AStoreLivesFromCreationToDestructionBesideAnUntouchedNeighbour)
{
    const ZolStringP maps = Store(L"Maps"), neighbour = Store(L"neighbour");
    CreateStore(maps);
    CreateStore(neighbour);
    // The error must name the store that exists already.
    EXPECT_RAISES(CreateStore(maps), KytSchemaException, maps);
    EXPECT_THAT(Stores(), Contains(maps + L"|Ann's maps|NONE|NONE"));

    // The neighbour gets a schema and a class of the same names as the other store will have, so
    // work done in the wrong store would show in its rows.
    connection = Connect(L"DataStore=" + neighbour);
    CreateContext(L"World");
    Apply(Atlas());
    InsertCity(1, L"Rome", L"POINT (12.5 41.9)");

    LiveThroughASchema(L"DataStore=" + maps);
    // LiveThroughASchema left the connection in this very store, so the store is destroyed through
    // a connection that is using it.
    DestroyStore(maps);
    EXPECT_FALSE(Exists(maps));
    EXPECT_THAT(Stores(), Not(Contains(maps + L"|Ann's maps|NONE|NONE")));
    EXPECT_RAISES(DestroyStore(maps), KytSchemaException, maps);

    // After all that was done and destroyed next door, the neighbour must still have its one city.
    connection = Connect(L"DataStore=" + neighbour);
    EXPECT_EQ(Cities({}), Rows{"Rome POINT (12.5 41.9)"});
}

TEST_P(DataStores, CreatingOneLeavesTheConnectionInItsOwn)
{
    // The table is made directly in the store that the connection starts in, and is unknown to the
    // metaschema.
    Execute("create table places (id integer primary key)");
    CreateStore(Store(L"new"));
    // The statement does not say which store it means, so it finds the table only if creating
    // another store did not switch the connection.
    EXPECT_EQ(ExecuteThroughProvider(L"insert into places values (1)"), 1);
    EXPECT_TRUE(Describe()->GetItem(0)->GetClasses()->Contains(L"places"));

    // The ordinary store has no description, so nothing stands between the first two bars.
    const ZolStringP ordinary = Pick<ZolStringP>({}, L"public", ZolStringP(database.GetName())) + L"||NONE|NONE";
    // A store that the provider did not create is listed only on request.
    EXPECT_THAT(Stores(), Not(Contains(ordinary)));
    EXPECT_THAT(Stores(/*includeAll=*/true), Contains(ordinary));
}

TEST_P(DataStores, LongTransactionModeKytBringsTheSystemStoreOnce)
{
    // The provider creates this store by itself, so CreateStore does not record it and it is
    // entered here for the destructor to drop.
    m_created.emplace_back(L"KYTSYS");
    CreateStore(Store(L"first"), L"KYT");
    // The second store in this mode finds the system store present and must accept it as it is.
    CreateStore(Store(L"second"), L"KYT");
    EXPECT_TRUE(Exists(L"KYTSYS"));
    EXPECT_THAT(Stores(), Contains(Store(L"second") + L"|Ann's maps|KYT|NONE"));
}

TEST_P(DataStores, ANameCannotDoHarm)
{
    const ZolStringP victim = Store(L"b");
    CreateStore(victim);
    // The commands below run from inside the store that must survive them.
    connection = Connect(L"DataStore=" + victim);

    EXPECT_RAISES(CreateStore(L"Image"), KytCommandException,
                  L"Cannot create datastore, name 'Image' is a reserved word");
    EXPECT_RAISES(CreateStore(L""), KytCommandException, L"'DataStore' must name");
    EXPECT_RAISES(DestroyStore(L""), KytCommandException, L"'DataStore' must name");
    // In a LIKE pattern the percent sign would match the other stores of this test; taken as a
    // plain name, it matches none.
    EXPECT_RAISES(DestroyStore(Store(L"%")), KytSchemaException, L"%");

    // If the quote were not doubled, it would end the quoted name early, and the rest would run as
    // a statement that drops the first store.
    const ZolStringP hostile = L"a\"; drop schema " + victim + L"; --";
    CreateStore(hostile);
    EXPECT_TRUE(Exists(hostile));
    // Destroying has to quote the name just as creating did.
    DestroyStore(hostile);
    EXPECT_FALSE(Exists(hostile));
    EXPECT_TRUE(Exists(victim));
    // The connection still works, and its store still has its default context.
    EXPECT_THAT(Contexts(), ElementsAre("Default*"));
}

TEST(DataStoresOnSQLite, AreRefusedWithAClearError)
{
    const TestDatabase database(Dbms::SQLite);
    const auto connection = OpenConnection(ProviderString(database.ConnectionString()));
    const auto create = connection->CreateCommand<KytICreateDataStore>();
    create->GetDataStoreProperties()->SetProperty(L"DataStore", L"maps");
    // The command can be created and filled in; only its execution is refused, with a message that
    // gives the reason.
    EXPECT_RAISES(create->Execute(), KytSchemaException, L"has no data stores");
    const auto destroy = connection->CreateCommand<KytIDestroyDataStore>();
    destroy->GetDataStoreProperties()->SetProperty(L"DataStore", L"maps");
    EXPECT_RAISES(destroy->Execute(), KytSchemaException, L"has no data stores");
}

}  // namespace
