/*
 * Carries each database operation to the current connection and turns what goes wrong there into a
 * status. Connecting fills the first free slot of a fixed table and makes that connection current;
 * the slot's index is the id by which the caller selects it again. Work on a connection goes
 * through OnConnection, which answers NotConnected where there is none and sets open results aside
 * first. Connecting and listing data sources need only the ODBC environment, so they are guarded
 * by the diagnostics alone.
 */
#include "dbaccess/odbcdr/OdbcdrContext.h"

#include "common/ZolUtf8.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/odbcdr/OdbcdrCatalogue.h"
#include "dbaccess/odbcdr/OdbcdrCursor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Empty only where the variable is not set; one that is set to nothing still gives a value, which
// then overrides the default.
std::optional<ZolStringP> odbcdr_getenv(const std::string& setting)
{
    const char* value = std::getenv(("QUELTA_ODBCDR_" + setting).c_str());
    return value ? std::optional<ZolStringP>(Utf8ToUnicode(value, ZolInvalidText::Replace)) : std::nullopt;
}

OdbcdrSettings odbcdr_read_settings()
{
    OdbcdrSettings settings;
    if (const auto value = odbcdr_getenv("DDLEXEC"))
        settings.ddlExec = value->IEquals(L"yes") || value->IEquals(L"y");
    // A negative size counts as 0, so "-5" gives 0.
    if (const auto value = odbcdr_getenv("CCACHE_SIZE"))
        settings.cursorCacheSize = std::max<std::int64_t>(value->ToLong(), 0);
    return settings;
}

}  // namespace

// The settings are read once, here; a later change of the environment variables has no effect on
// this context.
OdbcdrContext::OdbcdrContext() : m_settings(odbcdr_read_settings()) {}

RdbmsStatus OdbcdrContext::Connect(const std::string& source, const std::string& user, const std::string& password,
                                   std::int32_t loginTimeout, int& connectionId)
{
    // Ids are reused: with slots 0 and 1 taken and 0 disconnected, the next connection gets id 0
    // again.
    const auto slot = std::find(m_connections.begin(), m_connections.end(), nullptr);
    if (slot == m_connections.end())
        return RdbmsStatus::TooManyConnections;
    return m_diagnostics.Guard([&] {
        // Thrown inside the guard, so that the caller gets a message with the status. A source or
        // a user alone is enough to go on.
        if (source.empty() && user.empty())
            throw OdbcdrError{RdbmsStatus::LoginRefused, "No current open database."};
        *slot = std::make_unique<OdbcdrConnection>(Environment(), source, user, password, loginTimeout);
        // Reached only when the login has succeeded. A failed one leaves the slot free and the
        // former connection current.
        m_current = slot->get();
        connectionId = static_cast<int>(slot - m_connections.begin());
    });
}

// No other connection becomes current in its place, even if some are open; the caller has to
// select one. Cursors of this connection must be destroyed before, because their destructors still
// use it.
RdbmsStatus OdbcdrContext::Disconnect()
{
    if (!m_current)
        return RdbmsStatus::NotConnected;
    std::ranges::find(m_connections, std::exchange(m_current, nullptr), &std::unique_ptr<OdbcdrConnection>::get)
        ->reset();
    return RdbmsStatus::Success;
}

// A refused id, such as -1, 40 or that of a free slot, leaves the current connection as it was.
RdbmsStatus OdbcdrContext::SetCurrentConnection(int connectionId)
{
    if (connectionId < 0 || connectionId >= std::ssize(m_connections) || !m_connections[connectionId])
        return RdbmsStatus::NotConnected;
    m_current = m_connections[connectionId].get();
    return RdbmsStatus::Success;
}

RdbmsStatus OdbcdrContext::SetSchema(std::wstring_view name)
{
    return OnConnection([&] { m_current->SetSchema(name); });
}

RdbmsStatus OdbcdrContext::AutocommitOn()
{
    return OnConnection([&] { m_current->SetAutocommit(true); });
}

RdbmsStatus OdbcdrContext::AutocommitOff()
{

    return OnConnection([&] { m_current->SetAutocommit(false); });
}

RdbmsStatus OdbcdrContext::Commit()
{
    return OnConnection([&] { m_current->Commit(); });
}

