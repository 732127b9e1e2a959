/*
 * Reads schemas, owners, tables and views, columns and primary keys from the connection's
 * catalogue calls and presents them as rows with named fields. Each constructor makes its call
 * through Ask and hands the result to the common list reader; the reader's Fill then turns one
 * entry into field values. Ask also turns database errors into schema exceptions. Column types are
 * translated by a fixed table that is searched from the top.
 */
#include "schema/rdbms/io/KytSmPhRdOdbcReaders.h"

#include "api/KytException.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// One line of the table that translates column types: a type name, the type it becomes, and a size
// and scale that can narrow the match.
struct ColumnTypeRule {
    std::string_view typeName;
    KytSmPhColumnType type;
    /// Any when not given.
    std::optional<std::int32_t> size = {};
    std::optional<std::int32_t> scale = {};
};

using enum KytSmPhColumnType;

// ODBC's "float" has double precision. The binary types have no row, and so are unknown.
// clang-format off
constexpr ColumnTypeRule KytSmPhOdbcColumnTypeMap[]{
    {"varchar", String},  {"char", String},     {"longvarchar", String},
    {"wvarchar", String}, {"wchar", String},    {"wlongvarchar", String}, {"unknown", String, 0, 0},
    {"tinyint", Byte},    {"smallint", Int16},  {"integer", Int32},       {"bigint", Int64},
    {"decimal", Decimal}, {"numeric", Decimal},
    {"real", Single},     {"float", Double},    {"double", Double},
    {"timestamp", Date},  {"date", Date},       {"time", Date},
    {"bit", Bool}};
// clang-format on

/// Makes a catalogue call on the element's connection.
template <class List, class... Names>
auto Ask(const KytSmPhSchemaElement& element, List list, const Names&... names)
{
    try {
        // `list` is a pointer to a member function of GdbiCallSet, so each reader just names the
        // call that it needs and passes the names to look for.
        return std::invoke(list, KytSmPhGrdMgr::Of(element.PeekManager()).GetGdbiSession().GetCallSet(), names...);
    } catch (const GdbiException& error) {
        // Keeps the database's message text but changes the exception's type, so callers need to
        // handle only schema exceptions for a failed catalogue call.
        throw KytSchemaException::Create(error.GetMessageText());
    }
}

const ZolStringP& OwnerNameOf(const KytSmPhDbObject& dbObject)
{
    return ZolRequire(dbObject.PeekOwner()).GetName();
}

}  // namespace

KytSmPhRdOdbcSchemaReader::KytSmPhRdOdbcSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, const KytSmPhOwner& owner,
                                                     bool dataStoreRow)
    : KytSmPhRdOdbcListReader(Ask(owner, &GdbiCallSet::ListOwners, owner.GetName()), std::move(rows), owner,
                              dataStoreRow)
{
}

void KytSmPhRdOdbcSchemaReader::Fill(const ZolStringP& ownerName)
{
    // An entry without an owner name is shown under the default schema's name, while its
    // "tableowner" stays empty.
    SetString({}, L"schemaname", ownerName.IsEmpty() ? m_owner->GetDefaultSchemaName() : ownerName);
    SetString({}, L"tableowner", ownerName);
}

// An empty name lists the data stores; any other asks only for owners of that name.
KytSmPhRdOdbcOwnerReader::KytSmPhRdOdbcOwnerReader(KytSmPhDatabase& database, std::wstring_view ownerName)
    : KytSmPhRdOdbcListReader(ownerName.empty() ? Ask(database, &GdbiCallSet::ListStores)
                                                : Ask(database, &GdbiCallSet::ListOwners, ownerName),
                              database.PeekManager()),
      m_database(&database)
{
}

ZolStringP KytSmPhRdOdbcOwnerReader::GetDescription() const
{
    // HasMetaSchema is asked first because it is true only if FindOwner has returned an owner
    // without throwing. In every other case the description is empty.
    return HasMetaSchema() ? m_database->FindOwner(GetName())->GetDescription() : ZolStringP();
}

