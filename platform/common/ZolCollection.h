#pragma once

#include "common/ZolException.h"
#include "common/ZolObjectP.h"

#include <algorithm>
#include <cstdint>
#include <vector>

/// An ordered list that keeps one reference to each item. An index outside the list raises
/// "ZOL_5_INDEXOUTOFBOUNDS". Changing the list invalidates its iterators.
template <class T>
class ZolCollection : public ZolIDisposable {
public:
    using Item = ZolObjectP<T>;

    ZolCollection() = default;
    static ZolObjectP<ZolCollection> Create() { return ZolMake<ZolCollection>(); }

    std::int32_t GetCount() const noexcept { return static_cast<std::int32_t>(m_items.size()); }
    bool IsEmpty() const noexcept { return m_items.empty(); }
    auto begin() const noexcept { return m_items.begin(); }
    auto end() const noexcept { return m_items.end(); }

    Item GetItem(std::int32_t index) const { return m_items[Checked(index, GetCount())]; }
    T* PeekItemAt(std::int32_t index) const { return m_items[Checked(index, GetCount())].Peek(); }

    /// The position of that very object, or -1.
    std::int32_t IndexOf(const T* item) const
    {
        return IndexWhere([item](const Item& candidate) { return candidate == item; });
    }

    bool Contains(const T* item) const { return IndexOf(item) >= 0; }

    /// Makes room for that many items in all, so that adding up to them moves none.
    void Reserve(std::int32_t count) { m_items.reserve(static_cast<std::size_t>(std::max(count, 0))); }

    /// Appends the item and returns its index.
    std::int32_t Add(Item item)
    {
        Insert(GetCount(), std::move(item));
        return GetCount() - 1;
    }

    void Insert(std::int32_t index, Item item)
    {
        const std::size_t position = Checked(index, GetCount() + 1);
        Admit(item, nullptr);
        OnAdded(*m_items.insert(m_items.begin() + position, std::move(item)));
    }

    void SetItem(std::int32_t index, Item item)
    {
        Item& slot = m_items[Checked(index, GetCount())];
        Admit(item, slot.Peek());
        OnRemoved(std::exchange(slot, std::move(item)));
        OnAdded(slot);
    }

    /// Raises "ZOL_6_OBJECTNOTFOUND" when the item is not in the list.
    void Remove(const T* item)
    {
        const std::int32_t index = IndexOf(item);
        if (index < 0)
            throw ZolException::Create(Message(CommonMessage::ObjectNotFound));
        RemoveAt(index);
    }

    void RemoveAt(std::int32_t index)
    {
        const Item removed = GetItem(index);
        m_items.erase(m_items.begin() + index);
        OnRemoved(removed);
    }

    void Clear()
    {
        for (const Item& removed : std::exchange(m_items, {}))
            OnRemoved(removed);
    }

protected:
    /// Raises to refuse an item that is about to enter, in place of `replaced` when that is not null.
    virtual void Admit(const Item& /*item*/, const T* /*replaced*/) const {}
    /// Told of each item after it has entered or left; the destructor tells of none.
    virtual void OnAdded(const Item&) {}
    virtual void OnRemoved(const Item&) {}

    template <class Predicate>
    std::int32_t IndexWhere(Predicate matches) const
    {
        for (std::int32_t index = 0; index < GetCount(); ++index)
            if (matches(m_items[index]))
                return index;
        return -1;
    }

private:
    static std::size_t Checked(std::int32_t index, std::int32_t limit)
    {
        if (index < 0 || index >= limit)
            throw ZolException::Create(Message(CommonMessage::IndexOutOfBounds));
        return static_cast<std::size_t>(index);
    }

    std::vector<Item> m_items;
};
