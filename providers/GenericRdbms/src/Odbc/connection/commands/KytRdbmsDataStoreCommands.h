#pragma once

#include "api/commands/datastore/KytDataStoreCommands.h"
#include "connection/KytRdbmsCommand.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "connection/info/KytRdbmsOdbcPropertyDictionaries.h"

#include <string_view>

/// What the commands that create and destroy a data store share: a dictionary of settings, which must name the store.
template <class T, KytRdbmsDataStoreUse kUse>
class KytRdbmsOdbcDataStoreCommand : public KytRdbmsCommand<T> {
public:
    using KytRdbmsCommand<T>::KytRdbmsCommand;

    ZolObjectP<KytIPropertyDictionary> GetDataStoreProperties() override { return m_properties; }

protected:
    KytRdbmsOdbcConnection& GetOdbcConnection() const
    {
        return ZolRequire(dynamic_cast<KytRdbmsOdbcConnection*>(&this->GetOpenConnection()));
    }

    ZolStringP GetProperty(std::wstring_view name) const { return m_properties->GetProperty(name); }

private:
    ZolObjectP<KytIPropertyDictionary> m_properties = ZolMake<KytRdbmsOdbcDataStorePropertyDictionary>(kUse);
};

/// Creates a data store with the metaschema in it.
class KytRdbmsOdbcCreateDataStore final
    : public KytRdbmsOdbcDataStoreCommand<KytICreateDataStore, KytRdbmsDataStoreUse::Create> {
public:
    using KytRdbmsOdbcDataStoreCommand::KytRdbmsOdbcDataStoreCommand;

    void Execute() override;
};

/// Drops a data store. The database's own rights decide whether the user may: "Password" is not looked at.
class KytRdbmsOdbcDeleteDataStore final
    : public KytRdbmsOdbcDataStoreCommand<KytIDestroyDataStore, KytRdbmsDataStoreUse::Destroy> {
public:
    using KytRdbmsOdbcDataStoreCommand::KytRdbmsOdbcDataStoreCommand;

    void Execute() override;
};
