/*
 * Holds the state that the driver's operations share: one ODBC environment, a fixed table of
 * connections, a pointer to the current one and the diagnostics that keep the last message. An
 * operation acts on the current connection, so the caller connects or selects one first.
 */
#pragma once

#include "dbaccess/odbcdr/OdbcdrConnection.h"
#include "dbaccess/rdbms/RdbmsDriverVector.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

/// From the environment variables QUELTA_ODBCDR_DDLEXEC and QUELTA_ODBCDR_CCACHE_SIZE. Nothing depends on them.
struct OdbcdrSettings {
    bool ddlExec = false;
    std::int64_t cursorCacheSize = 10;
};

/// The ODBC driver: its environment and its connections. It turns their OdbcdrErrors into statuses.
class OdbcdrContext : public RdbmsDriverVector {
public:
    OdbcdrContext();

    RdbmsStatus Connect(const std::string& source, const std::string& user, const std::string& password,
                        std::int32_t loginTimeout, int& connectionId) override;
    RdbmsStatus Disconnect() override;
    RdbmsStatus SetCurrentConnection(int connectionId) override;
    RdbmsStatus SetSchema(std::wstring_view name) override;

    RdbmsStatus AutocommitOn() override;
    RdbmsStatus AutocommitOff() override;
    // True without a connection, when no transaction can be open.
    bool GetAutocommit() override { return !m_current || m_current->GetAutocommit(); }
    RdbmsStatus Commit() override;
    RdbmsStatus Rollback() override;
    RdbmsStatus Savepoint(RdbmsSavepoint action, std::wstring_view name) override;

    RdbmsStatus OpenCursor(std::unique_ptr<RdbmsDriverCursor>& cursor) override;
    RdbmsStatus RunSql(const std::string& sql, bool direct, std::int64_t& rows) override;
    RdbmsStatus GetLastIdentity(std::wstring_view table, std::int64_t& value) override;

    RdbmsStatus ListDataSources(std::vector<std::string>& names) override;
    RdbmsStatus ListStores(std::vector<std::string>& names) override;
    RdbmsStatus ListUsers(const std::string& selector, std::vector<std::string>& names) override;
    RdbmsStatus ListObjects(const std::string& owner, const std::string& object,
                            std::vector<RdbmsObjectEntry>& objects) override;
    RdbmsStatus ListColumns(const std::string& owner, const std::string& table,
                            std::vector<RdbmsColumnEntry>& columns) override;
    RdbmsStatus ListPkeys(const std::string& owner, const std::string& table, std::vector<std::string>& names) override;

    // Connections and cursors share one set of diagnostics, so the text should be fetched before
    // another call can replace it.
    std::string GetMessage() const override { return m_diagnostics.lastMessage; }
    RdbmsVendorInfo GetVendorInfo() const override;
    std::string_view GetConnectEnvName() const override { return "TWO_TASK"; }
    const SqlDialect& GetDialect() const override;

    bool SupportsSequences() const override { return false; }
    bool SupportsIdentity() const override { return true; }
    bool SupportsWideChar() const override { return true; }

private:
    // Ids run from 0 to 39; a further connection is refused until one is closed.
    static constexpr std::size_t kMaxConnections = 40;

    // Runs the body under the connection's guard, which notes a failure for the sake of a later
    // commit before it becomes a status. Disconnect stays outside, because it destroys the
    // connection whose guard would be running.
    template <class Body>
    RdbmsStatus OnConnection(Body body)
    {
        if (!m_current)
            return RdbmsStatus::NotConnected;
        return m_current->Guard(m_diagnostics, [&] {
            // Before the body, which may begin or end a transaction and so cost an open result its
            // remaining rows.
            m_current->SetAsideOpenResults();
            body();
        });
    }

    // Made at the first use, then shared by all connections.
    const OdbcdrHandle& Environment() { return m_environment ? *m_environment : m_environment.emplace(); }

    OdbcdrSettings m_settings;
    OdbcdrDiagnostics m_diagnostics;
    // Declared before the connections, so that it is destroyed after them: ODBC frees an
    // environment only when its connections are gone.
    std::optional<OdbcdrHandle> m_environment;
    std::array<std::unique_ptr<OdbcdrConnection>, kMaxConnections> m_connections;
    // Null, or one of the connections that the table owns.
    OdbcdrConnection* m_current = nullptr;
};
