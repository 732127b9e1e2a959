/*
 * Runs the metaschema readers and writers against databases and checks the stored rows, through
 * the readers as well as by plain SQL. The main fixture opens a connection and shares its manager,
 * which hands out the writers. A typical test adds a row, reads it back, modifies it, deletes it
 * and looks for leftovers. DescribeClasses turns a schema into short strings, so that one
 * comparison shows a row that ended up with the wrong class. The later fixtures repeat that check
 * under other collations and count the selects it costs.
 */
#include "api/KytException.h"
#include "schema/io/metaschema/KytSmPhAssociationReader.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhDependencyReader.h"
#include "schema/io/metaschema/KytSmPhDependencyWriter.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"
#include "support/MetaSchemaDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/ReadRows.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class MetaSchemaRows : public MetaSchemaTest {
protected:
    void AddSchema(std::wstring_view name)
    {
        const auto writer = manager.GetSchemaWriter();
        writer->SetSchemaName(name);
        writer->SetOption(L"of", L"schema");
        writer->Add();
    }

    // The id is read after Add because properties are added by class id. No schema row is needed
    // first; several tests name a schema that was not added. The name doubles as table name and
    // option value.
    std::int64_t AddClass(std::wstring_view schema, std::wstring_view name, std::wstring_view type = L"Feature")
    {
        const auto writer = manager.GetClassWriter();
        writer->SetSchemaName(schema);
        writer->SetClassName(name);
        writer->SetClassType(type);
        writer->SetTableName(name);
        writer->SetOption(L"of", name);
        writer->Add();
        return writer->GetClassId();
    }

    void AddProperty(std::int64_t classId, std::wstring_view name, std::wstring_view table = L"t")
    {
        const auto writer = manager.GetPropertyWriter();
        writer->SetClassId(classId);
        writer->SetAttributeName(name);
        writer->SetTableName(table);
        writer->SetAttributeType(L"string");
        writer->SetColumnSize(40);
        writer->SetIsNullable(true);
        writer->Add();
    }

    // The owner depends on the type: for a class it is the schema name, for a property it is
    // schema:class, such as City:Road.
    void AddAttribute(std::wstring_view type, std::wstring_view owner, std::wstring_view element,
                      std::wstring_view value)
    {
        const auto writer = manager.GetSADWriter();
        writer->SetElementType(type);
        writer->SetOwnerName(owner);
        writer->SetElementName(element);
        writer->SetName(L"note");
        writer->SetValue(value);
        writer->Add();
    }

    /// For each class "name/option[attributes] property[attributes]...".
    std::vector<std::string> DescribeClasses(std::wstring_view schema)
    {
        const auto values = [](KytSmPhISADReader& attributes) {
            ZolStringP text = L"[";
            while (attributes.ReadNext())
                text += attributes.GetValue();
            return text + L"]";
        };
        std::vector<std::string> result;
        // The inner readers come from the class reader's current row and are used up before the
        // next ReadNext. Option Road, class attribute cRoad, property pRoad and its attribute
        // aRoad give Road/Road[cRoad] pRoad[aRoad].
        for (const auto classes = manager.CreateClassReader(schema); classes->ReadNext();) {
            ZolStringP text =
                classes->GetClassName() + L"/" + classes->GetOption(L"of") + values(*classes->GetClassSADReader());
            for (const auto properties = classes->GetClassPropertyReader(); properties->ReadNext();)
                text += L" " + properties->GetAttributeName() + values(*properties->GetClassPropertySADReader());
            result.push_back(text.ToUtf8());
        }
        return result;
    }

    // The names strain sorting and matching: apple comes before Zoo when case is ignored but after
    // it in byte order, and Road is a prefix of Road-2. The result is compared unordered, since
    // the order depends on the collation.
    void ExpectEachClassToKeepItsOwn(const ZolStringP& schema)
    {
        for (const ZolStringP name : {L"apple", L"Zoo", L"Road", L"Road-2"}) {
            AddProperty(AddClass(schema, name), L"p" + name);
            AddAttribute(L"class", schema, name, L"c" + name);
            AddAttribute(L"property", schema + L":" + name, L"p" + name, L"a" + name);
        }
        EXPECT_THAT(DescribeClasses(schema),
                    UnorderedElementsAre("apple/apple[capple] papple[aapple]", "Zoo/Zoo[cZoo] pZoo[aZoo]",
                                         "Road/Road[cRoad] pRoad[aRoad]", "Road-2/Road-2[cRoad-2] pRoad-2[aRoad-2]"));
    }

    // Must stay declared before manager, which is initialised from it.
    PhysicalConnection connection{database.ConnectionString()};
    KytSmPhMgr& manager = connection.Manager();
};

