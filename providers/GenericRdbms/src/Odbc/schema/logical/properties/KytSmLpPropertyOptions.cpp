/*
 * Keeps property options as metaschema rows, cached on reading by schema and then by qualified
 * property name. Reading fills the cache one whole schema at a time; replacing writes straight to
 * the rows and leaves the cache as it was.
 */
#include "schema/logical/properties/KytSmLpPropertyOptions.h"

#include "schema/io/metaschema/KytSmPhSOReader.h"
#include "schema/io/metaschema/KytSmPhSOWriter.h"
#include "schema/logical/KytSmLpSchema.h"
#include "schema/logical/properties/KytSmLpPropertyDefinition.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmLpPropertyOptions::Options KytSmLpPropertyOptions::Read(const KytSmLpPropertyDefinition& property)
{
    const ZolStringP& schemaName = property.PeekLpSchema()->GetName();
    if (!m_bySchema.contains(schemaName))
        m_bySchema.emplace(schemaName, ReadSchema(schemaName));
    // The index operator adds an empty entry for a property without rows, so such a property
    // yields no options rather than an error.
    return m_bySchema.at(schemaName)[property.GetQName()];
}

KytSmLpPropertyOptions::ByQualifiedName KytSmLpPropertyOptions::ReadSchema(std::wstring_view schemaName) const
{
    ByQualifiedName all;
    const auto rows = ZolMake<KytSmPhSOReader>(KytSmName::PropertyType, *m_physical.GetOwner(), schemaName);
    // The key has to equal the property's GetQName, or Read finds nothing. Should a name occur
    // twice for a property, emplace keeps the first value.
    while (rows->ReadNext())
        all[rows->GetOwnerName() + L"." + rows->GetElementName()].emplace(rows->GetName(), rows->GetValue());
    return all;
}

void KytSmLpPropertyOptions::Replace(const KytSmLpPropertyDefinition& property, const Options& options)
{
    if (!m_writer)
        m_writer = ZolMake<KytSmPhSOWriter>(m_physical);

    const ZolStringP className = property.GetParent()->GetQName();
    // The old rows go first, so an empty set of options simply removes them all.
    m_writer->DeleteByElement(className, property.GetName(), KytSmName::PropertyType);
    for (const auto& [name, value] : options) {
        m_writer->Clear();
        m_writer->SetOwnerName(className);
        m_writer->SetElementName(property.GetName());
        m_writer->SetElementType(KytSmName::PropertyType);
        m_writer->SetName(name);
        m_writer->SetValue(value);
        m_writer->Add();
    }
}
