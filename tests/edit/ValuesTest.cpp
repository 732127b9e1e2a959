/*
 * Writes values of many types through insert and update commands and lets the database itself
 * confirm what was stored, by comparing columns with literals in plain SQL. Three tests share one
 * table with a column for each type and differ in how the values arrive: given directly, as
 * parameters, or as a batch. The rest cover geometries, blobs, refused values, generated keys,
 * triggers and classes described by a metaschema. A refusal is usually followed by a query showing
 * that nothing was written. Two suites at the end hold cases for PostgreSQL and for MariaDB alone.
 */
#include "api/commands/schema/KytIApplySchema.h"
#include "api/expression/KytParameter.h"
#include "edit/EditTest.h"
#include "support/MetaSchemaDatabase.h"
#include "support/SchemaBuilding.h"

#include <cmath>

namespace {

ZolObjectP<KytBLOBValue> Blob(const std::vector<std::uint8_t>& bytes)
{
    return KytBLOBValue::Create(ZolByteArray::Create(bytes));
}

// The tests over many types follow one path: MakeTableOfEveryType creates the columns, the test
// writes rows through the provider, and WhereEachValueIs reports which ids hold the exact value or
// null, to be compared with Expected.
class WrittenValues : public EditTest {
protected:
    // The condition is evaluated by the database, so a value that was altered while being written
    // is simply not found. The ids come sorted, which lets a test compare them as a list.
    Rows IdsWhere(const std::string& table, const std::string& condition)
    {
        return Query("select id from " + table + " where " + condition + " order by id");
    }

    std::string GeneratedKey() const
    {
        return Pick("integer primary key autoincrement", "serial primary key", "integer auto_increment primary key");
    }

    /// A column's type, a value for it, and the literal that finds it exactly.
    struct Case {
        std::string type;
        ZolObjectP<KytDataValue> value;
        std::string literal;
    };

    /// A value of every type, each in a column c0, c1 and so on of a table "t", whose key is "id".
    std::vector<Case> MakeTableOfEveryType()
    {
        const auto of = [](const auto& value) { return KytDataValue::Create(value); };
        // In MariaDB real means double precision by default, so the single precision column is
        // declared float there.
        const std::string single = Pick("real", "real", "float");
        // The literals show what exact means for each column. SQLite keeps 3.14F as the double
        // 3.140000104904175, while the others compare in single precision. In numeric(12,8) the
        // same float must arrive as 3.14, not as the widened 3.14000010. Numbers written to
        // varchar become their plain text, and 9007199254740993 would lose its last digit in a
        // double.
        const std::vector<Case> cases = {
            {"boolean", of(true), "'1'"},
            {"boolean", of(false), "'0'"},
            {"smallint", of(std::uint8_t{255}), "255"},
            {"smallint", of(std::int16_t{-32768}), "-32768"},
            {"integer", of(2147483647), "2147483647"},
            {"bigint", of(std::int64_t{9007199254740993}), "9007199254740993"},
            {single, of(3.14F), Pick("3.140000104904175", "cast(3.14 as real)", "cast(3.14 as float)")},
            {"double precision", of(0.1 + 0.2), "0.30000000000000004"},
            {"double precision", of(1e300), "1e300"},
            {"numeric(12,2)", KytDecimalValue::Create(1234567.89), "1234567.89"},
            {"numeric(12,8)", of(3.14F), "3.14"},
            {"numeric(20,0)", of(std::int64_t{9007199254740993}), "9007199254740993"},
            {"varchar(20)", of(L"O'Neil 東京😀"), "'O''Neil 東京😀'"},
            {"varchar(20)", of(L""), "''"},
            {"varchar(20)", of(1234567.89), "'1234567.89'"},
            {"varchar(20)", of(42), "'42'"},
            {"text", of(std::wstring(70, L'é').c_str()), "'" + ZolStringP(std::wstring(70, L'é')).ToUtf8() + "'"},
            {"date", of(ZolDateTime::Date(2006, 5, 17)), "'2006-05-17'"},
            {"time", of(ZolDateTime::Time(13, 45, 30)), "'13:45:30'"},
            // Times are whole seconds.
            {TimestampType(), of(ZolDateTime::DateAndTime(2006, 5, 17, 13, 45, 30.7F)), "'2006-05-17 13:45:30'"},
        };
        std::string columns;
        for (std::size_t index = 0; index < cases.size(); ++index)
            columns += ", " + ColumnName(index).ToUtf8() + " " + cases[index].type;
        Execute("create table t (id integer primary key" + columns + ")");
        return cases;
    }

    static ZolStringP ColumnName(std::size_t index) { return ZolStringP::Format(L"c%d", static_cast<int>(index)); }

    /// Which rows hold each case's value, and which are null there, as "c0: 1 2 | 3 4".
    std::string WhereEachValueIs(const std::vector<Case>& cases)
    {
        std::string found;
        for (std::size_t index = 0; index < cases.size(); ++index) {
            const std::string name = ColumnName(index).ToUtf8();
            const auto ids = [](const Rows& rows) {
                std::string text;
                for (const auto& row : rows)
                    text += " " + row;
                return text;
            };
            // For a value that was changed on its way the id appears on neither side of the bar,
            // so the comparison of the whole text shows the column, its type and the row that is
            // missing.
            found += name + " " + cases[index].type + ":" + ids(IdsWhere("t", name + " = " + cases[index].literal)) +
                     " |" + ids(IdsWhere("t", name + " is null")) + "\n";
        }
        return found;
    }