TEST_P(MetaSchemaRows, TheScriptsSeedWhatTheProviderReliesOn)
{
    EXPECT_EQ(manager.GetOwner()->GetSchemaVersion(), 3.0);
    EXPECT_THAT(ReadRows(*manager.CreateSchemaReader(), {L"schemaname"}), ElementsAre("F_MetaClass"));
    EXPECT_THAT(DescribeClasses(L"F_MetaClass"),
                ElementsAre("Class/[]", "Feature/[] ClassId[] FeatId[] RevisionNumber[]"));
    EXPECT_EQ(manager.FindSpatialContextId(L"Default"), 1);

    const auto group = manager.CreateSpatialContextGroupReader();
    ASSERT_TRUE(group->ReadNext());
    EXPECT_EQ(group->GetXTolerance(), 0.001);
    EXPECT_EQ(group->GetXMin(), -2000000);
    EXPECT_EQ(group->GetYMax(), 2000000);
}

// Deleting one row of f_options turns the metaschema off although its tables remain. Schema names
// then come from the database, and the seeded context Default is no longer found, which gives -1.
TEST_P(MetaSchemaRows, WithoutTheMarkTheTablesAreOrdinaryData)
{
    Execute("delete from f_options where name = 'KYT_METASCHEMA'");
    EXPECT_FALSE(manager.GetOwner()->GetHasMetaSchema());
    EXPECT_THAT(ReadRows(*manager.CreateSchemaReader(), {L"schemaname"}), ElementsAre(Pick("Kyt", "public", "Kyt")));
    EXPECT_EQ(manager.FindSpatialContextId(L"Default"), -1);
    EXPECT_RAISES(AddSchema(L"City"), KytSchemaException, L"is not in the current datastore");
}

// After the add, two rows of f_schemainfo bear this name. The SQL below lists both by version id,
// so it shows that Modify and Delete leave the one with the NULL description alone.
TEST_P(MetaSchemaRows, ASchemaIsAddedReadModifiedAndDeleted)
{
    // Even under the name of the data store's own row, which must come to no harm.
    AddSchema(L"F_DataStore");
    const auto reader = manager.CreateSchemaReader();
    ASSERT_TRUE(reader->ReadNext());
    EXPECT_EQ(reader->GetSchemaName(), L"F_DataStore");
    EXPECT_EQ(reader->GetOption(L"of"), L"schema");
    while (reader->ReadNext())
        EXPECT_EQ(reader->GetOption(L"of"), L"");

    const auto writer = manager.GetSchemaWriter();
    writer->SetDescription(L"Straße 🌍");
    // Modify replaces the whole set of options: the one stored by AddSchema is gone afterwards.
    writer->SetOption(L"new", L"1");
    writer->Modify(L"F_DataStore");
    const std::string stored = "select description from f_schemainfo where schemaname = 'F_DataStore' and creationdate "
                               "is not null order by schemaversionid";
    EXPECT_THAT(Query(stored), ElementsAre("Straße 🌍", "NULL"));
    EXPECT_THAT(Query("select name from f_schemaoptions"), ElementsAre("new"));

    manager.GetSchemaWriter()->Delete(L"F_DataStore");
    EXPECT_THAT(Query(stored), ElementsAre("NULL"));
    EXPECT_THAT(Query("select name from f_schemaoptions"), IsEmpty());
}

