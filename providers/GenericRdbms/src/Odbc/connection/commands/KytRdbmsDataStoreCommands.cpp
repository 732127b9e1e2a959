/*
 * Creates and drops data stores. Each command passes its properties to the connection inside
 * RunSchemaChange, and the connection creates an owner in the physical schema, or marks one as
 * deleted, and commits it. Once that has succeeded, the connection's own schema manager is cleared
 * so that it does not go on with what it remembered.
 */
#include "connection/commands/KytRdbmsDataStoreCommands.h"

#include "connection/commands/DataStoreMode.h"
#include "connection/services/KytRdbmsLtService.h"
#include "schema/logical/KytSchemaManager.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"

namespace {

namespace Name = KytRdbmsPropertyName;

constexpr std::wstring_view kSystemDataStore = L"KYTSYS";

/// To the physical schema an empty name means the current store.
void CheckNamed(std::wstring_view dataStore)
{
    if (dataStore.empty())
        throw KytCommandException::Create(Message(RdbmsMessage::DataStoreNameRequired));
}

}  // namespace

void KytRdbmsOdbcCreateDataStore::Execute()
{
    KytRdbmsOdbcConnection& connection = GetOdbcConnection();
    connection.RunSchemaChange([&] {
        connection.CreateDataStore({.name = GetProperty(Name::DataStore),
                                    .password = GetProperty(Name::Password),
                                    .description = GetProperty(Name::Description),
                                    .ltMode = GetProperty(Name::LtMode),
                                    .lockMode = GetProperty(Name::LockMode)});
    });
}

void KytRdbmsOdbcDeleteDataStore::Execute()
{
    KytRdbmsOdbcConnection& connection = GetOdbcConnection();
    connection.RunSchemaChange([&] { connection.DestroyDataStore(GetProperty(Name::DataStore)); });
}

// Each of these works through a schema manager of its own: the connection's may remember stores that have come or gone
// since, and must not be left with an owner whose commit failed.

void KytRdbmsOdbcConnection::CreateDataStore(const DataStoreDefinition& definition)
{
    CheckNamed(definition.name);
    const auto physical = CreateSchemaManager()->GetPhysicalSchema();
    // A store name is held to the same reserved words as a column name.
    if (physical->IsReservedColumnName(definition.name))
        throw KytCommandException::Create(Message(RdbmsMessage::ReservedDataStoreName, definition.name));

    const auto capabilities = GetConnectionCapabilities();
    const bool canLock = capabilities->SupportsLocking() || capabilities->SupportsLongTransactions();
    const auto database = physical->GetDatabase();
    const auto owner = database->CreateOwner(definition.name);
    owner->SetPassword(definition.password);
    owner->SetDescription(definition.description);
    // An empty or unknown mode name gives 0, just as "NONE" does; "KYT" gives 1 and "OWM" gives 2.
    owner->SetLtMode(DataStoreModeOf(definition.ltMode));
    // Where the connection supports neither locking nor long transactions, the requested lock mode
    // is dropped: "KYT" is then stored as 0, not 1.
    owner->SetLckMode(canLock ? DataStoreModeOf(definition.lockMode) : kDataStoreModeNone);
    owner->Commit();

    // Only mode 1 calls for the system store, so a store with "OWM" for both modes does not lead
    // to one. An existing system store is left alone.
    const bool needsSystemStore = owner->GetLtMode() == kDataStoreModeKyt || owner->GetLckMode() == kDataStoreModeKyt;
    if (needsSystemStore && !database->FindOwner(kSystemDataStore))
        CreateSystemDataStore();
    GetSchemaManager()->Clear();
}

void KytRdbmsOdbcConnection::CreateSystemDataStore()
{
    const auto physical = CreateSchemaManager()->GetPhysicalSchema();
    const auto owner = physical->GetDatabase()->CreateOwner(kSystemDataStore);
    owner->SetDescription(L"KYTSYS database");
    owner->SetIsSystem(true);
    owner->Commit();
}

void KytRdbmsOdbcConnection::DestroyDataStore(std::wstring_view name)
{
    CheckNamed(name);
    const auto physical = CreateSchemaManager()->GetPhysicalSchema();
    // A dialect without a statement for dropping stores is refused before the owner is looked up
    // or marked.
    if (GetDbiConnection().GetDialect().dropStore.empty())
        throw KytSchemaException::Create(Message(SmMessage::StoresUnsupported, name));
    const auto owner = physical->GetOwner(name);
    // This only marks the owner; the drop is carried out by the Commit that follows.
    owner->SetElementState(KytSchemaElementState::Deleted);
    owner->Commit();

    GetSchemaManager()->Clear();
    // CreateLtService returns null for an ODBC connection, so there may be no service to tell.
    if (const auto longTransactions = GetLtService())
        longTransactions->NoteDestroyedDataStore(name);
}