    /// The same text for every case.
    static std::string Expected(const std::vector<Case>& cases, const std::string& rows)
    {
        // The text in rows begins with a space, as in " 1 2 | 3 4", because WhereEachValueIs puts
        // one before each id.
        std::string expected;
        for (std::size_t index = 0; index < cases.size(); ++index)
            expected += ColumnName(index).ToUtf8() + " " + cases[index].type + ":" + rows + "\n";
        return expected;
    }
};

// Rows 1 and 3 begin with values, 2 and 4 with nulls, and 5 with nothing but its id. The updates
// then swap rows 2 and 3, which gives values in 1 and 2 and nulls in 3, 4 and 5. Both directions
// are covered: a null replaced by a value and a value by a null.
TEST_P(WrittenValues, EveryTypeIsStoredExactly)
{
    const std::vector<Case> cases = MakeTableOfEveryType();
    std::vector<ZolStringP> names;
    for (std::size_t index = 0; index < cases.size(); ++index)
        names.push_back(ColumnName(index));

    Values values;
    Values nulls;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        values.emplace_back(names[index], cases[index].value);
        // The null carries the type of the case's value, so typed nulls are written here, while
        // row 5 covers columns that are not mentioned at all.
        nulls.emplace_back(names[index], KytDataValue::Create(cases[index].value->GetDataType()));
    }
    // The row is taken by value, so the id added to it does not pile up in the shared lists. No
    // reader comes back, because the key was given and not generated.
    const auto insert = [&](int id, Values row) {
        row.emplace_back(L"id", id);
        EXPECT_FALSE(Insert(L"t", row));
    };
    insert(1, values);
    insert(2, nulls);
    insert(3, values);
    insert(4, nulls);
    insert(5, {});
    EXPECT_EQ(Update(L"t", L"id = 2", values), 1);
    EXPECT_EQ(Update(L"t", L"id = 3", nulls), 1);
    EXPECT_EQ(WhereEachValueIs(cases), Expected(cases, " 1 2 | 3 4 5"));
}

// Each command is prepared once and run several times with other parameter values. As values and
// nulls take turns, a binding left over from the run before would show in the wrong row.
TEST_P(WrittenValues, ParameterValuesOfEveryTypeAreStoredExactlyEachTimeTheCommandRuns)
{
    const std::vector<Case> cases = MakeTableOfEveryType();
    const auto insert = Prepare<KytIInsert>(L"t", {{L"id", KytParameter::Create(L"id")}});
    const auto update = Prepare<KytIUpdate>(L"t", {}, L"id = :id");
    for (std::size_t index = 0; index < cases.size(); ++index)
        for (const auto& values : {insert->GetPropertyValues(), update->GetPropertyValues()})
            values->Add(KytPropertyValue::Create(ColumnName(index), KytParameter::Create(ColumnName(index))));
    // Fills the command's own collection, which stays the same, with the id and every value or every null.
    const auto give = [&](KytICommand& command, int id, bool nulls) {
        const auto parameters = command.GetParameterValues();
        ASSERT_EQ(parameters.Peek(), command.GetParameterValues().Peek());
        parameters->Clear();
        parameters->Add(KytParameterValue::Create(L"id", KytDataValue::Create(id)));
        for (std::size_t index = 0; index < cases.size(); ++index) {
            const KytDataType type = cases[index].value->GetDataType();
            // The same parameter is now a value and now a null of the same type, so its type stays
            // fixed from run to run while its state changes.
            parameters->Add(KytParameterValue::Create(
                ColumnName(index), nulls ? KytDataValue::Create(type) : ZolObjectP<KytDataValue>(cases[index].value)));
        }
    };
    // After the four inserts rows 1 and 3 hold values. The updates below fill row 2 and clear row
    // 3, which leaves values in 1 and 2.
    for (const auto& [id, nulls] : {std::pair(1, false), std::pair(2, true), std::pair(3, false), std::pair(4, true)}) {
        give(*insert, id, nulls);
        EXPECT_FALSE(insert->Execute());
    }
    give(*update, 2, false);
    EXPECT_EQ(update->Execute(), 1);
    give(*update, 3, true);
    EXPECT_EQ(update->Execute(), 1);
    EXPECT_EQ(WhereEachValueIs(cases), Expected(cases, " 1 2 | 3 4"));
}

// Values and nulls alternate within one batch, so each column holds both in the same run. A null
// in row 2 must neither spread to row 3 nor shift the values after it.
TEST_P(WrittenValues, ValuesOfEveryTypeInABatchAreStoredExactly)
{
    const std::vector<Case> cases = MakeTableOfEveryType();
    const auto insert = Prepare<KytIInsert>(L"t", {{L"id", KytParameter::Create(L"id")}});
    for (std::size_t index = 0; index < cases.size(); ++index)
        insert->GetPropertyValues()->Add(
            KytPropertyValue::Create(ColumnName(index), KytParameter::Create(ColumnName(index))));
    for (const auto& [id, nulls] : {std::pair(1, false), std::pair(2, true), std::pair(3, false), std::pair(4, true)}) {
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"id", KytDataValue::Create(id)));
        for (std::size_t index = 0; index < cases.size(); ++index) {
            const KytDataType type = cases[index].value->GetDataType();
            entry->Add(KytParameterValue::Create(
                ColumnName(index), nulls ? KytDataValue::Create(type) : ZolObjectP<KytDataValue>(cases[index].value)));
        }
        insert->GetBatchParameterValues()->Add(entry);
    }
    insert->Execute();
    EXPECT_EQ(WhereEachValueIs(cases), Expected(cases, " 1 3 | 2 4"));
}

