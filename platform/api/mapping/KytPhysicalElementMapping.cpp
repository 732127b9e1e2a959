/*
 * Names an element and finds its place in the tree by following the weak parent pointers upwards.
 * Renames go into one counter that the child lists read through GetRenameCount.
 */
#include "api/mapping/KytPhysicalElementMapping.h"

#include "api/mapping/KytPhysicalSchemaMapping.h"

#include <atomic>

namespace {

// One count for all lists, so a rename in one of them shows in the others too.
std::atomic<std::uint64_t> listedRenames;

}  // namespace

void KytPhysicalElementMapping::SetName(std::wstring_view name)
{
    // Setting the same name again does not count. The flag is never cleared, so an element taken
    // out of its list still counts.
    if (m_listed && m_name != name)
        listedRenames.fetch_add(1, std::memory_order_relaxed);
    m_name = name;
}

ZolStringP KytPhysicalElementMapping::GetQualifiedName() const
{
    const auto parent = GetParent();
    if (!parent)
        return m_name;
    return parent->GetQualifiedName() + (ZolCast<KytPhysicalSchemaMapping>(parent) ? L":" : L".") + m_name;
}

ZolObjectP<KytPhysicalSchemaMapping> KytPhysicalElementMapping::GetSchemaMapping() const
{
    // The walk starts at the element itself, so a schema mapping without a parent finds itself.
    ZolObjectP<KytPhysicalElementMapping> top = m_self.get();
    while (auto parent = top->GetParent())
        top = std::move(parent);
    return ZolCast<KytPhysicalSchemaMapping>(top);
}

void KytPhysicalElementMapping::InitFromXml(ZolXmlSaxContext&, const ZolXmlAttributeCollection& attributes)
{
    attributes.AllowOnly({L"name"});
    SetName(attributes.GetString(L"name"));
}

void KytPhysicalElementMapping::Reparent(KytPhysicalElementMapping* child, WeakElement parent)
{
    if (child)
        child->m_parent = std::move(parent);
}

std::uint64_t KytPhysicalElementMapping::CountListedRenames() noexcept
{
    return listedRenames.load(std::memory_order_relaxed);
}
