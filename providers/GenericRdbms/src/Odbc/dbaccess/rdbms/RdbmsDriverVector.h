#pragma once

#include "dbaccess/SqlDialect.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A driver's own record of one statement. Destroying it frees the statement.
class RdbmsDriverCursor {
public:
    virtual ~RdbmsDriverCursor() = default;

    virtual RdbmsStatus Prepare(const std::string& sql) = 0;
    /// The cursor keeps the value. Positions count from 1.
    virtual RdbmsStatus Bind(int position, RdbmsValue value) = 0;
    /// `rows` is the number of rows changed; 0 for a query.
    virtual RdbmsStatus Execute(RdbmsExecution execution, std::int64_t& rows) = 0;

    /// After Execute. NoSuchColumn beyond the last.
    virtual RdbmsStatus DescribeColumn(int position, RdbmsColumnInfo& column) = 0;
    /// In ascending order of position. The buffer must stay in place until the next Prepare or Execute.
    virtual RdbmsStatus Define(int position, RdbmsColumnBuffer& buffer) = 0;
    /// Fills the defined buffers with up to `count` rows; EndOfFetch when there were none left.
    virtual RdbmsStatus Fetch(std::size_t count, std::size_t& rows) = 0;
    /// Ends the result of the last Execute and forgets the defined buffers. The statement stays prepared, with the
    /// values bound to it, and can be executed again.
    virtual RdbmsStatus EndResult() = 0;
};

/// All that the call layer asks of a database driver. Each operation acts on the driver's current connection.
class RdbmsDriverVector {
public:
    virtual ~RdbmsDriverVector() = default;

    /// The new connection becomes the current one. A login that has not ended after `loginTimeout` seconds fails; 0
    /// waits for as long as the driver does.
    virtual RdbmsStatus Connect(const std::string& source, const std::string& user, const std::string& password,
                                std::int32_t loginTimeout, int& connectionId) = 0;
    /// Rolls back what is unfinished and always releases the connection. Its cursors must be gone.
    virtual RdbmsStatus Disconnect() = 0;
    virtual RdbmsStatus SetCurrentConnection(int connectionId) = 0;
    virtual RdbmsStatus SetSchema(std::wstring_view name) = 0;

    virtual RdbmsStatus AutocommitOn() = 0;
    virtual RdbmsStatus AutocommitOff() = 0;
    virtual bool GetAutocommit() = 0;
    /// Fails, with the work rolled back, when the database has given the transaction up.
    virtual RdbmsStatus Commit() = 0;
    virtual RdbmsStatus Rollback() = 0;
    /// Within the open transaction, as the dialect spells it. Releasing a savepoint that lasts until the transaction
    /// ends does nothing.
    virtual RdbmsStatus Savepoint(RdbmsSavepoint action, std::wstring_view name) = 0;

    virtual RdbmsStatus OpenCursor(std::unique_ptr<RdbmsDriverCursor>& cursor) = 0;
    /// With `direct` the statement is not prepared first.
    virtual RdbmsStatus RunSql(const std::string& sql, bool direct, std::int64_t& rows) = 0;
    /// Of that table or, with an empty name, of any.
    virtual RdbmsStatus GetLastIdentity(std::wstring_view table, std::int64_t& value) = 0;

    // The catalogue. Each list is the caller's own, so reading one never disturbs another. An empty selector or
    // object name asks for all; an empty owner is the current one.
    virtual RdbmsStatus ListDataSources(std::vector<std::string>& names) = 0;
    virtual RdbmsStatus ListStores(std::vector<std::string>& names) = 0;
    virtual RdbmsStatus ListUsers(const std::string& selector, std::vector<std::string>& names) = 0;
    virtual RdbmsStatus ListObjects(const std::string& owner, const std::string& object,
                                    std::vector<RdbmsObjectEntry>& objects) = 0;
    virtual RdbmsStatus ListColumns(const std::string& owner, const std::string& table,
                                    std::vector<RdbmsColumnEntry>& columns) = 0;
    virtual RdbmsStatus ListPkeys(const std::string& owner, const std::string& table,
                                  std::vector<std::string>& names) = 0;

    /// What the database said about the last failure.
    virtual std::string GetMessage() const = 0;
    virtual RdbmsVendorInfo GetVendorInfo() const = 0;
    /// The environment variable that names a default connection.
    virtual std::string_view GetConnectEnvName() const = 0;
    virtual const SqlDialect& GetDialect() const = 0;

    virtual bool SupportsSequences() const = 0;
    virtual bool SupportsIdentity() const = 0;
    virtual bool SupportsWideChar() const = 0;
};

/// Makes a driver.
using RdbmsDriverInitializer = std::unique_ptr<RdbmsDriverVector> (*)();
