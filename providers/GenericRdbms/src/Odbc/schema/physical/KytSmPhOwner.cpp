/*
 * Keeps one data store's tables and views in memory and reads the catalogue or the metaschema only
 * when something is asked for that is not yet known. Objects enter m_dbObjects either from a
 * catalogue reader or as new ones through CreateTable and CreateView, and m_spellings changes
 * along with it so that names can also be matched without regard to case. A proposed name is
 * tested against these objects, the constraints, the metaschema and the names already reserved. On
 * commit, foreign keys, views and tables are handled in separate passes, whose order depends on
 * whether they come before or after the owner itself.
 */
#include "schema/physical/KytSmPhOwner.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhOptionsReader.h"
#include "schema/io/catalogue/KytSmPhRdCoordSysReader.h"
#include "schema/io/catalogue/KytSmPhRdDbObjectReader.h"
#include "schema/io/catalogue/KytSmPhRdIndexReader.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMessages.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <ostream>
#include <ranges>

using enum KytSchemaElementState;

KytSmPhOwner::KytSmPhOwner(std::wstring_view name, bool hasMetaSchema, KytSmPhDatabase& database,
                           KytSchemaElementState state)
    : KytSmPhDbElement(name, nullptr, &database, state), m_database(database), m_hasMetaSchema(hasMetaSchema)
{
    // A new owner has no stored options yet, so both modes are fixed at 0 here and LoadLtLck never
    // goes to the options reader for it.
    if (state == Added)
        m_modes = Modes{};
}

const ZolStringP& KytSmPhOwner::GetDescription() const
{
    LoadSchemaInfo();
    return KytSmPhDbElement::GetDescription();
}

double KytSmPhOwner::GetSchemaVersion() const
{
    LoadSchemaInfo();
    return m_schemaVersion.value_or(0);
}

// Reads description and version together, at most once. A filled m_schemaVersion marks the work as
// done, and an owner in another state than Unchanged or Modified is left unmarked, so that it can
// still be read later.
void KytSmPhOwner::LoadSchemaInfo() const
{
    if (m_schemaVersion || (GetElementState() != Unchanged && GetElementState() != Modified))
        return;
    auto& self = const_cast<KytSmPhOwner&>(*this);
    const auto reader = ZolMake<KytSmPhSchemaReader>(self, true);
    const bool found = reader->ReadNext();
    if (found)
        self.SetDescription(reader->GetDescription());
    // Storing 0 when there is no row also marks the info as loaded, which keeps the query from
    // running again.
    m_schemaVersion = found ? reader->GetSchemaVersionId() : 0;
}

ZolStringP KytSmPhOwner::GetDefaultSchemaName() const
{
    return KytSmName::DefaultSchemaPrefix + GetName();
}

// The getters and the setters both go through this reference. A setter therefore loads the stored
// values first, and changing one mode leaves the other as it was. Options are read only for the
// connection's own database, whose name is empty, and only with a metaschema; otherwise both modes
// are 0.
KytSmPhOwner::Modes& KytSmPhOwner::LoadLtLck() const
{
    if (m_modes)
        return *m_modes;
    Modes modes;
    const auto options =
        m_database.GetName().IsEmpty() && GetHasMetaSchema() ? PeekManager().CreateOptionsReader(GetName()) : nullptr;
    while (options && options->ReadNext()) {
        const ZolStringP name = options->GetString({}, L"name");
        if (name == L"LT_MODE")
            modes.longTransaction = options->GetInteger({}, L"value");
        else if (name == L"LOCKING_MODE")
            modes.locking = options->GetInteger({}, L"value");
    }
    return m_modes.emplace(modes);
}

std::vector<KytLockType> KytSmPhOwner::GetLockTypes(std::int32_t tableLockingMode) const
{
    // Both the table and the owner must be in mode 1. With table mode 1 and owner mode 0, only
    // Transaction is returned.
    if (tableLockingMode == 1 && GetLckMode() == 1)
        return {KytLockType::Transaction, KytLockType::WorkspaceExclusive, KytLockType::VersionExclusive};
    return {KytLockType::Transaction};
}

ZolObjectP<KytSmPhDbObject> KytSmPhOwner::FindDbObject(std::wstring_view name)
{
    if (name.empty())
        return nullptr;
    // An owner that does not exist yet has no catalogue entries to read. A miss is not remembered,
    // so until everything is cached each search for an unknown name runs a query again.
    if (!m_allCached && GetExists() && !m_dbObjects->Contains(name))
        for (const auto reader = CreateDbObjectReader(name); reader->ReadNext();)
            CacheDbObject(*reader);
    return m_dbObjects->FindItem(name);
}

