#include "query/filter/KytRdbmsOdbcSpatialManager.h"

#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "dbaccess/NumberText.h"
#include "query/filter/FilterSql.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/physical/KytSmPhColumn.h"

namespace {

const KytSpatialCondition& AsSpatial(const KytGeometricCondition& condition)
{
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
    if (box.IsEmpty())
        RefuseFilter(RdbmsMessage::GeometryIsEmpty);
    return box;
}

bool IncludesBoundary(KytSpatialOperation operation)
{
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

ZolStringP RangeText(const KytSmPhColumn& column, double lowest, double highest, bool inclusive)
{
    return ZolStringP::Format(inclusive ? L" ( %1$ls >= %2$ls AND %1$ls <= %3$ls ) "
                                        : L" ( %1$ls > %2$ls AND %1$ls < %3$ls ) ",
                              column.GetDbName(), BoundText(lowest), BoundText(highest));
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

    m_sql = L" ( " + RangeText(*property.PeekColumnX(), box.GetMinX(), box.GetMaxX(), inclusive) + L" AND " +
            RangeText(*property.PeekColumnY(), box.GetMinY(), box.GetMaxY(), inclusive) + L" ) ";
}
