/*
 * Defines the texts for errors on schemas, classes, properties and spatial contexts, together with
 * a few plain nouns. Each entry pairs a number, which no other entry here shares, with a key
 * string and a text. The placeholders are positional, so a caller must pass its arguments in the
 * order of their numbers, which is not always the order in which the text shows them. `%1$ls`
 * takes a wide string and `%2$d` an integer, and the argument types have to agree.
 */
#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

// Elements
inline constexpr auto ElementFinalized = Entry(2550, L"KYTSM_335", L"Cannot update '%1$ls': it is already in use.");
// One text covers both an empty name and a forbidden character. The second argument lists the
// forbidden characters.
inline constexpr auto UnusableName =
    Entry(2705, L"", L"Cannot store '%1$ls': a name must not be empty or contain any of \"%2$ls\".");
// This entry and the four after it are nouns without placeholders, so they take no arguments.
inline constexpr auto SchemaElementKind = Entry(2481, L"", L"Schema Element");
inline constexpr auto AttributeDictionaryKind = Entry(2482, L"", L"Schema Attribute Dictionary");
inline constexpr auto DescriptionItem = Entry(2483, L"", L"Description");
inline constexpr auto NameItem = Entry(2486, L"", L"Name");
inline constexpr auto ValueItem = Entry(2487, L"", L"Value");

// Schemas
inline constexpr auto UnsupportedHostClassType =
    Entry(2330, L"KYTSM_125", L"Class '%1$ls' is of a type that is not supported.");
// Takes the type name as it was read from the class row, whereas the entry for host classes takes
// the qualified name of the class.
inline constexpr auto UnsupportedStoredClassType =
    Entry(2332, L"KYTSM_127", L"The stored class type '%1$ls' is not supported.");
// The schema name is passed first although the text shows it last: "Roads" and "Lane" give "Cannot
// modify class 'Lane': schema 'Roads' has no such class."
inline constexpr auto ClassToModifyNotFound =
    Entry(2378, L"KYTSM_173", L"Cannot modify class '%2$ls': schema '%1$ls' has no such class.");
inline constexpr auto AmbiguousClassName =
    Entry(2379, L"KYTSM_174", L"The class name '%1$ls' is ambiguous: schemas '%2$ls' and '%3$ls' both have it.");
inline constexpr auto ClassExists = Entry(2419, L"KYTSM_214", L"Cannot add class '%1$ls': it exists already.");
inline constexpr auto DestroySchemaFailed = Entry(2424, L"KYTSM_219", L"Failed to destroy schema '%1$ls'.");
inline constexpr auto MetaClassSchemaIsFixed =
    Entry(2425, L"KYTSM_220", L"Schema '%1$ls' belongs to the provider and cannot be changed.");
inline constexpr auto ApplySchemaFailed = Entry(2426, L"KYTSM_221", L"Failed to apply schema '%1$ls'.");
inline constexpr auto SchemaExists = Entry(2427, L"KYTSM_222", L"Cannot add schema '%1$ls': it exists already.");
// Worded for modification only. Destroying a schema that does not exist counts as success and
// needs no error.
inline constexpr auto SchemaNotFound = Entry(2428, L"KYTSM_223", L"Cannot modify schema '%1$ls': it does not exist.");
// Names no schema, because one run can cover all of them.
inline constexpr auto SynchPhysicalFailed =
    Entry(2490, L"KYTSM_277", L"Failed to bring the tables in line with the feature schemas.");
inline constexpr auto SchemaIsConfigured =
    Entry(2701, L"", L"Schema '%1$ls' comes from the connection's configuration and cannot be changed.");

// Spatial contexts
inline constexpr auto SpatialContextExists =
    Entry(2491, L"KYTSM_278", L"Cannot create spatial context '%1$ls': it exists already.");
inline constexpr auto SpatialContextNotFound = Entry(2537, L"KYTSM_322", L"Spatial context '%1$ls' does not exist.");
inline constexpr auto SpatialContextWithoutName = Entry(2636, L"KYTSM_412", L"A spatial context needs a name.");
inline constexpr auto SpatialContextWithoutGroup =
    Entry(2637, L"KYTSM_413", L"The metaschema lacks the definition of spatial context '%1$ls'.");
// The second argument names a single property, even if several use the context.
inline constexpr auto SpatialContextInUse =
    Entry(2638, L"KYTSM_414", L"Cannot destroy spatial context '%1$ls': property '%2$ls' uses it.");
inline constexpr auto SpatialContextsNotStored = Entry(
    2702, L"",
    L"Cannot change spatial context '%1$ls': this connection does not take its spatial contexts from a metaschema.");