TEST_P(MetaSchemaRows, AClassAndItsPropertyAreAddedReadModifiedAndDeleted)
{
    const std::int64_t id = AddClass(L"City", L"Road");
    AddProperty(id, L"O'Name");
    EXPECT_THAT(Query("select classid from f_classdefinition where classname = 'Road'"),
                ElementsAre(std::to_string(id)));

    const auto classWriter = manager.GetClassWriter();
    // Values that are not set here, such as type and table name, keep what AddClass stored.
    // Options do not: they are replaced, so the old one reads as empty.
    classWriter->SetIsAbstract(true);
    classWriter->ModifyById(L"City", L"Road", id);
    const auto propertyWriter = manager.GetPropertyWriter();
    propertyWriter->SetIsReadOnly(true);
    propertyWriter->ModifyById(id, L"O'Name");
    {
        const auto classes = manager.CreateClassReader(L"City");
        ASSERT_TRUE(classes->ReadNext());
        EXPECT_EQ(RowText(*classes, {L"classtypename", L"tablename", L"isabstract"}), "Feature|Road|1");
        EXPECT_EQ(classes->GetOption(L"of"), L"");
        const auto properties = classes->GetClassPropertyReader();
        // Before the first ReadNext there is no current row, and a getter raises instead of
        // returning a default.
        EXPECT_RAISES(properties->GetColumnSize(), KytSchemaException, L"KYTSM_211");
        ASSERT_TRUE(properties->ReadNext());
        EXPECT_EQ(properties->GetColumnSize(), 40);
        EXPECT_TRUE(properties->GetIsNullable() && properties->GetIsReadOnly() && !properties->GetIsFeatId());
    }
    manager.GetPropertyWriter()->DeleteById(id, L"O'Name");
    EXPECT_THAT(DescribeClasses(L"City"), ElementsAre("Road/[]"));
    manager.GetClassWriter()->DeleteById(L"City", L"Road", id);
    EXPECT_THAT(Query("select classid from f_classdefinition where schemaname = 'City'"), IsEmpty());
}

// AddClass sets an option before its Add is refused. The next change, made to the seeded class
// with id 1, must not carry that leftover option into f_schemaoptions.
TEST_P(MetaSchemaRows, AClassOfAnUnknownTypeIsRefusedAndLeavesNoOptionsBehind)
{
    EXPECT_RAISES(AddClass(L"City", L"Road", L"Net'work"), KytSchemaException, L"KYTSM_122");
    const auto writer = manager.GetClassWriter();
    writer->SetDescription(L"changed");
    writer->ModifyById(L"F_MetaClass", L"Class", 1);
    EXPECT_THAT(Query("select name from f_schemaoptions"), IsEmpty());
}

// The three schemas stay in the database together. Taken as a LIKE pattern, O_Brien would also
// match O'Brien, and its classes would then be listed along with those of the other schema.
TEST_P(MetaSchemaRows, EachClassKeepsItsOwnPropertiesAndAttributes)
{
    ExpectEachClassToKeepItsOwn(L"O'Brien");
    ExpectEachClassToKeepItsOwn(L"O_Brien");
    ExpectEachClassToKeepItsOwn(L"back\\slash%");
}

// Both attributes have the same owner and element name in f_sad, so the element type alone keeps
// them apart when the schema's one is deleted.
TEST_P(MetaSchemaRows, ASchemaAndAClassOfOneNameKeepTheirOwnAttributesAndOptions)
{
    AddSchema(L"Roads");
    AddClass(L"Roads", L"Roads");
    AddAttribute(L"schema", L"Roads", L"Roads", L"s");
    AddAttribute(L"class", L"Roads", L"Roads", L"c");
    EXPECT_THAT(ReadRows(*ZolMake<KytSmPhSADReader>(L"schema", manager, L"Roads"), {L"value"}), ElementsAre("s"));

    manager.GetSADWriter()->DeleteByElement(L"Roads", L"Roads", L"schema");
    manager.GetSchemaWriter()->Delete(L"Roads");
    EXPECT_THAT(Query("select value from f_sad"), ElementsAre("c"));
    EXPECT_THAT(DescribeClasses(L"Roads"), ElementsAre("Roads/Roads[c]"));
}

TEST_P(MetaSchemaRows, ADependencyIsAddedReadModifiedAndDeleted)
{
    const auto writer = manager.GetDependencyWriter();
    writer->SetPkTableName(L"roads");
    // A quoted name may contain a blank. The list is stored with blanks between the names and the
    // quotes kept, and is read back as the two names a and my col.
    writer->SetPkColumnNames(*KytSmPhColumnList::Create(manager, L"a, \"my col\""));
    writer->SetFkTableName(L"signs");
    writer->SetFkColumnNames(*KytSmPhColumnList::Create(manager, L"a,b"));
    writer->Add();
    EXPECT_THAT(Query("select pkcolumnnames, fkcolumnnames from f_attributedependencies"),
                ElementsAre("a \"my col\"|a b"));

    // An empty table name filters nothing here. The flag says whether both names must match: for
    // the row from roads to signs, asking for roads and roads finds it with false, through its
    // primary key side, but not with true.
    const auto cardinalities = [&](std::wstring_view pkTable, std::wstring_view fkTable, bool both) {
        std::vector<std::int32_t> found;
        for (const auto reader = ZolMake<KytSmPhDependencyReader>(pkTable, fkTable, both, manager);
             reader->ReadNext();) {
            EXPECT_EQ(ZolStringP::Join(*reader->GetPkColumnNames(), L"|"), L"a|my col");
            found.push_back(reader->GetFkCardinality());
        }
        return found;
    };
    EXPECT_THAT(cardinalities({}, {}, true), ElementsAre(0));
    // Set through a second call but stored by writer, so the manager must hand out the same object
    // both times.
    manager.GetDependencyWriter()->SetFkCardinality(1);
    writer->ModifyByTables(L"roads", L"signs");
    EXPECT_THAT(cardinalities(L"roads", L"roads", false), ElementsAre(1));
    EXPECT_THAT(cardinalities(L"roads", L"roads", true), IsEmpty());

    // An empty name is no wildcard when deleting: the row is still there afterwards.
    writer->DeleteByTables(L"roads", {});
    EXPECT_THAT(cardinalities({}, L"signs", true), ElementsAre(1));
    writer->DeleteByTables(L"roads", L"signs");
    EXPECT_THAT(cardinalities({}, {}, true), IsEmpty());
}

