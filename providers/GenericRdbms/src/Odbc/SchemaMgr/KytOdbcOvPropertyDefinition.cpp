/*
 * Makes the ODBC property mappings and their typed collection, and gives a data property's column
 * back as the ODBC type. The column is stored by the relational base class: SetColumn passes it
 * up, and GetColumn casts it on the way out. The geometric mapping adds no column access of its
 * own.
 */
#include "SchemaMgr/KytOdbcOvPropertyDefinition.h"

ZolObjectP<KytOdbcOvDataPropertyDefinition> KytOdbcOvDataPropertyDefinition::Create(std::wstring_view name)
{
    // The name goes to the virtual base KytRdbmsOvPropertyDefinition, which the most derived class
    // must initialize itself.
    return ZolAdopt(new KytOdbcOvDataPropertyDefinition(name));
}

ZolObjectP<KytOdbcOvColumn> KytOdbcOvDataPropertyDefinition::GetColumn() const
{
    return ZolCast<KytOdbcOvColumn>(KytRdbmsOvDataPropertyDefinition::GetColumn());
}

void KytOdbcOvDataPropertyDefinition::SetColumn(ZolObjectP<KytOdbcOvColumn> column)
{
    KytRdbmsOvDataPropertyDefinition::SetColumn(std::move(column));
}

ZolObjectP<KytOdbcOvGeometricPropertyDefinition> KytOdbcOvGeometricPropertyDefinition::Create(std::wstring_view name)
{
    return ZolAdopt(new KytOdbcOvGeometricPropertyDefinition(name));
}

ZolObjectP<KytOdbcOvPropertyDefinitionCollection>
KytOdbcOvPropertyDefinitionCollection::Create(ZolObjectP<KytRdbmsOvPropertyDefinitionCollection> base)
{
    return ZolAdopt(new KytOdbcOvPropertyDefinitionCollection(std::move(base)));
}

KytOdbcOvDataPropertyDefinition::~KytOdbcOvDataPropertyDefinition() = default;
KytOdbcOvGeometricPropertyDefinition::~KytOdbcOvGeometricPropertyDefinition() = default;
KytOdbcOvPropertyDefinitionCollection::~KytOdbcOvPropertyDefinitionCollection() = default;
