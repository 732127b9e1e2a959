#pragma once

#include "api/connection/KytIConnectionInfo.h"
#include "connection/ConnectionMessages.h"
#include "connection/info/KytRdbmsOdbcPropertyDictionaries.h"

/// The provider's identity, and its connection's settings. The application may keep either beyond the connection.
class KytRdbmsOdbcConnectionInfo final : public KytIConnectionInfo {
public:
    explicit KytRdbmsOdbcConnectionInfo(KytRdbmsConnection& connection) : m_connection(&connection) {}

    ZolStringP GetProviderName() const override { return L"Ixtal.ODBC.3.1"; }
    ZolStringP GetProviderDisplayName() const override { return Message(RdbmsMessage::ProviderDisplayName); }
    ZolStringP GetProviderDescription() const override { return Message(RdbmsMessage::ProviderDescription); }
    ZolStringP GetProviderVersion() const override { return L"3.1.0.0"; }
    ZolStringP GetApiVersion() const override { return L"3.1.0.0"; }

    ZolObjectP<KytIPropertyDictionary> GetConnectionProperties() override
    {
        if (!m_properties)
            m_properties = ZolMake<KytRdbmsOdbcConnectionPropertyDictionary>(m_connection);
        return m_properties;
    }

    /// For the connection, as it is destroyed.
    void ForgetConnection() noexcept
    {
        m_connection = nullptr;
        if (m_properties)
            m_properties.Peek()->ForgetConnection();
    }

private:
    KytRdbmsConnection* m_connection;
    ZolObjectP<KytRdbmsPropertyDictionary> m_properties;
};
