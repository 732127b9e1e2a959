#pragma once

#include "api/connection/KytIPropertyDictionary.h"
#include "common/ZolMessage.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class KytRdbmsConnection;

/// The properties that the provider itself reads or fills.
namespace KytRdbmsPropertyName {
inline constexpr std::wstring_view DataStore = L"DataStore";
inline constexpr std::wstring_view Password = L"Password";
inline constexpr std::wstring_view Description = L"Description";
inline constexpr std::wstring_view LtMode = L"LtMode";
inline constexpr std::wstring_view LockMode = L"LockMode";
}  // namespace KytRdbmsPropertyName

/// One setting of a dictionary.
struct KytRdbmsProperty {
    std::wstring_view name;
    ZolMessage label;
    std::wstring_view defaultValue{};
    bool required = false;
    bool secret = false;
    bool dataStoreName = false;
    /// Whether the connection string has it in quotes even when its value does not need them.
    bool quoted = false;
    /// There for an enumerable property.
    std::optional<std::vector<ZolStringP>> permittedValues{};
    /// There once the property is set.
    std::optional<ZolStringP> value{};

    ZolStringP GetValue() const { return value.value_or(defaultValue); }
};

/// A list of settings. One that belongs to a connection rewrites that connection's string whenever a value is set, and
/// refuses changes while the connection is open.
class KytRdbmsPropertyDictionary : public KytIPropertyDictionary {
public:
    /// The connection is borrowed, until ForgetConnection.
    explicit KytRdbmsPropertyDictionary(std::vector<KytRdbmsProperty> properties,
                                        KytRdbmsConnection* connection = nullptr)
        : m_properties(std::move(properties)), m_connection(connection)
    {
    }

    void ForgetConnection() noexcept { m_connection = nullptr; }

    std::vector<ZolStringP> GetPropertyNames() const override;
    ZolStringP GetProperty(std::wstring_view name) const override { return FindProperty(name).GetValue(); }
    void SetProperty(std::wstring_view name, std::wstring_view value) override;
    ZolStringP GetPropertyDefault(std::wstring_view name) const override { return FindProperty(name).defaultValue; }
    ZolStringP GetLocalizedName(std::wstring_view name) const override { return Message(FindProperty(name).label); }

    bool IsPropertyRequired(std::wstring_view name) const override { return FindProperty(name).required; }
    bool IsPropertyProtected(std::wstring_view name) const override { return FindProperty(name).secret; }
    bool IsPropertyFileName(std::wstring_view name) const override;
    bool IsPropertyFolderName(std::wstring_view name) const override { return IsPropertyFileName(name); }
    bool IsDataStoreNameProperty(std::wstring_view name) const override { return FindProperty(name).dataStoreName; }
    bool IsPropertyEnumerable(std::wstring_view name) const override;
    std::vector<ZolStringP> EnumeratePropertyValues(std::wstring_view name) const override;

    /// Raises when there is none.
    const KytRdbmsProperty& FindProperty(std::wstring_view name) const { return m_properties[IndexOf(name)]; }
    KytRdbmsProperty* FindPropertyOrNull(std::wstring_view name);

private:
    std::size_t IndexOf(std::wstring_view name) const;
    void WriteConnectionString() const;

    std::vector<KytRdbmsProperty> m_properties;
    KytRdbmsConnection* m_connection;
};

/// The settings of a data store, which belong to no connection.
class KytRdbmsDataStorePropertyDictionary : public KytRdbmsPropertyDictionary {
public:
    explicit KytRdbmsDataStorePropertyDictionary(std::vector<KytRdbmsProperty> properties = {})
        : KytRdbmsPropertyDictionary(std::move(properties))
    {
    }
};
