#include "schema/rdbms/logical/KytSmLpOdbcPropertyDefinition.h"

#include "SchemaMgr/KytOdbcOvClassDefinition.h"
#include "SchemaMgr/KytOdbcOvPropertyDefinition.h"
#include "schema/logical/KytSmLpSchema.h"

namespace {

/// The column as a mapping names it: that of the root table, where there is one.
const ZolStringP& MappedColumnName(const KytSmLpSimplePropertyDefinition& property)
{
    const ZolStringP& columnName = property.GetColumnName();
    return property.GetRootColumnName().IsEmpty() ? columnName : property.GetRootColumnName();
}

bool AddTo(KytPhysicalClassMapping& classMapping, const ZolObjectP<KytPhysicalPropertyMapping>& mapping)
{
    if (mapping)
        dynamic_cast<KytOdbcOvClassDefinition&>(classMapping)
            .GetProperties()
            ->Add(ZolCast<KytOdbcOvPropertyDefinition>(mapping));
    return static_cast<bool>(mapping);
}

}  // namespace

KytSmLpOdbcDataPropertyDefinition::KytSmLpOdbcDataPropertyDefinition(const KytDataPropertyDefinition& host,
                                                                     KytSmLpClassDefinition& parent)
    : KytSmLpGrdDataPropertyDefinition(host, parent)
{
}

KytSmLpOdbcDataPropertyDefinition::KytSmLpOdbcDataPropertyDefinition(KytSmPhClassPropertyReader& row,
                                                                     KytSmLpClassDefinition& parent)
    : KytSmLpGrdDataPropertyDefinition(row, parent)
{
}

KytSmLpOdbcDataPropertyDefinition::KytSmLpOdbcDataPropertyDefinition(const KytSmLpOdbcDataPropertyDefinition& source,
                                                                     const KytSmLpPropertyCopy& copy)
    : KytSmLpGrdDataPropertyDefinition(source, copy)
{
    ApplyColumnOverrides(copy.mapping);
}

ZolObjectP<KytSmLpPropertyDefinition>
KytSmLpOdbcDataPropertyDefinition::CreateCopy(const KytSmLpPropertyCopy& copy) const
{
    return ZolMake<KytSmLpOdbcDataPropertyDefinition>(*this, copy);
}

ZolObjectP<KytPhysicalPropertyMapping> KytSmLpOdbcDataPropertyDefinition::GetSchemaMappings(bool includeDefaults) const
{
    Finalize();
    if (!includeDefaults && !IsFixedColumn())
        return nullptr;
    auto mapping = KytOdbcOvDataPropertyDefinition::Create(GetName());
    mapping->SetColumn(KytOdbcOvColumn::Create(MappedColumnName(*this)));
    return mapping;
}

bool KytSmLpOdbcDataPropertyDefinition::AddSchemaMappings(KytPhysicalClassMapping& classMapping,
                                                          bool includeDefaults) const
{
    return AddTo(classMapping, GetSchemaMappings(includeDefaults));
}

KytSmLpOdbcGeometricPropertyDefinition::KytSmLpOdbcGeometricPropertyDefinition(
    const KytGeometricPropertyDefinition& host, const KytSmLpOrdinateNames& columns, KytSmLpClassDefinition& parent)
    : KytSmLpGrdGeometricPropertyDefinition(host, parent)
{
    SetStorage(KytRdbmsOvGeometricColumnType::Ordinates, KytRdbmsOvGeometricContentType::Ordinates);
    SetColumnNameX(columns.x);
    SetColumnNameY(columns.y);
    SetColumnNameZ(columns.z);
}

KytSmLpOdbcGeometricPropertyDefinition::KytSmLpOdbcGeometricPropertyDefinition(KytSmPhClassPropertyReader& row,
                                                                               KytSmLpClassDefinition& parent)
    : KytSmLpGrdGeometricPropertyDefinition(row, parent)
{
}

KytSmLpOdbcGeometricPropertyDefinition::KytSmLpOdbcGeometricPropertyDefinition(
    const KytSmLpOdbcGeometricPropertyDefinition& source, const KytSmLpPropertyCopy& copy)
    : KytSmLpGrdGeometricPropertyDefinition(source, copy)
{
    ApplyGeometricOverrides(copy.mapping);
}

ZolObjectP<KytSmLpPropertyDefinition>
KytSmLpOdbcGeometricPropertyDefinition::CreateCopy(const KytSmLpPropertyCopy& copy) const
{
    return ZolMake<KytSmLpOdbcGeometricPropertyDefinition>(*this, copy);
}

ZolObjectP<KytPhysicalPropertyMapping> KytSmLpOdbcGeometricPropertyDefinition::GetSchemaMappings(bool) const
{
    auto mapping = KytOdbcOvGeometricPropertyDefinition::Create(GetName());
    if (!HasOrdinateColumns()) {
        mapping->SetColumn(KytRdbmsOvGeometricColumn::Create(MappedColumnName(*this)));
        return mapping;
    }

    const auto unlessDefault = [](std::wstring_view name, std::wstring_view defaultName) {
        return name == defaultName ? std::wstring_view() : name;
    };
    const auto& [x, y, z] = kDefaultOrdinateNames;
    mapping->SetXColumnName(unlessDefault(GetColumnNameX(), x));
    mapping->SetYColumnName(unlessDefault(GetColumnNameY(), y));
    mapping->SetZColumnName(unlessDefault(GetColumnNameZ(), z));
    if (mapping->GetXColumnName().IsEmpty() && mapping->GetYColumnName().IsEmpty() &&
        mapping->GetZColumnName().IsEmpty())
        return nullptr;
    return mapping;
}

bool KytSmLpOdbcGeometricPropertyDefinition::AddSchemaMappings(KytPhysicalClassMapping& classMapping,
                                                               bool includeDefaults) const
{
    return AddTo(classMapping, GetSchemaMappings(includeDefaults));
}
