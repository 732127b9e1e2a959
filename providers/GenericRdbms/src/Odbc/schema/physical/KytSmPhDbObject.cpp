/*
 * Supplies what tables, views, indexes and temporary objects share: their columns, the foreign-key
 * joins recorded for them, and their part in error reporting and commit. Columns and joins are
 * read on first request into mutable members and served from there, so even a const getter may
 * query the database. Columns read from the catalogue and columns made by the Create methods both
 * go through the subclass's NewColumn and, when attached, meet in one collection. ChainErrors
 * works on the columns already held and starts no load.
 */
#include "schema/physical/KytSmPhDbObject.h"

#include "schema/io/catalogue/KytSmPhRdColumnReader.h"
#include "schema/io/metaschema/KytSmPhDependencyReader.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmPhDbObject::KytSmPhDbObject(std::wstring_view name, KytSmPhOwner& owner, KytSchemaElementState state)
    : KytSmPhDbElement(name, nullptr, &owner, state), m_owner(&owner)
{
}

KytSmPhDbObject::KytSmPhDbObject(KytSmPhMgr& manager)
    : KytSmPhDbElement({}, &manager, nullptr, KytSchemaElementState::Added)
{
}

ZolStringP KytSmPhDbObject::GetDefaultSchemaName() const
{
    return ZolRequire(m_owner).GetDefaultSchemaName();
}

bool KytSmPhDbObject::GetHasData() const
{
    // Existence is tested first, so no query is sent for an object that the database does not
    // have.
    return GetExists() && PeekManager().HasRows(L"select 1 from " + GetDbQName());
}

ZolObjectP<KytSmPhColumnCollection> KytSmPhDbObject::GetColumns() const
{
    // LoadColumns fills a collection of its own, and the member is set only when it returns. If
    // the read throws halfway, m_columns stays empty and the next call starts afresh. An object
    // without columns gets an empty collection, not null, and so is not read again.
    if (!m_columns)
        m_columns = const_cast<KytSmPhDbObject&>(*this).LoadColumns();
    return m_columns;
}

ZolObjectP<KytSmPhColumnCollection> KytSmPhDbObject::LoadColumns()
{
    const auto columns = KytSmPhColumnCollection::Create();
    // A new or unnamed object has nothing to look up, and CreateColumnReader may itself return
    // nothing. In either case the loop is skipped and the collection stays empty.
    const auto reader = GetExists() && !GetName().IsEmpty() ? CreateColumnReader() : nullptr;
    while (reader && reader->ReadNext()) {
        const KytSmPhColumnType type = reader->GetType();
        // The database's own type name is passed on only for Unknown, where the type alone does
        // not say what the column is. The state is Unchanged because the column comes from the
        // catalogue.
        columns->Add(NewColumn({.name = reader->GetString({}, L"name"),
                                .type = type,
                                .nullable = reader->GetBoolean({}, L"nullable"),
                                .length = reader->GetInteger({}, L"size"),
                                .scale = reader->GetInteger({}, L"scale"),
                                .autoincrement = reader->GetBoolean({}, L"is_autoincremented"),
                                .typeName = type == KytSmPhColumnType::Unknown ? reader->GetString({}, L"type") : L"",
                                .state = KytSchemaElementState::Unchanged,
                                .hasElevation = true}));
    }
    return columns;
}

ZolObjectP<ZolStringCollection> KytSmPhDbObject::GetColumnDbNames(const KytSmPhColumnCollection& columns)
{
    const auto names = ZolStringCollection::Create();
    for (const auto& column : columns)
        names->Add(column->GetDbName());
    return names;
}

const KytSmPhDependencyCollection* KytSmPhDbObject::GetFkDependencies() const
{
    if (!m_fkDependencies) {
        KytSmPhMgr& manager = PeekManager();
        const auto dependencies = KytSmPhDependencyCollection::Create();
        // The reader is asked for this object's name on the foreign-key side, with the other side
        // left open.
        for (const auto reader = ZolMake<KytSmPhDependencyReader>(L"", GetName(), false, manager);
             reader->ReadNext();) {
            const ZolStringP table = reader->GetFkTableName();
            // A row counts if its table name matches as written or after conversion to the
            // database's case. Where that conversion is to upper case, a row for "parcel" is
            // accepted by the object "PARCEL".
            if (table == GetName() || manager.GetDbCaseDbObjectName(table) == GetName())
                dependencies->Add(reader->GetDependency(*this));
        }
        m_fkDependencies = dependencies;
    }
    return m_fkDependencies.Peek();
}

KytSmPhDbObject::Column KytSmPhDbObject::CreateColumn(KytSmPhColumnDefinition definition, std::wstring_view rootName,
                                                      bool attach)
{
    // The argument replaces any root column name already in the definition, even when it is empty.
    definition.rootColumnName = rootName;
    const Column column = NewColumn(std::move(definition));
    // GetColumns loads the existing columns first, so attaching to an object not yet read adds to
    // the catalogue's columns and does not hide them. An unattached column is not seen by
    // ChainErrors here.
    if (attach)
        GetColumns()->Add(column);
    return column;
}

KytSmPhDbObject::Column KytSmPhDbObject::CreateColumnGeom(std::wstring_view name, ZolObjectP<KytSmPhScInfo> scInfo,
                                                          bool hasElevation, bool hasMeasure,
                                                          std::wstring_view rootName, bool attach)
{
    return CreateColumn({.name = name,
                         .type = KytSmPhColumnType::Geom,
                         .scInfo = std::move(scInfo),
                         .hasElevation = hasElevation,
                         .hasMeasure = hasMeasure},
                        rootName, attach);
}

KytSmPhDbObject::Column KytSmPhDbObject::CreateColumnUnknown(std::wstring_view name, std::wstring_view typeName,
                                                             bool nullable, std::int32_t length, std::int32_t scale,
                                                             std::wstring_view rootName, bool attach)
{
    // The state is set to Unchanged here, while the other Create methods leave the definition's
    // default.
    return CreateColumn({.name = name,
                         .type = KytSmPhColumnType::Unknown,
                         .nullable = nullable,
                         .length = length,
                         .scale = scale,
                         .typeName = typeName,
                         .state = KytSchemaElementState::Unchanged},
                        rootName, attach);
}

KytSmPhDbObject::Column KytSmPhDbObject::CreateColumnDbObject(std::wstring_view name, bool nullable,
                                                              std::wstring_view rootName, bool attach)
{
    // The length is the manager's limit for names, so the column follows what the connected
    // database allows.
    return CreateColumnChar(name, nullable, PeekManager().GetDbNameMaxLen(), rootName, attach);
}

ZolExceptionP KytSmPhDbObject::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbElement::ChainErrors(std::move(cause));
    // Each column receives the chain built so far, so the object's own errors go in before those
    // of its columns.
    for (const auto& column : KnownColumns())
        cause = column->ChainErrors(std::move(cause));
    return cause;
}

std::vector<KytSmPhDbObject::Column> KytSmPhDbObject::KnownColumns() const
{
    // The vector holds its own references, so a caller can loop over it while the collection
    // changes.
    return m_columns ? std::vector<Column>(m_columns->begin(), m_columns->end()) : std::vector<Column>();
}

void KytSmPhDbObject::OnAfterCommit()
{
    // This has an effect only while the manager keeps an rb cache; otherwise AddRbTable does
    // nothing.
    PeekManager().AddRbTable(GetQName(), GetCommitState());
}

void KytSmPhDbObject::Discard()
{
    ZolRequire(m_owner).RemoveDbObject(*this);
}
