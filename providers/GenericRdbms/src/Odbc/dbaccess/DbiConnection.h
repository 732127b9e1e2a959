#pragma once

#include "api/KytTypes.h"
#include "common/ZolObjectP.h"
#include "dbaccess/DbiConnectionString.h"
#include "dbaccess/KytRdbmsException.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "dbaccess/rdbms/RdbmsDriverVector.h"

#include <memory>

class KytRdbmsSchemaLookup;
class KytSchemaManager;
class KytSmLpSchema;

/// Pending is logged in, with no data store chosen yet.
enum class DbiConnectionState { Closed = 1, Open = 2, Pending = 3 };

/// How long a login may take unless the application says otherwise, in seconds. A server that has not answered by
/// then is taken for lost; PostgreSQL's own server gives up on a login that it has not finished within a minute.
inline constexpr std::int32_t kDefaultLoginTimeout = 60;

/// How everything above the database access layer reaches the database: one for each provider connection, for that
/// connection's whole life. It raises KytRdbmsException, and closes when it is destroyed.
class DbiConnection {
public:
    using ParseInfo = DbiParseInfo;

    /// Over ODBC, the initializer is odbcdr_initialize.
    explicit DbiConnection(RdbmsDriverInitializer initialize);
    DbiConnection(const DbiConnection&) = delete;
    ~DbiConnection() { Close(); }

    GdbiSession& GetSession() noexcept { return m_session; }
    GdbiCallSet& GetCallSet() noexcept { return m_session.GetCallSet(); }
    const SqlDialect& GetDialect() const { return m_session.GetDialect(); }

    void SetConnectionString(std::wstring_view text) { m_parseInfo = ParseConnectionString(text); }
    const ParseInfo& GetParseInfo() const noexcept { return m_parseInfo; }
    const ZolStringP& GetUser() const noexcept { return m_parseInfo.user; }
    const ZolStringP& GetDataStore() const noexcept { return m_parseInfo.dataStore; }
    const ZolStringP& GetDataSource() const noexcept { return m_parseInfo.dataSource; }

    /// In seconds, for the logins that follow; 0 waits for as long as the driver does.
    std::int32_t GetLoginTimeout() const noexcept { return m_loginTimeout; }
    void SetLoginTimeout(std::int32_t seconds) noexcept { m_loginTimeout = seconds; }

    /// Logs in unless that is done. The connection stays Pending when no data store is named and `force` is off.
    DbiConnectionState Open(bool force);
    /// Rolls back what is unfinished.
    void Close() noexcept;
    DbiConnectionState GetState() const noexcept { return m_state; }

    const ZolStringP& GetCurrentSchema() const noexcept { return m_currentSchema; }
    /// Only remembers the name.
    void SetCurrentSchemaName(std::wstring_view name) { m_currentSchema = name; }
    /// Only tells the database, and closes the connection when that refuses. Does nothing while closed.
    void SetCurrentSchema(std::wstring_view name);

    /// The first is 1.
    std::int32_t NextTransactionNumber() noexcept { return ++m_transactionCounter; }

    // The schema lookup is made on first use and dropped by Close. These are defined beside it, in query/.
    KytRdbmsSchemaLookup& GetSchemaLookup();
    void SetSchemaManager(ZolObjectP<KytSchemaManager> manager);
    ZolObjectP<KytSchemaManager> GetSchemaManager();
    ZolObjectP<const KytSmLpSchema> GetClassSchema(std::wstring_view className);
    ZolStringP GetClassTableName(std::wstring_view className);

    // The spatial indexes of the current schema. No driver has any: all three raise.
    bool HasSpatialIndex(std::wstring_view /*name*/) { ThrowNotImplemented(); }
    ZolStringP GetSpatialIndexTable(std::wstring_view /*name*/) { ThrowNotImplemented(); }
    void DropSpatialIndex(std::wstring_view /*name*/) { ThrowNotImplemented(); }

    /// What the spatial-index operations and the locked-objects reader's close hook come to.
    [[noreturn]] static void ThrowNotImplemented();

private:
    void Connect();

    std::shared_ptr<RdbmsContext> m_context;
    GdbiSession m_session;
    ParseInfo m_parseInfo;
    ZolStringP m_currentSchema;
    DbiConnectionState m_state = DbiConnectionState::Closed;
    std::int32_t m_transactionCounter = 0;
    std::int32_t m_loginTimeout = kDefaultLoginTimeout;
    std::shared_ptr<KytRdbmsSchemaLookup> m_schemaLookup;
};

/// Both raise for a type that has no counterpart, such as a geometry.
KytDataType RdbmsTypeToDataType(RdbmsType type);
RdbmsType DataTypeToRdbmsType(KytDataType type);
