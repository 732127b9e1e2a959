/*
 * Turns expression values into statement parameters and runs statements with them. ToParameter
 * settles nulls and values that are not plain data, then Conversion picks a form from the value's
 * own type and the column's target type, raising where the column could not hold it.
 * CheckParameterFits answers a similar question without converting, through Fits. The two execute
 * functions bind the finished values by position.
 */
#include "query/KytRdbmsParameterValues.h"

#include "api/expression/KytGeometryValue.h"
#include "connection/KytRdbmsConnection.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "query/QueryMessages.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The cast is unchecked: Value must be the class that belongs to the value's data type. Callers
// therefore test GetDataType first, and they rule out null values before they get here.
template <class Value>
const auto& ValueOf(const KytDataValue& value)
{
    return static_cast<const Value&>(value).GetValue();
}

RdbmsBytes BytesOf(const ZolByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// Converts the values of one property.
struct Conversion {
    RdbmsValue Convert(const KytDataValue& value) const
    {
        switch (value.GetDataType()) {
        case KytDataType::Boolean:
            // A boolean travels as 1 or 0 and then follows the rules for whole numbers, so true
            // becomes "1" for a text column.
            return Integer(ValueOf<KytBooleanValue>(value));
        case KytDataType::Byte:
            return Integer(ValueOf<KytByteValue>(value));
        case KytDataType::Int16:
            return Integer(ValueOf<KytInt16Value>(value));
        case KytDataType::Int32:
            return Integer(ValueOf<KytInt32Value>(value));
        case KytDataType::Int64:
            return Integer(ValueOf<KytInt64Value>(value));
        case KytDataType::Single:
            return Real(ValueOf<KytSingleValue>(value));
        case KytDataType::Double:
            return Real(ValueOf<KytDoubleValue>(value));
        case KytDataType::Decimal:
            return Real(ValueOf<KytDecimalValue>(value));
        case KytDataType::DateTime:
            return Moment(ValueOf<KytDateTimeValue>(value));
        case KytDataType::String:
            return Text(ValueOf<KytStringValue>(value));
        case KytDataType::BLOB:
            return Bytes(*ValueOf<KytBLOBValue>(value));
        // There is no conversion for a CLOB; it leaves the switch and raises, naming the type
        // rather than the property.
        case KytDataType::CLOB:
            break;
        }
        throw KytCommandException::Create(Message(RdbmsMessage::UnhandledType, value.GetDataType()));
    }

    RdbmsValue Integer(std::int64_t number) const
    {
        // A byte's column can be wider than a byte, and the number would be read back as another.
        Require(target != KytDataType::Byte || std::in_range<std::uint8_t>(number), RdbmsMessage::ValueNotStorable);
        const SqlDialect& dialect = connection.GetDbiConnection().GetSession().GetDialect();
        // The number 42 goes to a text column as "42". For a boolean column the dialect decides
        // between the text "1" and the number 1.
        if (target == KytDataType::String || (target == KytDataType::Boolean && dialect.bindsBooleanAsText))
            return std::to_string(number);
        return number;
    }

    /// A decimal column gets the digits that the application meant, not those of the nearest binary fraction.
    RdbmsValue Real(std::floating_point auto number) const
    {
        // NaN and the infinities are turned away before either form is chosen, so neither reaches
        // a column as text.
        Require(std::isfinite(number), RdbmsMessage::ValueNotStorable);
        // The number still has its own type here. A float 0.1 widened to double first would be
        // 0.100000001490116..., and its text would show digits that nobody entered.
        if (target == KytDataType::String || target == KytDataType::Decimal)
            return ZolStringP::FromNumber(number).ToUtf8();
        return static_cast<double>(number);
    }

    RdbmsValue Moment(const ZolDateTime& moment) const
    {
        // The target plays no part: a date always goes out as text in the connection's format. An
        // empty text counts as a failure to write the date and raises.
        const ZolStringP text = connection.DateTimeToDbString(moment);
        Require(!text.IsEmpty(), RdbmsMessage::ValueNotWritable);
        return text.ToUtf8();
    }

    /// Drivers cut text at a zero character.
    RdbmsValue Text(const ZolStringP& text) const
    {
        Require(text.View().find(L'\0') == std::wstring_view::npos, RdbmsMessage::ValueNotStorable);
        return text.ToUtf8();
    }

    // Bytes have no text or number form, so any target but a BLOB raises.
    RdbmsValue Bytes(const ZolByteArray& bytes) const
    {
        Require(target == KytDataType::BLOB, RdbmsMessage::ValueNotWritable);
        return BytesOf(bytes);
    }

    void Require(bool condition, const ZolMessage& otherwise) const
    {
        if (!condition)
            throw KytCommandException::Create(Message(otherwise, name));
    }

    KytRdbmsConnection& connection;
    // Borrowed, like the connection, so a Conversion must not outlive the call that makes it.
    std::wstring_view name;
    KytDataType target;
};

std::unique_ptr<GdbiPreparedStatement> PrepareBound(GdbiSession& session, std::wstring_view sql,
                                                    std::span<const RdbmsValue> parameters)
{
    auto statement = session.Prepare(sql);
    int position = 0;
    // Positions count from 1, hence the increment before the use. The order of the values must be
    // that of the '?'s in the SQL.
    for (const RdbmsValue& value : parameters)
        statement->BindValue(++position, value);
    return statement;
}

/// The number of a whole-number value; none for a value of another type.
std::optional<std::int64_t> WholeNumberOf(const KytDataValue& value)
{
    switch (value.GetDataType()) {
    case KytDataType::Byte:
        return ValueOf<KytByteValue>(value);
    case KytDataType::Int16:
        return ValueOf<KytInt16Value>(value);
    case KytDataType::Int32:
        return ValueOf<KytInt32Value>(value);
    case KytDataType::Int64:
        return ValueOf<KytInt64Value>(value);
    default:
        return std::nullopt;
    }
}

/// The number of a value of a real type; none for a value of another type.
std::optional<double> RealNumberOf(const KytDataValue& value)
{
    switch (value.GetDataType()) {
    case KytDataType::Single:
        return ValueOf<KytSingleValue>(value);
    case KytDataType::Double:
        return ValueOf<KytDoubleValue>(value);
    case KytDataType::Decimal:
        return ValueOf<KytDecimalValue>(value);
    default:
        return std::nullopt;
    }
}

// Sorts the value into a whole number, a real number or neither, and then judges it by the target.
// At most one of the two optionals is filled, and both stay empty for text, dates and bytes.
bool Fits(const KytDataValue& value, KytDataType target)
{
    if (value.IsNull())
        return true;
    // A boolean is 1 or 0 to a column of numbers, which is where some databases keep booleans.
    const std::optional<std::int64_t> whole = value.GetDataType() == KytDataType::Boolean
                                                  ? std::optional<std::int64_t>(ValueOf<KytBooleanValue>(value))
                                                  : WholeNumberOf(value);
    const std::optional<double> real = RealNumberOf(value);
    const bool isNumber = whole || (real && std::isfinite(*real));
    switch (target) {
    case KytDataType::Boolean:
        // The number 2 fails, and so does the real number 1.0, because it leaves `whole` empty.
        return whole && (*whole == 0 || *whole == 1);
    case KytDataType::Byte:
        // 255 fits; 256 and -1 do not. in_range compares the mathematical values, so nothing wraps
        // around before the test, as a cast would.
        return whole && std::in_range<std::uint8_t>(*whole);
    case KytDataType::Int16:
        return whole && std::in_range<std::int16_t>(*whole);
    case KytDataType::Int32:
        return whole && std::in_range<std::int32_t>(*whole);
    case KytDataType::Int64:
        // Real numbers never pass as whole ones, not even 3.0.
        return whole.has_value();
    case KytDataType::Single:
        // This is a test of range, not of precision: 0.1 fits although a float rounds it, while
        // 1e39 is above the largest float, about 3.4e38.
        return whole || (real && std::isfinite(*real) && std::abs(*real) <= std::numeric_limits<float>::max());
    case KytDataType::Double:
    case KytDataType::Decimal:
        return isNumber;
    case KytDataType::String:
        // Numbers and booleans fit because Conversion writes them out as text. Text with a zero
        // character is refused here as it is there.
        return isNumber || (value.GetDataType() == KytDataType::String &&
                            ValueOf<KytStringValue>(value).View().find(L'\0') == std::wstring_view::npos);
    case KytDataType::DateTime:
    // Nothing is converted to a date or to bytes, so the types must be equal.
    case KytDataType::BLOB:
        return value.GetDataType() == target;
    case KytDataType::CLOB:
        break;
    }
    return false;
}

}  // namespace

