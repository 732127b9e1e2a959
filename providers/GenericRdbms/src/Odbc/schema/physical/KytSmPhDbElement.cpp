/*
 * Carries out the commit of a database element according to its state. Commit checks whether this
 * pass is the right one, raises collected errors at the top element, then commits children, the
 * element itself and the children again. CommitSelf picks the statement by state and afterwards
 * marks the element Unchanged or Detached.
 */
#include "schema/physical/KytSmPhDbElement.h"

#include "schema/physical/KytSmPhMgr.h"

using enum KytSchemaElementState;

KytSmPhDbElement::KytSmPhDbElement(std::wstring_view name, KytSmPhMgr* manager, const KytSmPhDbElement* parent,
                                   KytSchemaElementState state)
    : KytSmPhSchemaElement(name, {}, manager, parent)
{
    KytSmSchemaElement::SetElementState(state);
}

ZolStringP KytSmPhDbElement::GetQName() const
{
    const ZolStringP parent = GetParent() ? GetParent()->GetQName() : ZolStringP();
    // A parent without a name adds no leading dot.
    return parent.IsEmpty() ? GetName() : parent + L"." + GetName();
}

ZolStringP KytSmPhDbElement::GetDbName() const
{
    return GetName().IsEmpty() ? GetName() : PeekManager().FormatName(GetName());
}

ZolStringP KytSmPhDbElement::SafeNameOf(const ZolStringP& name)
{
    // Different names can become equal: "a.b" and "a:b" both give "a_b".
    return name.Replace(L":", L"_").Replace(L".", L"_");
}

void KytSmPhDbElement::SetElementState(KytSchemaElementState state)
{
    const bool absent = GetElementState() == Added || GetElementState() == Detached;
    KytSmPhSchemaElement::SetElementState(state == Deleted && absent ? Detached : state);
}

bool KytSmPhDbElement::WouldBeDropped(KytSchemaElementState state) const noexcept
{
    return state == Deleted && (GetElementState() == Unchanged || GetElementState() == Modified);
}

void KytSmPhDbElement::Commit(bool fromParent, bool beforeParent)
{
    // Discarding the element may release its last other reference.
    const ZolObjectP<KytSmPhDbElement> self = this;
    if (GetElementState() == Detached) {
        if (fromParent)
            Discard();
        return;
    }
    if (!CheckCommitDependencies(fromParent, beforeParent))
        return;
    if (!fromParent)
        if (const ZolExceptionP errors = ChainErrors())
            RaiseCollectedErrors(*errors);

    m_commitState = GetElementState();
    try {
        CommitChildren(true);
        CommitSelf();
        // No later pass would add again what has just been dropped to be rebuilt.
        if (!beforeParent && m_commitState != Added && !GetExists())
            CommitSelf();
        // A dropped element is Detached by now, and its children have nothing left to be committed
        // to.
        if (GetElementState() != Detached)
            CommitChildren(false);
    } catch (...) {
        m_commitState = Unchanged;
        throw;
    }
    m_commitState = Unchanged;
}

bool KytSmPhDbElement::CheckCommitDependencies(bool fromParent, bool beforeParent) const
{
    const bool parentIsNew = GetParent() && GetParent()->GetElementState() == Added;
    // A child of a new parent waits until the parent's own statement has made it Unchanged. A new
    // child waits for the second pass even under an existing parent, while existing children are
    // altered or dropped in the first.
    return !(fromParent && parentIsNew) && !(beforeParent && !GetExists());
}

bool KytSmPhDbElement::Rebuild()
{
    Delete();
    SetElementState(Added);
    // Returning false stops CommitSelf from marking the element Unchanged. It stays Added, so a
    // later pass adds it again.
    return false;
}

void KytSmPhDbElement::CommitSelf()
{
    const KytSchemaElementState state = GetElementState();
    const bool done = state == Added ? Add() : state == Modified ? Modify() : state == Deleted && Delete();
    if (!done)
        return;
    // The hook runs before the state changes and before Discard takes the element out of its
    // parent.
    OnAfterCommit();
    SetElementState(state == Deleted ? Detached : Unchanged);
    if (state == Deleted)
        Discard();
}
