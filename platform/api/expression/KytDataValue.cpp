/*
 * Creates literals whose concrete class follows either from a KytDataType or from the C++ type of
 * the argument. The overload that takes a type gives nulls, the others take a value, and the
 * caller gets a KytDataValue in each case. The exception for reading a null is also raised here,
 * in one place for all the classes.
 */
#include "api/expression/KytDataValue.h"

#include "api/expression/KytExpressionMessages.h"

ZolObjectP<KytDataValue> KytDataValue::Create(KytDataType type)
{
    // With no default label, the compiler can warn about an enumerator that has no case. A number
    // cast to KytDataType that matches no case falls out of the switch and ends in
    // ZolThrowBadParameter.
    switch (type) {
    case KytDataType::Boolean:
        return KytBooleanValue::Create();
    case KytDataType::Byte:
        return KytByteValue::Create();
    case KytDataType::DateTime:
        return KytDateTimeValue::Create();
    case KytDataType::Decimal:
        return KytDecimalValue::Create();
    case KytDataType::Double:
        return KytDoubleValue::Create();
    case KytDataType::Int16:
        return KytInt16Value::Create();
    case KytDataType::Int32:
        return KytInt32Value::Create();
    case KytDataType::Int64:
        return KytInt64Value::Create();
    case KytDataType::Single:
        return KytSingleValue::Create();
    case KytDataType::String:
        return KytStringValue::Create();
    case KytDataType::BLOB:
        return KytBLOBValue::Create();
    case KytDataType::CLOB:
        return KytCLOBValue::Create();
    }
    ZolThrowBadParameter();
}

ZolObjectP<KytDataValue> KytDataValue::Create(bool value)
{
    return KytBooleanValue::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(std::uint8_t value)
{
    return KytByteValue::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(std::int16_t value)
{
    return KytInt16Value::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(std::int32_t value)
{
    return KytInt32Value::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(std::int64_t value)
{
    return KytInt64Value::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(float value)
{
    return KytSingleValue::Create(value);
}

// Gives a Double, not a Decimal, although both store a double. A Decimal literal with a value
// comes from KytDecimalValue::Create.
ZolObjectP<KytDataValue> KytDataValue::Create(double value)
{
    return KytDoubleValue::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(const ZolDateTime& value)
{
    return KytDateTimeValue::Create(value);
}

ZolObjectP<KytDataValue> KytDataValue::Create(std::wstring_view value)
{
    return KytStringValue::Create(value);
}

// A null pointer stands for the String null, so only real text reaches the Create that takes a
// value.
ZolObjectP<KytDataValue> KytDataValue::Create(const wchar_t* value)
{
    return value ? KytStringValue::Create(value) : KytStringValue::Create();
}

// GetDataType is virtual, so this one function names the right type for each class.
void KytDataValue::ThrowIsNull() const
{
    throw KytExpressionException::Create(Message(KytMessage::ValueIsNull, KytDataTypeName(GetDataType())));
}

// These are the first non-inline virtual functions of their classes, so with GCC and Clang on
// Linux the vtables and type information are emitted here, once.
KytBooleanValue::~KytBooleanValue() = default;
KytByteValue::~KytByteValue() = default;
KytDateTimeValue::~KytDateTimeValue() = default;
KytDecimalValue::~KytDecimalValue() = default;
KytDoubleValue::~KytDoubleValue() = default;
KytInt16Value::~KytInt16Value() = default;
KytInt32Value::~KytInt32Value() = default;
KytInt64Value::~KytInt64Value() = default;
KytSingleValue::~KytSingleValue() = default;
KytStringValue::~KytStringValue() = default;
KytBLOBValue::~KytBLOBValue() = default;
KytCLOBValue::~KytCLOBValue() = default;
