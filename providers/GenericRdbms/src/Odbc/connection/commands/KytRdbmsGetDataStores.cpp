/*
 * Lists the owners of a database as data stores, through a reader or as plain names. Each reader
 * makes a schema manager of its own and steps an owner reader taken from it. An accepted owner
 * becomes the current store, and one with a metaschema also gets its description and two modes.
 * The properties describe a store only once ReadNext has returned true.
 */
#include "connection/commands/KytRdbmsGetDataStores.h"

#include "connection/commands/DataStoreMode.h"
#include "connection/info/KytRdbmsPropertyDictionary.h"
#include "schema/io/KytSmPhOptionsReader.h"
#include "schema/io/catalogue/KytSmPhRdOwnerReader.h"
#include "schema/logical/KytSchemaManager.h"
#include "schema/physical/KytSmPhMgr.h"

#include <vector>

ZolObjectP<KytIDataStoreReader> KytRdbmsGetDataStores::Execute()
{
    return ZolMake<KytRdbmsDataStoreReader>(GetOpenConnection(), m_includeAll);
}

std::vector<ZolStringP> KytRdbmsGetDataStores::GetDataStoreNames() const
{
    std::vector<ZolStringP> names;
    // The command's own include setting plays no part here, so owners without a metaschema are
    // left out even when Execute would list them.
    for (auto stores = ZolMake<KytRdbmsDataStoreReader>(GetOpenConnection(), /*includeAll=*/false); stores->ReadNext();)
        names.push_back(stores->GetName());
    return names;
}

std::wstring_view KytRdbmsGetDataStores::GetDataStorePropertyName()
{
    return KytRdbmsPropertyName::DataStore;
}

KytRdbmsDataStoreReader::KytRdbmsDataStoreReader(KytRdbmsConnection& connection, bool includeAll)
    : m_connection(&connection), m_manager(connection.CreateSchemaManager()), m_includeAll(includeAll)
{
    const auto physical = m_manager->GetPhysicalSchema();
    // Taken before the owner reader and declared ahead of it in the class, so on destruction the
    // owner reader is let go first.
    m_generation = physical->GetGeneration();
    m_owners = physical->GetDatabase()->CreateOwnerReader();
}

bool KytRdbmsDataStoreReader::ReadNext()
{
    m_connection->GetOpenDbiConnection();
    while (m_owners->ReadNext()) {
        const bool hasMetaSchema = m_owners->HasMetaSchema();
        if (!hasMetaSchema && !m_includeAll)
            continue;
        // A whole new store is assigned, which puts the description back to empty and both modes
        // back to NONE. Nothing of the previous owner shows through when this one has no
        // metaschema or its reading fails.
        m_current = {.name = m_owners->GetName(), .hasMetaSchema = hasMetaSchema};
        if (hasMetaSchema)
            ReadMetaSchema();
        return true;
    }
    return false;
}

void KytRdbmsDataStoreReader::ReadMetaSchema()
{
    try {
        m_current.description = m_owners->GetDescription();
        for (const auto options = m_owners->GetManager()->CreateOptionsReader(m_current.name); options->ReadNext();) {
            const ZolStringP name = options->GetString({}, L"name");
            const std::wstring_view mode = DataStoreModeName(options->GetString({}, L"value").ToLong());
            if (name == L"LT_MODE")
                m_current.ltMode = mode;
            else if (name == L"LOCKING_MODE")
                m_current.lockMode = mode;
        }
    } catch (const ZolException&) {
        // A store that this user may not read is listed all the same.
    }
}

ZolObjectP<KytIPropertyDictionary> KytRdbmsDataStoreReader::GetDataStoreProperties() const
{
    auto properties = m_connection->CreateDataStorePropertyDictionary(KytRdbmsDataStoreUse::Read);
    properties->SetProperty(KytRdbmsPropertyName::DataStore, m_current.name);
    properties->SetProperty(KytRdbmsPropertyName::Description, m_current.description);
    properties->SetProperty(KytRdbmsPropertyName::LtMode, m_current.ltMode);
    properties->SetProperty(KytRdbmsPropertyName::LockMode, m_current.lockMode);
    return properties;
}