bool KytSmPhRdOdbcOwnerReader::HasMetaSchema() const
{
    try {
        const auto owner = m_database->FindOwner(GetName());
        return owner && owner->GetHasMetaSchema();
    } catch (const ZolException&) {
        // One data store that this login may not read must not keep the others from being listed.
        return false;
    }
}

void KytSmPhRdOdbcOwnerReader::Fill(const ZolStringP& ownerName)
{
    SetString({}, L"name", ownerName);
}

KytSmPhRdOdbcDbObjectReader::KytSmPhRdOdbcDbObjectReader(const KytSmPhOwner& owner, std::wstring_view objectName)
    : KytSmPhRdOdbcListReader(Ask(owner, &GdbiCallSet::ListObjects, owner.GetName(), objectName), owner.PeekManager())
{
}

void KytSmPhRdOdbcDbObjectReader::Fill(const RdbmsObjectEntry& object)
{
    using enum KytSmPhDbObjectType;
    SetString({}, L"name", ZolStringP(object.name));
    // Whatever is neither a table nor a view is still listed, with the type Other.
    m_type = object.type == RdbmsObjectEntry::kTable ? Table : object.type == RdbmsObjectEntry::kView ? View : Other;
}

KytSmPhRdOdbcColumnReader::KytSmPhRdOdbcColumnReader(KytSmPhMgr& manager, const KytSmPhDbObject& dbObject)
    : KytSmPhRdOdbcListReader(Ask(dbObject, &GdbiCallSet::ListColumns, OwnerNameOf(dbObject), dbObject.GetName()),
                              manager)
{
}

KytSmPhColumnType KytSmPhRdOdbcColumnReader::GetType() const
{
    // The type is a member that Fill sets and not a field of the row, so the check that there is a
    // current row has to be made here.
    CheckCurrentRow();
    return m_type;
}

KytSmPhColumnType KytSmPhRdOdbcColumnReader::LookupColumnType(std::string_view typeName, std::int32_t size,
                                                              std::int32_t scale)
{
    // The first match wins, and names must agree exactly, case included. A size or scale that the
    // rule does not give is replaced by the one asked for, which then equals itself. So "varchar"
    // matches at any size, while "unknown" becomes String only with size 0 and scale 0; with size
    // 10 it finds no rule and the result is Unknown.
    const auto rule = std::ranges::find_if(KytSmPhOdbcColumnTypeMap, [&](const ColumnTypeRule& candidate) {
        return candidate.typeName == typeName && candidate.size.value_or(size) == size &&
               candidate.scale.value_or(scale) == scale;
    });
    return rule == std::end(KytSmPhOdbcColumnTypeMap) ? Unknown : rule->type;
}

void KytSmPhRdOdbcColumnReader::Fill(const RdbmsColumnEntry& column)
{
    // The translated type is kept beside the row, whose "type" field holds the database's own
    // name, so a type without a rule can still be told by name.
    m_type = LookupColumnType(column.typeName, column.size, column.scale);
    SetString({}, L"name", ZolStringP(column.name));
    SetString({}, L"type", ZolStringP(column.typeName));
    SetInt64({}, L"size", column.size);
    SetInt64({}, L"scale", column.scale);
    SetBoolean({}, L"nullable", column.nullable);
    SetBoolean({}, L"is_autoincremented", column.autoincrement);
}

KytSmPhRdOdbcPkeyReader::KytSmPhRdOdbcPkeyReader(KytSmPhMgr& manager, const KytSmPhDbObject& table)
    : KytSmPhRdOdbcListReader(Ask(table, &GdbiCallSet::ListPkeys, OwnerNameOf(table), table.GetName()), manager)
{
    // The constraint's name is made from the table's: Road gives "PkRoad". It and the table's name
    // are the same for every column of the key, so they are set once here.
    SetString({}, L"constraint_name", L"Pk" + table.GetName());
    SetString({}, L"table_name", table.GetName());
}

void KytSmPhRdOdbcPkeyReader::Fill(const ZolStringP& columnName)
{
    // Each entry is one column of the key, so a key of two columns gives two rows that differ only
    // in this field.
    SetString({}, L"column_name", columnName);
}
