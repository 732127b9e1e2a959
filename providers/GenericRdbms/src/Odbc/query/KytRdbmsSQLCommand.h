#pragma once

#include "api/commands/sql/KytISQLCommand.h"
#include "connection/KytRdbmsCommand.h"

/// Passes the application's SQL to the database unchanged. After a statement that begins with CREATE, ALTER, DROP
/// or RENAME the connection reads its schemas anew.
///
/// Unchanged also where a driver rounds doubles, as SQLite's does to 15 digits: the select writes them out in its own
/// SQL, but wrapping the application's statement in a select would change its order and its columns' names, and fail
/// for one that is no select. A statement writes doubles out itself where it needs every digit.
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
