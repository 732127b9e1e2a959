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
    return parent.IsEmpty() ? GetName() : parent + L"." + GetName();
}

ZolStringP KytSmPhDbElement::GetDbName() const
{
    return GetName().IsEmpty() ? GetName() : PeekManager().FormatName(GetName());
}

ZolStringP KytSmPhDbElement::GetSafeName() const
{
    return GetName().Replace(L":", L"_").Replace(L".", L"_");
}

void KytSmPhDbElement::Commit(bool fromParent, bool beforeParent)
{
    if (!CheckCommitDependencies(fromParent, beforeParent))
        return;
    if (!fromParent)
        if (const ZolExceptionP errors = ChainErrors())
            errors->Raise();

    // Discarding a deleted element may release its last other reference.
    const ZolObjectP<KytSmPhDbElement> self = this;
    m_commitState = GetElementState();
    try {
        CommitChildren(true);
        CommitSelf();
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
    return !(fromParent && parentIsNew) && !(beforeParent && !GetExists());
}

void KytSmPhDbElement::CommitSelf()
{
    const KytSchemaElementState state = GetElementState();
    const bool done = state == Added ? Add() : state == Modified ? Modify() : state == Deleted && Delete();
    if (!done)
        return;
    OnAfterCommit();
    SetElementState(state == Deleted ? Detached : Unchanged);
    if (state == Deleted)
        Discard();
}
