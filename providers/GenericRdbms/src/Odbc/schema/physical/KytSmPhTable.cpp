/*
 * Reads a table's keys, constraints and indexes from the catalogue, builds the SQL that creates
 * the table, and checks and commits changes to it. Each kind of component is cached in a mutable
 * member where null means not read yet and an empty collection means there are none. A Get method
 * fills its cache on first use, while a Load method fills it from a reader shared by the owner's
 * tables; both end in the same reading code. Changes go into those cached collections, ChainErrors
 * reports what forbids them, and the commit methods carry them out in two passes, before and after
 * the table itself.
 */
#include "schema/physical/KytSmPhTable.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhTableComponentReader.h"
#include "schema/physical/KytSmPhMessages.h"
#include "schema/physical/KytSmPhMgr.h"

#include <ostream>
#include <ranges>
#include <utility>

namespace {

using enum KytSchemaElementState;

ZolStringP FieldOf(const KytSmPhReader& row, std::wstring_view field)
{
    return row.GetString({}, field);
}

ZolStringP ListOf(const KytSmPhColumnCollection& columns)
{
    return KytSmPhDbObject::GetColumnDbNames(columns)->ToString();
}

/// A number that is the same for the same text in every process (FNV-1a).
std::uint32_t Fingerprint(std::wstring_view text)
{
    // An empty text gives this start value. The unsigned 32-bit product wraps around, which the
    // hash relies on. Changing either constant would change the key names that GetPkeyDdlName
    // makes up.
    std::uint32_t hash = 2166136261;
    for (const wchar_t character : text)
        hash = (hash ^ static_cast<std::uint32_t>(character)) * 16777619;
    return hash;
}

}  // namespace

// A new table has nothing in the catalogue, so ReadPkeys gets a null reader and stores an empty
// list, to which AddPkeyColumn can add. Loader() casts const away because the reader factories are
// not const, though reading only fills mutable members.
ZolObjectP<KytSmPhColumnCollection> KytSmPhTable::GetPkeyColumns() const
{
    if (!m_pkeyColumns)
        ReadPkeys(GetExists() ? Loader().CreatePkeyReader() : nullptr);
    return m_pkeyColumns;
}

ZolObjectP<KytSmPhBatchColumnCollection> KytSmPhTable::GetUkeyColumns() const
{
    if (!m_ukeys)
        ReadUkeys(CreateConstraintReader(L"U"));
    return m_ukeys;
}

ZolObjectP<KytSmPhCheckConstraintCollection> KytSmPhTable::GetCkeys() const
{
    if (!m_ckeys)
        ReadCkeys(CreateConstraintReader(L"C"));
    return m_ckeys;
}

ZolObjectP<KytSmPhFkeyCollection> KytSmPhTable::GetFkeys() const
{
    if (!m_fkeys)
        ReadFkeys(GetExists() ? Loader().CreateFkeyReader() : nullptr);
    return m_fkeys;
}

// LoadIndexes needs a real reader, unlike the Read methods, so a new table gets its empty
// collection here instead.
ZolObjectP<KytSmPhIndexCollection> KytSmPhTable::GetIndexes() const
{
    if (!m_indexes && GetExists())
        LoadIndexes(Loader().CreateIndexReader());
    if (!m_indexes)
        m_indexes = KytSmPhIndexCollection::Create();
    return m_indexes;
}

void KytSmPhTable::LoadPkeys(const ZolObjectP<KytSmPhReader>& reader) const
{
    // Reading a second time would replace the list and lose the columns that AddPkeyColumn has put
    // into it. The other Load methods keep to the same rule.
    if (!m_pkeyColumns)
        ReadPkeys(OwnRows(reader));
}

void KytSmPhTable::LoadUkeys(const ZolObjectP<KytSmPhReader>& reader) const
{
    if (!m_ukeys)
        ReadUkeys(OwnRows(reader));
}

void KytSmPhTable::LoadCkeys(const ZolObjectP<KytSmPhReader>& reader) const
{
    if (!m_ckeys)
        ReadCkeys(OwnRows(reader));
}

void KytSmPhTable::LoadFkeys(const ZolObjectP<KytSmPhReader>& reader) const
{
    if (!m_fkeys)
        ReadFkeys(OwnRows(reader));
}