ZolObjectP<KytSmPhDbObject> KytSmPhOwner::FindMetaschemaTable(std::wstring_view name)
{
    if (const auto exact = CacheDbObjects()->FindItem(name))
        return exact;
    // Where several names differ only in case and none is the exact one, any of them may be
    // returned.
    const auto other = m_spellings.find(ZolStringP(name).Lower());
    return other == m_spellings.end() ? nullptr : m_dbObjects->FindItem(other->second);
}

ZolObjectP<KytSmPhDbObjectCollection> KytSmPhOwner::CacheDbObjects(bool loadKeys)
{
    // The flag is set only after a real read, so an owner that does not exist yet is read once it
    // does. loadKeys counts only in the call that does this read.
    if (!m_allCached && GetExists()) {
        for (const auto reader = CreateDbObjectReader(); reader->ReadNext();)
            CacheDbObject(*reader);
        if (loadKeys)
            LoadKeys();
        m_allCached = true;
    }
    return m_dbObjects;
}

// One set of readers serves all tables, instead of a new set for each. An empty reader is skipped,
// and the table is left to read its own keys or indexes.
void KytSmPhOwner::LoadKeys()
{
    const auto ukeys = CreateConstraintReader({}, L"U");
    const auto ckeys = CreateConstraintReader({}, L"C");
    const auto fkeys = CreateFkeyReader();
    const auto indexes = CreateIndexReader();
    const auto pkeys = CreatePkeyReader();
    for (const auto& table : KnownTables()) {
        const auto load = [&](auto from, const auto& reader) {
            if (reader)
                (*table.*from)(reader);
        };
        load(&KytSmPhTable::LoadUkeys, ukeys);
        load(&KytSmPhTable::LoadCkeys, ckeys);
        load(&KytSmPhTable::LoadFkeys, fkeys);
        load(&KytSmPhTable::LoadIndexes, indexes);
        load(&KytSmPhTable::LoadPkeys, pkeys);
    }
}

ZolObjectP<KytSmPhDbObject> KytSmPhOwner::CacheDbObject(KytSmPhRdDbObjectReader& reader)
{
    const ZolStringP name = reader.GetString({}, L"name");
    // An object already cached is kept as it is, because it may carry changes that are not
    // committed. For other types nothing is added, and the search below comes back empty.
    if (!m_dbObjects->Contains(name)) {
        if (reader.GetType() == KytSmPhDbObjectType::Table)
            Cache(NewTable(name, Unchanged));
        else if (reader.GetType() == KytSmPhDbObjectType::View)
            Cache(NewView(name, {}, Unchanged));
    }
    return m_dbObjects->FindItem(name);
}

// The only place that adds objects, so that both containers stay in step. Road and road share one
// lower-case key, hence the multimap.
void KytSmPhOwner::Cache(const ZolObjectP<KytSmPhDbObject>& object)
{
    m_dbObjects->Add(object);
    m_spellings.emplace(object->GetName().Lower(), object->GetName());
}

void KytSmPhOwner::RemoveDbObject(const KytSmPhDbObject& object)
{
    // Matching the exact name leaves the entry for road in place when Road is removed. This comes
    // first because Remove may release the object whose name is needed here.
    std::erase_if(m_spellings, [&](const auto& entry) { return entry.second == object.GetName(); });
    m_dbObjects->Remove(&object);
}

std::vector<ZolObjectP<KytSmPhTable>> KytSmPhOwner::KnownTables() const
{
    std::vector<ZolObjectP<KytSmPhTable>> tables;
    for (const auto& object : *m_dbObjects)
        if (auto table = ZolCast<KytSmPhTable>(object))
            tables.push_back(std::move(table));
    return tables;
}

ZolObjectP<KytSmPhTable> KytSmPhOwner::CreateTable(std::wstring_view name)
{
    RequireUnused(name);
    const auto table = NewTable(name, Added);
    Cache(table);
    return table;
}

ZolObjectP<KytSmPhView> KytSmPhOwner::CreateView(std::wstring_view name, std::wstring_view rootDatabase,
                                                 std::wstring_view rootOwner, std::wstring_view rootObjectName)
{
    RequireUnused(name);
    const auto view = NewView(name, {rootDatabase, rootOwner, rootObjectName}, Added);
    Cache(view);
    return view;
}

void KytSmPhOwner::RequireUnused(std::wstring_view name)
{
    if (FindDbObject(name))
        throw KytSchemaException::Create(Message(SmMessage::DbObjectExists, GetQName(), name));
}

