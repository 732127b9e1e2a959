#include "edit/KytRdbmsPvcBind.h"

#include "api/expression/KytGeometryValue.h"
#include "common/ZolStringCollection.h"
#include "connection/KytRdbmsConnection.h"
#include "connection/services/KytRdbmsSpatialManager.h"
#include "edit/EditMessages.h"
#include "geometry/ZolGeometryFactory.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"

#include <cmath>
#include <utility>

namespace {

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
        if (target == KytDataType::String || (target == KytDataType::Boolean && dialect.bindsBooleanAsText))
            return std::to_string(number);
        return number;
    }

    /// A decimal column gets the digits that the application meant, not those of the nearest binary fraction.
    RdbmsValue Real(std::floating_point auto number) const
    {
        Require(std::isfinite(number), RdbmsMessage::ValueNotStorable);
        if (target == KytDataType::String || target == KytDataType::Decimal)
            return ZolStringP::FromNumber(number).ToUtf8();
        return static_cast<double>(number);
    }

    RdbmsValue Moment(const ZolDateTime& moment) const
    {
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
    std::wstring_view name;
    KytDataType target;
};

/// Null for a null value.
const KytGeometryValue* GeometryValueOf(const KytSmLpGeometricPropertyDefinition& property,
                                        const KytValueExpression* value)
{
    if (const auto* geometry = dynamic_cast<const KytGeometryValue*>(value))
        return geometry->IsNull() ? nullptr : geometry;
    if (IsNullValue(value))
        return nullptr;
    throw KytCommandException::Create(Message(RdbmsMessage::ValueNotWritable, property.GetName()));
}

ZolPosition PositionOf(const KytSmLpGeometricPropertyDefinition& property, const KytGeometryValue& value)
{
    if (const auto point =
            ZolCast<ZolPoint>(ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*value.GetGeometry())))
        return point->GetPosition();
    throw KytCommandException::Create(Message(RdbmsMessage::OnlyPointsFit, property.GetName()));
}

/// An ordinate that the point does not have is NULL.
void BindOrdinates(KytRdbmsConnection& connection, const KytSmLpGeometricPropertyDefinition& property,
                   const KytGeometryValue* value, KytRdbmsPvcBinds& binds)
{
    if (!property.PeekColumnX() || !property.PeekColumnY())
        return;
    const ZolPosition position = value ? PositionOf(property, *value) : ZolPosition();
    const Conversion conversion{connection, property.GetName(), KytDataType::Double};
    for (const auto& [column, ordinate] :
         {std::pair(property.PeekColumnX(), position.x), std::pair(property.PeekColumnY(), position.y),
          std::pair(property.PeekColumnZ(), position.z)})
        if (column)
            binds.push_back({column, std::isnan(ordinate) ? RdbmsValue() : conversion.Real(ordinate)});
}

void BindWholeGeometry(KytRdbmsConnection& connection, const KytSmLpGeometricPropertyDefinition& property,
                       const KytGeometryValue* value, KytRdbmsPvcBinds& binds)
{
    if (!property.PeekColumn())
        return;
    KytRdbmsPvcBind& bind = binds.emplace_back(KytRdbmsPvcBind{property.PeekColumn(), RdbmsNull{.binary = true}});
    if (!value)
        return;
    const auto bytes = connection.TransformGeometry(value->GetGeometry());
    KytRdbmsSchemaLookup::CheckShapeDimensionality(*property.PeekParentClass(), property.GetName(),
                                                   *ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*bytes));
    bind.value = BytesOf(*bytes);
}

void BindSpatialIndex(KytRdbmsConnection& connection, const KytSmLpGeometricPropertyDefinition& property,
                      const KytGeometryValue* value, KytRdbmsPvcBinds& binds)
{
    if (!property.PeekColumnSi1() || !property.PeekColumnSi2())
        return;
    const auto texts = ZolStringCollection::Create();
    if (value)
        connection.GetSpatialManager()->NotifyGeometryBound(property, *value, *texts);
    std::int32_t index = 0;
    for (const KytSmPhColumn* column : {property.PeekColumnSi1(), property.PeekColumnSi2()})
        binds.push_back(
            {column, index < texts->GetCount() ? RdbmsValue(texts->GetString(index++).ToUtf8()) : RdbmsValue()});
}

}  // namespace

ZolStringP KytRdbmsPvcBind::GetColumnName() const
{
    if (const auto* schemaColumn = std::get_if<const KytSmPhColumn*>(&column))
        return (*schemaColumn)->GetDbName();
    return std::get<ZolStringP>(column);
}

bool IsNullValue(const KytValueExpression* value)
{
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
    if (IsNullValue(value))
        return RdbmsNull{.binary = target == KytDataType::BLOB};
    if (dynamic_cast<const KytGeometryValue*>(value))
        ZolThrowBadParameter();
    throw KytCommandException::Create(Message(RdbmsMessage::ValueNotWritable, name));
}

void BindValues(KytRdbmsConnection& connection, const KytSmLpSimplePropertyDefinition& property,
                const KytValueExpression* value, KytRdbmsPvcBinds& binds)
{
    if (property.GetPropertyType() == KytPropertyType::Data) {
        const KytDataType type = static_cast<const KytSmLpDataPropertyDefinition&>(property).GetDataType();
        if (const KytSmPhColumn* column = property.PeekColumn())
            binds.push_back({column, ToParameter(connection, property.GetName(), type, value)});
        return;
    }

    const auto& geometric = static_cast<const KytSmLpGeometricPropertyDefinition&>(property);
    const KytGeometryValue* geometry = GeometryValueOf(geometric, value);
    if (geometric.HasOrdinateColumns())
        BindOrdinates(connection, geometric, geometry, binds);
    else
        BindWholeGeometry(connection, geometric, geometry, binds);
    BindSpatialIndex(connection, geometric, geometry, binds);
}

KytPropertyValue* FindLastValue(const KytPropertyValueCollection& values, std::wstring_view name)
{
    for (std::int32_t index = values.GetCount(); index-- > 0;)
        if (KytPropertyValue* value = values.PeekItemAt(index);
            value->PeekName().GetText() == name && value->PeekValue())
            return value;
    return nullptr;
}

void ReadStreams(const KytPropertyValueCollection& values)
{
    for (const auto& value : values) {
        if (const auto stream = value->GetStreamReader()) {
            const std::string bytes = stream->ReadToEnd();
            value->SetValue(KytBLOBValue::Create(
                ZolByteArray::Create({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})));
            value->SetStreamReader(nullptr);
        }
    }
}
