/*
 * Stores an element's attributes in a ZolDictionary and reports each real change to the element
 * through MarkOwnerModified. The element keeps the dictionary alive, while the dictionary only
 * watches the element.
 */
#include "api/schema/KytSchemaAttributeDictionary.h"

#include "api/schema/KytSchemaElement.h"

std::vector<ZolStringP> KytSchemaAttributeDictionary::GetAttributeNames() const
{
    std::vector<ZolStringP> names;
    for (const auto& entry : *m_entries)
        names.push_back(entry->GetName());
    return names;
}

void KytSchemaAttributeDictionary::Add(std::wstring_view name, std::wstring_view value)
{
    // Raises before the owner is marked, so a refused name leaves the element's state alone.
    m_entries->Add(ZolDictionaryElement::Create(name, value));
    MarkOwnerModified();
}

void KytSchemaAttributeDictionary::SetAttributeValue(std::wstring_view name, std::wstring_view value)
{
    const auto entry = m_entries->FindItem(name);
    if (!entry) {
        // Add marks the owner itself.
        Add(name, value);
    } else if (entry->GetValue() != value) {
        entry->SetValue(value);
        MarkOwnerModified();
    }
}

void KytSchemaAttributeDictionary::Remove(std::wstring_view name)
{
    // GetItem raises for an unknown name, before anything is marked.
    m_entries->Remove(m_entries->GetItem(name).Peek());
    MarkOwnerModified();
}

void KytSchemaAttributeDictionary::Clear()
{
    if (m_entries->IsEmpty())
        return;
    m_entries->Clear();
    MarkOwnerModified();
}

void KytSchemaAttributeDictionary::MarkOwnerModified() const
{
    // The dictionary may outlive its element; then there is nobody to tell.
    if (const auto owner = m_owner.lock())
        owner->MarkModified();
}
