#pragma once

#include "common/ZolCollection.h"
#include "common/ZolStringP.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

/// A list of items with unique names (their GetName), found by name with or without regard to case.
///
/// A long list is searched through an index, which rests on the names staying as they are. An item type that can be
/// renamed says so with `static constexpr bool kCanSetName = true`, and its lists are scanned unless they can tell
/// when an item has been renamed (GetRenameCount).
template <class T>
class ZolNamedCollection : public ZolCollection<T> {
    using Base = ZolCollection<T>;

public:
    using typename Base::Item;

    explicit ZolNamedCollection(bool caseSensitive = true) : m_caseSensitive(caseSensitive) {}

    static ZolObjectP<ZolNamedCollection> Create(bool caseSensitive = true)
    {
        return ZolMake<ZolNamedCollection>(caseSensitive);
    }

    using Base::GetItem;
    using Base::IndexOf;

    /// Raises "ZOL_38_ITEMNOTFOUND" when there is no such item.
    Item GetItem(std::wstring_view name) const
    {
        if (Item item = FindItem(name))
            return item;
        throw ZolException::Create(Message(CommonMessage::ItemNotFound, name));
    }

    /// Empty when there is no such item.
    Item FindItem(std::wstring_view name) const
    {
        if (BuildNameIndex())
            return IndexFind(name);
        const std::int32_t index = IndexOf(name);
        return index < 0 ? Item() : GetItem(index);
    }

    T* PeekItem(std::wstring_view name) const { return FindItem(name).Peek(); }
    bool Contains(std::wstring_view name) const { return PeekItem(name) != nullptr; }
    /// Whether an item of the same name is in the list.
    bool Contains(const T* item) const { return Contains(ZolRequire(item).GetName()); }

    std::int32_t IndexOf(std::wstring_view name) const
    {
        return this->IndexWhere([&](const Item& item) { return NameCompare(item->GetName(), name) == 0; });
    }

    /// Zero when the two names are the same to this list.
    int NameCompare(std::wstring_view left, std::wstring_view right) const
    {
        return m_caseSensitive ? left.compare(right) : ZolStringUtility::StringCompareNoCase(left, right);
    }

protected:
    void Admit(const Item& item, const T* replaced) const override
    {
        const T* namesake = PeekItem(item->GetName());
        if (namesake && namesake != replaced)
            throw ZolException::Create(Message(CommonMessage::ItemInCollection, item->GetName()));
    }

    void OnAdded(const Item& item) override
    {
        if (KeepIndex())
            IndexInsert(item);
    }

    void OnRemoved(const Item& item) override
    {
        if (KeepIndex())
            m_nameIndex->erase(KeyOf(item->GetName()));
    }

    /// A number that changes whenever an item of the list may have been renamed; none when the list cannot tell.
    virtual std::optional<std::uint64_t> GetRenameCount() const
    {
        constexpr bool renamable = requires
        {
            requires T::kCanSetName;
        };
        return renamable ? std::nullopt : std::optional<std::uint64_t>(0);
    }

private:
    static constexpr std::int32_t kLongestScannedList = 50;

    /// Whether there is an index, after dropping one that a rename may have made wrong.
    bool KeepIndex() const
    {
        if (m_nameIndex && m_indexedRenames != GetRenameCount())
            m_nameIndex.reset();
        return m_nameIndex.has_value();
    }

    /// Whether the index is to be used.
    bool BuildNameIndex() const
    {
        if (KeepIndex() || this->GetCount() <= kLongestScannedList)
            return m_nameIndex.has_value();
        m_indexedRenames = GetRenameCount();
        if (!m_indexedRenames)
            return false;
        m_nameIndex.emplace();
        for (const Item& item : *this)
            IndexInsert(item);
        return true;
    }

    void IndexInsert(const Item& item) const { m_nameIndex->emplace(KeyOf(item->GetName()), item); }

    Item IndexFind(std::wstring_view name) const
    {
        const auto found = m_nameIndex->find(KeyOf(name));
        return found == m_nameIndex->end() ? Item() : found->second;
    }

    ZolStringP KeyOf(std::wstring_view name) const
    {
        return m_caseSensitive ? ZolStringP(name) : ZolStringP(name).Lower();
    }

    bool m_caseSensitive;
    mutable std::optional<std::unordered_map<ZolStringP, Item>> m_nameIndex;
    /// GetRenameCount when the index was built.
    mutable std::optional<std::uint64_t> m_indexedRenames;
};
