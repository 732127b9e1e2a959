/*
 * Registers a factory for ODBC schema mappings and ties the shared XML handling to the ODBC
 * classes. CreateClass turns an element's attributes into a KytOdbcOvClassDefinition, and AddClass
 * puts it into the typed view. GetClasses hands out that same view.
 */
#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"

#include "common/xml/ZolXmlWriter.h"

namespace {

// The constructor receives the factory during static initialization, so no other code has to call
// for it.
const KytSchemaMappingRegistration kRegistration([]() -> ZolObjectP<KytPhysicalSchemaMapping> {
    return KytOdbcOvPhysicalSchemaMapping::Create();
});

}  // namespace

ZolObjectP<KytOdbcOvPhysicalSchemaMapping> KytOdbcOvPhysicalSchemaMapping::Create(std::wstring_view name)
{
    return ZolAdopt(new KytOdbcOvPhysicalSchemaMapping(name));
}

ZolStringP KytOdbcOvPhysicalSchemaMapping::GetProvider() const
{
    return kProviderName;
}

ZolObjectP<KytOdbcOvClassCollection> KytOdbcOvPhysicalSchemaMapping::GetClasses() const
{
    return m_classView;
}

void KytOdbcOvPhysicalSchemaMapping::_writeXmlAttributes(ZolXmlWriter& writer, const KytXmlFlags&) const
{
    // The namespace is written whatever the flags ask for.
    writer.WriteAttribute(L"xmlns", kXmlNamespace);
}

ZolObjectP<KytRdbmsOvClassDefinition>
KytOdbcOvPhysicalSchemaMapping::CreateClass(ZolXmlSaxContext& context, const ZolXmlAttributeCollection& attributes)
{
    auto definition = KytOdbcOvClassDefinition::Create();
    definition->InitFromXml(context, attributes);
    return definition;
}

void KytOdbcOvPhysicalSchemaMapping::AddClass(const ZolObjectP<KytRdbmsOvClassDefinition>& definition)
{
    m_classView->Add(ZolCast<KytOdbcOvClassDefinition>(definition));
}
