/*
 * Holds typed literals, each of which is a value or the null of its type. KytDataValue is what
 * callers use without knowing the type. KytDataValueOf implements storage, null handling and the
 * type report once, and each final class picks a type and adds a getter of its own and its
 * Process. Null is an empty optional, so GetValue and the getters built on it raise an exception
 * then, and a caller asks IsNull first. The type is fixed for an object's life, while SetValue and
 * SetNull can change its content.
 */
#pragma once

#include "api/KytTypes.h"
#include "api/expression/KytExpression.h"
#include "common/ZolArray.h"
#include "common/ZolDateTime.h"

#include <cstdint>
#include <optional>
#include <utility>

/// A literal of one of the data types, or that type's null.
class KytDataValue : public KytValueExpression {
public:
    /// The null of that type.
    static ZolObjectP<KytDataValue> Create(KytDataType type);

    // A value of the type that goes with the argument's.
    static ZolObjectP<KytDataValue> Create(bool value);
    static ZolObjectP<KytDataValue> Create(std::uint8_t value);
    static ZolObjectP<KytDataValue> Create(std::int16_t value);
    // The overload is picked at compile time: Create(5) gives an Int32 value, Create(5.0f) a
    // Single and Create(5.0) a Double.
    static ZolObjectP<KytDataValue> Create(std::int32_t value);
    static ZolObjectP<KytDataValue> Create(std::int64_t value);
    static ZolObjectP<KytDataValue> Create(float value);
    static ZolObjectP<KytDataValue> Create(double value);
    static ZolObjectP<KytDataValue> Create(const ZolDateTime& value);
    static ZolObjectP<KytDataValue> Create(std::wstring_view value);
    // An exact match for wide literals, which come here rather than to the wstring_view overload.
    // A null pointer gives the String null.
    static ZolObjectP<KytDataValue> Create(const wchar_t* value);
    /// Any other pointer, narrow text above all, would silently become a boolean.
    static void Create(const void*) = delete;

    virtual KytDataType GetDataType() const = 0;
    virtual bool IsNull() const = 0;
    // Drops the value but keeps the data type.
    virtual void SetNull() = 0;

protected:
    // Does not return, so GetValue reaches its dereference only when there is a value.
    [[noreturn]] void ThrowIsNull() const;
};

using KytDataValueCollection = ZolCollection<KytDataValue>;

/// A large object, binary or of characters, as its bytes.
class KytLOBValue : public KytDataValue {
public:
    // Raises the exception on a null, because both subclasses read through GetValue.
    virtual ZolObjectP<ZolByteArray> GetData() const = 0;
};

/// What the values of all data types have in common. Reading a null raises a KytExpressionException.
template <class Derived, KytDataType kType, class T, class Base = KytDataValue>
class KytDataValueOf : public Base {
public:
    /// The null.
    static ZolObjectP<Derived> Create() { return ZolMake<Derived>(); }

    static ZolObjectP<Derived> Create(T value)
    {
        // Goes through SetValue, so that an empty T is treated the same way at creation as it is
        // later.
        auto created = Create();
        created->SetValue(std::move(value));
        return created;
    }

    KytDataType GetDataType() const final { return kType; }
    // Asks whether there is a value, not what it is: a boolean that holds false is not null.
    bool IsNull() const final { return !m_value; }
    void SetNull() final { m_value.reset(); }

    // The reference points into this object: SetValue changes what it shows, and SetNull ends the
    // life of what it refers to.
    const T& GetValue() const
    {
        if (!m_value)
            this->ThrowIsNull();
        return *m_value;
    }

    void SetValue(T value)
    {
        m_value = std::move(value);
        // A T that has a Peek member can itself be empty. Such a value is stored as the null, so
        // that IsNull reports it and GetValue raises the exception instead of handing out nothing.
        // The test reads *m_value because value has been moved from by then.
        if constexpr (requires { value.Peek(); })
            if (!*m_value)
                SetNull();
    }

private:
    std::optional<T> m_value;
};

class KytBooleanValue final : public KytDataValueOf<KytBooleanValue, KytDataType::Boolean, bool> {
public:
    ~KytBooleanValue() override;

    bool GetBoolean() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessBooleanValue(*this); }
};

class KytByteValue final : public KytDataValueOf<KytByteValue, KytDataType::Byte, std::uint8_t> {
public:
    ~KytByteValue() override;

    std::uint8_t GetByte() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessByteValue(*this); }
};

class KytDateTimeValue final : public KytDataValueOf<KytDateTimeValue, KytDataType::DateTime, ZolDateTime> {
public:
    ~KytDateTimeValue() override;

    ZolDateTime GetDateTime() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessDateTimeValue(*this); }
};

// Stores a double, as KytDoubleValue does; the data type and the Process operation tell the two
// apart.
class KytDecimalValue final : public KytDataValueOf<KytDecimalValue, KytDataType::Decimal, double> {
public:
    ~KytDecimalValue() override;

    double GetDecimal() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessDecimalValue(*this); }
};

class KytDoubleValue final : public KytDataValueOf<KytDoubleValue, KytDataType::Double, double> {
public:
    ~KytDoubleValue() override;

    double GetDouble() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessDoubleValue(*this); }
};

class KytInt16Value final : public KytDataValueOf<KytInt16Value, KytDataType::Int16, std::int16_t> {
public:
    ~KytInt16Value() override;

    std::int16_t GetInt16() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessInt16Value(*this); }
};

class KytInt32Value final : public KytDataValueOf<KytInt32Value, KytDataType::Int32, std::int32_t> {
public:
    ~KytInt32Value() override;

    std::int32_t GetInt32() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessInt32Value(*this); }
};

class KytInt64Value final : public KytDataValueOf<KytInt64Value, KytDataType::Int64, std::int64_t> {
public:
    ~KytInt64Value() override;

    std::int64_t GetInt64() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessInt64Value(*this); }
};

class KytSingleValue final : public KytDataValueOf<KytSingleValue, KytDataType::Single, float> {
public:
    ~KytSingleValue() override;

    float GetSingle() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessSingleValue(*this); }
};

class KytStringValue final : public KytDataValueOf<KytStringValue, KytDataType::String, ZolStringP> {
public:
    ~KytStringValue() override;

    const ZolStringP& GetString() const { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessStringValue(*this); }
};

// Stores the same type as KytCLOBValue. With KytLOBValue as the base in place of the default, a
// caller can read the bytes of either through GetData.
class KytBLOBValue final
    : public KytDataValueOf<KytBLOBValue, KytDataType::BLOB, ZolObjectP<ZolByteArray>, KytLOBValue> {
public:
    ~KytBLOBValue() override;

    ZolObjectP<ZolByteArray> GetData() const override { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessBLOBValue(*this); }
};

class KytCLOBValue final
    : public KytDataValueOf<KytCLOBValue, KytDataType::CLOB, ZolObjectP<ZolByteArray>, KytLOBValue> {
public:
    ~KytCLOBValue() override;

    ZolObjectP<ZolByteArray> GetData() const override { return GetValue(); }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessCLOBValue(*this); }
};
