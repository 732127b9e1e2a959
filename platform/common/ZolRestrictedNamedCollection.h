#pragma once

#include "common/ZolNamedCollection.h"

#include <cstdint>

/// Shows a named collection of BaseItem as one of a derived type, and lets only that type in. An item of another
/// type shows as empty. Every operation of a view without a base collection raises "ZOL_2_BADPARAMETER".
template <class T, class BaseItem>
class ZolRestrictedNamedCollection : public ZolIDisposable {
public:
    using BaseCollection = ZolNamedCollection<BaseItem>;
    using Item = ZolObjectP<T>;

    class Iterator {
    public:
        Iterator(const ZolRestrictedNamedCollection& view, std::int32_t index) : m_view(&view), m_index(index) {}
        Item operator*() const { return m_view->GetItem(m_index); }
        void operator++() { ++m_index; }
        bool operator==(const Iterator&) const = default;

    private:
        const ZolRestrictedNamedCollection* m_view;
        std::int32_t m_index;
    };

    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, GetCount()}; }

    std::int32_t GetCount() const { return m_base->GetCount(); }
    Item GetItem(std::int32_t index) const { return DownCast(m_base->GetItem(index)); }
    Item GetItem(std::wstring_view name) const { return DownCast(m_base->GetItem(name)); }
    Item FindItem(std::wstring_view name) const { return DownCast(m_base->FindItem(name)); }
    bool Contains(const T* item) const { return m_base->Contains(item); }
    std::int32_t IndexOf(const T* item) const { return m_base->IndexOf(item); }

    std::int32_t Add(Item item) { return m_base->Add(std::move(item)); }
    void Insert(std::int32_t index, Item item) { m_base->Insert(index, std::move(item)); }
    void SetItem(std::int32_t index, Item item) { m_base->SetItem(index, std::move(item)); }
    void Remove(const T* item) { m_base->Remove(item); }
    void RemoveAt(std::int32_t index) { m_base->RemoveAt(index); }
    void Clear() { m_base->Clear(); }

protected:
    explicit ZolRestrictedNamedCollection(ZolObjectP<BaseCollection> base) : m_base(std::move(base)) {}

    /// Borrowed; null when there is none.
    BaseCollection* GetBaseCollection() const noexcept { return m_base.Peek(); }

private:
    static Item DownCast(const ZolObjectP<BaseItem>& item) { return ZolCast<T>(item); }

    ZolObjectP<BaseCollection> m_base;
};