// The coordinates of a point are stored in x, y and z, where no other shape fits. A refused shape
// must leave both the table and the row it was meant for unchanged.
TEST_P(WrittenValues, OrdinateColumnsTakePointsOnly)
{
    Execute("create table t (id integer primary key, x double precision, y double precision, z double precision)");
    Insert(L"t", {{L"id", 1}, {L"Geometry", Shape(L"POINT (0.30000000000000004 2)")}});
    Insert(L"t", {{L"id", 2}, {L"Geometry", Shape(L"POINT Z (3 4 5)")}});
    // A point without a Z leaves z null instead of 0.
    EXPECT_EQ(IdsWhere("t", "x = 0.30000000000000004 and y = 2 and z is null"), Rows{"1"});

    const auto line = Shape(L"LINESTRING (0 0, 1 1)");
    EXPECT_RAISES(Insert(L"t", {{L"id", 3}, {L"Geometry", line}}), KytCommandException, L"only a point");
    EXPECT_RAISES(Update(L"t", L"id = 2", {{L"Geometry", line}}), KytCommandException, L"only a point");
    const std::wstring refusal = L"Property 'Geometry' lies in ordinate columns, which hold only a point";
    for (const auto& shape : {line, Shape(L"POLYGON ((0 0, 1 0, 1 1, 0 0))")}) {
        // Compares the whole message, where the checks above look for a part of it, so insert and
        // update must word the refusal alike.
        EXPECT_EQ(FullMessageOf([&] { Insert(L"t", {{L"id", 3}, {L"Geometry", shape}}); }), refusal);
        EXPECT_EQ(FullMessageOf([&] { Update(L"t", L"id = 2", {{L"Geometry", shape}}); }), refusal);
    }
    EXPECT_EQ(IdsWhere("t", "x = 3 and y = 4 and z = 5"), Rows{"2"});

    Update(L"t", L"id = 1", {{L"Geometry", Shape(L"POINT Z (6 7 8)")}});
    // Row 2 had a z of 5. Moving it to a point without a Z must clear that column, or the old
    // height would stay with the new place.
    Update(L"t", L"id = 2", {{L"Geometry", Shape(L"POINT (6 7)")}});
    EXPECT_EQ(IdsWhere("t", "x = 6 and y = 7 and z = 8"), Rows{"1"});
    EXPECT_EQ(IdsWhere("t", "x = 6 and y = 7 and z is null"), Rows{"2"});

    Update(L"t", L"id = 1", {{L"Geometry", KytGeometryValue::Create()}});
    // The coalesce is null only if x, y and z are all null, so the null geometry has cleared every
    // ordinate.
    EXPECT_EQ(IdsWhere("t", "coalesce(x, y, z) is null"), Rows{"1"});
}

TEST_P(WrittenValues, PointsWithANonFiniteOrdinateAreRefusedAndOnlyTheEmptyPointIsNull)
{
    Execute("create table t (id integer primary key, x double precision, y double precision, z double precision)");
    Execute("insert into t values (1, 1, 2, 3)");
    const auto factory = ZolGeometryFactory::GetInstance();
    const double nan = std::nan("");
    // One ordinate that is not a number, or is infinite, is enough for a refusal. The last point
    // has neither X nor Y but a Z of 3, so it does not count as empty.
    const ZolObjectP<ZolPoint> refused[]{factory->CreatePoint(nan, 2), factory->CreatePoint(1, nan),
                                         factory->CreatePoint(1, HUGE_VAL), factory->CreatePoint(nan, nan, 3)};
    for (const auto& point : refused) {
        const auto value = KytGeometryValue::Create(*point);
        SCOPED_TRACE(factory->GetText(*point).ToUtf8());
        EXPECT_RAISES(Insert(L"t", {{L"id", 2}, {L"Geometry", value}}), ZolException, L"finite");
        EXPECT_RAISES(Update(L"t", {}, {{L"Geometry", value}}), ZolException, L"finite");
    }
    EXPECT_EQ(IdsWhere("t", "x = 1 and y = 2 and z = 3"), Rows{"1"});

    // A point with no number in any ordinate is the empty point and is stored as three nulls.
    Insert(L"t", {{L"id", 2}, {L"Geometry", KytGeometryValue::Create(*factory->CreatePoint(nan, nan, nan))}});
    EXPECT_EQ(IdsWhere("t", "coalesce(x, y, z) is null"), Rows{"2"});
}

