#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <string_view>
#include <vector>

/// The settings that a connection or a data-store command takes, with what a dialogue needs to ask for them.
/// Names are case-sensitive, and one that is not in the dictionary raises a KytConnectionException.
class KytIPropertyDictionary : public ZolIDisposable {
public:
    virtual std::vector<ZolStringP> GetPropertyNames() const = 0;

    virtual ZolStringP GetProperty(std::wstring_view name) const = 0;
    virtual void SetProperty(std::wstring_view name, std::wstring_view value) = 0;
    virtual ZolStringP GetPropertyDefault(std::wstring_view name) const = 0;
    /// The name to show to a person.
    virtual ZolStringP GetLocalizedName(std::wstring_view name) const = 0;

    virtual bool IsPropertyRequired(std::wstring_view name) const = 0;
    /// Whether the value is a secret, and should not be shown.
    virtual bool IsPropertyProtected(std::wstring_view name) const = 0;
    virtual bool IsPropertyFileName(std::wstring_view name) const = 0;
    virtual bool IsPropertyFolderName(std::wstring_view name) const = 0;
    virtual bool IsDataStoreNameProperty(std::wstring_view name) const = 0;

    /// Whether EnumeratePropertyValues lists the values to choose from.
    virtual bool IsPropertyEnumerable(std::wstring_view name) const = 0;
    virtual std::vector<ZolStringP> EnumeratePropertyValues(std::wstring_view name) const = 0;
};
