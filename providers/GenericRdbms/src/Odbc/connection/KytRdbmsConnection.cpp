/*
 * Carries a relational connection from closed to open and back, and makes the schema managers and
 * transactions that work on it. DoOpen logs in through the DbiConnection, installs a schema
 * manager, and starts the services if the state is Open; a Pending connection has a schema manager
 * but no services. Close takes this down again, also after a failed open. The connection string
 * and the configuration survive a Close. A new configuration reaches only the schema managers
 * created after it was set.
 */
#include "connection/KytRdbmsConnection.h"

#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchemaCollection.h"
#include "connection/ConnectionMessages.h"
#include "connection/KytRdbmsFeatureTransaction.h"
#include "connection/info/KytRdbmsCapabilities.h"
#include "connection/info/KytRdbmsPropertyDictionary.h"
#include "connection/services/KytRdbmsLtService.h"
#include "connection/services/KytRdbmsSpatialManager.h"
#include "schema/logical/KytSchemaManager.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <functional>
#include <utility>

KytRdbmsConnection::KytRdbmsConnection(RdbmsDriverInitializer driver) : m_dbi(driver) {}

KytRdbmsConnection::Capabilities KytRdbmsConnection::CreateCapabilities() const
{
    return {ZolMake<KytRdbmsConnectionCapabilities>(), ZolMake<KytRdbmsCommandCapabilities>(),
            ZolMake<KytRdbmsSchemaCapabilities>(),     ZolMake<KytRdbmsFilterCapabilities>(),
            ZolMake<KytRdbmsExpressionCapabilities>(), ZolMake<KytRdbmsGeometryCapabilities>()};
}

const KytRdbmsConnection::Capabilities& KytRdbmsConnection::GetCapabilities()
{
    // Made on demand and not in the constructor, where the call to the virtual CreateCapabilities
    // would miss a derived class's override.
    if (!m_capabilities)
        m_capabilities = CreateCapabilities();
    return *m_capabilities;
}

ZolObjectP<KytIRasterCapabilities> KytRdbmsConnection::GetRasterCapabilities()
{
    return ZolMake<KytRdbmsRasterCapabilities>();
}

ZolObjectP<KytITopologyCapabilities> KytRdbmsConnection::GetTopologyCapabilities()
{
    return ZolMake<KytRdbmsTopologyCapabilities>();
}

void KytRdbmsConnection::SetConnectionString(std::wstring_view text)
{
    m_connectionString = text;
    // A string set as a whole counts as complete. SetRequiredPropertiesSet(false) has to come
    // after this, not before, for DoOpen to refuse it.
    m_requiredPropertiesSet = true;
}

void KytRdbmsConnection::SetConfiguration(ZolObjectP<ZolIoStream> document)
{
    // Filled in a local first, so that a document that fails to parse leaves the earlier
    // configuration in place. A null document clears it.
    Configuration configuration;
    if (document) {
        document->Reset();
        // Copied into memory, so later schema managers do not depend on the caller's stream.
        configuration = {ZolIoMemoryStream::Create(document->ReadToEnd()), KytFeatureSchemaCollection::Create(),
                         KytPhysicalSchemaMappingCollection::Create()};
        configuration.schemas->ReadXml(configuration.document);
        configuration.mappings->ReadXml(configuration.document);
    }
    m_configuration = std::move(configuration);
}

KytConnectionState KytRdbmsConnection::GetConnectionState() const
{
    // Asked of the DbiConnection each time, because that closes itself when the database refuses its data store.
    return static_cast<KytConnectionState>(m_dbi.GetState());
}

KytConnectionState KytRdbmsConnection::DoOpen(bool force)
{
    if (m_connectionString.IsEmpty())
        throw KytConnectionException::Create(Message(RdbmsMessage::ConnectionStringNotSet));
    if (!m_requiredPropertiesSet)
        throw KytConnectionException::Create(Message(RdbmsMessage::RequiredPropertiesNotSet));

    m_dbi.SetConnectionString(m_connectionString);
    try {
        // Pending means that no data store is chosen yet, so the property counts as required until
        // Close.
        if (m_dbi.Open(force) == DbiConnectionState::Pending)
            SetDataStoreRequired(true);
        m_dbi.SetSchemaManager(CreateSchemaManager());
        SetSpatialManager(ZolMake<KytRdbmsSpatialManagerStub>());
        if (GetConnectionState() == KytConnectionState::Open)
            StartServices();
    } catch (...) {
        Close();
        throw;
    }
    return GetConnectionState();
}

