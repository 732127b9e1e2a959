#include "connection/info/KytRdbmsOdbcPropertyDictionaries.h"

#include "connection/ConnectionMessages.h"

#include <utility>
#include <vector>

namespace {

namespace Label = RdbmsMessage::Label;
namespace Name = KytRdbmsPropertyName;

std::vector<ZolStringP> ListDataSources(KytRdbmsConnection* connection)
{
    try {
        if (connection)
            return connection->GetDbiConnection().GetCallSet().ListDataSources();
    } catch (const ZolException&) {
        // A data source can still be named without being picked from a list.
    }
    return {};
}

std::vector<KytRdbmsProperty> ConnectionProperties(KytRdbmsConnection* connection)
{
    return {
        {.name = L"UserId", .label = Label::UserId},
        {.name = Name::Password, .label = Label::Password, .secret = true},
        {.name = L"DataSourceName", .label = Label::DataSourceName, .permittedValues = ListDataSources(connection)},
        {.name = L"ConnectionString", .label = Label::ConnectionString, .quoted = true},
        {.name = L"GenerateDefaultGeometryProperty", .label = Label::GenerateDefaultGeometry, .defaultValue = L"true"},
    };
}

std::vector<KytRdbmsProperty> DataStoreProperties(KytRdbmsDataStoreUse use)
{
    const bool reading = use == KytRdbmsDataStoreUse::Read;
    const std::vector<ZolStringP> modes{L"KYT", L"NONE"};

    std::vector<KytRdbmsProperty> properties;
    const auto add = [&](KytRdbmsProperty property) { properties.push_back(std::move(property)); };
    add({.name = Name::DataStore, .label = Label::DataStore, .required = !reading, .dataStoreName = true});
    if (!reading)
        add({.name = Name::Password, .label = Label::Password, .required = true, .secret = true});
    if (use != KytRdbmsDataStoreUse::Destroy) {
        add({.name = Name::Description, .label = Label::Description});
        add({.name = Name::LtMode, .label = Label::LtMode, .defaultValue = L"KYT", .permittedValues = modes});
        add({.name = Name::LockMode, .label = Label::LockMode, .defaultValue = L"KYT", .permittedValues = modes});
    }
    return properties;
}

}  // namespace

KytRdbmsOdbcConnectionPropertyDictionary::KytRdbmsOdbcConnectionPropertyDictionary(KytRdbmsConnection* connection)
    : KytRdbmsPropertyDictionary(ConnectionProperties(connection), connection)
{
}

KytRdbmsOdbcDataStorePropertyDictionary::KytRdbmsOdbcDataStorePropertyDictionary(KytRdbmsDataStoreUse use)
    : KytRdbmsDataStorePropertyDictionary(DataStoreProperties(use))
{
}