// With autocommit on this succeeds and does nothing, but on a driver without transactions it
// fails.
RdbmsStatus OdbcdrContext::Rollback()
{
    return OnConnection([&] { m_current->Rollback(); });
}

RdbmsStatus OdbcdrContext::Savepoint(RdbmsSavepoint action, std::wstring_view name)
{
    return OnConnection([&] { m_current->Savepoint(action, name); });
}

RdbmsStatus OdbcdrContext::OpenCursor(std::unique_ptr<RdbmsDriverCursor>& cursor)
{
    return OnConnection([&] { cursor = std::make_unique<OdbcdrCursor>(*m_current, m_diagnostics); });
}

// The direct way sends the text in one call. The other goes through a temporary cursor, whose
// steps return statuses rather than throw, so the first failure ends the run. There the exact text
// "rollback" is not sent but becomes the connection's own Rollback, which leaves `rows` untouched.
RdbmsStatus OdbcdrContext::RunSql(const std::string& sql, bool direct, std::int64_t& rows)
{
    if (direct)
        return OnConnection([&] { rows = m_current->ExecuteDirect(sql); });

    std::unique_ptr<RdbmsDriverCursor> cursor;
    RdbmsStatus status = OpenCursor(cursor);
    if (status == RdbmsStatus::Success)
        status = cursor->Prepare(sql);
    return status == RdbmsStatus::Success ? cursor->Execute(RdbmsExecution::Plain, rows) : status;
}

RdbmsStatus OdbcdrContext::GetLastIdentity(std::wstring_view table, std::int64_t& value)
{
    return OnConnection([&] {
        const SqlDialect& dialect = GetDialect();
        const std::wstring_view query = table.empty() ? dialect.lastIdentity : dialect.lastIdentityOfTable;
        const auto texts = m_current->QueryTexts(ZolStringP::Format(query, QuoteLiteral(table)).ToUtf8());
        // No row and an empty text both mean that there is no identity, so neither is passed on as
        // a number.
        if (texts.empty() || texts.front().empty())
            throw OdbcdrError{RdbmsStatus::Failure, "The database has generated no identity."};
        value = ZolStringP(texts.front()).ToLong();
    });
}

RdbmsStatus OdbcdrContext::ListDataSources(std::vector<std::string>& names)
{
    return m_diagnostics.Guard([&] { names = odbcdr_data_sources(Environment()); });
}

// As in the other lists, the result is assigned only once it has been read whole, so a failure
// leaves the caller's vector unchanged.
RdbmsStatus OdbcdrContext::ListStores(std::vector<std::string>& names)
{
    return OnConnection([&] { names = odbcdr_stores(*m_current); });
}

RdbmsStatus OdbcdrContext::ListUsers(const std::string& selector, std::vector<std::string>& names)
{
    return OnConnection([&] { names = odbcdr_users(*m_current, selector); });
}

RdbmsStatus OdbcdrContext::ListObjects(const std::string& owner, const std::string& object,
                                       std::vector<RdbmsObjectEntry>& objects)
{
    return OnConnection([&] { objects = odbcdr_objects(*m_current, owner, object); });
}

RdbmsStatus OdbcdrContext::ListColumns(const std::string& owner, const std::string& table,
                                       std::vector<RdbmsColumnEntry>& columns)
{
    return OnConnection([&] { columns = odbcdr_columns(*m_current, owner, table); });
}

RdbmsStatus OdbcdrContext::ListPkeys(const std::string& owner, const std::string& table,
                                     std::vector<std::string>& names)
{
    return OnConnection([&] { names = odbcdr_pkeys(*m_current, owner, table); });
}

// The answer changes with the current connection, so it should be asked for again after a connect,
// a disconnect or a switch.
const SqlDialect& OdbcdrContext::GetDialect() const
{
    return m_current ? m_current->GetDialect() : SqlDialect::Default();
}

// The same fixed values whichever DBMS is connected, and without a connection too; what differs
// between databases is in the dialect.
RdbmsVendorInfo OdbcdrContext::GetVendorInfo() const
{
    return {.name = "ODBC",
            .version = 849,
            .release = 0,
            .maxPrecision = 38,
            .minScale = -84,
            .maxScale = 127,
            .minLength = 1,
            .maxLength = 8000,
            .arraySize = 10};
}
