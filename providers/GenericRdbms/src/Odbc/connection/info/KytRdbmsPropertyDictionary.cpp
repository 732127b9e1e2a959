#include "connection/info/KytRdbmsPropertyDictionary.h"

#include "connection/commands/KytRdbmsGetDataStores.h"
#include "dbaccess/DbiConnectionString.h"

#include <algorithm>
#include <vector>

std::vector<ZolStringP> KytRdbmsPropertyDictionary::GetPropertyNames() const
{
    std::vector<ZolStringP> names;
    for (const KytRdbmsProperty& property : m_properties)
        names.emplace_back(property.name);
    return names;
}

void KytRdbmsPropertyDictionary::SetProperty(std::wstring_view name, std::wstring_view value)
{
    if (name.empty())
        return;
    if (m_connection && m_connection->GetConnectionState() == KytConnectionState::Open)
        throw KytConnectionException::Create(Message(RdbmsMessage::ConnectionAlreadyOpen));

    m_properties[IndexOf(name)].value = value;
    if (m_connection)
        WriteConnectionString();
}

void KytRdbmsPropertyDictionary::WriteConnectionString() const
{
    m_connection->SetConnectionString(ZolStringP::Join(m_properties, {}, [](const KytRdbmsProperty& property) {
        return ZolStringP::Format(L"%ls=%ls;", property.name,
                                  ConnectionStringValue(property.GetValue(), property.quoted));
    }));
    m_connection->SetRequiredPropertiesSet(std::ranges::none_of(
        m_properties, [](const KytRdbmsProperty& property) { return property.required && !property.value; }));
}

bool KytRdbmsPropertyDictionary::IsPropertyFileName(std::wstring_view name) const
{
    FindProperty(name);
    return false;
}

bool KytRdbmsPropertyDictionary::IsPropertyEnumerable(std::wstring_view name) const
{
    return FindProperty(name).permittedValues.has_value();
}

std::vector<ZolStringP> KytRdbmsPropertyDictionary::EnumeratePropertyValues(std::wstring_view name) const
{
    const KytRdbmsProperty& property = FindProperty(name);
    if (name == KytRdbmsPropertyName::DataStore)
        return ZolMake<KytRdbmsGetDataStores>(m_connection)->GetDataStoreNames();
    return property.permittedValues.value_or(std::vector<ZolStringP>());
}

KytRdbmsProperty* KytRdbmsPropertyDictionary::FindPropertyOrNull(std::wstring_view name)
{
    const auto found = std::ranges::find(m_properties, name, &KytRdbmsProperty::name);
    return found == m_properties.end() ? nullptr : &*found;
}

std::size_t KytRdbmsPropertyDictionary::IndexOf(std::wstring_view name) const
{
    const auto found = std::ranges::find(m_properties, name, &KytRdbmsProperty::name);
    if (found == m_properties.end())
        throw KytConnectionException::Create(Message(RdbmsMessage::PropertyNotFound, name));
    return static_cast<std::size_t>(found - m_properties.begin());
}
