/*
 * Pairs the messages about queries, filters and written values with a number and an English text,
 * for the exceptions raised while a query is turned into SQL. Code passes a constant and its
 * arguments to Message, or to RefuseFilter, which throws the result as a KytFilterException. The
 * placeholders are positional and typed, such as %1$ls for a wide string and %2$d for an integer,
 * so the arguments must agree with them in order and type. No number occurs twice in this list,
 * which a new entry should keep so.
 */
#pragma once

#include "api/KytException.h"
#include "connection/ConnectionMessages.h"

namespace RdbmsMessage {

inline constexpr auto CaseNotHandled = Entry(2225, L"Case not handled yet");
inline constexpr auto InternalError = Entry(2227, L"Internal error");
inline constexpr auto ExpectedObjectProperty = Entry(2229, L"Expected object property");
inline constexpr auto JoinColumnsMissing = Entry(2230, L"Primary key or foreign columns missing");
inline constexpr auto JoinColumnCountsDiffer = Entry(2231, L"Primary key and foreign column count should be the same");
inline constexpr auto UnsupportedMappingType = Entry(2232, L"Unsupported Property mapping type");
inline constexpr auto PropertyIsNotFound = Entry(2233, L"Property '%1$ls' is not found");
// Covers more than BLOB, CLOB and geometry literals: the filter processor also raises it for an
// identifier that stands for other than one column, such as a point kept in ordinate columns.
inline constexpr auto UnsupportedTypeInExpression = Entry(2234, L"Unsupported KYT type in expression");
inline constexpr auto NoTableOrPrimaryKey = Entry(2239, L"Table name or Primary key for class '%1$ls' does not exist");
inline constexpr auto ClassIsNull = Entry(2240, L"Class is null");
inline constexpr auto NoGeometryValue = Entry(2251, L"No geometry value");
inline constexpr auto UnsupportedPropertyType = Entry(2258, L"Unsupported Schema Property Type");
inline constexpr auto SchemaNotFoundForClass = Entry(2265, L"Schema not found for class '%1$ls'");
// Raised for an operation whose value lies beyond the table of operators, and for a null entry
// among a function's arguments or the values of an IN.
inline constexpr auto FilterProcessingError = Entry(2268, L"Filter processing error");
inline constexpr auto UnsupportedSpatialOperation = Entry(2316, L"Unsupported spatial operation");
inline constexpr auto SpatialNeedsFeatureClass =
    Entry(2435, L"Spatial condition can only be used with feature classes");
inline constexpr auto ObjectPropertyNotFound = Entry(2436, L"Object property '%1$ls' not found");
// The argument is the kind of condition, KytInCondition or KytNullCondition, as there is no
// property name to show.
inline constexpr auto MissingPropertyName = Entry(2460, L"%1$ls is missing the property name");
// An IN without values is refused before any of its SQL is written, because standard SQL has no
// empty value list.
inline constexpr auto EmptyValueList = Entry(2461, L"KytInCondition has an empty value list");
inline constexpr auto MissingOperand = Entry(2462, L"KytUnaryLogicalOperator is missing the operand");
inline constexpr auto OnlyNotSupported = Entry(2463, L"KytUnaryLogicalOperator supports only the 'Not' operation");
// The argument is the kind of node that AppendInfix was given, KytBinaryExpression or
// KytComparisonCondition; the message for the right side takes the same.
inline constexpr auto MissingLeftExpression = Entry(2464, L"%1$ls is missing the left expression");
inline constexpr auto MissingRightExpression = Entry(2465, L"%1$ls is missing the right expression");
inline constexpr auto MissingLeftOperand = Entry(2466, L"KytBinaryLogicalOperator is missing the left operand");
inline constexpr auto MissingRightOperand = Entry(2467, L"KytBinaryLogicalOperator is missing the right operand");
inline constexpr auto MissingExpression = Entry(2468, L"%1$ls is missing the expression");
inline constexpr auto OnlyNegateSupported = Entry(2469, L"KytUnaryExpression supports only the negate operation");
inline constexpr auto ClassTableDoesNotExist = Entry(2474, L"Table for class '%1$ls' does not exist");
inline constexpr auto NoTableForClass = Entry(2477, L"Table does not exist for class '%1$ls'");
inline constexpr auto StandaloneInstance =
    Entry(2478, L"Creating/Updating a standalone instance for class '%1$ls' is not allowed");
inline constexpr auto NoColumnForProperty = Entry(2479, L"Column does not exist for property '%1$ls'");
inline constexpr auto NoTableForProperty = Entry(2480, L"Table does not exist for object property '%1$ls'");
inline constexpr auto ShapeMismatch =
    Entry(2614, L"Shape dimensionality mismatch on geometric property '%1$ls' of the feature class '%2$ls'");
inline constexpr auto NotUserModifiable = Entry(2617, L"Property %1$ls is not user modifiable");
inline constexpr auto NoDatabaseMapping = Entry(2630, L"Property '%1$ls' from class '%2$ls' has no database mapping");

// Raised by RequirePlainName, for example for an empty name, for "a b" and for "1st".
inline constexpr auto NameNotPlain =
    Entry(3850, L"'%1$ls' is no valid name: use letters, digits and '_', beginning with a letter");
// Raised by ExactNumberText, since standard SQL has no numeric literal for these values.
inline constexpr auto NumberNotFinite = Entry(3851, L"A filter or expression cannot hold NaN or infinity");
// Raised when the options carry no collection of parameter values at all, which differs from a
// collection that lacks the one name.
inline constexpr auto ParameterNotSupported =
    Entry(3852, L"This command takes no parameters; put a value in place of ':%1$ls'");
inline constexpr auto NotAGeometricProperty = Entry(3853, L"'%1$ls' is not a geometric property of class '%2$ls'");
inline constexpr auto SpatialNeedsOrdinates =
    Entry(3854, L"A spatial condition needs a geometry in X and Y columns, which '%1$ls' is not");
// The argument is the limit itself, not the depth that the filter reached.
inline constexpr auto FilterTooDeep = Entry(3855, L"The filter or expression is nested more than %1$d deep");
inline constexpr auto GeometryIsEmpty = Entry(3856, L"The geometry of a spatial condition is empty");
inline constexpr auto ExpectedObjectOrAssociation = Entry(3857, L"Expected object or association property");
// Raised for a name that is plain but is not among the functions in the connection's expression
// capabilities.
inline constexpr auto FunctionNotSupported = Entry(3858, L"Function '%1$ls' is not supported");
// The second argument is the number of arguments that the call has, not the number that the
// function wants.
inline constexpr auto FunctionArgumentCount = Entry(3859, L"Function '%1$ls' cannot take %2$d arguments");
inline constexpr auto MappedColumnMissing =
    Entry(3860, L"Property '%1$ls' is mapped to column '%2$ls', which table '%3$ls' does not have.");
inline constexpr auto ParameterHasNoValue =
    Entry(3861, L"Parameter ':%1$ls' has no value: add one of that name to the command's parameter values");
inline constexpr auto ParameterValueDoesNotFit =
    Entry(3862, L"The value of parameter ':%1$ls' does not fit property '%2$ls': it is of another type, out of range, "
                L"not finite, or text with a zero character");
inline constexpr auto ParameterValueNotStorable =
    Entry(3864, L"The value of parameter ':%1$ls' is not finite, or is text with a zero character");
// Raised as a KytCommandException, unlike the filter's own faults, because the value comes from
// the command's parameter values and not from the filter.
inline constexpr auto ParameterValueNotData =
    Entry(3863, L"The value of parameter ':%1$ls' is no data value, which a filter or expression needs");

// Also for the values that an insert or update writes.
inline constexpr auto UnhandledType = Entry(2259, L"Unhandled type: %1$d");
inline constexpr auto ValueNotWritable = Entry(3902, L"Property '%1$ls' cannot be given that kind of value");
inline constexpr auto ValueNotStorable =
    Entry(3903, L"The value of property '%1$ls' is out of range, is not finite, or is text with a zero character");

inline constexpr auto JoinNeedsQualifiedNames =
    Entry(3865, L"Class '%1$ls' is read through a join, and the driver takes only plain SQL of one table, without "
                L"aliases or qualified names");

}  // namespace RdbmsMessage
