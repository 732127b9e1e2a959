#include "dbaccess/odbcdr/OdbcdrDriver.h"

#include "common/ZolUtf8.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/odbcdr/OdbcdrCatalogue.h"
#include "dbaccess/odbcdr/OdbcdrConnection.h"
#include "dbaccess/odbcdr/OdbcdrCursor.h"

#include <odbcinst.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

std::optional<ZolStringP> odbcdr_getenv(const std::string& setting)
{
    const char* value = std::getenv(("QUELTA_ODBCDR_" + setting).c_str());
    return value ? std::optional<ZolStringP>(Utf8ToUnicode(value, ZolInvalidText::Replace)) : std::nullopt;
}

/// Read once and kept; nothing depends on them.
struct OdbcdrSettings {
    bool ddlExec = false;
    std::int64_t cursorCacheSize = 10;
};

OdbcdrSettings odbcdr_read_settings()
{
    OdbcdrSettings settings;
    if (const auto value = odbcdr_getenv("DDLEXEC"))
        settings.ddlExec = value->IEquals(L"yes") || value->IEquals(L"y");
    if (const auto value = odbcdr_getenv("CCACHE_SIZE"))
        settings.cursorCacheSize = std::max<std::int64_t>(value->ToLong(), 0);
    return settings;
}

/// The ODBC driver: its environment and its connections.
class OdbcdrContext final : public RdbmsDriverVector {
public:
    RdbmsStatus Connect(const std::string& source, const std::string& user, const std::string& password,
                        int& connectionId) override
    {
        const auto slot = std::find(m_connections.begin(), m_connections.end(), nullptr);
        if (slot == m_connections.end())
            return RdbmsStatus::TooManyConnections;
        return m_diagnostics.Guard([&] {
            if (source.empty() && user.empty())
                throw OdbcdrError{RdbmsStatus::LoginRefused, kNoDatabase};
            *slot = std::make_unique<OdbcdrConnection>(Environment(), source, user, password);
            m_current = slot->get();
            connectionId = static_cast<int>(slot - m_connections.begin());
        });
    }

    RdbmsStatus Disconnect() override
    {
        if (!m_current)
            return RdbmsStatus::NotConnected;
        std::ranges::find(m_connections, std::exchange(m_current, nullptr), &std::unique_ptr<OdbcdrConnection>::get)
            ->reset();
        return RdbmsStatus::Success;
    }

    RdbmsStatus SetCurrentConnection(int connectionId) override
    {
        if (connectionId < 0 || connectionId >= std::ssize(m_connections) || !m_connections[connectionId])
            return RdbmsStatus::NotConnected;
        m_current = m_connections[connectionId].get();
        return RdbmsStatus::Success;
    }

    RdbmsStatus SetSchema(std::wstring_view name) override
    {
        return OnConnection([&] { m_current->SetSchema(name); });
    }

    RdbmsStatus AutocommitOn() override
    {
        return OnConnection([&] { m_current->SetAutocommit(true); });
    }

    RdbmsStatus AutocommitOff() override
    {
        m_diagnostics.transactionLost = false;
        return OnConnection([&] { m_current->SetAutocommit(false); });
    }

    bool GetAutocommit() override { return !m_current || m_current->GetAutocommit(); }

    RdbmsStatus Commit() override
    {
        return OnConnection([&] {
            if (std::exchange(m_diagnostics.transactionLost, false)) {
                m_current->EndTransaction(SQL_ROLLBACK);
                throw OdbcdrError{RdbmsStatus::Failure, "The database has rolled the transaction back."};
            }
            m_current->EndTransaction(SQL_COMMIT);
        });
    }

    RdbmsStatus Rollback() override
    {
        return OnConnection([&] { m_current->EndTransaction(SQL_ROLLBACK); });
    }

    RdbmsStatus OpenCursor(std::unique_ptr<RdbmsDriverCursor>& cursor) override
    {
        return OnConnection([&] { cursor = std::make_unique<OdbcdrCursor>(*m_current, m_diagnostics); });
    }

