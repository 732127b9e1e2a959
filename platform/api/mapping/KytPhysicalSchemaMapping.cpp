/*
 * Reads and writes schema mappings of different providers through factories that register
 * themselves. For each mapping section ReadXml has a factory make an empty mapping of the right
 * provider, which then parses the section itself. The factories are shared by the whole process
 * and guarded by one mutex.
 */
#include "api/mapping/KytPhysicalSchemaMapping.h"

#include "api/mapping/KytProviderNameTokens.h"
#include "api/xml/KytXmlDocument.h"
#include "api/xml/KytXmlMessages.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<KytSchemaMappingRegistration::Factory> factories;
};

Registry& TheRegistry()
{
    // Built at first use, so a static registration in another source file can come first. It is
    // complete before that registration's constructor ends, and so is destroyed after it.
    static Registry registry;
    return registry;
}

bool IsMappingOf(const KytPhysicalSchemaMapping& mapping, std::wstring_view providerName)
{
    return KytProviderNameTokens::Create(mapping.GetProvider())
        ->IsSameProvider(*KytProviderNameTokens::Create(providerName));
}

ZolObjectP<KytPhysicalSchemaMapping> CreateMappingOf(std::wstring_view providerName)
{
    // Held while the factories run: a factory must not create or destroy a registration, since the
    // mutex is not recursive.
    const std::scoped_lock guard(TheRegistry().lock);
    // A factory's provider is known only from a mapping it makes, so each is tried in order of
    // registration until one matches.
    for (const auto create : TheRegistry().factories)
        if (auto mapping = create(); IsMappingOf(*mapping, providerName))
            return mapping;
    return nullptr;
}

/// Empty when the provider is not known.
ZolObjectP<KytPhysicalSchemaMapping> ReadMapping(const ZolXmlElement& element)
{
    const ZolStringP& provider = element.attributes.GetRequired(L"provider");
    auto mapping = CreateMappingOf(provider);
    if (!mapping)
        return nullptr;
    // Only a newer document is refused: a mapping of version 3.1 reads 3.0 and 3.1, but not 3.2.
    if (*KytProviderNameTokens::Create(provider) > *KytProviderNameTokens::Create(mapping->GetProvider()))
        element.Fail(Message(KytMessage::XmlProviderTooNew, provider, mapping->GetProvider()));

    ZolXmlSaxContext context;
    mapping->InitFromXml(context, element.attributes);
    context.Parse(element, *mapping);
    return mapping;
}

}  // namespace

ZolObjectP<KytPhysicalSchemaMappingCollection> KytPhysicalSchemaMappingCollection::Create()
{
    return ZolMake<KytPhysicalSchemaMappingCollection>();
}

auto KytPhysicalSchemaMappingCollection::GetItem(std::wstring_view providerName, std::wstring_view schemaName) const
    -> Item
{
    // The cheap name comparison comes first and spares splitting provider names for other schemas.
    for (const Item& mapping : *this)
        if (mapping->GetName() == schemaName && IsMappingOf(*mapping, providerName))
            return mapping;
    return nullptr;
}

void KytPhysicalSchemaMappingCollection::ReadXml(const ZolObjectP<ZolIoStream>& document)
{
    const auto reader = ZolXmlReader::Create(document);
    for (const ZolXmlElement* element : KytXmlDocument::FindSections(*reader, KytXmlDocument::kSchemaMapping)) {
        const Item mapping = ReadMapping(*element);
        if (!mapping)
            continue;
        // Mappings that were here before the call count as well. The same schema name under
        // another provider is no clash.
        if (GetItem(mapping->GetProvider(), mapping->GetName()))
            element->Fail(Message(KytMessage::XmlNameTaken, mapping->GetName()));
        Add(mapping);
    }
}

void KytPhysicalSchemaMappingCollection::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    KytXmlDocument::WriteSections(writer, [&] {
        for (const Item& mapping : *this)
            mapping->_writeXml(writer, flags);
    });
}

KytSchemaMappingRegistration::KytSchemaMappingRegistration(Factory create) : m_create(create)
{
    const std::scoped_lock guard(TheRegistry().lock);
    TheRegistry().factories.push_back(m_create);
}

KytSchemaMappingRegistration::~KytSchemaMappingRegistration()
{
    const std::scoped_lock guard(TheRegistry().lock);
    std::erase(TheRegistry().factories, m_create);
}
