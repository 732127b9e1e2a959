/*
 * Supplies what an ODBC connection does in its own way: capabilities, connection information,
 * filter processor, schema managers and data store commands. Open logs in and then sets the
 * spatial manager. The information object and the filter processor are made on first request and
 * then kept. CreateSchemaManager makes the user named by an Oracle data source the current schema
 * before it lets the base class build the manager.
 */
#include "connection/KytRdbmsOdbcConnection.h"

#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"
#include "common/ZolUtf8.h"
#include "connection/ScriptDirectory.h"
#include "connection/commands/KytRdbmsDataStoreCommands.h"
#include "connection/info/KytRdbmsOdbcCapabilities.h"
#include "connection/info/KytRdbmsOdbcConnectionInfo.h"
#include "connection/info/KytRdbmsOdbcPropertyDictionaries.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"
#include "query/filter/KytRdbmsOdbcFilterProcessor.h"
#include "query/filter/KytRdbmsOdbcSpatialManager.h"
#include "schema/rdbms/KytOdbcSchemaManager.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

namespace {

/// One value of a data source's definition, the user's own before the machine's; empty when there is none.
ZolStringP ReadRegistryValue(const ZolStringP& dataSource, const std::string& name)
{
    if (dataSource.IsEmpty())
        return {};
    return Utf8ToUnicode(odbcdr_data_source_setting(dataSource.ToUtf8(), name), ZolInvalidText::Replace);
}

}  // namespace

KytRdbmsOdbcConnection::KytRdbmsOdbcConnection() : KytRdbmsConnection(odbcdr_initialize) {}

KytRdbmsOdbcConnection::~KytRdbmsOdbcConnection()
{
    // The application may still hold the information object, which was made with a reference to
    // this connection, so it must be told before the connection goes.
    if (m_connectionInfo)
        m_connectionInfo->ForgetConnection();
}

ZolObjectP<KytRdbmsOdbcConnection> KytRdbmsOdbcConnection::Create()
{
    return ZolAdopt(new KytRdbmsOdbcConnection);
}

KytRdbmsConnection::Capabilities KytRdbmsOdbcConnection::CreateCapabilities() const
{
    return {ZolMake<KytRdbmsOdbcConnectionCapabilities>(), ZolMake<KytRdbmsOdbcCommandCapabilities>(),
            ZolMake<KytRdbmsOdbcSchemaCapabilities>(),     ZolMake<KytRdbmsOdbcFilterCapabilities>(),
            ZolMake<KytRdbmsOdbcExpressionCapabilities>(), ZolMake<KytRdbmsOdbcGeometryCapabilities>()};
}

ZolObjectP<KytIConnectionInfo> KytRdbmsOdbcConnection::GetConnectionInfo()
{
    if (!m_connectionInfo)
        m_connectionInfo = ZolMake<KytRdbmsOdbcConnectionInfo>(*this);
    return m_connectionInfo;
}

ZolObjectP<KytRdbmsFilterProcessor> KytRdbmsOdbcConnection::GetFilterProcessor()
{
    if (!m_filterProcessor)
        m_filterProcessor = ZolMake<KytRdbmsOdbcFilterProcessor>(*this);
    return m_filterProcessor;
}

KytConnectionState KytRdbmsOdbcConnection::Open()
{
    // A repeated Open neither logs in again nor replaces the spatial manager.
    if (GetConnectionState() != KytConnectionState::Open) {
        DoOpen(/*force=*/true);
        SetSpatialManager(KytRdbmsOdbcSpatialManager::Create());
    }
    return GetConnectionState();
}

ZolObjectP<KytICommand> KytRdbmsOdbcConnection::CreateCommand(KytCommandType type)
{
    // Only the two data store commands are special here; other types are left to the base class.
    if (type == KytICreateDataStore::kType)
        return ZolMake<KytRdbmsOdbcCreateDataStore>(this);
    if (type == KytIDestroyDataStore::kType)
        return ZolMake<KytRdbmsOdbcDeleteDataStore>(this);
    return KytRdbmsConnection::CreateCommand(type);
}

ZolObjectP<KytPhysicalSchemaMapping> KytRdbmsOdbcConnection::CreateSchemaMapping()
{
    return KytOdbcOvPhysicalSchemaMapping::Create();
}

ZolObjectP<KytIPropertyDictionary> KytRdbmsOdbcConnection::CreateDataStorePropertyDictionary(KytRdbmsDataStoreUse use)
{
    return ZolMake<KytRdbmsOdbcDataStorePropertyDictionary>(use);
}

ZolObjectP<KytSchemaManager> KytRdbmsOdbcConnection::CreateSchemaManager()
{
    // For a source that is not Oracle, or one without a UserID, the user is empty and the current
    // schema stays as it was.
    if (const ZolStringP user = GetRegistryUserId(); !user.IsEmpty()) {
        GetDbiConnection().SetCurrentSchemaName(user);
        GetDbiConnection().SetCurrentSchema(user);
    }
    return KytRdbmsConnection::CreateSchemaManager();
}

ZolStringP KytRdbmsOdbcConnection::GetRegistryUserId()
{
    const ZolStringP& source = GetDbiConnection().GetDataSource();
    const ZolStringP driver = ReadRegistryValue(source, "Driver");
    // The driver's file name tells Oracle apart: a path ending in libsqora.so matches the second
    // test.
    const bool oracle = driver.Contains(L"SQORA32.DLL") || driver.Contains(L"libsqora");
    return oracle ? ReadRegistryValue(source, "UserID") : ZolStringP();
}

ZolObjectP<KytSchemaManager> KytRdbmsOdbcConnection::NewSchemaManager(GdbiSession& session, std::wstring_view,
                                                                      std::wstring_view currentSchema)
{
    auto manager = ZolMake<KytOdbcSchemaManager>(session, currentSchema);
    // The manager is given the script folder before anyone can use it. The unnamed parameter is
    // the user, which is not needed here: the manager takes only the session and the current
    // schema.
    KytSmPhGrdMgr::Of(*manager->GetPhysicalSchema()).SetHomeDir(GetScriptDirectory());
    return manager;
}