bool KytSmPhOwner::IsDbObjectNameReserved(std::wstring_view name)
{
    // Case is ignored throughout, because some databases take Road and road for one table.
    CacheDbObjects();
    const ZolStringP key = ZolStringP(name).Lower();
    // The tests in memory come first, and the constraint query runs only when they find nothing.
    if (m_reservedNames.contains(key) || m_spellings.contains(key) || CreateConstraintReader(name)->ReadNext())
        return true;
    if (!IsNamedInMetaSchema(name))
        return false;
    // A name found in the metaschema is remembered, so the next question about it is answered
    // without a query.
    ReserveDbObjectName(name);
    return true;
}

// A class or attribute definition can name a table that the catalogue does not have; such a name
// counts as taken too. Without the metaschema or either of its two tables the answer is false.
bool KytSmPhOwner::IsNamedInMetaSchema(std::wstring_view tableName)
{
    const auto classes = FindMetaschemaTable(L"f_classdefinition");
    const auto properties = FindMetaschemaTable(L"f_attributedefinition");
    if (!classes || !properties || !GetHasMetaSchema())
        return false;
    const ZolStringP isTable = KytSmPhMtIsTable(PeekManager(), L"tablename", tableName);
    return PeekManager().HasRows(ZolStringP::Format(L"select 1 from %ls where %ls union select 1 from %ls where %ls",
                                                    classes->GetDbQName(), isTable, properties->GetDbQName(), isTable));
}

ZolStringP KytSmPhOwner::UniqueDbObjectName(std::wstring_view name)
{
    const KytSmPhMgr& manager = PeekManager();
    const auto limit = static_cast<std::size_t>(manager.GetDbObjectNameMaxLen());
    // A censored name is ASCII, so its characters are its bytes.
    const ZolStringP base = manager.GetDbCaseDbObjectName(manager.CensorDbObjectName(name));
    ZolStringP result = base;
    for (int number = 1;
         result.GetLength() > limit || manager.IsReservedDbObjectName(result) || IsDbObjectNameReserved(result);
         ++number) {
        const ZolStringP suffix = ZolStringP::FromNumber(number);
        // The number is put after the base, not after the last attempt, and the base is cut to
        // make room. With a limit of 8, roadsegment gives roadseg1 to roadseg9 and then roadse10.
        result = base.Mid(0, limit - suffix.GetLength()) + suffix;
    }
    // Reserved before any object is created, so that a second call with the same name gets a
    // different result.
    ReserveDbObjectName(result);
    return result;
}

ZolObjectP<KytSmPhRdCoordSysReader> KytSmPhOwner::CreateCoordSysReader(std::wstring_view /*name*/)
{
    return ZolMake<KytSmPhRdCoordSysReader>();
}

ZolExceptionP KytSmPhOwner::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbElement::ChainErrors(std::move(cause));
    for (const auto& object : KytSmSnapshot(*m_dbObjects))
        cause = object->ChainErrors(std::move(cause));
    return cause;
}

void KytSmPhOwner::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<owner name=\"%ls\">\n", GetName());
    if (!ref)
        for (const auto& object : KytSmSnapshot(*m_dbObjects))
            object->XmlSerialize(out, false);
    out << "</owner>\n";
}

void KytSmPhOwner::CommitChildren(bool beforeParent)
{
    // What depends on a table goes before it and comes after it.
    if (beforeParent) {
        // Foreign keys have their own pass over all tables because two tables can refer to each
        // other, and then no order of the tables alone would do.
        CommitFkeys(true);
        CommitViews(true);
    }
    for (const auto tables = KnownTables(); const auto& table : tables | std::views::reverse)
        table->Commit(true, beforeParent);
    if (!beforeParent) {
        CommitViews(false);
        CommitFkeys(false);
    }
}

void KytSmPhOwner::CommitViews(bool beforeParent)
{
    // A view can stand on an older one: the newest is dropped first and created last.
    auto objects = KytSmSnapshot(*m_dbObjects);
    if (beforeParent)
        std::ranges::reverse(objects);
    for (const auto& object : objects)
        if (!ZolCast<KytSmPhTable>(object))
            object->Commit(true, beforeParent);
}

void KytSmPhOwner::CommitFkeys(bool beforeParent)
{
    for (const auto tables = KnownTables(); const auto& table : tables | std::views::reverse)
        table->CommitFkeys(beforeParent);
}

void KytSmPhOwner::Discard()
{
    // The database may hold the last reference to this owner, so nothing here may touch a member
    // after this call.
    m_database.RemoveOwner(*this);
}