// The names of the class and its properties differ from those of the table and its columns: Course
// is shape and Name is label. Each statement must therefore go through the mapping, and the
// geometry has to arrive in its column byte for byte.
TEST_P(WrittenValues, ConfiguredClassKeepsAGeometryWholeInOneColumn)
{
    Execute("create table t (id integer primary key, shape " + BlobType() + ", label varchar(9))");
    connection = Connect({}, R"(<Configuration>
        <Schema name="S"><FeatureClass name="Road" geometry="Course">
          <DataProperty name="Id" type="int32" nullable="false"/>
          <GeometricProperty name="Course" types="point curve"/>
          <DataProperty name="Name" type="string" length="9"/>
          <Identity><Property name="Id"/></Identity>
        </FeatureClass></Schema>
        <SchemaMapping xmlns="urn:kyt:odbc:schema-mapping" provider="Ixtal.ODBC.3.1" name="S"><Class name="Road">
          <Table name="t"/>
          <DataProperty name="Id"><Column name="id"/></DataProperty>
          <GeometricProperty name="Course"><Column name="shape"/></GeometricProperty>
          <DataProperty name="Name"><Column name="label"/></DataProperty>
        </Class></SchemaMapping></Configuration>)");
    const auto holding = [&](const KytGeometryValue& geometry) {
        std::string hex;
        // Writes each byte as two hexadecimal digits, the upper half first: 31 gives 1 and 15,
        // that is "1f". Without the leading digit for small bytes the literal would be another
        // value.
        for (const std::uint8_t byte : *geometry.GetGeometry())
            hex += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
        return Query("select label from t where shape = " + BlobLiteral(hex));
    };

    const auto line = Shape(L"LINESTRING (0 0, 1.5 2)");
    const auto point = Shape(L"POINT (1 2)");
    Insert(L"Road", {{L"Id", 1}, {L"Course", line}, {L"Name", L"a"}});
    // The class is named together with its schema here and must lead to the same table. Course is
    // left out and stays null until the update.
    Insert(L"S:Road", {{L"Id", 2}, {L"Name", L"b"}});
    // The filter and the new values both use Name, so the row must be found by its old name before
    // it gets the new one.
    EXPECT_EQ(Update(L"Road", L"Name = 'b'", {{L"Course", point}, {L"Name", L"c"}}), 1);
    EXPECT_EQ(holding(*line), Rows{"a"});
    EXPECT_EQ(holding(*point), Rows{"c"});
    EXPECT_EQ(Delete(L"Road", L"Name = 'c'"), 1);
}