// Expects one row for each column of an index. The first row with a name creates the index and
// settles its type and uniqueness; later rows with that name only add columns, in the order they
// arrive.
void KytSmPhTable::LoadIndexes(const ZolObjectP<KytSmPhRdIndexReader>& reader) const
{
    if (m_indexes)
        return;
    // The collection is stored in the member only when it is complete, so an exception on the way
    // leaves the indexes unread rather than half read.
    const auto indexes = KytSmPhIndexCollection::Create();
    for (const auto rows = ZolMake<KytSmPhTableIndexReader>(GetName(), reader); rows->ReadNext();) {
        const ZolStringP name = FieldOf(*rows, L"index_name");
        const bool unique = FieldOf(*rows, L"uniqueness") == L"UNIQUE";
        if (!indexes->Contains(name))
            indexes->Add(rows->GetIndexType() == KytSmPhIndexType::Spatial
                             ? Loader().NewSpatialIndex(name, unique, Unchanged)
                             : Loader().NewIndex(name, unique, Unchanged));
        indexes->GetItem(name)->AddColumn(ColumnOf(*rows));
    }
    m_indexes = indexes;
}

ZolObjectP<KytSmPhReader> KytSmPhTable::OwnRows(const ZolObjectP<KytSmPhReader>& reader) const
{
    return ZolMake<KytSmPhTableComponentReader>(GetName(), L"", L"table_name", reader);
}

// Type "U" asks for unique and "C" for check constraints. A new table and the table
// F_CLASSDEFINITION get null, which ReadUkeys and ReadCkeys take as no rows.
ZolObjectP<KytSmPhReader> KytSmPhTable::CreateConstraintReader(std::wstring_view type) const
{
    return GetExists() && GetName() != L"F_CLASSDEFINITION" ? PeekOwner()->CreateConstraintReader(GetName(), type)
                                                            : nullptr;
}

// For rows whose column must be in the table's list. ReadPkeys uses FindItem instead, because it
// has to carry on when the column is not listed.
ZolObjectP<KytSmPhColumn> KytSmPhTable::ColumnOf(const KytSmPhReader& row) const
{
    return GetColumns()->GetItem(FieldOf(row, L"column_name"));
}

void KytSmPhTable::ReadPkeys(const ZolObjectP<KytSmPhReader>& rows) const
{
    const auto columns = KytSmPhColumnCollection::Create();
    bool whole = true;
    while (rows && rows->ReadNext()) {
        // The name is kept even if the key turns out to be incomplete. For a key on A and B where
        // B is not listed, the column list ends up empty but GetPkeyName still returns the key's
        // name.
        m_pkeyName = FieldOf(*rows, L"constraint_name");
        if (const auto column = GetColumns()->FindItem(FieldOf(*rows, L"column_name")))
            columns->Add(column);
        else
            whole = false;
    }
    // The catalogue does not list every column, and a part of a key is no key.
    m_pkeyColumns = whole ? columns : KytSmPhColumnCollection::Create();
}

// Rows of one constraint must follow each other, because a new list starts whenever the name
// changes. The rows U1/A, U1/B, U2/C give the lists (A, B) and (C).
void KytSmPhTable::ReadUkeys(const ZolObjectP<KytSmPhReader>& rows) const
{
    const auto keys = KytSmPhBatchColumnCollection::Create();
    for (ZolStringP previous; rows && rows->ReadNext();) {
        const ZolStringP name = FieldOf(*rows, L"constraint_name");
        // exchange stores the new name and returns the one before it. The test for an empty
        // collection covers a first row whose name is empty and so equals the initial value of
        // previous.
        if (std::exchange(previous, name) != name || keys->IsEmpty())
            keys->Add(KytSmPhColumnCollection::Create());
        keys->GetItem(keys->GetCount() - 1)->Add(ColumnOf(*rows));
    }
    m_ukeys = keys;
}

void KytSmPhTable::ReadCkeys(const ZolObjectP<KytSmPhReader>& rows) const
{
    const auto checks = KytSmPhCheckConstraintCollection::Create();
    while (rows && rows->ReadNext()) {
        const ZolStringP clause = FieldOf(*rows, L"check_clause");
        // Clauses that contain NOT NULL are left out, so GetCkeysSql does not repeat them as
        // checks.
        if (!clause.IsEmpty() && !clause.Contains(L"NOT NULL"))
            checks->Add(ZolMake<KytSmPhCheckConstraint>(FieldOf(*rows, L"constraint_name"), ColumnOf(*rows)->GetName(),
                                                        clause));
    }
    m_ckeys = checks;
}

