#pragma once

#include "common/ZolNamedCollection.h"
#include "common/ZolStringP.h"

/// A text value under a name that never changes.
class ZolDictionaryElement : public ZolIDisposable {
public:
    ZolDictionaryElement(std::wstring_view name, std::wstring_view value) : m_name(name), m_value(value) {}

    static ZolObjectP<ZolDictionaryElement> Create(std::wstring_view name, std::wstring_view value)
    {
        return ZolMake<ZolDictionaryElement>(name, value);
    }

    const ZolStringP& GetName() const noexcept { return m_name; }
    const ZolStringP& GetValue() const noexcept { return m_value; }
    void SetValue(std::wstring_view value) { m_value = value; }

private:
    ZolStringP m_name;
    ZolStringP m_value;
};

/// Text values by name, in the order they were added.
using ZolDictionary = ZolNamedCollection<ZolDictionaryElement>;