TEST_P(MetaSchemaRows, AnAssociationIsAddedReadModifiedAndDeleted)
{
    // Unlike the dependency reader, this one finds nothing when both table names are empty.
    const auto read = [&](std::wstring_view pkTable) {
        return ReadRows(*manager.CreateAssociationReader(pkTable, {}, true), {L"fktablename", L"reversename"});
    };
    const auto writer = manager.CreateAssociationWriter();
    writer->SetString({}, L"pktablename", L"roads");
    writer->SetString({}, L"fktablename", L"signs");
    writer->Add();
    writer->SetString({}, L"reversename", L"standsAt");
    writer->ModifyByTables(L"roads", L"signs");
    EXPECT_THAT(read(L"roads"), ElementsAre("signs|standsAt"));
    EXPECT_THAT(read({}), IsEmpty());
    writer->DeleteByTables(L"roads", L"signs");
    EXPECT_THAT(read(L"roads"), IsEmpty());
}

TEST_P(MetaSchemaRows, ASpatialContextKeepsEveryDigit)
{
    // This is 2^53 + 1, which a double cannot hold: it would come back as 9007199254740992.
    constexpr std::int64_t kSrid = 9007199254740993;
    const auto groups = manager.GetSpatialContextGroupWriter();
    groups->SetSrid(kSrid);
    groups->SetXTolerance(1e-9);
    // The sum is 0.30000000000000004 and needs 17 significant digits to come back equal.
    groups->SetXMin(0.1 + 0.2);
    groups->Add();
    const std::int64_t groupId = groups->GetScgId();
    manager.GetSpatialContextGroupWriter()->SetXMax(1234567.8901234567);
    groups->ModifyById(groupId);

    const auto contexts = manager.GetSpatialContextWriter();
    contexts->SetScName(L"Fine");
    contexts->SetScgId(groupId);
    contexts->Add();
    const std::int64_t id = contexts->GetScId();
    EXPECT_EQ(manager.FindSpatialContextId(L"Fine"), id);
    manager.GetSpatialContextWriter()->SetDescription(L"surveyed");
    contexts->ModifyById(id);
    EXPECT_THAT(Query("select description, scgid from f_spatialcontext where scname = 'Fine'"),
                ElementsAre("surveyed|2"));
    {
        const auto group = manager.CreateSpatialContextGroupReader();
        // The first call reaches the seeded group, the second the new one with id 2.
        ASSERT_TRUE(group->ReadNext() && group->ReadNext());
        EXPECT_EQ(group->GetSrid(), kSrid);
        EXPECT_EQ(group->GetXTolerance(), 1e-9);
        EXPECT_EQ(group->GetXMin(), 0.1 + 0.2);
        EXPECT_EQ(group->GetXMax(), 1234567.8901234567);
    }
    contexts->DeleteById(id);
    groups->DeleteById(groupId);
    // The cross join multiplies the rows of both tables, so a single result means that one context
    // and one group are left, the seeded ones.
    EXPECT_THAT(Query("select scid, g.scgid from f_spatialcontext, f_spatialcontextgroup g"), ElementsAre("1|1"));
}