// Keys are looked up by name, so unlike in ReadUkeys the rows of one key need not be adjacent.
// Each row pairs a column of this table with the column it refers to.
void KytSmPhTable::ReadFkeys(const ZolObjectP<KytSmPhReader>& rows) const
{
    const auto keys = KytSmPhFkeyCollection::Create();
    while (rows && rows->ReadNext()) {
        const ZolStringP name = FieldOf(*rows, L"constraint_name");
        if (!keys->Contains(name))
            keys->Add(
                Loader().NewFkey(name, FieldOf(*rows, L"r_table_name"), FieldOf(*rows, L"r_owner_name"), Unchanged));
        keys->GetItem(name)->AddFkeyColumn(ColumnOf(*rows), FieldOf(*rows, L"r_column_name"));
    }
    m_fkeys = keys;
}

// Without a primary key the choice falls on a unique index that has columns and weighs less than
// the limit. If none qualifies, the result is null, not an empty collection, so callers must test
// the pointer.
ZolObjectP<KytSmPhColumnCollection> KytSmPhTable::GetBestIdentity() const
{
    if (!GetPkeyColumns()->IsEmpty())
        return GetPkeyColumns();

    constexpr std::int32_t kTooHeavy = 5000;
    // Pairs compare by column count first and by weight only when the counts are equal. One column
    // of weight 4000 therefore beats two columns of weight 20. On a full tie the index found first
    // stays, because the comparison is strict.
    const auto cost = [](const ZolObjectP<KytSmPhIndex>& index) {
        return std::pair(index->GetColumns()->GetCount(), index->GetWeight());
    };
    ZolObjectP<KytSmPhIndex> best;
    for (const auto& index : *GetIndexes())
        if (index->GetIsUnique() && !index->GetColumns()->IsEmpty() && index->GetWeight() < kTooHeavy &&
            (!best || cost(index) < cost(best)))
            best = index;
    return best ? best->GetColumns() : nullptr;
}

const ZolStringP& KytSmPhTable::GetPkeyName() const
{
    // Called for its side effect: reading the key's rows is what fills m_pkeyName.
    GetPkeyColumns();
    return m_pkeyName;
}

// On a new table a name set here lasts, because ReadPkeys changes the name only when it gets a
// row.
void KytSmPhTable::SetPkeyName(std::wstring_view name)
{
    if (GetExists())
        throw KytSchemaException::Create(Message(SmMessage::PkeyNameFixed, GetQName()));
    m_pkeyName = name;
}

const ZolStringP& KytSmPhTable::GetPkeyDdlName() const
{
    if (!GetPkeyName().IsEmpty())
        return m_pkeyName;

    // The catalogue does not tell the names of existing keys. Where censoring, cutting or numbering could give two
    // tables the same one, a fingerprint of the table's name keeps them apart.
    const KytSmPhMgr& manager = PeekManager();
    const auto limit = static_cast<std::size_t>(manager.GetDbObjectNameMaxLen());
    const ZolStringP plain = L"PK_" + GetName();
    ZolStringP name = manager.CensorDbObjectName(plain).Replace(L".", L"_");
    // The plain name is kept only if censoring and the replacement of dots left it unchanged, it
    // fits the limit and it is not reserved.
    if (name != plain || name.GetLength() > limit || PeekOwner()->IsDbObjectNameReserved(name)) {
        const ZolStringP suffix = L"_" + ZolStringP::FromNumber(Fingerprint(GetName()));
        // The text is cut so that the suffix still fits. With a limit of 30 and a ten-digit
        // fingerprint, the suffix takes 11 characters and 19 of the name remain.
        name = name.Mid(0, limit - suffix.GetLength()) + suffix;
    }
    // Storing the name makes later calls return the same one instead of asking for another unique
    // name. From here on GetPkeyName returns it too.
    return m_pkeyName = PeekOwner()->UniqueDbObjectName(name);
}

