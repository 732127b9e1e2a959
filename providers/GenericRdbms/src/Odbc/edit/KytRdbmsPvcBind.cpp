/*
 * Turns property values into the column binds of a write, and puts parameter values in the place
 * of parameters. BindValues takes one property at a time: a data property gives at most one bind,
 * a geometric one gives its ordinates or its whole geometry, followed by its spatial index
 * columns. Parameters are resolved before that, either by WithParameterValues for a single set or
 * by KytRdbmsParameterSlots, which finds them once and can then check and fill set after set.
 * ReadStreams and FindLastValue work on the property values themselves.
 */
#include "edit/KytRdbmsPvcBind.h"

#include "api/expression/KytGeometryValue.h"
#include "api/expression/KytParameter.h"
#include "common/ZolStringCollection.h"
#include "connection/KytRdbmsConnection.h"
#include "connection/services/KytRdbmsSpatialManager.h"
#include "edit/EditMessages.h"
#include "geometry/ZolGeometryFactory.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

RdbmsBytes BytesOf(const ZolByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// Null for a null value.
const KytGeometryValue* GeometryValueOf(const KytSmLpGeometricPropertyDefinition& property,
                                        const KytValueExpression* value)
{
    // A geometry value can itself be null, which counts the same as a null of another kind. Any
    // other value that is not null raises.
    if (const auto* geometry = dynamic_cast<const KytGeometryValue*>(value))
        return geometry->IsNull() ? nullptr : geometry;
    if (IsNullValue(value))
        return nullptr;
    throw KytCommandException::Create(Message(RdbmsMessage::ValueNotWritable, property.GetName()));
}

ZolPosition PositionOf(const KytSmLpGeometricPropertyDefinition& property, const KytGeometryValue& value)
{
    // The cast gives null for a geometry that is not a point, which then raises, since ordinate
    // columns have room for one position only.
    if (const auto point =
            ZolCast<ZolPoint>(ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*value.GetGeometry())))
        return point->GetPosition();
    throw KytCommandException::Create(Message(RdbmsMessage::OnlyPointsFit, property.GetName()));
}

/// An ordinate that the point does not have is NULL.
void BindOrdinates(const KytSmLpGeometricPropertyDefinition& property, const KytGeometryValue* value,
                   KytRdbmsPvcBinds& binds)
{
    // X and Y are needed together; Z is optional and is skipped below when it has no column.
    if (!property.PeekColumnX() || !property.PeekColumnY())
        return;
    const ZolPosition position = value ? PositionOf(property, *value) : ZolPosition();
    const auto exact = [&](double ordinate) {
        // NaN never gets here, as the loop below binds it as NULL, so this refuses the infinities.
        // A point with x 3, y 4 and z NaN binds 3, 4 and, if there is a Z column, NULL.
        if (!std::isfinite(ordinate))
            throw KytCommandException::Create(Message(RdbmsMessage::ValueNotStorable, property.GetName()));
        return RdbmsValue(ordinate);
    };
    for (const auto& [column, ordinate] :
         {std::pair(property.PeekColumnX(), position.x), std::pair(property.PeekColumnY(), position.y),
          std::pair(property.PeekColumnZ(), position.z)})
        if (column)
            binds.push_back({column, std::isnan(ordinate) ? RdbmsValue() : exact(ordinate)});
}

void BindWholeGeometry(KytRdbmsConnection& connection, const KytSmLpGeometricPropertyDefinition& property,
                       const KytGeometryValue* value, KytRdbmsPvcBinds& binds)
{
    if (!property.PeekColumn())
        return;
    // The bind is added first as a binary NULL, so a null geometry still writes its column. The
    // reference stays good only while nothing else is added to `binds`.
    KytRdbmsPvcBind& bind = binds.emplace_back(KytRdbmsPvcBind{property.PeekColumn(), RdbmsNull{.binary = true}});
    if (!value)
        return;
    const auto bytes = connection.TransformGeometry(value->GetGeometry());
    // Checked on the transformed bytes, the ones that are stored, and before they enter the bind.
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
    // Both columns are bound whatever the number of texts: with one text the first column takes it
    // and the second is NULL, and with a null geometry both are NULL, so an update leaves no old
    // index values behind.
    for (const KytSmPhColumn* column : {property.PeekColumnSi1(), property.PeekColumnSi2()})
        binds.push_back(
            {column, index < texts->GetCount() ? RdbmsValue(texts->GetString(index++).ToUtf8()) : RdbmsValue()});
}

/// The data or geometric property that the name leads to through object properties; null when there is none.
const KytSmLpSimplePropertyDefinition* FindSimpleProperty(const KytSmLpClassDefinition& definition,
                                                          const KytIdentifier& name)
{
    // The whole name is tried on the class itself first. Otherwise each scope step must be an
    // object property: for A.B.C the walk goes to the target class of A, then to that of B, and
    // looks up C there. A step that is no object property, or has no target class, ends it with
    // null.
    const KytSmLpClassDefinition* holder = &definition;
    const KytSmLpPropertyDefinition* property = holder->PeekProperties()->PeekItem(name.GetText());
    for (std::size_t step = 0; !property && holder && step < name.GetScope().size(); ++step) {
        const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(
            holder->PeekProperties()->PeekItem(name.GetScope()[step]));
        holder = object ? object->PeekTargetClass() : nullptr;
        if (holder && step + 1 == name.GetScope().size())
            property = holder->PeekProperties()->PeekItem(name.GetName());
    }
    return dynamic_cast<const KytSmLpSimplePropertyDefinition*>(property);
}

