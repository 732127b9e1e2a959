#include "schema/rdbms/logical/KytSmLpGrdPropertyDefinition.h"

#include "overrides/KytRdbmsOvClassDefinition.h"

namespace {

const KytPhysicalPropertyMapping* FindMapping(const KytPhysicalClassMapping* classMapping, std::wstring_view name)
{
    const auto* relational = dynamic_cast<const KytRdbmsOvClassDefinition*>(classMapping);
    return relational ? relational->GetProperties()->PeekItem(name) : nullptr;
}

/// Null when there is no mapping, or it has no column.
template <class Mapping>
const ZolStringP* MappedColumnName(const Mapping* mapping)
{
    return mapping && mapping->GetColumn() ? &mapping->GetColumn()->GetName() : nullptr;
}

}  // namespace

void KytSmLpGrdDataPropertyDefinition::ApplyClassMapping(const KytPhysicalClassMapping* classMapping)
{
    ApplyColumnOverrides(FindMapping(classMapping, GetName()));
}

void KytSmLpGrdDataPropertyDefinition::ApplyColumnOverrides(const KytPhysicalPropertyMapping* mapping)
{
    const auto* data = dynamic_cast<const KytRdbmsOvDataPropertyDefinition*>(mapping);
    if (mapping && !data)
        ReportColumnError();

    const ZolStringP* columnName = MappedColumnName(data);
    MapToColumn(columnName);
    if (IsModified() && columnName && !columnName->IsEmpty() && !IsStoredIn(*columnName))
        ReportChangeError(*columnName);
}

void KytSmLpGrdGeometricPropertyDefinition::ApplyClassMapping(const KytPhysicalClassMapping* classMapping)
{
    ApplyGeometricOverrides(FindMapping(classMapping, GetName()));
}

void KytSmLpGrdGeometricPropertyDefinition::ApplyGeometricOverrides(const KytPhysicalPropertyMapping* mapping)
{
    using ColumnType = KytRdbmsOvGeometricColumnType;
    using ContentType = KytRdbmsOvGeometricContentType;

    const auto* geometric = dynamic_cast<const KytRdbmsOvGeometricPropertyDefinition*>(mapping);
    if (mapping && !geometric)
        ReportColumnError();
    const ColumnType columnType = geometric ? geometric->GetGeometricColumnType() : ColumnType::Default;
    const ContentType contentType = geometric ? geometric->GetGeometricContentType() : ContentType::Default;
    if (columnType == ColumnType::Ordinates && (geometric->GetColumn() || contentType != ContentType::Ordinates))
        ReportOrdinateMappingError();
    if (!IsDefinedByHost())
        return;

    // A whole geometry has only one form, so a mapping need not name it.
    if (columnType == ColumnType::Binary)
        SetStorage(columnType, ContentType::ByteArray);
    else if (columnType == ColumnType::Ordinates)
        SetStorage(columnType, ContentType::Ordinates);

    if (!HasOrdinateColumns()) {
        MapToColumn(MappedColumnName(geometric));
    } else if (geometric) {
        SetColumnNameX(geometric->GetXColumnName());
        SetColumnNameY(geometric->GetYColumnName());
        SetColumnNameZ(geometric->GetZColumnName());
    }
}
