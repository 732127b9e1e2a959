/*
 * Supplies what the physical manager needs from any relational database: script execution, the
 * rules by which configured mappings turn tables into classes, name checks, and factories for
 * readers and writers. A table's class name is found by looking at the mapping in hand first and
 * then at all generating mappings of the same configuration, so that a table listed by one is not
 * also taken by another's general rule. The readers and writers made here get a reference to this
 * manager, and it must therefore outlive them.
 */
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

#include "api/KytException.h"
#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"
#include "schema/io/metaschema/KytSmPhDependencyWriter.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/io/metaschema/KytSmPhSADWriter.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/physical/KytSmPhDbElement.h"
#include "schema/rdbms/io/KytSmPhGrdCommandWriter.h"
#include "schema/rdbms/io/KytSmPhGrdIdWriters.h"
#include "schema/rdbms/io/KytSmPhRdGrdQueryReader.h"
#include "schema/rdbms/io/SqlScript.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"
#include "schema/rdbms/physical/KytSmPhWordSet.h"

#include <algorithm>

namespace {

// Dereferences the auto-generation without a check, so it may be given only mappings that have
// one; FindGeneratingMapping and the guard in TableToClassName see to that.
bool Lists(const KytRdbmsOvPhysicalSchemaMapping& mapping, std::wstring_view tableName)
{
    return mapping.GetAutoGeneration()->GetGenTableList()->IndexOf(tableName, false) >= 0;
}

/// The class name of a keyed table that no list names; empty when the generation does not take it.
ZolStringP UnlistedClassName(const ZolStringP& tableName, const KytRdbmsOvSchemaAutoGeneration& generation)
{
    const ZolStringP& prefix = generation.GetGenTablePrefix();
    // Without a prefix, an empty table list means that every keyed table is taken, while a filled
    // one limits the generation to its entries.
    if (prefix.IsEmpty())
        return generation.GetGenTableList()->IsEmpty() ? tableName : ZolStringP();
    // The prefix is compared without regard to case. With prefix "GIS_", table "gis_road" passes
    // and "road" does not.
    if (!tableName.Mid(0, prefix.GetLength()).IEquals(prefix))
        return {};
    // With removal on, "gis_road" becomes "road"; otherwise it stays whole. A table named exactly
    // like the prefix leaves an empty name, which the caller treats as no class.
    return generation.GetRemoveTablePrefix() ? tableName.Mid(prefix.GetLength()) : tableName;
}

}  // namespace

void KytSmPhGrdMgr::ExecuteScript(std::wstring_view fileName, const ZolStringCollection& keywords)
{
    // The working directory is anybody's, so it never stands in for the folder.
    if (m_homeDir.IsEmpty())
        throw KytSchemaException::Create(Message(SmMessage::ScriptFolderUnknown, fileName));
    // The lambda receives the script's statements one at a time, so an error raised by one leaves
    // those before it already executed.
    RunSqlScript(ZolStringP::Format(L"%ls/%ls", m_homeDir, fileName), &keywords,
                 [this](const ZolStringP& sql) { m_session.ExecuteNonQuery(sql); });
}

KytSmPhGrdMgr::Mapping KytSmPhGrdMgr::FindGeneratingMapping(std::wstring_view schemaName) const
{
    const auto mappings = GetConfigMappings();
    if (!mappings)
        return nullptr;
    // The lookup needs both provider and schema name, and the result counts only if it is a
    // relational mapping with auto-generation.
    const auto mapping = ZolCast<KytRdbmsOvPhysicalSchemaMapping>(mappings->GetItem(GetProviderName(), schemaName));
    return mapping && mapping->GetAutoGeneration() ? mapping : nullptr;
}

std::vector<KytSmPhGrdMgr::Mapping> KytSmPhGrdMgr::GetGeneratingMappings() const
{
    // A candidate is kept only when looking up its name gives back that same object. This drops a
    // mapping of another provider that shares a schema name with one of ours, which would
    // otherwise add ours twice.
    std::vector<Mapping> found;
    if (const auto mappings = GetConfigMappings())
        for (const auto& candidate : *mappings)
            if (const Mapping mapping = FindGeneratingMapping(candidate->GetName()); mapping && mapping == candidate)
                found.push_back(mapping);
    return found;
}

ZolStringP KytSmPhGrdMgr::TableToClassName(std::wstring_view tableName, const KytRdbmsOvPhysicalSchemaMapping* mapping,
                                           bool hasKey) const
{
    if (!mapping || !mapping->GetAutoGeneration())
        return {};

    // A listed table gets a class even without a key. An unlisted one needs a key, and no
    // generating mapping may list it, since a listing elsewhere claims the table.
    const auto listsTable = [&](const Mapping& other) { return Lists(*other, tableName); };
    ZolStringP name;
    if (Lists(*mapping, tableName))
        name = tableName;
    else if (hasKey && std::ranges::none_of(GetGeneratingMappings(), listsTable))
        name = UnlistedClassName(tableName, *mapping->GetAutoGeneration());
    // For mapping "Land" and class name "road" the result is "Land:road", provided that SafeNameOf
    // leaves the name as it is.
    return name.IsEmpty() ? name : mapping->GetName() + L":" + KytSmPhDbElement::SafeNameOf(name);
}

bool KytSmPhGrdMgr::IsDefaultOwnerName(std::wstring_view name) const
{
    // Case matters only where the database itself tells names apart by it. Qualified names and the
    // switching of owners both depend on this answer.
    return GetDialect().storeNamesIgnoreCase ? GetDefaultOwnerName().IEquals(name) : GetDefaultOwnerName() == name;
}

bool KytSmPhGrdMgr::HasRows(std::wstring_view sql)
{
    // One row is enough to answer the question. The dialect's clause is appended at the very end,
    // so the query must be one that can be continued there, without a closing semicolon.
    return KytSmPhMgr::HasRows(ZolStringP(sql) + GetDialect().firstRowOnly);
}

bool KytSmPhGrdMgr::IsReservedDbObjectName(std::wstring_view name) const
{
    // The set is built once, on the first call, and shared by all managers. The literals are
    // joined into one string, so each piece must end with a space; without it, the last word of
    // one line and the first of the next would merge and neither would be found.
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
    // The schema, property, dependency, association and SAD writers are the general ones; classes
    // and spatial contexts have relational versions of their own.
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