bool IsNullValue(const KytValueExpression* value)
{
    // A null pointer fails both casts and ends at `!value`, which makes it a null value. An
    // expression that is neither data nor geometry counts as not null.
    if (const auto* data = dynamic_cast<const KytDataValue*>(value))
        return data->IsNull();
    const auto* geometry = dynamic_cast<const KytGeometryValue*>(value);
    return geometry ? geometry->IsNull() : !value;
}

RdbmsValue ToParameter(KytRdbmsConnection& connection, std::wstring_view name, KytDataType target,
                       const KytValueExpression* value)
{
    const auto* data = dynamic_cast<const KytDataValue*>(value);
    if (data && !data->IsNull())
        return Conversion{connection, name, target}.Convert(*data);
    // Reached by null data, a null geometry or no value at all. The NULL has no type of its own,
    // so it records whether its column holds bytes.
    if (IsNullValue(value))
        return RdbmsNull{.binary = target == KytDataType::BLOB};
    // What is left is not null and not data. A geometry is a wrong argument to this function; any
    // other expression, such as one still to be computed, is reported under the property's name.
    if (dynamic_cast<const KytGeometryValue*>(value))
        ZolThrowBadParameter();
    throw KytCommandException::Create(Message(RdbmsMessage::ValueNotWritable, name));
}