TEST_P(WrittenValues, BlobsAreBoundAsBytesAndLaterValuesKeepTheirColumns)
{
    Execute("create table t (id integer primary key, data " + BlobType() + ", n integer, x float, y float)");
    Configure(R"(<DataProperty name="id" type="int32" nullable="false"/><DataProperty name="data" type="blob"/>
                 <DataProperty name="n" type="int32"/>)",
              "id");
    // The stream goes in at position 0, ahead of the other values. These must still reach their
    // own columns although the blob is supplied in a different way.
    const auto addStream = [](KytPropertyValueCollection& values, std::string_view bytes) {
        values.Insert(0, KytPropertyValue::Create(L"data"));
        values.GetItem(0)->SetStreamReader(ZolIoMemoryStream::Create(bytes));
    };
    const auto insert = Prepare<KytIInsert>(L"t", {{L"id", 1}, {L"n", 7}});
    // A hundred thousand zero bytes check two things at once: the length is kept for a large
    // value, and a zero does not end it.
    addStream(*insert->GetPropertyValues(), std::string(100'000, '\0'));
    insert->Execute();
    Insert(L"t", {{L"id", 2}, {L"n", 8}});
    EXPECT_EQ(Query("select length(data), n from t order by id"), (Rows{"100000|7", "NULL|8"}));

    const auto update = Prepare<KytIUpdate>(L"t", {{L"n", 9}});
    // The length of 3 is given because the zero would otherwise end the text after the a. The
    // update reaches two rows from one stream, so the second row must get all three bytes too, and
    // not what is left after the first.
    addStream(*update->GetPropertyValues(), {"a\0b", 3});
    EXPECT_EQ(update->Execute(), 2);
    EXPECT_EQ(IdsWhere("t", "n = 9 and data = " + BlobLiteral("610062")), (Rows{"1", "2"}));

    Insert(L"t", {{L"id", 3}, {L"data", Blob({0, 0x27, 0xff})}});
    // An empty blob and a null one must stay distinct: the lengths read back below are 0 for row 1
    // and NULL for row 2.
    Update(L"t", L"id = 1", {{L"data", Blob({})}});
    Update(L"t", L"id = 2", {{L"data", KytBLOBValue::Create()}});
    EXPECT_EQ(IdsWhere("t", "data = " + BlobLiteral("0027ff")), Rows{"3"});
    EXPECT_EQ(Query("select length(data) from t order by id"), (Rows{"0", "NULL", "3"}));
}

// The text of 300 characters does not fit varchar(5). It must be refused, or in SQLite stored
// whole, but not shortened without a word.
TEST_P(WrittenValues, LongTextIsNeverCut)
{
    Execute("create table t (id integer primary key, name varchar(5))");
    const auto insert = Prepare<KytIInsert>(L"t", {{L"id", 1}, {L"name", std::wstring(300, L'a').c_str()}});
    // SQLite does not enforce lengths.
    EXPECT_EQ(bool(Raises<KytCommandException>([&] { insert->Execute(); })), GetParam() != Dbms::SQLite);
    EXPECT_EQ(Query("select length(name) from t"), Pick<Rows>({"300"}, {}, {}));
}

TEST_P(WrittenValues, WhatCannotBeStoredIsRefused)
{
    Execute("create table t (id integer primary key, name varchar(9) not null, n double precision)");
    Execute("create table keyless (n integer)");
    Execute("insert into t values (1, 'a', null)");
    // Each value is tried in an insert and in an update. Both give name the value b first, so a
    // case that names it again replaces that b, as the last value of a name wins. The text with a
    // zero inside is given its length of 3, or it would end after the a.
    const std::pair<NamedValue, std::wstring_view> refusals[] = {
        {{L"n", std::nan("")}, L"not finite"},
        {{L"n", HUGE_VAL}, L"not finite"},
        {{L"name", std::wstring_view(L"a\0b", 3)}, L"zero character"},
        {{L"name", ZolDateTime()}, L"that kind of value"},
        {{L"name", Blob({1})}, L"that kind of value"},
        {{L"name", KytCLOBValue::Create(ZolByteArray::Create(std::vector<std::uint8_t>{65}))}, L"Unhandled type: 11"},
        {{L"n", Shape(L"POINT (1 2)")}, L""},
        {{L"missing", 1}, L"Property 'missing' not found"},
        {{L"name.part", 1}, L"Expected object property"},
    };
    for (const auto& [value, message] : refusals) {
        EXPECT_RAISES(Insert(L"t", {{L"id", 2}, {L"name", L"b"}, value}), KytCommandException, message);
        EXPECT_RAISES(Update(L"t", {}, {{L"name", L"b"}, value}), KytCommandException, message);
    }
    EXPECT_RAISES(Insert(L"t", {}), KytCommandException, L"at least one property");
    // Leaving out a column that may not be null is refused with the name of the property. This is
    // a different case from giving it a value of the wrong kind.
    EXPECT_RAISES(Insert(L"t", {{L"id", 2}}), KytCommandException, L"required for the not nullable property name");
    EXPECT_RAISES(Update(L"t", {}, {{L"id", 2}}), KytCommandException, L"Identity properties are not updateable");
    // An update to which no values were ever given fails, whereas the helper's update with an
    // empty list, tested further down, reports 0 rows.
    EXPECT_RAISES(Create<KytIUpdate>(L"t")->Execute(), KytCommandException, L"collection is not set");
    EXPECT_RAISES(Create<KytIInsert>()->Execute(), KytCommandException, L"Class is null");
    // The table has no key and no column that is not null, so no identity can be found. The
    // refusal comes when the class is chosen, before anything is executed.
    EXPECT_RAISES(Create<KytIInsert>(L"keyless"), KytSchemaException, L"is not allowed");
    EXPECT_RAISES(Create<KytIUpdate>(L"keyless"), KytSchemaException, L"is not allowed");
    EXPECT_EQ(Query("select * from t"), Rows{"1|a|NULL"});
}

// A part of -1 marks a month or day that is not given. Such a date names no single day, so it must
// be refused before a row is inserted or the stored date is changed.
TEST_P(WrittenValues, DateWithoutItsMonthOrDayIsRefused)
{
    Execute("create table t (id integer primary key, d date)");
    Execute("insert into t values (1, '2006-05-17')");
    for (const ZolDateTime& date :
         {ZolDateTime::Date(2006, -1, -1), ZolDateTime::Date(2006, -1, 17), ZolDateTime::Date(2006, 5, -1)}) {
        EXPECT_RAISES(Insert(L"t", {{L"id", 2}, {L"d", date}}), KytCommandException, L"that kind of value");
        EXPECT_RAISES(Update(L"t", {}, {{L"d", date}}), KytCommandException, L"that kind of value");
    }
    EXPECT_EQ(Query("select id, d from t"), Rows{"1|2006-05-17"});
}

TEST_P(WrittenValues, UnsetColumnsAreNullAndTheLastValueOfANameWins)
{
    Execute("create table t (id integer primary key, a integer default 5, b integer)");
    // Column a has a default of 5, but an insert names each column, so one without a value gets
    // null and not the default. For b the second value, 2, wins.
    Insert(L"t", {{L"id", 1}, {L"b", 1}, {L"b", 2}});
    EXPECT_EQ(Query("select * from t"), Rows{"1|NULL|2"});
    // A null pointer instead of a value leaves its column alone: b is still 2 at the end. It
    // differs from a value that is null, which would clear the column.
    EXPECT_EQ(Update(L"t", {}, {{L"a", 3}, {L"a", 4}, {L"b", ZolObjectP<KytDataValue>()}}), 1);
    // The row already holds 4. MariaDB itself counts only rows that change unless the client asks
    // for the rows found, so this checks that a match is what counts.
    EXPECT_EQ(Update(L"t", {}, {{L"a", 4}}), 1) << "a row that is matched counts, changed or not";
    EXPECT_EQ(Update(L"t", L"id = 2", {{L"a", 5}}), 0);
    // With nothing to set there is no row to count, and the update reports 0 without failing.
    EXPECT_EQ(Update(L"t", {}, {}), 0);
    EXPECT_EQ(Query("select * from t"), Rows{"1|4|2"});
}

// The same command runs twice, and each run must return a reader with one row that holds its own
// new key, 1 and then 2. The insert that supplies the key itself is refused and adds no row.
TEST_P(WrittenValues, GeneratedKeyIsReturned)
{
    Execute("create table t (id " + GeneratedKey() + ", n integer not null, x float, y float)");
    const auto insert = Prepare<KytIInsert>(L"t", {{L"n", 7}});
    for (const int expected : {1, 2}) {
        const auto identity = insert->Execute();
        // Stops the test if no reader came back or if it has no row, since the next line needs
        // both.
        ASSERT_TRUE(identity && identity->ReadNext());
        EXPECT_EQ(identity->GetInt64(L"id"), expected);
        EXPECT_FALSE(identity->ReadNext());
    }
    EXPECT_RAISES(Insert(L"t", {{L"id", 9}, {L"n", 7}}), KytCommandException, L"modifiable");
    EXPECT_EQ(Query("select id, n from t order by id"), (Rows{"1|7", "2|7"}));
}

// The reader offers the key alone: n was written but is not among its properties. Asking twice
// must give the same definition, which carries the name of the class.
TEST_P(WrittenValues, GeneratedKeyIsDescribedByOneClassDefinition)
{
    Execute("create table t (id " + GeneratedKey() + ", n integer not null, x float, y float)");
    const auto identity = Insert(L"t", {{L"n", 7}});
    ASSERT_TRUE(identity && identity->ReadNext());
    std::vector<std::string> seen;
    for (const auto& property : *identity->GetClassDefinition()->GetProperties())
        seen.push_back(property->GetName().ToUtf8() + "=" + std::to_string(identity->GetInt64(property->GetName())));
    EXPECT_EQ(seen, std::vector<std::string>{"id=1"});
    EXPECT_EQ(identity->GetClassDefinition(), identity->GetClassDefinition());
    EXPECT_EQ(identity->GetClassDefinition()->GetName(), L"t");
}

// The audit table receives one row in advance, so the trigger generates 2 there while t generates
// 1. Asking the session for its latest generated key could return the trigger's 2, so the key must
// come from the insert into t itself.
TEST_P(WrittenValues, GeneratedKeyIsNotMistakenForOneThatATriggerGenerated)
{
    Execute("create table t (id " + GeneratedKey() + ", x float, y float)");
    Execute("create table audit (id " + GeneratedKey() + ", n integer)");
    const std::string record = "insert into audit (n) values (0)";
    Execute(record);
    if (GetParam() == Dbms::PostgreSQL)
        Execute("create function note() returns trigger language plpgsql as 'begin " + record + "; return null; end'");
    Execute("create trigger noted after insert on t for each row " +
            Pick<std::string>("begin " + record + "; end", "execute function note()", record));

    const auto identity = Insert(L"t", {{L"Geometry", Shape(L"POINT (1 2)")}});
    ASSERT_TRUE(identity && identity->ReadNext());
    EXPECT_EQ(identity->GetInt64(L"id"), 1);
}

TEST_P(WrittenValues, InsertThatATriggerSkipsIsRefusedAndUndone)
{
    // What the trigger writes before the row is skipped stays unless the insert's own transaction is rolled back.
    // MariaDB cannot skip a row without a word, so there it refuses the row.
    const std::string audit = "insert into audit values (new.n)";
    // A trigger function in PostgreSQL skips the row by returning null, after it has written to
    // audit. SQLite does the same below with raise(ignore), which gives up the row without an
    // error.
    if (GetParam() == Dbms::PostgreSQL)
        Execute("create function skip() returns trigger language plpgsql as 'begin " + audit +
                "; if new.n = 2 then return null; end if; return new; end'");
    Execute("create table audit (n integer)");
    const std::wstring_view skipped = L"The database has written no row of class 't'";

    // The database generates the one key, and the application gives the other.
    for (const bool generated : {true, false}) {
        SCOPED_TRACE(generated ? "generated" : "given");
        Execute("create table t (id " + (generated ? GeneratedKey() : "varchar(9) primary key") +
                ", n integer, x float, y float)");
        Execute("create trigger skip before insert on t for each row " +
                Pick<std::string>("begin " + audit + "; select raise(ignore) where new.n = 2; end",
                                  "execute function skip()",
                                  "begin " + audit +
                                      "; if new.n = 2 then signal sqlstate '45000' set message_text = "
                                      "'skipped'; end if; end"));
        const auto key = [&](const wchar_t* given) { return generated ? Values{} : Values{{L"id", given}}; };
        const auto with = [](Values values, int n) {
            values.emplace_back(L"n", n);
            return values;
        };
        // The table t is dropped and created again with another key in each pass. Letting the
        // connection go makes the provider start anew and not rely on what it knew of the earlier
        // t.
        connection = nullptr;
        Insert(L"t", with(key(L"a"), 1));

        const auto insert = Prepare<KytIInsert>(L"t", with(key(L"b"), 2));
        // The command is tried twice, so that a refusal can be seen to leave it in a state in
        // which it is refused again in the same way.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_RAISES(insert->Execute(), KytCommandException,
                          Pick(skipped, skipped, std::wstring_view(L"skipped")));
        EXPECT_EQ(Query("select n from t"), Rows{"1"});
        // The trigger wrote a 2 to audit in both attempts. That only the 1 is found shows that the
        // refusal took back the trigger's work as well.
        EXPECT_EQ(Query("select n from audit"), Rows{"1"});

        const auto identity = Insert(L"t", with(key(L"c"), 3));
        EXPECT_EQ(Query("select n from audit order by n"), (Rows{"1", "3"}));
        if (generated) {
            ASSERT_TRUE(identity && identity->ReadNext());
            // The key is compared with the one stored in the table and not with a fixed number,
            // because the skipped attempts may have used up numbers of their own.
            EXPECT_EQ(IdsWhere("t", "n = 3"), Rows{std::to_string(identity->GetInt64(L"id"))});
        } else {
            EXPECT_EQ(IdsWhere("t", "n = 3"), Rows{"c"});
        }
        Execute("drop table t");
        Execute("delete from audit");
    }
}

