/*
 * Pairs each error about a logical class with a number, a string and an English text whose gaps
 * are filled in when the error is raised. Code hands one of these constants to Message together
 * with the values, as CheckRootObjectName does with RootTableNameTooLong. The gaps are numbered,
 * so values are passed in the order of the numbers, not in the order in which the sentence
 * mentions them. That order differs between messages that look alike, so it has to be read off the
 * text at each use. A gap marked ls takes a wide string and one marked d an integer.
 */
#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

// Type names
inline constexpr auto UnknownClassTypeName = Entry(2216, L"KYTSM_11", L"'%1$ls' is not the name of a class type.");
// Has no quotes around its value, unlike the entry above, which quotes a name.
inline constexpr auto UnknownClassType = Entry(2217, L"KYTSM_12", L"%1$ls is not a class type.");
inline constexpr auto UnknownPropertyType = Entry(2219, L"KYTSM_14", L"%1$ls is not a property type.");
inline constexpr auto UnknownDataType = Entry(2364, L"KYTSM_159", L"'%1$ls' is not a data type.");

// Base classes
inline constexpr auto BaseClassLoop =
    Entry(2335, L"KYTSM_130", L"Class '%2$ls' cannot derive from '%1$ls': its base classes form a loop.");
// The base class comes first and the derived class second. With the values A and B the text says
// that the base class A of class B does not exist.
inline constexpr auto BaseClassNotFound =
    Entry(2336, L"KYTSM_131", L"The base class '%1$ls' of class '%2$ls' does not exist.");
inline constexpr auto BaseClassDeleted =
    Entry(2337, L"KYTSM_132", L"Cannot delete class '%1$ls': class '%2$ls' derives from it.");
// Here the derived class is the first value and its base class the second, the reverse of
// BaseClassNotFound.
inline constexpr auto BaseClassOfOtherType =
    Entry(2438, L"KYTSM_233", L"Class '%1$ls' is not of the same type as its base class '%2$ls'.");
inline constexpr auto BaseClassWithoutSchema =
    Entry(2441, L"KYTSM_236", L"The base class '%1$ls' of class '%2$ls' belongs to no schema.");

// Updates
inline constexpr auto ClassTypeChange =
    Entry(2345, L"KYTSM_140", L"Cannot change the type of class '%1$ls' from %2$ls to %3$ls.");
// The old base class is the second value and the new one the third.
inline constexpr auto BaseClassChange =
    Entry(2346, L"KYTSM_141", L"Cannot change the base class of '%1$ls' from '%2$ls' to '%3$ls'.");
inline constexpr auto MadeConcrete = Entry(2347, L"KYTSM_142", L"Class '%1$ls' cannot stop being abstract.");
inline constexpr auto MadeAbstract = Entry(2348, L"KYTSM_143", L"Cannot make the existing class '%1$ls' abstract.");
inline constexpr auto PropertyExists =
    Entry(2349, L"KYTSM_144", L"Cannot add property '%1$ls': class '%2$ls' has it already.");
// Takes the class first and the property second, whereas PropertyExists takes the property first.
// Swapped values would still format, since both are strings, but the sentence would be false.
inline constexpr auto PropertyToModifyNotFound =
    Entry(2350, L"KYTSM_145", L"Cannot modify property '%2$ls': class '%1$ls' has no such property.");
inline constexpr auto GeometryInPlainClass =
    Entry(2439, L"KYTSM_234", L"Class '%2$ls' is no feature class, so it cannot have the geometric property '%1$ls'.");

// Identity and constraints
inline constexpr auto InheritedIdentityChange =
    Entry(2351, L"KYTSM_146", L"Class '%1$ls' cannot have the identity (%2$ls): it inherits (%3$ls).");
// The wanted identity is the second value and the present one the third, the reverse of
// ClassTypeChange, which goes from the second to the third. Both are lists that the text puts in
// parentheses.
inline constexpr auto IdentityChange =
    Entry(2352, L"KYTSM_147", L"Cannot change the identity of class '%1$ls' to (%2$ls) from (%3$ls).");
// The second value ends the sentence after a colon, so it has to read as a reason by itself.
inline constexpr auto FeatIdNotFound = Entry(2391, L"KYTSM_186", L"Cannot find the feature id of class '%1$ls': %2$ls");
inline constexpr auto NullableIdentity =
    Entry(2476, L"KYTSM_264", L"The identity property '%1$ls' must not be nullable.");
inline constexpr auto ReadOnlyIdentity =
    Entry(2479, L"KYTSM_267", L"The identity property '%1$ls' is read-only, so it must be auto-generated.");
