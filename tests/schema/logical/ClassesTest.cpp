/*
 * Checks how logical classes are built from the database and how changes to them reach its tables.
 * The first fixture reads plain tables as classes. The others define a schema in memory, store it
 * with Apply and then look at it through a separate lookup or by SQL, so a test sees what was
 * stored and not what it defined. Edits such as Delete stay pending until the next Apply, and
 * tests that expect a refusal compare the metaschema rows before and after.
 */
#include "support/LinkedClasses.h"
#include "support/SchemaConnection.h"

#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

template <class Items>
ZolStringP NamesOf(const Items& items)
{
    return ZolStringP::Join(items, L" ", [](const auto& item) { return item->GetName(); });
}

class CatalogueClasses : public DatabaseTest {
protected:
    ZolObjectP<const KytSmLpClassDefinition> Class(std::wstring_view name) { return connection->FindClass({}, name); }

    SchemaConnection connection{database.ConnectionString()};
};
RUN_ON_ALL_DATABASES(CatalogueClasses);

// Numeric columns x and y together become a Geometry property. A lone z, an x that holds text or a
// column already named Geometry prevents that, and the columns then stay ordinary properties. The
// star marks the identity.
TEST_P(CatalogueClasses, LoseNoColumnToTheDefaultGeometry)
{
    Execute("create table lower_case (id integer primary key, x real, y real)");
    Execute("create table lone_z (id integer primary key, z real)");
    Execute("create table texts (id integer primary key, x varchar(9), y real)");
    Execute(R"(create table taken (id integer primary key, "Geometry" varchar(9), x real, y real))");

    EXPECT_EQ(connection.Storage(L"lower_case"), "lower_case: id*=id Geometry=x,y");
    EXPECT_EQ(connection.Storage(L"lone_z"), "lone_z: id*=id z=z");
    EXPECT_EQ(connection.Storage(L"texts"), "texts: id*=id x=x y=y");
    EXPECT_EQ(connection.Storage(L"taken"), "taken: id*=id Geometry=Geometry x=x y=y");
}

// The key lists b before a although the table declares a first, and the key's order wins.
TEST_P(CatalogueClasses, OrderTheirIdentityAsTheKeyDoes)
{
    Execute("create table pairs (a integer not null, b integer not null, primary key (b, a))");
    EXPECT_EQ(NamesOf(*Class(L"pairs")->PeekIdentityProperties()), L"b a");
}

