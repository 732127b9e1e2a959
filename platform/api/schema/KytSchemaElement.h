#pragma once

#include "api/KytTypes.h"
#include "api/schema/KytSchemaAttributeDictionary.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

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

    /// Makes the element and all below it Unchanged; deleted ones leave their lists and become Detached.
    void AcceptChanges();

protected:
    /// Points at an element without keeping it alive.
    using WeakElement = std::weak_ptr<KytSchemaElement>;

    KytSchemaElement(std::wstring_view name, std::wstring_view description);

    WeakElement GetWeak() const noexcept { return m_self; }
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
    virtual void RemoveDeletedChildren() {}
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

    /// Owns nothing: it is what makes the weak pointers to this element expire.
    std::shared_ptr<KytSchemaElement> m_self{this, [](KytSchemaElement*) {}};
    WeakElement m_parent;
    ZolStringP m_name;
    ZolStringP m_description;
    ZolObjectP<KytSchemaAttributeDictionary> m_attributes;
    KytSchemaElementState m_state = KytSchemaElementState::Added;
};
