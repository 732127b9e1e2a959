#pragma once

#include "connection/KytRdbmsConnection.h"

#include <string>

/// The application's transaction: the outermost named transaction of its connection, from construction until it is
/// committed, rolled back or released, or the connection is closed.
class KytRdbmsFeatureTransaction final : public KytITransaction {
public:
    explicit KytRdbmsFeatureTransaction(KytRdbmsConnection& connection);
    ~KytRdbmsFeatureTransaction() override { Abandon(); }

    ZolObjectP<KytIConnection> GetConnection() const override { return m_connection; }
    void Commit() override;
    void Rollback() override;

    /// Rolls back without reporting a failure.
    void Abandon() noexcept;
    /// When a failure has rolled the database's transaction back, begins another that can only be rolled back.
    void ReopenIfRolledBack();

private:
    enum class State { Active, Doomed, Committed, RolledBack };

    GdbiCallSet& Calls() const { return m_connection->GetDbiConnection().GetCallSet(); }
    bool HasEnded() const noexcept { return m_state == State::Committed || m_state == State::RolledBack; }
    void End(State outcome) noexcept;
    bool Undo() noexcept;

    ZolObjectP<KytRdbmsConnection> m_connection;
    std::string m_name;
    State m_state = State::Active;
};
