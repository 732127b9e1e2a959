#include "api/schema/KytSchemaElement.h"

#include "api/schema/KytSchemaMessages.h"

#include <atomic>

using enum KytSchemaElementState;

namespace {

/// Counts the changes of all elements, of every thread, so that a mark orders them.
constinit std::atomic<KytSchemaElement::ChangeMark> KytSchemaElementChanges{0};

KytSchemaElement::ChangeMark Stamp() noexcept
{
    return ++KytSchemaElementChanges;
}

}  // namespace

KytSchemaElement::KytSchemaElement(std::wstring_view name, std::wstring_view description)
    : m_name(name),
      m_description(description),
      m_attributes(ZolMake<KytSchemaAttributeDictionary>(GetWeak())),
      m_joinedAt(Stamp())
{
}

KytSchemaElement::ChangeMark KytSchemaElement::MarkChanges() noexcept
{
    return KytSchemaElementChanges;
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
    AcceptChanges(MarkChanges());
}

void KytSchemaElement::AcceptChanges(ChangeMark mark)
{
    // What joined after the mark is not part of what is accepted, nor is a deletion made after it.
    if (m_joinedAt > mark || m_state == Detached)
        return;
    if (m_state == Deleted) {
        // An element that is still listed stays Deleted, for its parent to remove.
        if (m_changedAt <= mark && m_parent.expired())
            m_state = Detached;
        return;
    }
    // Removing the deleted children is part of accepting, not a change of this element.
    const ChangeMark changedAt = m_changedAt;
    RemoveDeletedChildren(mark);
    m_changedAt = changedAt;

    bool childrenPending = false;
    for (const auto& child : GetChildren()) {
        child->AcceptChanges(mark);
        childrenPending = childrenPending || child->m_state != Unchanged;
    }
    m_state = m_changedAt > mark || childrenPending ? Modified : Unchanged;
}

void KytSchemaElement::MarkModified()
{
    m_changedAt = Stamp();
    MarkChildChanged();
}

void KytSchemaElement::MarkChildChanged()
{
    if (m_state == Unchanged)
        m_state = Modified;
    if (const auto parent = GetParent())
        parent->MarkChildChanged();
}

bool KytSchemaElement::IsDeletedBy(ChangeMark mark) const noexcept
{
    return m_state == Deleted && m_changedAt <= mark && m_joinedAt <= mark;
}

void KytSchemaElement::RequireNoParent() const
{
    if (const auto parent = GetParent())
        throw KytSchemaException::Create(Message(KytMessage::ElementHasParent, m_name, parent->GetQualifiedName()));
}

void KytSchemaElement::Attach(WeakElement parent)
{
    m_parent = std::move(parent);
    m_joinedAt = Stamp();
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
