/*
 * Makes one faulty change at a time to a copy of a stored schema and checks that applying it is
 * refused with the expected message and leaves the metaschema rows unchanged. Town builds the
 * schema, a mapping and shortcuts to its elements; kFaults pairs a piece of the message with a
 * function that spoils a Town. The single test stores a sound Town first and then runs each fault
 * on a fresh copy whose elements count as already stored.
 */
#include "api/schema/KytAssociationPropertyDefinition.h"
#include "api/schema/KytObjectPropertyDefinition.h"
#include "support/SchemaConnection.h"

#include <functional>

namespace {

/// The application's copy of a stored schema, unchanged: a feature class Place with one row, and an abstract Thing.
struct Town {
    // Fills in what the faults need: a decimal whose precision and scale can be changed, and a
    // class that is abstract and has a key but no geometry.
    Town()
        : place(AddFeatureClass(*schema, L"Place")), name(AddData(place, L"name")), thing(AddClass(*schema, L"Thing"))
    {
        AddData(place, L"price", KytDataType::Decimal);
        AddKey(thing);
        thing.SetIsAbstract(true);
    }

    KytFeatureClass& New() { return AddFeatureClass(*schema, L"New"); }
    KytFeatureClass& Sub() { return AddSubclass(*schema, L"Sub", place); }
    // With no table given, the mapping leaves the table name open, so that a fault can concern a
    // column or the kind of mapping alone.
    KytOdbcOvClassDefinition& Map(const KytClassDefinition& of, std::wstring_view table = {})
    {
        return MapClass(*mapping, of.GetName(), table);
    }
    KytDataPropertyDefinition& Data(std::wstring_view property)
    {
        return *ZolCast<KytDataPropertyDefinition>(place.GetProperties()->GetItem(property));
    }
    /// As if the element had been stored, and has then been changed.
    void PretendStored(KytSchemaElement& element)
    {
        // Accepting first ends the element's state as new, and the edit then makes it count as
        // modified. A class New treated this way asks for a change to something the store does not
        // have, which is the fault behind KYTSM_173.
        element.AcceptChanges();
        element.SetDescription(L"changed");
    }
    // The property is new, so its column name is checked as one to be created. NAME is refused
    // because the column of name differs from it just in case, and X because the geometry of Place
    // uses it.
    void MapNewColumn(std::wstring_view column)
    {
        AddData(place, L"extra");
        MapData(Map(place), L"extra", column);
    }

