/*
 * Gives tables, views, indexes and temporary objects their ODBC behaviour: how they are named,
 * which columns and readers they create, and in which owner their statements run. The template
 * holds what the kinds share and is laid over each relational base class. Where databases differ
 * in syntax, the text comes from the manager's SqlDialect, as with identity keys, dropped indexes
 * and the objects of another store. Names are qualified only outside the default owner.
 */
#include "schema/rdbms/physical/KytSmPhOdbcDbObject.h"

#include "api/KytException.h"
#include "schema/rdbms/io/KytSmPhRdOdbcReaders.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"
#include "schema/rdbms/physical/KytSmPhOdbcColumn.h"

#include <algorithm>

namespace {

const KytSmPhGrdMgr& ManagerOf(const KytSmPhDbObject& object)
{
    return KytSmPhGrdMgr::Of(object.PeekManager());
}

}  // namespace

template <class Base>
ZolStringP KytSmPhOdbcDbObject<Base>::GetDbQName() const
{
    const KytSmPhOwner* owner = this->PeekOwner();
    // An object without an owner is named like one in the default owner, by its bare name.
    if (!owner || ManagerOf(*this).IsDefaultOwnerName(owner->GetName()))
        return this->GetDbName();
    return owner->GetDbName() + L"." + this->GetDbName();
}

template <class Base>
void KytSmPhOdbcDbObject<Base>::ExecuteInOwner(std::wstring_view statement) const
{
    // Raises when the object has no owner or one of another kind, as the cast then gives null. The
    // owner makes itself current for the statement and switches back afterwards.
    ZolRequire(dynamic_cast<KytSmPhGrdOwner*>(this->PeekOwner())).ExecuteDDL(statement);
}

template <class Base>
ZolObjectP<KytSmPhColumn> KytSmPhOdbcDbObject<Base>::NewColumn(KytSmPhColumnDefinition definition)
{
    const SqlDialect& dialect = ManagerOf(*this).GetDialect();
    // Geometry needs the column built on KytSmPhColumnGeom; every other type shares the ordinary
    // one.
    if (definition.type == KytSmPhColumnType::Geom)
        return ZolMake<KytSmPhOdbcColumnGeom>(std::move(definition), *this, dialect);
    return ZolMake<KytSmPhOdbcColumn>(std::move(definition), *this, dialect);
}

template <class Base>
ZolObjectP<KytSmPhRdColumnReader> KytSmPhOdbcDbObject<Base>::CreateColumnReader()
{
    return ZolMake<KytSmPhRdOdbcColumnReader>(this->PeekManager(), *this);
}

// The template's bodies exist only in this source, so each base in use must be listed here.
template class KytSmPhOdbcDbObject<KytSmPhGrdTable>;
template class KytSmPhOdbcDbObject<KytSmPhGrdView>;
template class KytSmPhOdbcDbObject<KytSmPhGrdIndex>;
template class KytSmPhOdbcDbObject<KytSmPhTempObject>;

ZolStringP KytSmPhOdbcTable::GetPkeySql() const
{
    const std::wstring_view identityKey = ManagerOf(*this).GetDialect().identityKey;
    const auto columns = GetColumns();
    const auto identity =
        std::ranges::find_if(*columns, [](const Column& column) { return column->GetIsAutoincrement(); });
    // The ordinary key clause serves when the dialect has no special identity wording or the table
    // has no autoincrement column.
    if (identityKey.empty() || identity == columns->end())
        return KytSmPhGrdTable::GetPkeySql();

    // Where only the primary key can be generated, another key that was asked for becomes a unique constraint.
    const ZolStringP name = (*identity)->GetDbName();
    // The key columns asked for, which may differ from the identity column.
    const ZolStringP wanted = GetColumnDbNames(*GetPkeyColumns())->ToString();
    const ZolStringP key = ZolStringP::Format(L"constraint %ls primary key ( %ls %ls )",
                                              PeekManager().FormatName(GetPkeyDdlName()), name, identityKey);
    // With identity column id, a wanted key of id or none gives just the primary key on id. If
    // code is wanted instead, the key stays on id and ", UNIQUE (code)" follows.
    return wanted.IsEmpty() || wanted == name ? key : ZolStringP::Format(L"%ls, UNIQUE (%ls)", key, wanted);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcTable::CreatePkeyReader()
{
    return ZolMake<KytSmPhRdOdbcPkeyReader>(PeekManager(), *this);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcTable::CreateFkeyReader()
{
    return ZolMake<KytSmPhRdOdbcFkeyReader>(PeekManager());
}

ZolObjectP<KytSmPhRdIndexReader> KytSmPhOdbcTable::CreateIndexReader()
{
    return ZolMake<KytSmPhRdOdbcIndexReader>(PeekManager());
}

ZolObjectP<KytSmPhIndex> KytSmPhOdbcTable::NewIndex(std::wstring_view name, bool unique, KytSchemaElementState state)
{
    return ZolMake<KytSmPhOdbcIndex>(name, *this, unique, state);
}

ZolObjectP<KytSmPhIndex> KytSmPhOdbcTable::NewSpatialIndex(std::wstring_view /*name*/, bool /*unique*/,
                                                           KytSchemaElementState /*state*/)
{
    // Raised whatever the arguments are, so a spatial index cannot be set up even for a table that
    // is only being read.
    throw KytSchemaException::Create(Message(SmMessage::SpatialIndexUnsupported, GetQName()));
}

ZolObjectP<KytSmPhFkey> KytSmPhOdbcTable::NewFkey(std::wstring_view name, std::wstring_view pkTableName,
                                                  std::wstring_view pkTableOwner, KytSchemaElementState state)
{
    return ZolMake<KytSmPhOdbcFkey>(name, *this, pkTableName, pkTableOwner, state);
}

bool KytSmPhOdbcTable::Add()
{
    // The false asks for a statement that is not run directly, unlike the default used for column
    // changes.
    ExecuteDDL(GetAddSql() + L" " + GetTablespace(), false);
    return true;
}

bool KytSmPhOdbcTable::Delete()
{
    ExecuteDDL(GetDeleteSql(), false);
    return true;
}

ZolStringP KytSmPhOdbcView::GetRootObjectSql() const
{
    // Only a root object in the same database can be named below, so another database is refused
    // before any SQL is built.
    if (!GetRootDatabase().IsEmpty())
        throw KytSchemaException::Create(Message(SmMessage::ViewOfOtherDatabase, GetQName(), GetRootDatabase()));
    const KytSmPhGrdMgr& manager = ManagerOf(*this);
    const ZolStringP name = manager.FormatName(GetRootObjectName());
    if (GetRootOwner().IsEmpty() || manager.IsDefaultOwnerName(GetRootOwner()))
        return name;
    // The dialect's pattern receives the owner first and the object second; both have been through
    // FormatName.
    return ZolStringP::Format(manager.GetDialect().objectOfStore, manager.FormatName(GetRootOwner()), name);
}

ZolStringP KytSmPhOdbcIndex::GetDeleteSql() const
{
    // The pattern is given the table and then the index, because dialects differ in how a drop
    // statement names them.
    return ZolStringP::Format(ManagerOf(*this).GetDialect().dropIndex, PeekTable().GetDbName(), GetDbName());
}
