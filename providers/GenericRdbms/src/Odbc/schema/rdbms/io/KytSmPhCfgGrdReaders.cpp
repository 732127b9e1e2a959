/*
 * Makes schema and class rows out of the mappings that generate classes, and finds the class that
 * a table is associated with. The class reader reads the tables twice: once in its constructor to
 * settle all the names, then again as its caller asks for rows. Each class it returns is recorded
 * in the manager's options under its table, where later class readers see the claim and the
 * property reader looks it up. The order in which schemas are read therefore decides who gets a
 * table that several of them want.
 */
#include "schema/rdbms/io/KytSmPhCfgGrdReaders.h"

#include "api/schema/KytFeatureSchemaCollection.h"
#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"
#include "schema/io/catalogue/KytSmPhRdClassReader.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

#include <set>

bool KytSmPhCfgGrdSchemaReader::ReadNext()
{
    const KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(*GetManager());
    const auto described = manager.GetConfigSchemas();
    // The position is a member and moves on before the test, so a skipped mapping is not looked at
    // again and each call resumes after the last one returned.
    for (const auto mappings = manager.GetGeneratingMappings(); m_nextMapping < mappings.size();) {
        const KytRdbmsOvPhysicalSchemaMapping& mapping = *mappings[m_nextMapping++];
        if (described && described->Contains(mapping.GetName()))
            continue;
        SetString({}, L"schemaname", mapping.GetName());
        SetString({}, L"tablemapping", KytRdbmsOvTableMappingMapper::Type2String(mapping.GetTableMapping()));
        SetString({}, L"tablelinkname", manager.GetOverrideDatabaseName(&mapping));
        SetString({}, L"tableowner", manager.GetOverrideOwnerName(&mapping));
        return MoveTo(true);
    }
    return MoveTo(false);
}

KytSmPhCfgGrdClassReader::KytSmPhCfgGrdClassReader(const ZolObjectP<KytSmPhRowCollection>& rows,
                                                   std::wstring_view schemaName, KytSmPhMgr& manager)
    : KytSmPhCfgClassReader(ZolMake<KytSmPhReader>(manager, rows))
{
    // Without such a mapping the map of names stays empty, and ReadNext then has no row to return.
    if (const auto mapping = KytSmPhGrdMgr::Of(manager).FindGeneratingMapping(schemaName)) {
        // Must come first, because MakeSubReader uses the names that this sets. NameClasses reads
        // a sub-reader of its own to the end, so a fresh one is set afterwards for ReadNext.
        LocateTables(*mapping);
        NameClasses(*mapping);
        SetSubReader(MakeSubReader());
    }
}

void KytSmPhCfgGrdClassReader::LocateTables(const KytRdbmsOvPhysicalSchemaMapping& mapping)
{
    KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(*GetManager());
    m_databaseName = manager.GetOverrideDatabaseName(&mapping);
    m_ownerName = manager.GetOverrideOwnerName(&mapping);
    // An owner that is found replaces the mapping's names with its own. If no owner is named or
    // found, the mapping's names stay as they are.
    if (const auto owner = m_ownerName.IsEmpty() ? nullptr : manager.FindOwner(m_ownerName, m_databaseName, false)) {
        m_ownerName = owner->GetName();
        m_databaseName = owner->PeekDatabase().GetName();
    }
}

ZolObjectP<KytSmPhReader> KytSmPhCfgGrdClassReader::MakeSubReader() const
{
    return ZolMake<KytSmPhRdClassReader>(GetRows(), L"", *GetManager(), false, m_databaseName, m_ownerName);
}

void KytSmPhCfgGrdClassReader::NameClasses(const KytRdbmsOvPhysicalSchemaMapping& mapping)
{
    const KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(*GetManager());
    std::set<ZolStringP> wanted;
    for (const auto tables = MakeSubReader(); tables->ReadNext();) {
        const ZolStringP table = tables->GetString({}, L"tablename");
        const ZolStringP name = manager.TableToClassName(table, &mapping, tables->GetBoolean({}, L"hasKey"));
        // A table with an empty class name stays out of the map, which makes ReadNext pass over
        // it.
        if (!name.IsEmpty())
            wanted.insert(m_classNames[table] = name);
    }

    // Of tables that want one name, the one that is called so keeps it, or else the first.
    std::set<ZolStringP> given;
    // This pass runs over all tables before any name is changed, so a table that sorts earlier
    // cannot take a name from the table that is called so.
    for (const auto& [table, name] : m_classNames)
        if (name.Right(L":") == table)
            given.insert(name);
    for (auto& [table, name] : m_classNames) {
        if (name.Right(L":") == table || given.insert(name).second)
            continue;
        const ZolStringP stem = name;
        // The stem is already in `wanted`, so the first insert fails and numbering starts at 1. If
        // two tables want "S:Road" and neither is called so, the first keeps it and the second
        // becomes "S:Road_1", or "S:Road_2" if some table wants "S:Road_1".
        for (int suffix = 1; !wanted.insert(name).second; ++suffix)
            name = ZolStringP::Format(L"%ls_%d", stem, suffix);
    }
}

bool KytSmPhCfgGrdClassReader::ReadNext()
{
    while (KytSmPhReader::ReadNext()) {
        const auto named = m_classNames.find(GetString({}, L"tablename"));
        if (named == m_classNames.end())
            continue;
        // A claim by this very class is left from a load that failed, and must not hide the table from the next.
        const auto& [table, className] = *named;
        if (const ZolStringP claim = GetManager()->GetOption(table); !claim.IsEmpty() && claim != className)
            continue;

        SetString({}, L"classname", className.Right(L":"));
        SetString({}, L"tablelinkname", m_databaseName);
        SetString({}, L"tableowner", m_ownerName);
        GetManager()->SetOption(table, className);
        return true;
    }
    return false;
}

ZolStringP KytSmPhCfgGrdPropertyReader::ResolveAssociatedClass(std::wstring_view tableName) const
{
    const KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(*GetManager());
    ZolStringP className = manager.GetOption(tableName);
    // Used when no class has claimed the table yet: the first mapping that gives a name decides,
    // and the table is taken to have a key.
    for (const auto& mapping : manager.GetGeneratingMappings())
        if (className.IsEmpty())
            className = manager.TableToClassName(tableName, mapping.Peek(), true);
    return className;
}