// Throws the given message, filled with the column's and the table's name, so nothing is added to
// a key when the column is missing.
ZolObjectP<KytSmPhColumn> KytSmPhTable::RequireColumn(std::wstring_view name, const ZolMessage& missing) const
{
    if (const auto column = GetColumns()->FindItem(name))
        return column;
    throw KytSchemaException::Create(Message(missing, name, GetName()));
}

void KytSmPhTable::AddPkeyColumn(std::wstring_view columnName)
{
    GetPkeyColumns()->Add(RequireColumn(columnName, SmMessage::PkeyColumnMissing));
}

// Does not create the constraint: a list must already stand at that position in GetUkeyColumns.
// GetUkeysSql skips lists that are still empty.
void KytSmPhTable::AddUkey(std::int32_t position, std::wstring_view columnName)
{
    GetUkeyColumns()->GetItem(position)->Add(RequireColumn(columnName, SmMessage::UkeyColumnMissing));
}

ZolObjectP<KytSmPhIndex> KytSmPhTable::CreateIndex(std::wstring_view name, bool unique)
{
    const auto index = NewIndex(name, unique, Added);
    // GetIndexes first reads the indexes that exist already. Setting m_indexes directly would make
    // them look read and hide them.
    GetIndexes()->Add(index);
    return index;
}

ZolObjectP<KytSmPhFkey> KytSmPhTable::CreateFkey(std::wstring_view name, std::wstring_view pkTableName,
                                                 std::wstring_view pkTableOwner)
{
    const auto key = NewFkey(name, pkTableName, pkTableOwner, Added);
    GetFkeys()->Add(key);
    return key;
}

ZolStringP KytSmPhTable::GetAddSql() const
{
    // Each clause brings its own leading comma, so an absent one leaves just a space. A table with
    // only a primary key gets its columns, two spaces, then a comma and the key's constraint.
    const auto clause = [](const ZolStringP& sql) { return (sql.IsEmpty() ? L" " : L",  ") + sql; };
    const auto columns =
        ZolStringP::Join(*GetColumns(), L", ", [](const Column& column) { return column->GetAddSql(); });
    return ZolStringP::Format(L"%ls ( %ls%ls%ls%ls )", GetAddHdrSql(), columns, clause(GetCkeysSql()),
                              clause(GetUkeysSql()), clause(GetPkeySql()));
}

ZolStringP KytSmPhTable::GetPkeySql() const
{
    if (GetPkeyColumns()->IsEmpty())
        return {};
    return ZolStringP::Format(L"constraint %ls primary key ( %ls )", PeekManager().FormatName(GetPkeyDdlName()),
                              ListOf(*GetPkeyColumns()));
}

ZolStringP KytSmPhTable::GetUkeysSql() const
{
    std::vector<ZolStringP> clauses;
    for (const auto& key : *GetUkeyColumns())
        if (!key->IsEmpty())
            clauses.push_back(ZolStringP::Format(L"UNIQUE (%ls)", ListOf(*key)));
    return ZolStringP::Join(clauses, L", ");
}

ZolStringP KytSmPhTable::GetCkeysSql() const
{
    return ZolStringP::Join(*GetCkeys(), L", ",
                            [](const auto& check) { return ZolStringP::Format(L"CHECK (%ls)", check->GetClause()); });
}

// Setting the mode that an existing table already has is accepted; only a different one throws.
void KytSmPhTable::SetLtMode(std::int32_t mode)
{
    if (GetExists() && mode != GetLtMode())
        throw KytSchemaException::Create(Message(SmMessage::LtModeFixed, GetDbQName()));
    KytSmPhDbObject::SetLtMode(mode);
}

void KytSmPhTable::SetLockingMode(std::int32_t mode)
{
    if (GetExists() && mode != GetLockingMode())
        throw KytSchemaException::Create(Message(SmMessage::LockingModeFixed, GetDbQName()));
    KytSmPhDbObject::SetLockingMode(mode);
}

std::vector<KytLockType> KytSmPhTable::GetLockTypes() const
{
    return PeekOwner()->GetLockTypes(GetLockingMode());
}