    // Must be declared before place, name and thing, which refer to elements inside it and are
    // initialised from it.
    ZolObjectP<KytFeatureSchema> schema = KytFeatureSchema::Create(L"Town");
    ZolObjectP<KytOdbcOvPhysicalSchemaMapping> mapping = KytOdbcOvPhysicalSchemaMapping::Create(L"Town");
    // Supplies a base class from a schema that the store does not know.
    ZolObjectP<KytFeatureSchema> neverApplied = KytFeatureSchema::Create(L"Other");
    KytFeatureClass& place;
    KytDataPropertyDefinition& name;
    KytClass& thing;
};

// A fault is matched by a piece of its message, mostly a code. Several faults share a code, since
// different mistakes can lead to the same refusal. The function gets the Town by reference and
// edits its schema or mapping in place.
struct Fault {
    std::wstring_view expected;
    std::function<void(Town&)> make;
};

// Longer than the 63 bytes PostgreSQL keeps of a name and the 64 characters MariaDB allows.
const std::wstring kTooLong(70, L'a');

// clang-format off
const Fault kFaults[] = {
    // Base classes
    {L"KYTSM_130", [](Town& t) { auto& a = t.New(); a.SetBaseClass(&AddSubclass(*t.schema, L"B", a)); }},
    {L"KYTSM_130", [](Town& t) { auto& a = t.New(); a.SetBaseClass(&a); AddSubclass(*t.schema, L"B", a); }},
    {L"KYTSM_131", [](Town& t) { AddSubclass(*t.schema, L"B", AddFeatureClass(*t.neverApplied, L"A")); }},
    {L"KYTSM_132", [](Town& t) { AddClass(*t.schema, L"B").SetBaseClass(&t.thing); t.thing.Delete(); }},
    {L"KYTSM_233", [](Town& t) { t.Sub().SetBaseClass(&t.thing); }},
    {L"KYTSM_236", [](Town& t) { t.New().SetBaseClass(KytFeatureClass::Create(L"Loose")); }},
    // Changes to a stored class
    {L"KYTSM_140", [](Town& t) { t.schema->GetClasses()->Remove(&t.thing); t.PretendStored(AddFeatureClass(*t.schema, L"Thing")); }},
    {L"KYTSM_141", [](Town& t) { t.place.SetBaseClass(&t.New()); }},
    {L"KYTSM_142", [](Town& t) { t.thing.SetIsAbstract(false); }},
    {L"KYTSM_143", [](Town& t) { t.place.SetIsAbstract(true); }},
    {L"KYTSM_144", [](Town& t) { t.place.GetProperties()->Remove(&t.name); AddData(t.place, L"name"); }},
    {L"KYTSM_145", [](Town& t) { t.PretendStored(AddData(t.place, L"unknown")); }},
    {L"KYTSM_147", [](Town& t) { t.place.GetIdentityProperties()->Add(&t.name); }},
    {L"KYTSM_147", [](Town& t) { t.thing.GetProperties()->GetItem(L"id")->Delete(); }},
    {L"KYTSM_173", [](Town& t) { t.PretendStored(t.New()); }},
    {L"KYTSM_214", [](Town& t) { t.schema->GetClasses()->Remove(&t.thing); AddClass(*t.schema, L"Thing"); }},
    {L"KYTSM_306", [](Town& t) { t.Map(t.place, L"elsewhere"); t.place.SetDescription(L"changed"); }},
    // Identity, constraints and geometry
    {L"KYTSM_146", [](Town& t) { t.Sub(); t.place.GetIdentityProperties()->Add(&t.name); }},
    {L"KYTSM_264", [](Town& t) { AddKey(AddClass(*t.schema, L"New")).SetNullable(true); }},
    {L"KYTSM_267", [](Town& t) { AddKey(AddClass(*t.schema, L"New")).SetReadOnly(true); }},
    {L"KYTSM_268", [](Town& t) { AddClass<KytFeatureClass>(*t.schema, L"New"); }},
    {L"names 'name'", [](Town& t) { AddUnique(t.New(), {&t.name}); }},
    {L"KYTSM_234", [](Town& t) { t.thing.GetProperties()->Add(KytGeometricPropertyDefinition::Create(L"g")); }},
    {L"KYTSM_162", [](Town& t) { t.New().SetGeometryProperty(KytGeometricPropertyDefinition::Create(L"g")); }},
    {L"KYTSM_235", [](Town& t) { auto& sub = t.Sub(); sub.SetGeometryProperty(&AddGeometry(sub, L"g")); }},
    {L"KYTSM_321", [](Town& t) { t.place.GetGeometryProperty()->Delete(); }},
    {L"KYTSM_391", [](Town& t) { t.place.GetGeometryProperty()->SetGeometryTypes(KytGeometricType::Curve); }},
    // Names
    {L"KYTSM_313", [](Town& t) { t.Map(t.New(), L"a b"); }},
    {L"KYTSM_314", [](Town& t) { t.Map(t.New(), kTooLong); }},
    {L"KYTSM_315", [](Town& t) { t.Map(t.New(), L"select"); }},
    {L"KYTSM_302", [](Town& t) { t.MapNewColumn(L"a b"); }},
    {L"KYTSM_303", [](Town& t) { t.MapNewColumn(kTooLong); }},
    {L"KYTSM_304", [](Town& t) { t.MapNewColumn(L"image"); }},
    {L"KYTSM_305", [](Town& t) { t.MapNewColumn(L"NAME"); }},
    {L"KYTSM_305", [](Town& t) { t.MapNewColumn(L"X"); }},
    {L"another value is stored there", [](Town& t) { MapOrdinates(t.Map(t.New()), L"Geometry", L"both", L"both"); }},
    {L"KYTSM_272", [](Town& t) { t.place.GetAttributes()->Add(std::wstring(300, L'n'), L"v"); }},
    {L"Cannot store 'Town:Place.a.b'", [](Town& t) { AddData(t.place, L"a.b"); }},
    // Properties
    {L"is a clob, which is not supported", [](Town& t) { AddData(t.place, L"text", KytDataType::CLOB); }},
    {L"KYTSM_153", [](Town& t) { t.name.SetDataType(KytDataType::Int32); }},
    {L"KYTSM_155", [](Town& t) { t.Data(L"id").SetNullable(true); }},
    {L"KYTSM_157", [](Town& t) { t.Data(L"price").SetPrecision(11); }},
    {L"KYTSM_158", [](Town& t) { t.Data(L"price").SetScale(3); }},
    {L"KYTSM_338", [](Town& t) { t.name.SetIsAutoGenerated(true); }},
    {L"KYTSM_339", [](Town& t) { t.Data(L"id").SetIsAutoGenerated(false); }},
    {L"KYTSM_340", [](Town& t) { AddData(t.place, L"n", KytDataType::Int32).SetIsAutoGenerated(true); }},
    {L"KYTSM_351", [](Town& t) { AddData(t.Sub(), L"id", KytDataType::Int64).SetNullable(false); }},
    {L"KYTSM_242", [](Town& t) { AddData(t.Sub(), L"name").SetLength(51); }},
    {L"KYTSM_244", [](Town& t) { t.name.SetDefaultValue(L"none"); }},
    {L"KYTSM_197", [](Town& t) { auto& sub = t.Sub(); AddData(sub, L"n").SetNullable(false); t.Map(sub).SetTableMapping(KytRdbmsOvTableMappingType::Base); }},
    {L"KYTSM_204", [](Town& t) { t.place.GetProperties()->Remove(&t.name); t.PretendStored(AddGeometry(t.place, L"name")); }},
    {L"KYTSM_299", [](Town& t) { MapData(t.Map(t.place), L"name", L"elsewhere"); t.name.SetDescription(L"changed"); }},
    {L"KYTSM_300", [](Town& t) { MapData(t.Map(t.New()), L"Geometry", L"g"); }},
    {L"KYTSM_409", [](Town& t) { MapOrdinates(t.Map(t.New()), L"Geometry", {}, {}).SetGeometricColumnType(KytRdbmsOvGeometricColumnType::Ordinates); }},
    {L"Object properties are not supported.", [](Town& t) { t.place.GetProperties()->Add(KytObjectPropertyDefinition::Create(L"o")); }},
    {L"Association properties are not supported.", [](Town& t) { t.place.GetProperties()->Add(KytAssociationPropertyDefinition::Create(L"a")); }},
};
// clang-format on

class FaultyDefinitions : public SchemaTest {};
RUN_ON_ALL_DATABASES(FaultyDefinitions);

TEST_P(FaultyDefinitions, AreRefusedAndChangeNothing)
{
    // Nothing is accepted beforehand here, so each element counts as new and is created. The
    // temporary Town lives until the call has returned.
    connection->ApplySchema(*Town().schema);
    // Gives Place a row, so the faults concern a class that holds data, while Thing has none.
    Execute(R"(insert into "Place" ("X", "Y") values (1, 2))");
    const auto before = MetaSchemaRows();

    for (const Fault& fault : kFaults) {
        // Names the fault in a failure message, which would otherwise point at the same line for
        // each of them.
        SCOPED_TRACE(ZolStringP(fault.expected));
        // A new copy for each round keeps one fault from adding to the next.
        Town town;
        // Marks the whole copy as stored before the fault is made, so the edits of the fault are
        // the only pending changes. Without this, each class would be sent as new and clash with
        // the stored one before the fault is reached.
        town.schema->AcceptChanges();
        fault.make(town);
        // The mapping is passed in each round; it stays empty unless the fault fills it.
        EXPECT_RAISES(connection->ApplySchema(*town.schema, town.mapping.Peek()), KytSchemaException, fault.expected);
        // An assertion that ends the test, because after a fault that did change the rows, the
        // comparisons for the remaining faults would mean nothing. A wrong message, in contrast,
        // lets the loop go on.
        ASSERT_EQ(MetaSchemaRows(), before);
    }
}

}  // namespace
