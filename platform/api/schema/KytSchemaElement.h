#pragma once

#include "api/KytTypes.h"
#include "api/schema/KytSchemaAttributeDictionary.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// A feature schema, class or property. Its state says what applying the schema will do to it: a new element is
/// Added, and changing an Unchanged one makes it and its parents Modified.
///
/// A parent keeps its children alive but not the other way round: a child that outlives its parent has none.
class KytSchemaElement : public ZolIDisposable {
public:
    const ZolStringP& GetName() const noexcept { return m_name; }
    /// "Schema", "Schema:Class" or "Schema:Class.Property", as far as the element has parents.
    ZolStringP GetQualifiedName() const;

    const ZolStringP& GetDescription() const noexcept { return m_description; }
    void SetDescription(std::wstring_view description) { Change(m_description, description); }

    /// Empty when there is none.
    ZolObjectP<KytSchemaElement> GetParent() const { return m_parent.lock().get(); }
    ZolObjectP<KytSchemaAttributeDictionary> GetAttributes() const { return m_attributes; }
    KytSchemaElementState GetElementState() const noexcept { return m_state; }

    /// Marks the element for deletion. It stays in its list until the changes are accepted.
    void Delete();

    /// A point in the changes of every element: those made later come after it.
    using ChangeMark = std::uint64_t;
    static ChangeMark MarkChanges() noexcept;

    /// Makes the element and all below it Unchanged; deleted ones leave their lists and become Detached.
    void AcceptChanges();
    /// Accepts what changed before the mark, and leaves the element as if AcceptChanges had run at the mark and the
    /// later changes had followed: one changed or deleted since is Modified or Deleted, one that joined since keeps
    /// its state, and their parents are Modified.
    void AcceptChanges(ChangeMark mark);
    /// Whether the element was deleted before the mark, and so leaves its lists when that is accepted.
    bool IsDeletedBy(ChangeMark mark) const noexcept;

protected:
    /// Points at an element without keeping it alive.
    using WeakElement = std::weak_ptr<KytSchemaElement>;

    KytSchemaElement(std::wstring_view name, std::wstring_view description);

    WeakElement GetWeak() const noexcept { return m_self; }
    /// Records a change of the element itself, and makes it and its parents Modified.
    void MarkModified();

    /// Assigns the member; only a different value counts as a change.
    template <class Member, class Value>
    void Change(Member& member, Value&& value)
    {
        if (member == value)
            return;
        member = std::forward<Value>(value);
        MarkModified();
    }

    /// What stands between this element's name and a child's in a qualified name.
    virtual std::wstring_view GetChildSeparator() const { return L"."; }
    virtual std::vector<ZolObjectP<KytSchemaElement>> GetChildren() const { return {}; }
    /// Removes from the element's lists what IsDeletedBy(mark).
    virtual void RemoveDeletedChildren(ChangeMark /*mark*/) {}
    /// Runs after an item has entered or left one of the element's lists.
    virtual void OnListChanged() { MarkModified(); }

private:
    friend class KytClassLink;
    friend class KytSchemaAttributeDictionary;
    template <class List>
    friend class KytWatchedList;
    template <class T>
    friend class KytChildList;

    void RequireNoParent() const;
    void Attach(WeakElement parent);
    void Detach();
    void MarkAdded();
    void MarkChildChanged();

    /// Owns nothing: it is what makes the weak pointers to this element expire.
    std::shared_ptr<KytSchemaElement> m_self{this, [](KytSchemaElement*) {}};
    WeakElement m_parent;
    ZolStringP m_name;
    ZolStringP m_description;
    ZolObjectP<KytSchemaAttributeDictionary> m_attributes;
    KytSchemaElementState m_state = KytSchemaElementState::Added;
    /// When the element itself last changed; a change below it does not count.
    ChangeMark m_changedAt = 0;
    /// When the element was made or last entered a list.
    ChangeMark m_joinedAt;
};
