#pragma once

#include "api/schema/KytSchemaElement.h"
#include "common/ZolNamedCollection.h"

/// A list of a schema element that tells the element, while it lives, of every change.
template <class List>
class KytWatchedList : public List {
public:
    explicit KytWatchedList(KytSchemaElement& owner) : m_owner(owner.GetWeak()) {}

protected:
    using typename List::Item;
    using T = std::remove_pointer_t<decltype(Item().Peek())>;

    void Admit(const Item& item, const T* replaced) const override
    {
        ZolRequire(item.Peek());
        List::Admit(item, replaced);
    }

    void OnAdded(const Item& item) override
    {
        List::OnAdded(item);
        TellOwner();
    }

    void OnRemoved(const Item& item) override
    {
        List::OnRemoved(item);
        TellOwner();
    }

    const KytSchemaElement::WeakElement m_owner;

private:
    void TellOwner() const
    {
        if (const auto owner = m_owner.lock())
            owner->OnListChanged();
    }
};

/// The list of an element's children: it is their parent for as long as they are in it.
template <class T>
class KytChildList : public KytWatchedList<ZolNamedCollection<T>> {
    using Base = KytWatchedList<ZolNamedCollection<T>>;

public:
    using Base::Base;

protected:
    void Admit(const ZolObjectP<T>& item, const T* replaced) const override
    {
        Base::Admit(item, replaced);
        if (item != replaced)
            item->RequireNoParent();
    }

    void OnAdded(const ZolObjectP<T>& item) override
    {
        item->Attach(this->m_owner);
        Base::OnAdded(item);
    }

    void OnRemoved(const ZolObjectP<T>& item) override
    {
        item->Detach();
        Base::OnRemoved(item);
    }
};

template <class T, class Predicate>
void KytRemoveIf(ZolCollection<T>& list, Predicate matches)
{
    for (std::int32_t index = list.GetCount(); index-- > 0;)
        if (matches(list.GetItem(index)))
            list.RemoveAt(index);
}

/// Whether an element leaves its lists when the changes made before the mark are accepted.
inline auto KytIsDeletedBy(KytSchemaElement::ChangeMark mark)
{
    return [mark](const auto& element) { return element->IsDeletedBy(mark); };
}
