#pragma once

#include "api/commands/sql/KytISQLCommand.h"
#include "connection/KytRdbmsCommand.h"

/// Passes the application's SQL to the database unchanged. After a statement that begins with CREATE, ALTER, DROP
/// or RENAME the connection reads its schemas anew.
class KytRdbmsSQLCommand final : public KytRdbmsCommand<KytISQLCommand> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetSQLStatement() const override;
    void SetSQLStatement(std::wstring_view statement) override;

    std::int32_t ExecuteNonQuery() override;
    ZolObjectP<KytISQLDataReader> ExecuteReader() override;

private:
    /// Raises unless the connection is open and there is a statement.
    GdbiSession& GetReadySession() const;

    ZolStringP m_statement;
};
