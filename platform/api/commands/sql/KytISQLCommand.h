#pragma once

#include "api/commands/KytICommand.h"
#include "api/commands/sql/KytISQLDataReader.h"

#include <cstdint>
#include <string_view>

/// Passes a statement to the database as it stands.
class KytISQLCommand : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::SQLCommand;

    /// Empty while there is no statement.
    virtual const ZolStringP& GetSQLStatement() const = 0;
    virtual void SetSQLStatement(std::wstring_view statement) = 0;

    /// Returns how many rows the statement touched.
    virtual std::int32_t ExecuteNonQuery() = 0;
    virtual ZolObjectP<KytISQLDataReader> ExecuteReader() = 0;
};
