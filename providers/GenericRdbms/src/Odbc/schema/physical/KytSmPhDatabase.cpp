/*
 * Finds, creates and commits the owners of a database. FindOwner fills the list on demand, so it
 * holds just the owners asked for or created so far. Error checks, XML output and commits work on
 * that list and do not read the catalogue for further owners.
 */
#include "schema/physical/KytSmPhDatabase.h"

#include "api/KytException.h"
#include "schema/io/catalogue/KytSmPhRdOwnerReader.h"
#include "schema/physical/KytSmPhMessages.h"

#include <ostream>

ZolObjectP<KytSmPhOwner> KytSmPhDatabase::FindOwner(std::wstring_view name)
{
    if (const auto cached = m_owners->FindItem(name))
        return cached;
    for (const auto reader = CreateOwnerReader(name); reader->ReadNext();)
        if (reader->GetName() == name)
            return CacheOwner(NewOwner(name, reader->HasMetaSchema(), KytSchemaElementState::Unchanged));
    return nullptr;
}

ZolObjectP<KytSmPhOwner> KytSmPhDatabase::CreateOwner(std::wstring_view name, bool hasMetaSchema)
{
    // FindOwner looks in the list and then in the catalogue, so an owner created but not yet
    // committed also counts as taken.
    if (FindOwner(name))
        throw KytSchemaException::Create(
            Message(SmMessage::OwnerExists, GetName(), GetName().IsEmpty() ? L"" : L".", name));
    return CacheOwner(NewOwner(name, hasMetaSchema, KytSchemaElementState::Added));
}

ZolObjectP<KytSmPhOwner> KytSmPhDatabase::CacheOwner(const ZolObjectP<KytSmPhOwner>& owner)
{
    m_owners->Add(owner);
    return owner;
}

ZolExceptionP KytSmPhDatabase::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbElement::ChainErrors(std::move(cause));
    for (const auto& owner : KytSmSnapshot(*m_owners))
        cause = owner->ChainErrors(std::move(cause));
    return cause;
}

void KytSmPhDatabase::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<database name=\"%ls\">\n", GetName());
    if (!ref)
        for (const auto& owner : KytSmSnapshot(*m_owners))
            owner->XmlSerialize(out, false);
    out << "</database>\n";
}

void KytSmPhDatabase::CommitChildren(bool beforeParent)
{
    for (const auto& owner : KytSmSnapshot(*m_owners))
        owner->Commit(true, beforeParent);
}