// The configuration describes id as an ordinary column and does not say that it is generated. The
// refusal must therefore come from what the database reports about the column.
TEST_P(WrittenValues, ValueForAGeneratedColumnIsRefusedWhateverTheConfigurationSays)
{
    Execute("create table t (id " + GeneratedKey() + ", x float, y float)");
    Configure(R"(<DataProperty name="id" type="int32" nullable="false"/>)", "id");
    EXPECT_RAISES(Insert(L"t", {{L"id", 9}}), KytCommandException, L"modifiable");
    EXPECT_EQ(Query("select id from t"), Rows{});
}

// The application supplies only Geometry and name, while the id, the class and the revision number
// are filled in by the provider or the database. The revision starts at 0 and the update raises it
// to 1.
TEST_P(WrittenValues, MetaSchemaFeatureGetsItsIdClassAndRevision)
{
    InstallMetaSchema(database);
    const auto schema = KytFeatureSchema::Create(L"Land");
    AddData(AddFeatureClass(*schema, L"parcel"), L"name").SetNullable(false);
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->Execute();

    const auto insert = Prepare<KytIInsert>(L"parcel", {{L"Geometry", Shape(L"POINT (1 2)")}});
    EXPECT_RAISES(insert->Execute(), KytCommandException, L"A value is required");
    // The failed insert must not leave values of its own in the application's collection. It still
    // holds the one for Geometry, and the same command then succeeds once name is added.
    EXPECT_EQ(insert->GetPropertyValues()->GetCount(), 1);
    insert->GetPropertyValues()->Set(L"name", KytStringValue::Create(L"a"));
    const auto identity = insert->Execute();
    ASSERT_TRUE(identity && identity->ReadNext());
    EXPECT_EQ(identity->GetInt64(L"RevisionNumber"), 0);

    const std::string id = std::to_string(identity->GetInt64(L"id"));
    // The number of the class is read from the metaschema, as it is assigned when the schema is
    // applied.
    const std::string classId = Query("select classid from f_classdefinition where classname = 'parcel'").at(0);
    EXPECT_EQ(Query("select id, classid, revisionnumber from parcel"), Rows{id + "|" + classId + "|0"});
    EXPECT_EQ(Update(L"parcel", {}, {{L"name", L"b"}}), 1);
    EXPECT_EQ(Query("select name, revisionnumber from parcel"), Rows{"b|1"});
    EXPECT_EQ(Delete(L"parcel", L"name = 'b'"), 1);
}

