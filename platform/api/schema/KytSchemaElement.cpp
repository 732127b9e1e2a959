#include "api/schema/KytSchemaElement.h"

#include "api/schema/KytSchemaMessages.h"

using enum KytSchemaElementState;

KytSchemaElement::KytSchemaElement(std::wstring_view name, std::wstring_view description)
    : m_name(name), m_description(description), m_attributes(ZolMake<KytSchemaAttributeDictionary>(GetWeak()))
{
}

ZolStringP KytSchemaElement::GetQualifiedName() const
{
    const auto parent = GetParent();
    return parent ? parent->GetQualifiedName() + parent->GetChildSeparator() + m_name : m_name;
}

void KytSchemaElement::Delete()
{
    m_state = Deleted;
    MarkModified();
}

void KytSchemaElement::AcceptChanges()
{
    if (m_state == Deleted || m_state == Detached) {
        // An element that is still listed stays Deleted, for its parent to remove.
        if (m_parent.expired())
            m_state = Detached;
        return;
    }
    RemoveDeletedChildren();
    for (const auto& child : GetChildren())
        child->AcceptChanges();
    m_state = Unchanged;
}

void KytSchemaElement::MarkModified()
{
    if (m_state == Unchanged)
        m_state = Modified;
    if (const auto parent = GetParent())
        parent->MarkModified();
}

void KytSchemaElement::RequireNoParent() const
{
    if (const auto parent = GetParent())
        throw KytSchemaException::Create(Message(KytMessage::ElementHasParent, m_name, parent->GetQualifiedName()));
}

void KytSchemaElement::Attach(WeakElement parent)
{
    m_parent = std::move(parent);
    if (m_state == Detached)
        MarkAdded();
}

void KytSchemaElement::Detach()
{
    m_parent.reset();
    m_state = Detached;
}

void KytSchemaElement::MarkAdded()
{
    m_state = Added;
    for (const auto& child : GetChildren())
        if (child->m_state != Deleted)
            child->MarkAdded();
}
