/*
 * Turns a spatial condition on a point in X and Y columns into two column ranges, taken from the
 * envelope of its literal geometry. The constructor checks the condition, its geometry, the
 * operation and the columns in that order, and raises at the first that will not do, before it
 * writes any text. GetSql then only picks between the text with literals and the one with
 * parameters.
 */
#include "query/filter/KytRdbmsOdbcSpatialManager.h"

#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "dbaccess/NumberText.h"
#include "query/filter/FilterSql.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/physical/KytSmPhColumn.h"

#include <algorithm>
#include <array>

namespace {

const KytSpatialCondition& AsSpatial(const KytGeometricCondition& condition)
{
    // Tested before the cast below, so that a distance condition raises its own message.
    if (dynamic_cast<const KytDistanceCondition*>(&condition))
        throw ZolException::Create(Message(CommonMessage::DistanceConditionNotSupported));
    return ZolRequire(dynamic_cast<const KytSpatialCondition*>(&condition));
}

ZolEnvelope EnvelopeOf(const KytSpatialCondition& condition)
{
    const auto value = ZolCast<KytGeometryValue>(condition.GetGeometry());
    if (!value)
        throw ZolException::Create(Message(CommonMessage::SpatialConditionNotLiteralGeometry));
    if (value->IsNull())
        throw ZolException::Create(Message(CommonMessage::NullPointer));

    const ZolEnvelope box =
        ZolGeometryFactory::GetInstance()->CreateGeometryFromBytes(*value->GetGeometry())->GetEnvelope();
    // An empty geometry has no bounds to compare with.
    if (box.IsEmpty())
        RefuseFilter(RdbmsMessage::GeometryIsEmpty);
    return box;
}

bool IncludesBoundary(KytSpatialOperation operation)
{
    // Inside alone leaves out the edge: for X from 1 to 5, a point at 5 meets Within but not
    // Inside.
    switch (operation) {
    case KytSpatialOperation::Intersects:
    case KytSpatialOperation::Within:
    case KytSpatialOperation::EnvelopeIntersects:
        return true;
    case KytSpatialOperation::Inside:
        return false;
    default:
        RefuseFilter(RdbmsMessage::UnsupportedSpatialOperation);
    }
}

ZolStringP BoundText(double bound)
{
    return ExactNumberText(bound, double_to_wstring15(bound));
}

ZolStringP RangeText(const KytSmPhColumn& column, const ZolStringP& lowest, const ZolStringP& highest, bool inclusive)
{
    // With equal bounds the strict form matches nothing: X > 3 AND X < 3.
    return ZolStringP::Format(inclusive ? L" ( %1$ls >= %2$ls AND %1$ls <= %3$ls ) "
                                        : L" ( %1$ls > %2$ls AND %1$ls < %3$ls ) ",
                              column.GetDbName(), lowest, highest);
}

ZolStringP RangesText(const KytSmLpGeometricPropertyDefinition& property, const std::array<ZolStringP, 4>& bounds,
                      bool inclusive)
{
    return L" ( " + RangeText(*property.PeekColumnX(), bounds[0], bounds[1], inclusive) + L" AND " +
           RangeText(*property.PeekColumnY(), bounds[2], bounds[3], inclusive) + L" ) ";
}

/// A bound double compares with a column as its literal does only where the column holds doubles too: a decimal
/// column would be compared as a double.
bool HoldsDoubles(const KytSmPhColumn& column)
{
    return column.GetType() == KytSmPhColumnType::Double;
}

}  // namespace

KytRdbmsOdbcSpatialSqlFilter::KytRdbmsOdbcSpatialSqlFilter(const KytSmLpGeometricPropertyDefinition& property,
                                                           const KytGeometricCondition& condition)
{
    const KytSpatialCondition& spatial = AsSpatial(condition);
    const ZolEnvelope box = EnvelopeOf(spatial);
    const bool inclusive = IncludesBoundary(spatial.GetOperation());
    if (!property.PeekColumnX() || !property.PeekColumnY())
        RefuseFilter(RdbmsMessage::SpatialNeedsOrdinates, property.GetName());

    // RangesText and m_bounds share this order: a box from (1, 2) to (5, 8) gives 1, 5, 2, 8.
    const std::array bounds{box.GetMinX(), box.GetMaxX(), box.GetMinY(), box.GetMaxY()};
    std::array<ZolStringP, 4> texts;
    std::ranges::transform(bounds, texts.begin(), BoundText);
    m_sql = RangesText(property, texts, inclusive);
    // One text carries all four parameters, so a single column of another type keeps every bound a
    // literal.
    if (HoldsDoubles(*property.PeekColumnX()) && HoldsDoubles(*property.PeekColumnY())) {
        m_parameterSql = RangesText(property, {L"?", L"?", L"?", L"?"}, inclusive);
        m_bounds = bounds;
    }
}

ZolStringP KytRdbmsOdbcSpatialSqlFilter::GetSql(std::vector<double>& parameters) const
{
    // The values are appended behind those already in the list, and only together with the text
    // that has their four question marks, so that the two stay in step.
    if (m_parameterSql.IsEmpty())
        return m_sql;
    parameters.insert(parameters.end(), m_bounds.begin(), m_bounds.end());
    return m_parameterSql;
}
