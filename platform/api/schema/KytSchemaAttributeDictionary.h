#pragma once

#include "common/ZolDictionary.h"

#include <memory>
#include <vector>

class KytSchemaElement;

/// The named texts that an application attaches to a schema element, in the order they were added. Changing them
/// changes the element.
class KytSchemaAttributeDictionary : public ZolIDisposable {
public:
    explicit KytSchemaAttributeDictionary(std::weak_ptr<KytSchemaElement> owner) : m_owner(std::move(owner)) {}

    std::int32_t GetCount() const noexcept { return m_entries->GetCount(); }
    std::vector<ZolStringP> GetAttributeNames() const;
    bool ContainsAttribute(std::wstring_view name) const { return m_entries->Contains(name); }
    /// Raises "ZOL_38_ITEMNOTFOUND" when there is no such attribute.
    ZolStringP GetAttributeValue(std::wstring_view name) const { return m_entries->GetItem(name)->GetValue(); }

    /// Raises "ZOL_45_ITEMINCOLLECTION" when the name is taken.
    void Add(std::wstring_view name, std::wstring_view value);
    /// Adds the attribute or replaces its value.
    void SetAttributeValue(std::wstring_view name, std::wstring_view value);
    /// Raises "ZOL_38_ITEMNOTFOUND" when there is no such attribute.
    void Remove(std::wstring_view name);
    void Clear();

private:
    void MarkOwnerModified() const;

    std::weak_ptr<KytSchemaElement> m_owner;
    ZolObjectP<ZolDictionary> m_entries = ZolDictionary::Create();
};