// Properties
inline constexpr auto PropertyColumnFailed = Entry(2388, L"KYTSM_183", L"Cannot give property '%1$ls' a column: %2$ls");
inline constexpr auto PropertyTypeChange =
    Entry(2409, L"KYTSM_204", L"Cannot change property '%1$ls' from a %2$ls to a %3$ls property.");
// The arguments are the property, its base class and the base property, but the text shows the
// third before the second.
inline constexpr auto BasePropertyConflict =
    Entry(2450, L"KYTSM_242", L"Property '%1$ls' conflicts with property '%3$ls' of its base class '%2$ls'.");
// The faulty source property is passed first and the derived one second, the reverse of their
// order in the text.
inline constexpr auto SourcePropertyFaulty =
    Entry(2458, L"KYTSM_246", L"Cannot derive property '%2$ls' from the faulty property '%1$ls': %3$ls");
inline constexpr auto WrongPropertyMapping =
    Entry(2515, L"KYTSM_300", L"The mapping of property '%1$ls' is for another kind of property.");
inline constexpr auto PropertyFinalizeLoop = Entry(2532, L"KYTSM_317", L"Property '%1$ls' depends on itself.");

// Data properties
inline constexpr auto ClobNotSupported =
    Entry(2356, L"KYTSM_151", L"Property '%1$ls' is a clob, which is not supported.");
inline constexpr auto DataTypeNotSupported = Entry(2357, L"KYTSM_152", L"Property '%1$ls' is of an unknown data type.");
// The old type is passed before the new one. The length, precision and scale entries below keep
// the same order, so a length cut from 50 to 20 passes 50, then 20.
inline constexpr auto DataTypeChange =
    Entry(2358, L"KYTSM_153", L"Cannot change the data type of property '%1$ls' from %2$ls to %3$ls.");
inline constexpr auto MadeNotNullable =
    Entry(2359, L"KYTSM_154", L"Cannot make the nullable property '%1$ls' not nullable.");
inline constexpr auto MadeNullable = Entry(2360, L"KYTSM_155", L"Cannot make property '%1$ls' nullable.");
inline constexpr auto LengthChange =
    Entry(2361, L"KYTSM_156", L"Cannot change the length of property '%1$ls' from %2$d to %3$d.");
inline constexpr auto PrecisionChange =
    Entry(2362, L"KYTSM_157", L"Cannot change the precision of property '%1$ls' from %2$d to %3$d.");
inline constexpr auto ScaleChange =
    Entry(2363, L"KYTSM_158", L"Cannot change the scale of property '%1$ls' from %2$d to %3$d.");
// Rows of the base class lie in the same table and have no value for this property, so a column
// that must not be null would refuse them.
inline constexpr auto NotNullInSharedTable =
    Entry(2402, L"KYTSM_197",
          L"Property '%1$ls' must be nullable, because class '%2$ls' shares the table of its base class.");
inline constexpr auto DefaultValueRefused =
    Entry(2453, L"KYTSM_244", L"Property '%1$ls' has a default value, which is not supported.");
// Here the new column comes second and the old one third, unlike the entries that read "from" old
// "to" new.
inline constexpr auto ColumnChange =
    Entry(2514, L"KYTSM_299", L"Cannot move property '%1$ls' to column '%2$ls' from column '%3$ls'.");
inline constexpr auto MadeAutoGenerated =
    Entry(2553, L"KYTSM_338", L"Cannot make the existing property '%1$ls' auto-generated.");
inline constexpr auto MadeNotAutoGenerated =
    Entry(2554, L"KYTSM_339", L"Property '%1$ls' cannot stop being auto-generated.");
inline constexpr auto AutoGeneratedType =
    Entry(2555, L"KYTSM_340", L"Property '%1$ls' cannot be auto-generated, because it is of type %2$ls.");
// Covers a mismatch in either direction. The property itself is passed first, then its base
// property.
inline constexpr auto AutoGeneratedConflict = Entry(
    2566, L"KYTSM_351", L"Property '%1$ls' and its base property '%2$ls' must both be auto-generated, or neither.");

// Geometric properties
inline constexpr auto GeometryTypesRemoved = Entry(
    2615, L"KYTSM_391", L"Cannot narrow the geometry types of property '%1$ls' from %2$d to %3$d: it has values.");
inline constexpr auto WrongOrdinateMapping =
    Entry(2633, L"KYTSM_409",
          L"Property '%1$ls' is mapped to ordinate columns, so it can have no other column or content type.");
inline constexpr auto OrdinateColumnUsed =
    Entry(2703, L"", L"Cannot store an ordinate of property '%1$ls' in column '%2$ls': another value is stored there.");

}  // namespace SmMessage