inline constexpr auto FeatureClassWithoutIdentity =
    Entry(2480, L"KYTSM_268", L"Feature class '%1$ls' has no identity properties.");
inline constexpr auto AssociationColumnWithoutProperty =
    Entry(2501, L"KYTSM_287", L"A join column of association '%1$ls' belongs to no data property.");
inline constexpr auto UniqueOverUnknownProperty =
    Entry(2704, L"", L"A unique constraint of class '%1$ls' names '%2$ls', which is none of its data properties.");
inline constexpr auto UniquePropertyDeleted =
    Entry(2706, L"", L"Cannot delete property '%1$ls': a unique constraint has it together with others.");

// Geometry
inline constexpr auto SeveralGeometries =
    Entry(2366, L"KYTSM_161", L"Feature class '%1$ls' has more than one geometric property.");
// Concerns a geometry that is named but not found among the properties, whereas SeveralGeometries
// concerns a class that has more than one.
inline constexpr auto GeometryPropertyNotFound =
    Entry(2367, L"KYTSM_162", L"Feature class '%1$ls' has no geometric property '%2$ls' to be its geometry.");
// The property is the first value and the class the second, as in GeometryInPlainClass.
inline constexpr auto SecondGeometry = Entry(
    2437, L"KYTSM_232", L"This data store allows class '%2$ls' no geometric property '%1$ls' beside its geometry.");
inline constexpr auto GeometryDiffersFromAncestor =
    Entry(2440, L"KYTSM_235", L"Feature class '%1$ls' must have the same geometry property as its ancestor '%2$ls'.");
inline constexpr auto GeometryPropertyDeleted =
    Entry(2536, L"KYTSM_321", L"Cannot delete property '%1$ls': it is the geometry of class '%2$ls'.");

// Tables and joins
inline constexpr auto JoinColumnCount =
    Entry(2341, L"KYTSM_136", L"Cannot join table '%1$ls' to '%2$ls': the lists of join columns do not pair up.");
// The table to be joined is the second value and the table it is joined to the first, while
// JoinColumnCount has them the other way round.
inline constexpr auto JoinColumnMissing =
    Entry(2342, L"KYTSM_137", L"Cannot join table '%2$ls' to '%1$ls': it has no column '%3$ls'.");
// Differs from JoinColumnMissing in the table that lacks the column: here it is the join's target,
// the first value.
inline constexpr auto JoinTargetColumnMissing =
    Entry(2343, L"KYTSM_138", L"Cannot join table '%2$ls' to '%1$ls', which has no column '%3$ls'.");
// The limit is the integer and comes before the class, so the call passes the maximum first.
inline constexpr auto RootTableNameTooLong =
    Entry(2377, L"KYTSM_172", L"The root table's name for class '%2$ls' is longer than %1$d bytes.");
inline constexpr auto TableChange =
    Entry(2521, L"KYTSM_306", L"Cannot move class '%1$ls' from table '%2$ls' to '%3$ls'.");
inline constexpr auto InvalidTableName =
    Entry(2528, L"KYTSM_313", L"The table name '%2$ls' for class '%1$ls' has characters that are not allowed.");
// The limit stands between the class and the table name: class, maximum, name.
// RootTableNameTooLong has it in front instead.
inline constexpr auto TableNameTooLong =
    Entry(2529, L"KYTSM_314", L"The table name '%3$ls' for class '%1$ls' is longer than %2$d bytes.");
inline constexpr auto ReservedTableName =
    Entry(2530, L"KYTSM_315", L"The table name '%2$ls' for class '%1$ls' is a reserved word.");

// Columns
inline constexpr auto InvalidColumnName =
    Entry(2517, L"KYTSM_302", L"The column name '%2$ls' for property '%1$ls' has characters that are not allowed.");
// Takes the property, the maximum and the column name in that order, like TableNameTooLong with
// its class.
inline constexpr auto ColumnNameTooLong =
    Entry(2518, L"KYTSM_303", L"The column name '%3$ls' for property '%1$ls' is longer than %2$d characters.");
inline constexpr auto ReservedColumnName =
    Entry(2519, L"KYTSM_304", L"The column name '%2$ls' for property '%1$ls' is a reserved word.");
// The column is the first value and the property that wants it the second. The property that
// already holds the column is not named.
inline constexpr auto ColumnNameUsed =
    Entry(2520, L"KYTSM_305", L"Column '%1$ls' cannot hold property '%2$ls': it holds another property.");

}  // namespace SmMessage