// A drop that would lose rows is recorded, not thrown, and the new state is set all the same;
// ChainErrors is where it surfaces. In that case the foreign keys are not marked as deleted.
void KytSmPhTable::SetElementState(KytSchemaElementState state)
{
    if (WouldBeDropped(state) && GetHasData())
        AddError(Message(SmMessage::TableHasRows, GetDbQName()));
    else if (state == Deleted)
        for (const auto& key : *GetFkeys())
            key->SetElementState(Deleted);
    KytSmPhDbObject::SetElementState(state);
}

ZolExceptionP KytSmPhTable::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbObject::ChainErrors(std::move(cause));
    if (!GetExists() && GetColumns()->IsEmpty())
        cause = Chain(Message(SmMessage::TableWithoutColumns, GetQName()), std::move(cause));
    // Only indexes and foreign keys that have been read are asked. Unread ones cannot carry
    // changes, and the Get methods would query the catalogue for nothing.
    if (m_indexes)
        for (const auto& index : *m_indexes)
            cause = index->ChainErrors(std::move(cause));
    if (m_fkeys)
        for (const auto& key : *m_fkeys)
            cause = key->ChainErrors(std::move(cause));
    // A table being added is created together with its columns, and one being deleted needs no new
    // ones, so the check on NOT NULL columns applies only to tables that stay.
    return GetElementState() == Unchanged || GetElementState() == Modified ? ChainNotNullErrors(std::move(cause))
                                                                           : cause;
}

ZolExceptionP KytSmPhTable::ChainNotNullErrors(ZolExceptionP cause) const
{
    for (const auto& column : KnownColumns()) {
        if (column->GetExists() || column->GetNullable())
            continue;
        // Where the database cannot add such a column at all, it is refused even on an empty
        // table, so the rows are looked for only in the other case.
        if (!CanAddNotNullColumn())
            cause =
                Chain(Message(SmMessage::NotNullColumnUnsupported, column->GetName(), GetQName()), std::move(cause));
        else if (GetHasData())
            cause = Chain(Message(SmMessage::NotNullColumnOnRows, GetQName(), column->GetName()), std::move(cause));
    }
    return cause;
}

void KytSmPhTable::XmlSerialize(std::ostream& out, bool ref) const
{
    // Even with ref set, asking for the key's name reads the primary key of an existing table if
    // that has not been done.
    out << ZolStringP::Format(L"<table name=\"%ls\" description=\"%ls\" pkeyName=\"%ls\" %ls>\n", GetName(),
                              GetDescription(), GetPkeyName(), GetTablespace());
    if (!ref)
        for (const auto& column : *GetColumns())
            column->XmlSerialize(out, false);
    out << "</table>\n";
}

// The order lets an index go before the columns it uses and be made after the columns it needs.
// Foreign keys are not handled here; they have their own call, CommitFkeys.
void KytSmPhTable::CommitChildren(bool beforeParent)
{
    if (beforeParent)
        CommitIndexes(true);
    CommitColumns(beforeParent);
    if (!beforeParent)
        CommitIndexes(false);
}

void KytSmPhTable::CommitColumns(bool beforeParent)
{
    // A change that reports false leaves the column's state as it is, so the next pass tries it
    // again; one that succeeds sets a state that the next pass no longer acts on. Columns are
    // added only after the parent, when the table exists. A detached column needs no SQL and just
    // leaves the collection.
    for (const auto& column : KnownColumns()) {
        const KytSchemaElementState state = column->GetElementState();
        if (state == Detached || (state == Deleted && DeleteColumn(*column))) {
            column->SetElementState(Detached);
            GetColumns()->Remove(column.Peek());
        } else if ((state == Added && !beforeParent && AddColumn(*column)) ||
                   (state == Modified && ModifyColumn(*column))) {
            column->SetElementState(Unchanged);
        }
    }
}

void KytSmPhTable::CommitIndexes(bool beforeParent)
{
    // Indexes that were never read have nothing to commit. The loop runs over a snapshot, last one
    // first, so that it stays valid if a commit takes an index out of m_indexes, as RemoveIndex
    // does.
    if (m_indexes)
        for (const auto indexes = KytSmSnapshot(*m_indexes); const auto& index : indexes | std::views::reverse)
            index->Commit(true, beforeParent);
}

void KytSmPhTable::CommitFkeys(bool beforeParent)
{
    if (m_fkeys)
        for (const auto keys = KytSmSnapshot(*m_fkeys); const auto& key : keys | std::views::reverse)
            key->Commit(true, beforeParent);
}