ZolObjectP<KytValueExpression> GetParameterValue(const KytParameterValueCollection& values, std::wstring_view name)
{
    const KytParameterValue* entry = values.PeekItem(name);
    // A missing entry and an entry without a value both end as a null pointer and share one
    // message.
    auto value = entry ? entry->GetValue() : nullptr;
    if (!value)
        throw KytCommandException::Create(Message(RdbmsMessage::ParameterHasNoValue, name));
    return value;
}

void CheckParameterFits(std::wstring_view parameter, const KytValueExpression& value, KytDataType target,
                        std::wstring_view property)
{
    // Geometries and other expressions leave `data` null and are refused for every target.
    const auto* data = dynamic_cast<const KytDataValue*>(&value);
    if (data && Fits(*data, target))
        return;
    if (property.empty())
        throw KytCommandException::Create(Message(RdbmsMessage::ParameterValueNotStorable, parameter));
    throw KytCommandException::Create(Message(RdbmsMessage::ParameterValueDoesNotFit, parameter, property));
}

std::unique_ptr<GdbiResultSet> ExecuteBoundQuery(GdbiSession& session, std::wstring_view sql,
                                                 std::span<const RdbmsValue> parameters)
{
    // Without values there is nothing to bind, so the statement is not prepared.
    if (parameters.empty())
        return session.ExecuteQuery(sql);
    return PrepareBound(session, sql, parameters)->ExecuteQuery();
}

std::int64_t ExecuteBound(GdbiSession& session, std::wstring_view sql, std::span<const RdbmsValue> parameters)
{
    if (parameters.empty())
        return session.ExecuteNonQuery(sql);
    return PrepareBound(session, sql, parameters)->ExecuteNonQuery();
}
