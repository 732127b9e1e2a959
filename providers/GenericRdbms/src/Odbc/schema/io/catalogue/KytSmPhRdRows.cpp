// The rows of the catalogue readers. None has a table behind it: the reader itself fills the fields.

#include "schema/io/catalogue/KytSmPhRdColumnReader.h"
#include "schema/io/catalogue/KytSmPhRdConstraintReader.h"
#include "schema/io/catalogue/KytSmPhRdCoordSysReader.h"
#include "schema/io/catalogue/KytSmPhRdDbObjectReader.h"
#include "schema/io/catalogue/KytSmPhRdFkeyReader.h"
#include "schema/io/catalogue/KytSmPhRdIndexReader.h"
#include "schema/io/catalogue/KytSmPhRdOwnerReader.h"
#include "schema/io/catalogue/KytSmPhRdPkeyReader.h"

#include <span>

namespace {

// Selects the call by which CreateColumn builds a field's column. A new kind needs its own case
// there, because one without a case would end as a database object name.
enum class Kind { Name, Number, Flag, Wkt, Geometry };

// One entry of the tables below. The name is a view that owns no text, so it must point to
// something that outlives the entry, as the literals do.
struct Field {
    std::wstring_view name;
    // The default lets an entry such as {L"name"} leave out its kind.
    Kind kind = Kind::Name;
};

// clang-format off
constexpr Field RdOwnerFieldsRow[]{{L"name"}, {L"schemas_table"}};
constexpr Field RdDbObjectFieldsRow[]{{L"name"}, {L"type"}};
constexpr Field RdColumnsRow[]{
    {L"name"}, {L"type"}, {L"size", Kind::Number}, {L"scale", Kind::Number},
    {L"nullable", Kind::Flag}, {L"is_autoincremented", Kind::Flag}};
constexpr Field RdPkeyColumnsRow[]{{L"constraint_name"}, {L"table_name"}, {L"column_name"}};
constexpr Field RdConstraintColumnsRow[]{
    {L"constraint_name"}, {L"table_name"}, {L"column_name"},
    {L"r_owner_name"}, {L"r_table_name"}, {L"r_column_name"}};
// A reference to the same array and not a copy: a field added for constraints appears in the
// foreign key rows too, which keeps the two readers' fields alike.
constexpr auto& RdFkeyColumnsRow = RdConstraintColumnsRow;
constexpr Field RdIndexColumnsRow[]{
    {L"index_name"}, {L"table_name"}, {L"column_name"}, {L"uniqueness", Kind::Flag}, {L"index_type", Kind::Flag}};
constexpr Field RdCoordSysFieldsRow[]{{L"name"}, {L"wktext", Kind::Wkt}, {L"bounds", Kind::Geometry}};
// clang-format on

ZolObjectP<KytSmPhColumn> CreateColumn(KytSmPhRow& row, const Field& field)
{
    constexpr std::int32_t kWktLength = 3000;
    switch (field.kind) {
    case Kind::Number:
        return row.CreateColumnInt64(field.name, false);
    case Kind::Flag:
        return row.CreateColumnBool(field.name, false);
    case Kind::Wkt:
        return row.CreateColumnChar(field.name, true, kWktLength);
    case Kind::Geometry:
        return row.CreateColumnGeom(field.name);
    // Leaves the switch instead of returning, so that the return below serves names and no path
    // ends without a column.
    case Kind::Name:
        break;
    }
    return row.CreateColumnDbObject(field.name, false);
}

// Builds a new row with one column for each entry, in the order of the table, and wraps it in a
// new collection. Nothing is cached, so two readers made from the same table do not overwrite each
// other's values. The span lets tables of different lengths share this function.
ZolObjectP<KytSmPhRowCollection> RowsOf(KytSmPhMgr& manager, std::wstring_view rowName, std::span<const Field> fields)
{
    const auto row = ZolMake<KytSmPhRow>(manager, rowName);
    for (const Field& field : fields)
        row->AddField(field.name, CreateColumn(*row, field));
    return ZolMake<KytSmPhRowCollection>(row);
}

}  // namespace

// This has to be static, as the reader's constructor calls it for an argument of its base, before
// the reader itself exists.
ZolObjectP<KytSmPhRowCollection> KytSmPhRdOwnerReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"OwnerFields", RdOwnerFieldsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdDbObjectReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"DbObjectFields", RdDbObjectFieldsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdColumnReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"Columns", RdColumnsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdPkeyReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"PkeyColumns", RdPkeyColumnsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdConstraintReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"ConstraintColumns", RdConstraintColumnsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdFkeyReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"FkeyColumns", RdFkeyColumnsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdIndexReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"IndexColumns", RdIndexColumnsRow);
}

ZolObjectP<KytSmPhRowCollection> KytSmPhRdCoordSysReader::MakeRows(KytSmPhMgr& manager)
{
    return RowsOf(manager, L"CoordSysFields", RdCoordSysFieldsRow);
}