void KytRdbmsConnection::StartServices()
{
    m_ltService = CreateLtService();
    // Reads the spatial contexts through the schema manager, which DoOpen has installed by now.
    ActivateDefaultSpatialContext();
    m_lockService = CreateLockService();
    if (m_ltService)
        m_ltService->SetLockService(m_lockService);
}

void KytRdbmsConnection::Close()
{
    // The transaction and the services go before the DbiConnection closes, because they borrow
    // from it.
    if (m_transaction)
        m_transaction->Abandon();
    m_ltService = nullptr;
    m_lockService = nullptr;
    m_rollbackCache = nullptr;
    m_dbi.Close();
    SetDataStoreRequired(false);
}

void KytRdbmsConnection::SetDataStoreRequired(bool required)
{
    // Stops here when nothing changes: Close on a connection that was never Pending goes from
    // false to false and leaves the properties alone.
    if (std::exchange(m_dataStoreRequired, required) == required)
        return;
    const auto properties = ZolCast<KytRdbmsPropertyDictionary>(GetConnectionInfo()->GetConnectionProperties());
    if (KytRdbmsProperty* dataStore = properties->FindPropertyOrNull(KytRdbmsPropertyName::DataStore))
        dataStore->required = required;
}

ZolObjectP<KytITransaction> KytRdbmsConnection::BeginTransaction()
{
    if (HasActiveTransaction())
        throw KytConnectionException::Create(Message(RdbmsMessage::TransactionAlreadyActive));
    return ZolMake<KytRdbmsFeatureTransaction>(*this);
}

void KytRdbmsConnection::RunSchemaChange(const std::function<void()>& change)
{
    try {
        change();
    } catch (...) {
        // Null when the application holds no transaction. Either way the original exception still
        // reaches the caller.
        if (m_transaction)
            m_transaction->ReopenIfRolledBack();
        throw;
    }
}

void KytRdbmsConnection::AbandonTransaction()
{
    m_dbi.GetCallSet().Rollback();
    if (m_transaction)
        m_transaction->ReopenIfRolledBack();
}

ZolObjectP<KytSchemaManager> KytRdbmsConnection::GetSchemaManager()
{
    // Serves a Pending connection too, as only Closed is refused; CheckReady, by contrast, insists
    // on Open.
    return GetOpenDbiConnection().GetSchemaManager();
}

ZolObjectP<KytSchemaManager> KytRdbmsConnection::CreateSchemaManager()
{
    // Shared by the schema managers made until the next Close, which drops it.
    if (!m_rollbackCache)
        m_rollbackCache = ZolMake<KytSmPhRbCache>();

    auto manager = NewSchemaManager(m_dbi.GetSession(), m_dbi.GetUser(), m_dbi.GetCurrentSchema());
    const auto physical = manager->GetPhysicalSchema();
    // Needed only for its provider name; the base class's version returns null, which gives an
    // empty name.
    const auto mapping = CreateSchemaMapping();
    physical->SetConfiguration(mapping ? mapping->GetProvider() : ZolStringP(), m_configuration.document,
                               m_configuration.schemas, m_configuration.mappings);
    physical->SetRbCache(m_rollbackCache);
    return manager;
}

ZolObjectP<KytRdbmsLockService> KytRdbmsConnection::GetLockService() const
{
    CheckReady();
    return m_lockService;
}

ZolObjectP<KytRdbmsSpatialManager> KytRdbmsConnection::GetSpatialManager() const
{
    CheckReady();
    return m_spatialManager;
}

void KytRdbmsConnection::SetSpatialManager(ZolObjectP<KytRdbmsSpatialManager> manager)
{
    m_spatialManager = std::move(manager);
}

void KytRdbmsConnection::ActivateDefaultSpatialContext()
{
    // Cleared first, so the name is empty if neither id is found. With contexts 1 and 5, the
    // search for 0 fails and 1 is activated; with 5 alone, none is.
    m_activeSpatialContext = {};
    const auto contexts = GetSchemaManager()->GetLpSpatialContexts();
    for (const std::int64_t id : {0, 1}) {
        const auto found = std::ranges::find(*contexts, id, [](const auto& context) { return context->GetId(); });
        if (found != contexts->end()) {
            m_activeSpatialContext = (*found)->GetName();
            return;
        }
    }
}

void KytRdbmsConnection::CheckReady() const
{
    if (GetConnectionState() != KytConnectionState::Open)
        throw ZolException::Create(Message(CommonMessage::Unready));
}
