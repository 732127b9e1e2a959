#pragma once

#include "dbaccess/DbiConnection.h"
#include "dbaccess/gdbi/NamedTransaction.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"
#include "support/Raises.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

/// Opens the connection with an ODBC driver connection string and, perhaps, more settings.
inline DbiConnectionState OpenWith(DbiConnection& connection, const std::string& odbcString,
                                   std::wstring_view more = {})
{
    connection.SetConnectionString(L"ConnectionString=" + ConnectionStringValue(ZolStringP(odbcString), true) + L";" +
                                   more);
    return connection.Open(true);
}

/// A DbiConnection that is open on the test's empty database.
class ConnectedTest : public DatabaseTest {
protected:
    using Rows = PlainConnection::Rows;

    ConnectedTest() { Open(); }

    void Open(std::wstring_view more = {}) { OpenWith(connection, database.ConnectionString(), more); }
    void Run(const std::string& sql) { session.ExecuteNonQuery(ZolStringP(sql)); }

    /// A result set that stands on the query's first row.
    std::unique_ptr<GdbiResultSet> FirstRow(std::wstring_view sql)
    {
        auto rows = session.ExecuteQuery(sql);
        EXPECT_TRUE(rows->ReadNext());
        return rows;
    }

    /// Makes the table `numbers (n)` with 1 to `count`.
    void CreateNumbers(int count)
    {
        Execute("create table numbers (n integer primary key)");
        std::string values = "(1)";
        for (int n = 2; n <= count; ++n)
            values += ", (" + std::to_string(n) + ')';
        Execute("insert into numbers values " + values);
    }

    std::string IdentityKey() const
    {
        return Pick("integer primary key", "bigserial primary key", "bigint auto_increment primary key");
    }

    DbiConnection connection{odbcdr_initialize};
    GdbiSession& session = connection.GetSession();
    GdbiCallSet& calls = connection.GetCallSet();
};