// The class is identified by code, a text that the application supplies, so edits must find their
// row by it and not by a generated id. Only the updated row b moves on to revision 1.
TEST_P(WrittenValues, MetaSchemaFeatureWithAKeyOfItsOwnIsEditedByIt)
{
    InstallMetaSchema(database);
    const auto schema = KytFeatureSchema::Create(L"Land");
    auto& parcel = AddClass<KytFeatureClass>(*schema, L"parcel");
    AddKey(parcel, L"code", KytDataType::String);
    AddGeometry(parcel);
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->Execute();

    for (const wchar_t* code : {L"a", L"b"})
        Insert(L"parcel", {{L"code", code}});
    EXPECT_EQ(Update(L"parcel", L"code = 'b'", {{L"Geometry", Shape(L"POINT (1 2)")}}), 1);
    EXPECT_EQ(Query("select code, revisionnumber from parcel order by code"), (Rows{"a|0", "b|1"}));
    EXPECT_EQ(Delete(L"parcel", L"code = 'a'"), 1);
}

// Four classes share the table of place: shop and school derive from place, and bakery from shop.
// Their features get the ids 1 to 4 in the order place, shop, bakery, school. An edit reaches the
// features of its class and of the classes derived from it, but not those of its base or of a
// sibling.
TEST_P(WrittenValues, ClassInItsBaseClassTableReachesOnlyItsOwnFeatures)
{
    InstallMetaSchema(database);
    const auto schema = KytFeatureSchema::Create(L"Town");
    auto& place = AddClass<KytFeatureClass>(*schema, L"place");
    AddKey(place);
    AddGeometry(place);
    AddData(place, L"name");
    AddSubclass(*schema, L"bakery", AddSubclass(*schema, L"shop", place));
    AddSubclass(*schema, L"school", place);
    const auto mapping = KytOdbcOvPhysicalSchemaMapping::Create(L"Town");
    for (const wchar_t* name : {L"shop", L"bakery", L"school"})
        MapClass(*mapping, name).SetTableMapping(KytRdbmsOvTableMappingType::Base);
    const auto apply = Create<KytIApplySchema>();
    apply->SetFeatureSchema(schema);
    apply->SetPhysicalMapping(mapping);
    apply->Execute();

    for (int id = 0; const wchar_t* name : {L"place", L"shop", L"bakery", L"school"})
        Insert(name, {{L"id", ++id}, {L"Geometry", Shape(L"POINT (1 2)")}});
    const auto schools = Create<KytISelect>(L"school")->Execute();
    ASSERT_TRUE(schools->ReadNext());
    EXPECT_EQ(schools->GetInt64(L"id"), 4);
    EXPECT_FALSE(schools->ReadNext());

    // The condition holds for all four rows, yet only shop and bakery may change. The restriction
    // to the class has to apply to the condition as a whole; joined to the last part only, id = 1
    // would let the place through.
    EXPECT_EQ(Update(L"shop", L"id = 1 OR id > 1", {{L"name", L"open"}}), 2);
    // The spatial filter matches every feature here, as they share one point, so the path by keys
    // must keep to the class too.
    EXPECT_EQ(Delete(L"bakery", L"Geometry INTERSECTS GeomFromText('POINT (1 2)')"), 1);
    EXPECT_EQ(Delete(L"school"), 1);
    EXPECT_EQ(Query("select id, name from place order by id"), (Rows{"1|NULL", "2|open"}));
    // The base class includes its subclasses: the remaining place and the shop are both deleted,
    // hence 2.
    EXPECT_EQ(Delete(L"place"), 2);
}

