/*
 * Supplies the ODBC kinds of table, column and property to the XML reading of the base class, and
 * gives them back to callers under their ODBC types. An element's attributes go to one of the
 * overridden Create methods, which makes an empty object and lets it read them. AddProperty takes
 * a finished property into the typed view. The table stays in the base class, so GetTable casts
 * what is held there.
 */
#include "SchemaMgr/KytOdbcOvClassDefinition.h"

namespace {

// T::Create runs without a name, so what the object knows comes from InitFromXml; if that raises,
// nothing is returned or stored.
template <class T>
ZolObjectP<T> CreateFromXml(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes)
{
    auto created = T::Create();
    created->InitFromXml(context, attributes);
    return created;
}

}  // namespace

ZolObjectP<KytOdbcOvClassDefinition> KytOdbcOvClassDefinition::Create(std::wstring_view name)
{
    return ZolAdopt(new KytOdbcOvClassDefinition(name));
}

ZolObjectP<KytOdbcOvPropertyDefinitionCollection> KytOdbcOvClassDefinition::GetProperties() const
{
    return m_propertyView;
}

ZolObjectP<KytOdbcOvTable> KytOdbcOvClassDefinition::GetTable() const
{
    return ZolCast<KytOdbcOvTable>(KytRdbmsOvClassDefinition::GetTable());
}

void KytOdbcOvClassDefinition::SetTable(ZolObjectP<KytOdbcOvTable> table)
{
    KytRdbmsOvClassDefinition::SetTable(std::move(table));
}

void KytOdbcOvClassDefinition::CreateTable(ZolXmlSaxContext& context, const Attributes& attributes)
{
    SetTable(CreateFromXml<KytOdbcOvTable>(context, attributes));
}

ZolObjectP<KytRdbmsOvDataPropertyDefinition>
KytOdbcOvClassDefinition::CreateDataProperty(ZolXmlSaxContext& context, const Attributes& attributes,
                                             const Attributes& columnAttributes)
{
    auto property = CreateFromXml<KytOdbcOvDataPropertyDefinition>(context, attributes);
    // The column is read from attributes of its own, apart from those of the property.
    property->SetColumn(CreateFromXml<KytOdbcOvColumn>(context, columnAttributes));
    return property;
}

ZolObjectP<KytRdbmsOvGeometricPropertyDefinition>
KytOdbcOvClassDefinition::CreateGeometricProperty(ZolXmlSaxContext& context, const Attributes& attributes,
                                                  const Attributes& /*columnAttributes*/)
{
    // Unlike a data property, a geometric one gets no column object here, and the column
    // attributes go unread.
    return CreateFromXml<KytOdbcOvGeometricPropertyDefinition>(context, attributes);
}

void KytOdbcOvClassDefinition::AddProperty(const ZolObjectP<KytRdbmsOvPropertyDefinition>& property)
{
    m_propertyView->Add(ZolCast<KytOdbcOvPropertyDefinition>(property));
}

ZolObjectP<KytOdbcOvClassCollection> KytOdbcOvClassCollection::Create(ZolObjectP<KytRdbmsOvClassCollection> base)
{
    return ZolAdopt(new KytOdbcOvClassCollection(std::move(base)));
}

KytOdbcOvClassCollection::~KytOdbcOvClassCollection() = default;