/// A property of no column's type takes what its own writing takes.
void CheckFits(const KytParameter& parameter, const KytValueExpression& value,
               const KytSmLpSimplePropertyDefinition* property)
{
    if (!property)
        return;
    // A data property checks the value against its data type; a geometric one accepts a geometry
    // or a null and nothing else.
    if (property->GetPropertyType() == KytPropertyType::Data)
        return CheckParameterFits(parameter.GetName(), value,
                                  static_cast<const KytSmLpDataPropertyDefinition*>(property)->GetDataType(),
                                  property->GetName());
    if (!dynamic_cast<const KytGeometryValue*>(&value) && !IsNullValue(&value))
        throw KytCommandException::Create(
            Message(RdbmsMessage::ParameterValueDoesNotFit, parameter.GetName(), property->GetName()));
}

}  // namespace

ZolStringP KytRdbmsPvcBind::GetColumnName() const
{
    // The column is either one of the schema, which knows its database name, or just a name.
    if (const auto* schemaColumn = std::get_if<const KytSmPhColumn*>(&column))
        return (*schemaColumn)->GetDbName();
    return std::get<ZolStringP>(column);
}

void BindValues(KytRdbmsConnection& connection, const KytSmLpSimplePropertyDefinition& property,
                const KytValueExpression* value, KytRdbmsPvcBinds& binds)
{
    if (property.GetPropertyType() == KytPropertyType::Data) {
        const KytDataType type = static_cast<const KytSmLpDataPropertyDefinition&>(property).GetDataType();
        // A data property without a column is passed over and adds no bind.
        if (const KytSmPhColumn* column = property.PeekColumn())
            binds.push_back({column, ToParameter(connection, property.GetName(), type, value)});
        return;
    }

    const auto& geometric = static_cast<const KytSmLpGeometricPropertyDefinition&>(property);
    const KytGeometryValue* geometry = GeometryValueOf(geometric, value);
    if (geometric.HasOrdinateColumns())
        BindOrdinates(geometric, geometry, binds);
    else
        BindWholeGeometry(connection, geometric, geometry, binds);
    // Done for both ways of storing a geometry, and after them, so the index columns follow the
    // geometry's own in the binds.
    BindSpatialIndex(connection, geometric, geometry, binds);
}

ZolObjectP<KytPropertyValueCollection> WithParameterValues(const ZolObjectP<KytPropertyValueCollection>& values,
                                                           const KytParameterValueCollection& parameters,
                                                           const KytSmLpClassDefinition& definition)
{
    const auto isParameter = [](const auto& value) { return dynamic_cast<const KytParameter*>(value->PeekValue()); };
    // Without parameters the caller gets its own collection back, not a copy, so changing the
    // result would change the original.
    if (std::ranges::none_of(*values, isParameter))
        return values;

    auto resolved = KytPropertyValueCollection::Create();
    for (const auto& value : *values) {
        const auto* parameter = isParameter(value);
        if (!parameter) {
            // Values that are not parameters are shared with the original collection. A parameter
            // gets a new property value instead, so the original still holds the parameter for the
            // next run. The order is kept.
            resolved->Add(value);
            continue;
        }
        auto given = GetParameterValue(parameters, parameter->GetName());
        CheckFits(*parameter, *given, FindSimpleProperty(definition, value->PeekName()));
        resolved->Add(KytPropertyValue::Create(value->GetName(), std::move(given)));
    }
    return resolved;
}

KytRdbmsParameterSlots::KytRdbmsParameterSlots(const KytPropertyValueCollection& values,
                                               const KytSmLpClassDefinition& definition)
{
    // Remembers where each parameter stands and which property it is for, so that the search
    // through names and object properties is done once rather than for each set of values.
    for (std::int32_t position = 0; position < values.GetCount(); ++position) {
        const KytPropertyValue& value = *values.PeekItemAt(position);
        if (const auto* parameter = dynamic_cast<const KytParameter*>(value.PeekValue()))
            m_slots.push_back({position, parameter, FindSimpleProperty(definition, value.PeekName())});
    }
}

void KytRdbmsParameterSlots::Check(const KytParameterValueCollection& parameters) const
{
    // Changes nothing, so every set can be checked before the first one is written.
    for (const Slot& slot : m_slots)
        CheckFits(*slot.parameter, *GetParameterValue(parameters, slot.parameter->GetName()), slot.property);
}

void KytRdbmsParameterSlots::Fill(const KytParameterValueCollection& parameters, KytPropertyValueCollection& into) const
{
    // Goes by position alone and does not check the values. `into` must therefore have its entries
    // in the same order as the collection that the slots were made from, and Check should have
    // accepted the parameters.
    for (const Slot& slot : m_slots)
        into.PeekItemAt(slot.position)->SetValue(GetParameterValue(parameters, slot.parameter->GetName()));
}

KytPropertyValue* FindLastValue(const KytPropertyValueCollection& values, std::wstring_view name)
{
    // Runs backwards, so of duplicate names the last one with a value wins. Of three entries it
    // visits 2, 1, 0, and of none it visits nothing. An entry whose value is missing is passed
    // over in favour of an earlier one.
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
            // The whole stream is held in memory as one BLOB value; a stream with nothing in it
            // gives a BLOB of zero length, not a null.
            value->SetValue(KytBLOBValue::Create(
                ZolByteArray::Create({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})));
            // The reader has been read to its end, so it is taken off. A second call then leaves
            // the BLOB alone instead of replacing it with what is left of the stream.
            value->SetStreamReader(nullptr);
        }
    }
}
