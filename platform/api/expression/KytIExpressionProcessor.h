/*
 * Declares the visitor that tells expressions apart by kind without casts. An expression's Process
 * makes one call here, with itself as the argument. It does not visit operands or function
 * arguments, so an implementation decides whether and in what order to go down. Since the
 * operations are pure, a new one added here has to be implemented by each concrete processor
 * before it can be instantiated.
 */
#pragma once

// Forward declarations are enough for references. Including the classes' headers would make a
// cycle, as they include this one through KytExpression.h.
class KytBLOBValue;
class KytBinaryExpression;
class KytBooleanValue;
class KytByteValue;
class KytCLOBValue;
class KytComputedIdentifier;
class KytDateTimeValue;
class KytDecimalValue;
class KytDoubleValue;
class KytFunction;
class KytGeometryValue;
class KytIdentifier;
class KytInt16Value;
class KytInt32Value;
class KytInt64Value;
class KytParameter;
class KytSingleValue;
class KytStringValue;
class KytUnaryExpression;

/// A visitor of expressions: KytExpression::Process calls the operation for the expression's own kind.
class KytIExpressionProcessor {
public:
    virtual void ProcessBinaryExpression(const KytBinaryExpression& expression) = 0;
    virtual void ProcessUnaryExpression(const KytUnaryExpression& expression) = 0;
    virtual void ProcessFunction(const KytFunction& function) = 0;
    virtual void ProcessIdentifier(const KytIdentifier& identifier) = 0;
    // A computed identifier comes here and not to ProcessIdentifier, although its class derives
    // from KytIdentifier.
    virtual void ProcessComputedIdentifier(const KytComputedIdentifier& identifier) = 0;
    virtual void ProcessParameter(const KytParameter& parameter) = 0;
    virtual void ProcessBooleanValue(const KytBooleanValue& value) = 0;
    virtual void ProcessByteValue(const KytByteValue& value) = 0;
    virtual void ProcessDateTimeValue(const KytDateTimeValue& value) = 0;
    virtual void ProcessDecimalValue(const KytDecimalValue& value) = 0;
    virtual void ProcessDoubleValue(const KytDoubleValue& value) = 0;
    virtual void ProcessInt16Value(const KytInt16Value& value) = 0;
    virtual void ProcessInt32Value(const KytInt32Value& value) = 0;
    virtual void ProcessInt64Value(const KytInt64Value& value) = 0;
    virtual void ProcessSingleValue(const KytSingleValue& value) = 0;
    virtual void ProcessStringValue(const KytStringValue& value) = 0;
    virtual void ProcessBLOBValue(const KytBLOBValue& value) = 0;
    virtual void ProcessCLOBValue(const KytCLOBValue& value) = 0;
    virtual void ProcessGeometryValue(const KytGeometryValue& value) = 0;

protected:
    // Protected and not virtual, so a processor cannot be deleted through this interface; its
    // owner has to hold it by its own type.
    ~KytIExpressionProcessor() = default;
};
