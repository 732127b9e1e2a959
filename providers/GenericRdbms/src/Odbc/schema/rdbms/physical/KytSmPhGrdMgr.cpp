#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

#include "api/KytException.h"
#include "schema/io/metaschema/KytSmPhDependencyWriter.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/io/metaschema/KytSmPhSADWriter.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/rdbms/io/KytSmPhGrdCommandWriter.h"
#include "schema/rdbms/io/KytSmPhGrdIdWriters.h"
#include "schema/rdbms/io/KytSmPhRdGrdQueryReader.h"
#include "schema/rdbms/io/SqlScript.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"
#include "schema/rdbms/physical/KytSmPhWordSet.h"

void KytSmPhGrdMgr::ExecuteScript(std::wstring_view fileName, const ZolStringCollection& keywords)
{
    // The working directory is anybody's, so it never stands in for the folder.
    if (m_homeDir.IsEmpty())
        throw KytSchemaException::Create(Message(SmMessage::ScriptFolderUnknown, fileName));
    RunSqlScript(ZolStringP::Format(L"%ls/%ls", m_homeDir, fileName), &keywords,
                 [this](const ZolStringP& sql) { m_session.ExecuteNonQuery(sql); });
}

bool KytSmPhGrdMgr::IsDefaultOwnerName(std::wstring_view name) const
{
    return GetDialect().storeNamesIgnoreCase ? GetDefaultOwnerName().IEquals(name) : GetDefaultOwnerName() == name;
}

bool KytSmPhGrdMgr::HasRows(std::wstring_view sql)
{
    return KytSmPhMgr::HasRows(ZolStringP(sql) + GetDialect().firstRowOnly);
}

bool KytSmPhGrdMgr::IsReservedDbObjectName(std::wstring_view name) const
{
    static const KytSmPhWordSet kReservedWords(
        L"access add all alter and any as asc audit between btree by "
        L"cascade char check childstate classid cluster column comment commit compress connect constraint "
        L"create current date decimal default delete delstatus desc distinct drop else exclusive "
        L"exists file float for foreign format from grant group having identified if "
        L"immediate in increment index initial insert integer integer1 intersect into is isam "
        L"join key level like lock long ltlock minus mlslabel mode modify new "
        L"next nextver noaudit nocompress not nowait null number of offline on online "
        L"option or order outer parentstate primary prior privileges public raw rename resource "
        L"revisionnumber revoke row rowid rowlockid rowlocktype rownum rows select set share size "
        L"smallint start successful sum synonym table than then to trigger triggers uid "
        L"union unique update user using validate value values varchar varchar2 view whenever "
        L"where with ");
    return kReservedWords.Contains(name);
}

ZolObjectP<KytSmPhRdQueryReader> KytSmPhGrdMgr::CreateQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view sql,
                                                                  ZolObjectP<KytSmPhRow> binds)
{
    return ZolMake<KytSmPhRdGrdQueryReader>(std::move(row), sql, *this, std::move(binds));
}

ZolObjectP<KytSmPhRdQueryReader> KytSmPhGrdMgr::CreateQueryReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                                  std::wstring_view clause,
                                                                  ZolObjectP<KytSmPhRow> binds)
{
    return ZolMake<KytSmPhRdGrdQueryReader>(rows, clause, *this, std::move(binds));
}

ZolObjectP<KytSmPhWriter> KytSmPhGrdMgr::CreateCommandWriter(ZolObjectP<KytSmPhRow> row)
{
    return ZolMake<KytSmPhGrdCommandWriter>(std::move(row), *this);
}

ZolObjectP<KytSmPhSchemaWriter> KytSmPhGrdMgr::CreateSchemaWriter()
{
    return ZolMake<KytSmPhSchemaWriter>(*this);
}

ZolObjectP<KytSmPhClassWriter> KytSmPhGrdMgr::CreateClassWriter()
{
    return ZolMake<KytSmPhGrdClassWriter>(*this);
}

ZolObjectP<KytSmPhPropertyWriter> KytSmPhGrdMgr::CreatePropertyWriter()
{
    return ZolMake<KytSmPhPropertyWriter>(*this);
}

ZolObjectP<KytSmPhDependencyWriter> KytSmPhGrdMgr::CreateDependencyWriter()
{
    return ZolMake<KytSmPhDependencyWriter>(*this);
}

ZolObjectP<KytSmPhAssociationWriter> KytSmPhGrdMgr::CreateAssociationWriter()
{
    return ZolMake<KytSmPhAssociationWriter>(*this);
}

ZolObjectP<KytSmPhSADWriter> KytSmPhGrdMgr::CreateSADWriter()
{
    return ZolMake<KytSmPhSADWriter>(*this);
}

ZolObjectP<KytSmPhSpatialContextWriter> KytSmPhGrdMgr::CreateSpatialContextWriter()
{
    return ZolMake<KytSmPhGrdSpatialContextWriter>(*this);
}

ZolObjectP<KytSmPhSpatialContextGroupWriter> KytSmPhGrdMgr::CreateSpatialContextGroupWriter()
{
    return ZolMake<KytSmPhGrdSpatialContextGroupWriter>(*this);
}