TEST_P(CatalogueClasses, AreDumpedWithGeometryAndTable)
{
    Execute("create table pts (id integer primary key, x real, y real)");
    std::ostringstream dump;
    Class(L"pts")->XmlSerialize(dump, false);
    EXPECT_THAT(dump.str(), testing::StartsWith(R"(<class xsi:type="Feature" name="pts" description=""
 baseClass="" abstract="False"
 tableName="pts" tblCreator="False" fixedTbl="True" >
<geometryProperty>Geometry</geometryProperty>
<tableMapping>Concrete</tableMapping>
<identityProperties>
<property xsi:type="Data" name="id" />
</identityProperties>
)"));
    EXPECT_THAT(dump.str(), HasSubstr("<tables>\n<table name=\"pts\""));
}

TEST_P(CatalogueClasses, AnAssociationFindsThePropertiesInItsColumns)
{
    Execute("create table pets (id integer primary key, keeper integer)");
    Execute("create table people (nr integer primary key)");
    // The first column belongs to pets, the second to people. Case does not matter, so KEEPER
    // finds keeper. An unmapped first column gives an empty list without an error, an unmapped
    // second one raises.
    const auto link = [&](std::wstring_view name, LinkColumns columns) {
        return ZolMake<FakeAssociation>(*Class(L"pets"), name, *Class(L"people"), columns);
    };

    const auto sound = link(L"sound", {L"KEEPER", L"nr"});
    EXPECT_EQ(sound->GetReverseIdentityPropertyNames()->ToString(), L"keeper");
    EXPECT_EQ(sound->GetIdentityPropertyNames()->ToString(), L"nr");
    EXPECT_TRUE(link(L"hidden", {L"unmapped", L"nr"})->GetIdentityPropertyNames()->IsEmpty());
    EXPECT_RAISES(link(L"broken", {L"keeper", L"unmapped"})->GetIdentityPropertyNames(), KytSchemaException,
                  L"KYTSM_287");
}

/// Pipe derives from Asset. Nothing is applied yet.
class StoredClasses : public SchemaTest {
protected:
    ZolObjectP<const KytSmLpClassDefinition> Class(std::wstring_view name) { return other->FindClass(L"Town", name); }

    // Must be declared before pipe, whose initialiser takes it as base class.
    KytFeatureClass& asset = AddFeatureClass(*schema, L"Asset");
    KytFeatureClass& pipe = AddSubclass(*schema, L"Pipe", asset);
};
RUN_ON_ALL_DATABASES(StoredClasses);

TEST_P(StoredClasses, ASubclassHasTheKeysOfItsBaseInItsOwnTable)
{
    AddUnique(asset, {&AddData(asset, L"code")});
    AddUnique(pipe, {&AddData(pipe, L"bore"), &AddData(pipe, L"wall")});
    Apply();
    EXPECT_EQ(Class(L"Pipe")->PeekFeatIdProperty()->GetName(), L"id");
    EXPECT_EQ(PropertyOf(Class(L"Pipe"), L"code").PeekDefiningClass()->GetQName(), L"Town:Asset");
    ASSERT_EQ(Class(L"Pipe")->PeekUniqueConstraints()->GetCount(), 1);
    EXPECT_EQ(NamesOf(*Class(L"Pipe")->PeekUniqueConstraints()->GetItem(0)->GetProperties()), L"bore wall");

    // The first two rows share bore but differ in wall, so both are accepted. The clashes then
    // repeat the id, the code inherited from Asset, and the pair of bore and wall, one at a time.
    // The class itself reports just its own constraint.
    const std::string insert = R"(insert into "Pipe" (id, code, bore, wall) values )";
    Execute(insert + "(1, 'a', 'p', 'p'), (2, 'b', 'p', 'q')");
    for (const char* clash : {"(1, 'c', 'r', 'r')", "(3, 'a', 'r', 'r')", "(3, 'c', 'p', 'p')"})
        EXPECT_THROW(Execute(insert + clash), std::runtime_error) << clash;
}

// Pipe itself is not edited, yet its table must gain and lose the column along with Asset.
TEST_P(StoredClasses, AnUnchangedSubclassFollowsThePropertiesOfItsBase)
{
    Apply();
    auto& age = AddData(asset, L"age");
    Apply();
    EXPECT_EQ(other.Storage(L"Pipe"), "Pipe: Geometry=X,Y age=age id*=id");

    age.Delete();
    Apply();
    EXPECT_EQ(other.Storage(L"Pipe"), "Pipe: Geometry=X,Y id*=id");
    EXPECT_THROW(Query(R"(select age from "Pipe")"), std::runtime_error);
}

// PostgreSQL drops the constraint together with the column. On the other databases the change is
// refused as a whole and the metaschema rows stay as they were.
TEST_P(StoredClasses, APropertyInAUniqueConstraintGoesWithItOrNotAtAll)
{
    auto& bore = AddData(pipe, L"bore");
    AddUnique(pipe, {&bore, &AddData(pipe, L"wall")});
    Apply();
    const auto before = MetaSchemaRows();
    bore.Delete();
    if (GetParam() == Dbms::PostgreSQL) {
        Apply();
        EXPECT_TRUE(Class(L"Pipe")->PeekUniqueConstraints()->IsEmpty());
    } else {
        EXPECT_RAISES(Apply(), KytSchemaException, L"bore");
        EXPECT_EQ(MetaSchemaRows(), before);
    }
}

// The refused Apply leaves the deletion of Asset pending, so deleting Pipe as well is enough for
// the second one to remove both.
TEST_P(StoredClasses, ABaseClassGoesOnlyTogetherWithItsSubclasses)
{
    Apply();
    const auto before = MetaSchemaRows();
    asset.Delete();
    EXPECT_RAISES(Apply(), KytSchemaException, L"KYTSM_132");
    EXPECT_EQ(MetaSchemaRows(), before);

    pipe.Delete();
    Apply();
    EXPECT_FALSE(HasTable("Asset") || HasTable("Pipe"));
}

// Pipe already derives from Asset, so this update closes the circle. Each class then has no base
// and records the loop as its own error, without passing errors on through ChainErrors.
TEST_P(StoredClasses, ALoopInTheStoreEndsAndStaysQuiet)
{
    Apply();
    Execute("update f_classdefinition set parentclassname = 'Town:Pipe' where classname = 'Asset'");
    for (const auto* name : {L"Asset", L"Pipe"}) {
        EXPECT_EQ(Class(name)->GetBaseClass(), nullptr);
        EXPECT_TRUE(Class(name)->PeekErrors()->FindItemByType(KytSmErrorType::BaseClassLoop));
        EXPECT_EQ(Class(name)->ChainErrors(), nullptr);
    }
}

// The class is fetched before the table is renamed, because finalising happens on first use of its
// properties. The same object must recover once the table is back and keep no error from the
// failed attempt.
TEST_P(StoredClasses, AFinalisationThatFailsIsTriedAgain)
{
    Apply();
    // The system's classes, which every root class inherits from, are read while finalising.
    const auto lpPipe = Class(L"Pipe");
    Execute("alter table f_classdefinition rename to aside");
    EXPECT_RAISES(lpPipe->PeekProperties(), ZolException, L"f_classdefinition");

    Execute("alter table aside rename to f_classdefinition");
    EXPECT_EQ(NamesOf(*lpPipe->PeekIdentityProperties()), L"id");
    EXPECT_EQ(lpPipe->GetBaseClass()->GetName(), L"Asset");
    EXPECT_TRUE(lpPipe->PeekErrors()->IsEmpty());
}

// The blank in "a b" becomes an underscore, so a_b is taken and the real a_b gets a_b1. ID clashes
// with id regardless of case and select is reserved, so both get a 1. The long names differ in
// their last character alone, which cutting them short would lose.
TEST_P(StoredClasses, GeneratedColumnNamesAreValidAndFree)
{
    for (const auto* name : {L"a b", L"a_b", L"ID", L"select"})
        AddData(asset, name);
    for (const auto* ending : {L"a", L"b"})
        AddData(pipe, std::wstring(100, L'n') + ending);
    Apply();
    EXPECT_EQ(other.Storage(L"Asset"), "Asset: Geometry=X,Y ID=ID1 a b=a_b a_b=a_b1 id*=id select=select1");
    EXPECT_THAT(other.Storage(L"Pipe"), testing::Not(HasSubstr("?")));
}

// Rows with the same id and code are accepted while LtId differs. The last insert has a new id but
// repeats code and LtId, so the unique constraint stops it. In branch, LtId is already part of
// both keys and must not be added again.
TEST_P(StoredClasses, TheLongTransactionIdJoinsEveryKeyOnce)
{
    auto& version = AddClass(*schema, L"version");
    AddKey(version);
    AddUnique(version, {&AddData(version, L"code")});
    AddData(version, L"LtId", KytDataType::Int64).SetNullable(false);
    auto& branch = AddClass(*schema, L"branch");
    AddUnique(branch, {&AddKey(branch, L"LtId"), &AddData(branch, L"code")});
    Apply();

    const std::string insert = R"(insert into version (id, code, "LtId") values )";
    Execute(insert + "(1, 'a', 1), (1, 'a', 2)");
    EXPECT_THROW(Execute(insert + "(2, 'a', 2)"), std::runtime_error);
}

TEST_P(StoredClasses, AnOlderMetaschemaAllowsOneGeometryAndFindsIt)
{
    Execute("alter table f_classdefinition drop column geometryproperty");
    Apply();
    EXPECT_EQ(ZolCast<const KytSmLpFeatureClass>(Class(L"Pipe"))->PeekGeometryProperty()->GetName(), L"Geometry");
    AddGeometry(asset, L"Second");
    EXPECT_RAISES(Apply(), KytSchemaException, L"KYTSM_232");
}

class ForeignTables : public SchemaTest {};
RUN_ON_DATABASES(ForeignTables, Dbms::PostgreSQL);

// The first Apply creates the f_schemainfo row that the update needs. Well is then a view over
// elsewhere.wells, so destroying the schema removes the view while the table keeps its row.
TEST_P(ForeignTables, AreReachedThroughAViewAndOutliveIt)
{
    Apply();
    Execute("update f_schemainfo set tableowner = 'elsewhere' where schemaname = 'Town'");
    Execute("create schema elsewhere");
    Execute("create table elsewhere.wells (nr bigint primary key)");
    Execute("insert into elsewhere.wells values (7)");
    AddKey(AddClass(*schema, L"Well"));
    MapData(MapClass(*mapping, L"Well", L"wells"), L"id", L"nr");
    Apply();

    EXPECT_EQ(other->FindClass({}, L"Well")->GetRootDbObjectName(), L"wells");
    EXPECT_THAT(Query(R"(select * from "Well")"), ElementsAre("7"));
    connection->DestroySchema(L"Town");
    EXPECT_FALSE(HasTable("Well"));
    EXPECT_THAT(Query("select nr from elsewhere.wells"), ElementsAre("7"));
}

}  // namespace