// The configuration makes small a byte while the column could hold far more. The limits are those
// of the property: 255 is stored, and -1 and 256 are refused just outside the range.
TEST_P(WrittenValues, ByteInAWiderColumnStaysAByte)
{
    Execute("create table t (id integer primary key, small smallint, x float, y float)");
    Configure(R"(<DataProperty name="id" type="int32" nullable="false"/><DataProperty name="small" type="byte"/>)",
              "id");
    Insert(L"t", {{L"id", 1}, {L"small", 255}});
    for (const int number : {-1, 256})
        EXPECT_RAISES(Update(L"t", {}, {{L"small", number}}), KytCommandException, L"out of range");
    EXPECT_EQ(Query("select small from t"), Rows{"255"});
}

RUN_ON_ALL_DATABASES(WrittenValues);

using PostgreSqlValues = WrittenValues;
// A test suite takes its name from the word given to TEST_P, so the alias makes a suite of its own
// with the same fixture. It can then run on one database, while the tests under WrittenValues run
// on all of them.
RUN_ON_DATABASES(PostgreSqlValues, Dbms::PostgreSQL);

// The row ends up in the child table and not in the one that the insert names. Unlike a row that a
// trigger skips, it has been stored, so the insert must not be refused, and a generated key must
// still be returned.
TEST_P(PostgreSqlValues, InsertIntoATablePartitionedByInheritanceKeepsTheRowAndTellsItsKey)
{
    for (const bool generated : {true, false}) {
        SCOPED_TRACE(generated ? "generated" : "given");
        // Each pass uses a table name of its own, since the table of the first pass stays in place
        // with its child.
        const std::string table = generated ? "t" : "u";
        Execute("create table " + table + " (id " + (generated ? GeneratedKey() : "varchar(9) primary key") +
                ", n integer, x float, y float)");
        PartitionByInheritance(table);
        connection = nullptr;
        Values values{{L"n", 7}};
        if (!generated)
            values.emplace_back(L"id", L"a");

        const auto identity = Insert(ZolStringP(table), values);
        EXPECT_EQ(Query("select n from only " + table + "_child"), Rows{"7"});
        if (generated) {
            ASSERT_TRUE(identity && identity->ReadNext());
            // A query on the parent also reads its children, so the row is found here although it
            // lies in the child table.
            EXPECT_EQ(IdsWhere(table, "n = 7"), Rows{std::to_string(identity->GetInt64(L"id"))});
        } else {
            EXPECT_EQ(IdsWhere(table, "n = 7"), Rows{"a"});
        }
    }
}

using MariaDbValues = EditTest;
RUN_ON_DATABASES(MariaDbValues, Dbms::MariaDB);

// The value 'mad' is not in the enum. The insert, the update and the statement sent straight
// through the provider must each fail, even though the driver reports the refusal as a mere
// warning.
TEST_P(MariaDbValues, ARefusalThatTheDriverCallsAWarningIsAFailure)
{
    Execute("create table t (id integer primary key, mood enum('sad', 'glad'))");
    Insert(L"t", {{L"id", 1}, {L"mood", L"sad"}});
    EXPECT_RAISES(Insert(L"t", {{L"id", 2}, {L"mood", L"mad"}}), KytCommandException, L"Data truncated");
    EXPECT_RAISES(Update(L"t", {}, {{L"mood", L"mad"}}), KytCommandException, L"Data truncated");
    EXPECT_RAISES(ExecuteThroughProvider(L"update t set mood = 'mad'"), ZolException, L"Data truncated");
    // With ignore the database accepts the row and stores an empty text for the mood. This one
    // must count as a success with one row, so a warning alone does not make a failure.
    EXPECT_EQ(ExecuteThroughProvider(L"insert ignore into t values (3, 'mad')"), 1);
    EXPECT_EQ(Query("select id, mood from t order by id"), (Rows{"1|sad", "3|"}));
}

// Writes the lowest signed value, -128, and both states of a bit. The provider's byte runs from 0
// to 255, so a signed tinyint has to be read as Int16, while the unsigned column fits Byte.
TEST_P(MariaDbValues, BitsAndSignedTinyIntegersComeBackAsWritten)
{
    Execute("create table t (id integer primary key, flag bit, tiny tinyint, small tinyint unsigned)");
    for (const bool flag : {false, true}) {
        // The flag also serves as the id, 0 or 1, so each pass reads back the row that it has just
        // written.
        Insert(L"t", {{L"id", int{flag}}, {L"flag", flag}, {L"tiny", -128}});
        const auto reader = Create<KytISelect>(L"t", flag ? L"id = 1" : L"id = 0")->Execute();
        ASSERT_TRUE(reader->ReadNext());
        EXPECT_EQ(reader->GetBoolean(L"flag"), flag);
        EXPECT_EQ(reader->GetInt16(L"tiny"), -128);

        const auto properties = reader->GetClassDefinition()->GetProperties();
        EXPECT_EQ(ZolCast<KytDataPropertyDefinition>(properties->GetItem(L"tiny"))->GetDataType(), KytDataType::Int16);
        EXPECT_EQ(ZolCast<KytDataPropertyDefinition>(properties->GetItem(L"small"))->GetDataType(), KytDataType::Byte);
    }
}

}  // namespace
