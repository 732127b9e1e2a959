#pragma once

#include "dbaccess/DbiConnection.h"
#include "dbaccess/odbcdr/OdbcdrDriver.h"
#include "schema/rdbms/physical/KytSmPhOdbcMgr.h"

#include <string>

/// An open connection with a physical schema manager over it.
class PhysicalConnection {
public:
    /// Takes the connection string of a TestDatabase or a FakeDatabase.
    explicit PhysicalConnection(const std::string& odbcConnectionString, bool defaultGeometry = true)
    {
        m_connection.SetConnectionString(L"ConnectionString=" +
                                         ConnectionStringValue(ZolStringP(odbcConnectionString), true));
        m_connection.Open(true);
        Session().SetGenerateDefaultGeometryFlag(defaultGeometry ? L"true" : L"false");
        m_manager = ZolMake<KytSmPhOdbcMgr>(Session());
    }

    GdbiSession& Session() { return m_connection.GetSession(); }
    KytSmPhOdbcMgr& Manager() { return *m_manager; }

private:
    DbiConnection m_connection{odbcdr_initialize};
    ZolObjectP<KytSmPhOdbcMgr> m_manager;
};
