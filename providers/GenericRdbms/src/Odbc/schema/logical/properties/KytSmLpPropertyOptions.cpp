#include "schema/logical/properties/KytSmLpPropertyOptions.h"

#include "schema/io/metaschema/KytSmPhSOReader.h"
#include "schema/io/metaschema/KytSmPhSOWriter.h"
#include "schema/logical/properties/KytSmLpPropertyDefinition.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmLpPropertyOptions::Options KytSmLpPropertyOptions::Read(const KytSmLpPropertyDefinition& property)
{
    if (!m_stored)
        m_stored = ReadAll();
    const auto found = m_stored->find(property.GetQName());
    return found == m_stored->end() ? Options() : found->second;
}

KytSmLpPropertyOptions::ByQualifiedName KytSmLpPropertyOptions::ReadAll() const
{
    ByQualifiedName all;
    for (const auto rows = ZolMake<KytSmPhSOReader>(KytSmName::PropertyType, *m_physical.GetOwner()); rows->ReadNext();)
        all[rows->GetOwnerName() + L"." + rows->GetElementName()].emplace(rows->GetName(), rows->GetValue());
    return all;
}

void KytSmLpPropertyOptions::Replace(const KytSmLpPropertyDefinition& property, const Options& options)
{
    if (!m_writer)
        m_writer = ZolMake<KytSmPhSOWriter>(m_physical);

    const ZolStringP className = property.GetParent()->GetQName();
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
