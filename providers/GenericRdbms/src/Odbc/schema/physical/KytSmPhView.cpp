/*
 * Resolves the object a view selects from, builds its select and decides when the view must be
 * made anew. The root is held as three names and looked up on demand, so it may be missing. A
 * changed column turns into a rebuild of the whole view, which ChainErrors refuses if the root or
 * a column's source is not known.
 */
#include "schema/physical/KytSmPhView.h"

#include "schema/physical/KytSmPhMessages.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <ostream>
#include <set>

using enum KytSchemaElementState;

ZolObjectP<KytSmPhDbObject> KytSmPhView::GetRootObject() const
{
    return m_root.name.IsEmpty() ? nullptr : PeekManager().FindDbObject(m_root.name, m_root.owner, m_root.database);
}

void KytSmPhView::SetRootObject(const ZolObjectP<KytSmPhDbObject>& object)
{
    // Cleared first, so a null object leaves the view without a root.
    m_root = {};
    if (object) {
        const KytSmPhOwner& owner = ZolRequire(object->PeekOwner());
        m_root = {owner.PeekDatabase().GetName(), owner.GetName(), object->GetName()};
    }
}

// Follows views over views down to the first object that is not a view. The set stops circular
// definitions: if V1 selects from V2 and V2 from V1, the second visit to V1 ends the loop with
// null.
ZolObjectP<KytSmPhDbObject> KytSmPhView::GetRootDbObject()
{
    std::set<const KytSmPhView*> seen;
    ZolObjectP<KytSmPhDbObject> object = this;
    while (const auto view = ZolCast<KytSmPhView>(object))
        object = seen.insert(view.Peek()).second ? view->GetRootObject() : nullptr;
    return object;
}

ZolStringP KytSmPhView::GetSelectSql() const
{
    const auto names =
        ZolStringP::Join(*GetColumns(), L", ", [](const Column& column) { return column->GetQuotedRootColumnName(); });
    return ZolStringP::Format(L"select %ls from %ls", names, GetRootObjectSql());
}

// An added or deleted view does not count, since it is simply created or dropped.
bool KytSmPhView::IsToBeRebuilt() const
{
    const auto changed = [](const Column& column) { return column->GetElementState() != Unchanged; };
    return GetElementState() == Modified ||
           (GetElementState() == Unchanged && std::ranges::any_of(KnownColumns(), changed));
}

// Columns that are going away need no source, because the new select will not contain them.
bool KytSmPhView::IsDefinitionKnown() const
{
    const auto known = [](const Column& column) {
        const KytSchemaElementState state = column->GetElementState();
        return state == Deleted || state == Detached || !column->GetRootColumnName().IsEmpty();
    };
    return !m_root.name.IsEmpty() && std::ranges::all_of(*GetColumns(), known);
}

ZolExceptionP KytSmPhView::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbObject::ChainErrors(std::move(cause));
    if (IsToBeRebuilt() && !IsDefinitionKnown())
        return Chain(Message(SmMessage::ViewDefinitionUnknown, GetQName()), std::move(cause));
    return cause;
}

void KytSmPhView::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<view name=\"%ls\" description=\"%ls\"\n rootObject=\"%ls.%ls.%ls\" >\n", GetName(),
                              GetDescription(), m_root.database, m_root.owner, m_root.name);
    if (!ref)
        for (const auto& column : *GetColumns())
            column->XmlSerialize(out, false);
    KytSmPhDbObject::XmlSerialize(out, ref);
    out << "</view>\n";
}

void KytSmPhView::CommitChildren(bool beforeParent)
{
    // A view gets its columns by being made anew.
    if (beforeParent && IsToBeRebuilt())
        SetElementState(Modified);
    for (const auto& column : KnownColumns()) {
        column->Commit(true, false);
        if (column->GetElementState() == Detached)
            GetColumns()->Remove(column.Peek());
    }
}
