#pragma once

#include "common/ZolNamedCollection.h"

using KytSmDisposable = ZolIDisposable;

template <class T>
using KytSmCollection = ZolCollection<T>;

/// A list of schema-manager objects by name.
template <class T>
class KytSmNamedCollection : public ZolNamedCollection<T> {
public:
    using ZolNamedCollection<T>::ZolNamedCollection;

    static ZolObjectP<KytSmNamedCollection> Create(bool caseSensitive = true)
    {
        return ZolMake<KytSmNamedCollection>(caseSensitive);
    }

    /// The names in list order.
    ZolStringP ToString(std::wstring_view separator = L", ") const
    {
        return ZolStringP::Join(*this, separator, [](const auto& item) { return item->GetName(); });
    }
};

/// The items as they are now, for a walk during which the list may change.
template <class T>
std::vector<ZolObjectP<T>> KytSmSnapshot(const ZolCollection<T>& list)
{
    return {list.begin(), list.end()};
}