// AddProperty sets no column name, so the link rests on the table name and an empty column. Modify
// and delete find the row by the same pair.
TEST_P(MetaSchemaRows, AGeometryWithoutAColumnNameIsLinkedRelinkedAndUnlinked)
{
    AddProperty(AddClass(L"City", L"Road"), L"Geometry", L"roads");
    const auto linked = [&] {
        const auto property = ZolMake<KytSmPhPropertyReader>(L"City", manager);
        property->ReadNext();
        return ZolStringP::Format(L"%d %ls", property->GetSpatialContextId(), property->GetSpatialContextName());
    };
    const auto writer = manager.GetSpatialContextGeomWriter();
    writer->SetScId(1);
    writer->SetGeomTableName(L"roads");
    writer->Add();
    EXPECT_EQ(linked(), L"1 Default");

    Execute("insert into f_spatialcontext (scid, scname, scgid) values (5000000000, 'Far', 1)");
    // Larger than 4294967295, so the id has to stay 64 bits wide from the writer to the reader.
    writer->SetScId(5000000000);
    writer->ModifyByColumn(L"roads", {});
    EXPECT_EQ(linked(), L"5000000000 Far");
    writer->DeleteByColumn(L"roads", {});
    EXPECT_EQ(linked(), L"-1 ");
}

TEST_P(MetaSchemaRows, AnOlderMetaSchemaIsReadButTakesNoValueThatItCannotKeep)
{
    Execute("alter table f_classdefinition drop column geometryproperty");
    Execute("alter table f_attributedefinition drop column isrevisionnumber");
    Execute("delete from f_attributedefinition where attributename = 'ClassId'");
    Execute("update f_schemainfo set schemaversionid = 2 where schemaversionid = 3");
    Execute("drop table f_schemaoptions");

    // This sets an option although f_schemaoptions is gone, and still succeeds. A value for a
    // missing column is refused instead, as the end of the test shows.
    AddClass(L"City", L"Road");
    // ClassId is still listed although its row was deleted above, so it does not depend on that
    // row.
    EXPECT_THAT(DescribeClasses(L"F_MetaClass"),
                ElementsAre("Class/[]", "Feature/[] ClassId[] FeatId[] RevisionNumber[]"));
    const auto writer = manager.GetClassWriter();
    writer->SetGeometryProperty(L"Shape");
    EXPECT_RAISES(writer->ModifyById(L"City", L"Road", 3), KytSchemaException,
                  L"geometryproperty is not in the current datastore");
}

RUN_ON_ALL_DATABASES(MetaSchemaRows);

class CaseBlindRows : public MetaSchemaRows {};

TEST_P(CaseBlindRows, EachClassKeepsItsOwnPropertiesAndAttributes)
{
    // PostgreSQL alters the single column. The other branch cuts the text at the first blank, so
    // "f_sad alter ownername" becomes f_sad, and converts the whole table.
    for (const std::string column :
         {"f_classdefinition alter classname", "f_sad alter ownername", "f_sad alter elementname"})
        if (GetParam() == Dbms::PostgreSQL)
            Execute("alter table " + column + " type varchar(255) collate \"und-x-icu\"");
        else
            Execute("alter table " + column.substr(0, column.find(' ')) +
                    " convert to character set utf8mb4 collate utf8mb4_general_ci");
    // With these collations apple sorts before Zoo. The general_ci one also treats Road and road
    // as equal, but no two of the names used differ just in case, so they stay distinct.
    ExpectEachClassToKeepItsOwn(L"O'Brien");
}

RUN_ON_SERVERS(CaseBlindRows);

/// MariaDB counts a session's selects.
class CountedRows : public MetaSchemaRows {};

TEST_P(CountedRows, MoreClassesTakeNoMoreStatementsToRead)
{
    // Com_select counts select statements, so the show statement that reads it does not distort
    // the difference. The value stands in the second column, and columns count from 1.
    const auto selects = [&] {
        const auto result = connection.Session().ExecuteQuery(L"show session status like 'Com_select'");
        result->ReadNext();
        return ZolStringP(result->GetStringAt(2)).ToLong();
    };
    const auto cost = [&](std::wstring_view schema) {
        const std::int64_t before = selects();
        DescribeClasses(schema);
        return selects() - before;
    };
    ExpectEachClassToKeepItsOwn(L"Four");
    AddProperty(AddClass(L"One", L"Road"), L"Name");
    // One class and four classes cost the same, so properties and attributes have to be fetched
    // for the schema as a whole. A query inside each class would raise the second figure.
    EXPECT_EQ(cost(L"One"), 5);
    EXPECT_EQ(cost(L"Four"), 5);
}

RUN_ON_DATABASES(CountedRows, Dbms::MariaDB);

}  // namespace
