#pragma once

#include "dbaccess/rdbms/RdbmsTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <mutex>
#include <new>
#include <string>
#include <string_view>

/// A failure inside the driver. It is thrown there, and becomes a status before it reaches the call layer.
struct OdbcdrError {
    RdbmsStatus status = RdbmsStatus::Failure;
    std::string message;
    /// Whether the database has rolled the whole transaction back, as it does to a deadlock's victim.
    bool transactionLost = false;
};

/// What the driver remembers of its failures.
struct OdbcdrDiagnostics {
    /// Runs an entry point's body and turns its failure into a status.
    template <class Body>
    RdbmsStatus Guard(Body body)
    {
        try {
            body();
            return RdbmsStatus::Success;
        } catch (OdbcdrError& error) {
            lastMessage = std::move(error.message);

            return error.status;
        } catch (const std::bad_alloc&) {
            return RdbmsStatus::OutOfMemory;
        }
    }

    std::string lastMessage;
};

/// Owns one ODBC handle, and reads its diagnostics.
class OdbcdrHandle {
public:
    /// An ODBC 3 environment. Environments are made and freed one at a time in the process.
    OdbcdrHandle();
    /// A connection of an environment, or a statement of a connection.
    OdbcdrHandle(SQLSMALLINT type, const OdbcdrHandle& parent);
    OdbcdrHandle(const OdbcdrHandle&) = delete;
    ~OdbcdrHandle();
    /// Frees a statement's handle and makes a new one of the same connection, as the driver manager takes some
    /// attributes only before a statement is prepared.
    void Renew(const OdbcdrHandle& parent);

    operator SQLHANDLE() const noexcept { return m_handle; }

    /// Held while an environment is made or freed, or odbc.ini or odbcinst.ini read: the driver manager sets its
    /// globals up with the first environments of the process and reads the files through them, so two threads that
    /// do either at once race. It is never held while a driver talks to a server.
    static std::mutex& SetupLock() noexcept;

    /// Throws an OdbcdrError for a failed call, whose message holds every diagnostic record's text, one a line, and
    /// names the call when the driver gives no record. False for SQL_NO_DATA.
    bool Check(SQLRETURN result, std::string_view call) const
    {
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA)
            throw Diagnose(call);
        return result != SQL_NO_DATA;
    }

    /// Check for the execution of a statement, whose failure a driver can pass off as a warning.
    bool CheckExecution(SQLRETURN result, std::string_view call) const;

    /// SQL Server tells its failures apart by their native numbers; its statements inherit this.
    void UseNativeErrors() noexcept { m_nativeErrors = true; }

protected:
    OdbcdrError Diagnose(std::string_view call) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
    bool m_nativeErrors = false;
};

/// ODBC takes its input texts, and small attribute values, through pointers that are not const.
inline SQLCHAR* odbcdr_text(const std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

inline SQLPOINTER odbcdr_value(SQLULEN value)
{
    return reinterpret_cast<SQLPOINTER>(value);
}