    RdbmsStatus RunSql(const std::string& sql, bool direct, std::int64_t& rows) override
    {
        if (direct)
            return OnConnection([&] { rows = m_current->ExecuteDirect(sql); });

        std::unique_ptr<RdbmsDriverCursor> cursor;
        RdbmsStatus status = OpenCursor(cursor);
        if (status == RdbmsStatus::Success)
            status = cursor->Prepare(sql);
        return status == RdbmsStatus::Success ? cursor->Execute(rows) : status;
    }

    RdbmsStatus GetLastIdentity(std::wstring_view table, std::int64_t& value) override
    {
        return OnConnection([&] {
            const SqlDialect& dialect = GetDialect();
            const std::wstring_view query = table.empty() ? dialect.lastIdentity : dialect.lastIdentityOfTable;
            const auto texts = m_current->QueryTexts(ZolStringP::Format(query, QuoteLiteral(table)).ToUtf8());
            value = texts.empty() ? 0 : ZolStringP(texts.front()).ToLong();
        });
    }

    RdbmsStatus ListDataSources(std::vector<std::string>& names) override
    {
        return m_diagnostics.Guard([&] { names = odbcdr_data_sources(Environment()); });
    }

    RdbmsStatus ListUsers(const std::string& selector, std::vector<std::string>& names) override
    {
        return OnConnection([&] { names = odbcdr_users(*m_current, selector); });
    }

    RdbmsStatus ListObjects(const std::string& owner, const std::string& object,
                            std::vector<RdbmsObjectEntry>& objects) override
    {
        return OnConnection([&] { objects = odbcdr_objects(*m_current, owner, object); });
    }

    RdbmsStatus ListColumns(const std::string& owner, const std::string& table,
                            std::vector<RdbmsColumnEntry>& columns) override
    {
        return OnConnection([&] { columns = odbcdr_columns(*m_current, owner, table); });
    }

    RdbmsStatus ListPkeys(const std::string& owner, const std::string& table, std::vector<std::string>& names) override
    {
        return OnConnection([&] { names = odbcdr_pkeys(*m_current, owner, table); });
    }

    std::string GetMessage() const override { return m_diagnostics.lastMessage; }
    std::string_view GetConnectEnvName() const override { return "TWO_TASK"; }
    const SqlDialect& GetDialect() const override
    {
        return m_current ? m_current->GetDialect() : SqlDialect::Default();
    }

    RdbmsVendorInfo GetVendorInfo() const override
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

    bool SupportsSequences() const override { return false; }
    bool SupportsIdentity() const override { return true; }
    bool SupportsWideChar() const override { return true; }

private:
    static constexpr std::size_t kMaxConnections = 40;
    static constexpr const char* kNoDatabase = "No current open database.";

    template <class Body>
    RdbmsStatus OnConnection(Body body)
    {
        return m_current ? m_diagnostics.Guard(body) : RdbmsStatus::NotConnected;
    }

    const OdbcdrHandle& Environment() { return m_environment ? *m_environment : m_environment.emplace(); }

    OdbcdrSettings m_settings = odbcdr_read_settings();
    OdbcdrDiagnostics m_diagnostics;
    std::optional<OdbcdrHandle> m_environment;
    std::array<std::unique_ptr<OdbcdrConnection>, kMaxConnections> m_connections;
    OdbcdrConnection* m_current = nullptr;
};

}  // namespace

std::unique_ptr<RdbmsDriverVector> odbcdr_initialize()
{
    return std::make_unique<OdbcdrContext>();
}

std::string odbcdr_data_source_setting(const std::string& dataSource, const std::string& key)
{
    std::array<char, 1024> value{};
    SQLGetPrivateProfileString(dataSource.c_str(), key.c_str(), "", value.data(), value.size() - 1, "odbc.ini");
    return value.data();
}
