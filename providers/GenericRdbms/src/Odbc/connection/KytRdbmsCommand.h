#pragma once

#include "connection/ConnectionMessages.h"
#include "connection/KytRdbmsConnection.h"

#include <cstdint>
#include <utility>

/// The base of the command that implements the interface T. It keeps its connection alive, runs in that connection's
/// transaction, and takes no parameters unless it says otherwise.
template <class T>
class KytRdbmsCommand : public T {
public:
    explicit KytRdbmsCommand(ZolObjectP<KytRdbmsConnection> connection) : m_connection(std::move(connection)) {}

    ZolObjectP<KytIConnection> GetConnection() const override { return m_connection; }
    /// A connection of another provider leaves the command without one.
    void SetConnection(const ZolObjectP<KytIConnection>& connection)
    {
        m_connection = ZolCast<KytRdbmsConnection>(connection);
    }

    ZolObjectP<KytITransaction> GetTransaction() const override { return nullptr; }
    void SetTransaction(ZolObjectP<KytITransaction>) override {}
    std::int32_t GetCommandTimeout() const override { return m_timeout; }
    void SetCommandTimeout(std::int32_t seconds) override { m_timeout = seconds; }
    ZolObjectP<KytParameterValueCollection> GetParameterValues() override { return nullptr; }
    void Prepare() override {}
    void Cancel() override {}

protected:
    /// Null when the command has none.
    KytRdbmsConnection* PeekConnection() const noexcept { return m_connection.Peek(); }

    /// Both raise an Exception with "Connection not established" unless there is a connection and it is logged in.
    template <class Exception = KytCommandException>
    KytRdbmsConnection& GetOpenConnection() const
    {
        if (!m_connection || m_connection->GetConnectionState() == KytConnectionState::Closed)
            throw Exception::Create(Message(RdbmsMessage::ConnectionNotEstablished));
        return *m_connection;
    }

    template <class Exception = KytCommandException>
    DbiConnection& GetOpenDbiConnection() const
    {
        return GetOpenConnection<Exception>().GetDbiConnection();
    }

private:
    ZolObjectP<KytRdbmsConnection> m_connection;
    std::int32_t m_timeout = 0;
};

/// Runs `work`. An Exception passes as it is, and any other ZolException as the cause of an Exception with the same
/// message: `return RaisingOnly<KytCommandException>([&] { return RunQuery(); });`
template <class Exception, class Work>
decltype(auto) RaisingOnly(Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const Exception&) {
        throw;
    } catch (const ZolException& failure) {
        throw Exception::Create(failure.GetExceptionMessage(), failure);
    }
}

/// A number of rows as the API counts them; one beyond its range shows as the largest.
inline std::int32_t ToRowCount(std::int64_t rows)
{
    return rows > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(rows);
}
