#include "schema/physical/KytSmPhView.h"

#include "schema/physical/KytSmPhMgr.h"

#include <ostream>
#include <set>

ZolObjectP<KytSmPhDbObject> KytSmPhView::GetRootObject() const
{
    return m_root.name.IsEmpty() ? nullptr : PeekManager().FindDbObject(m_root.name, m_root.owner, m_root.database);
}

void KytSmPhView::SetRootObject(const ZolObjectP<KytSmPhDbObject>& object)
{
    m_root = {};
    if (object) {
        const KytSmPhOwner& owner = ZolRequire(object->PeekOwner());
        m_root = {owner.PeekDatabase().GetName(), owner.GetName(), object->GetName()};
    }
}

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
    using enum KytSchemaElementState;
    for (const auto& column : KnownColumns()) {
        if (column->GetElementState() == Unchanged)
            continue;
        // A view gets its columns by being made anew.
        if (beforeParent && GetElementState() == Unchanged)
            SetElementState(Modified);
        column->Commit(true, false);
        if (column->GetElementState() == Detached)
            GetColumns()->Remove(column.Peek());
    }
}
