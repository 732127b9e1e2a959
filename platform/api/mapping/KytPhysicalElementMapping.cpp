#include "api/mapping/KytPhysicalElementMapping.h"

#include "api/mapping/KytPhysicalSchemaMapping.h"

ZolStringP KytPhysicalElementMapping::GetQualifiedName() const
{
    const auto parent = GetParent();
    if (!parent)
        return m_name;
    return parent->GetQualifiedName() + (ZolCast<KytPhysicalSchemaMapping>(parent) ? L":" : L".") + m_name;
}

ZolObjectP<KytPhysicalSchemaMapping> KytPhysicalElementMapping::GetSchemaMapping() const
{
    ZolObjectP<KytPhysicalElementMapping> top = m_self.get();
    while (auto parent = top->GetParent())
        top = std::move(parent);
    return ZolCast<KytPhysicalSchemaMapping>(top);
}

void KytPhysicalElementMapping::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    attributes.AllowOnly({L"name"});
    m_name = attributes.GetString(L"name");
}

void KytPhysicalElementMapping::Reparent(KytPhysicalElementMapping* child, WeakElement parent)
{
    if (child)
        child->m_parent = std::move(parent);
}
