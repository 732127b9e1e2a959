#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"
#include "schema/io/KytSmPhRow.h"

#include <initializer_list>
#include <span>

class KytSmPhDbObject;
class KytSmPhMgr;
class KytSmPhOwner;
class KytSmPhReader;
class KytSmPhReadWrite;
class KytSmPhWriter;

/// One field of a metaschema table.
struct KytSmPhMtField {
    /// A table may lack the column of a field that says what type it would have; the field then reads as its default.
    enum class Column { Required, ObjectName, Boolean, Text };

    std::wstring_view name;
    std::wstring_view defaultValue = {};
    Column column = Column::Required;
    std::int32_t length = 0;                 ///< of a Text column
    bool bound = true;                       ///< false for a value that is written as SQL
    std::wstring_view otherColumnName = {};  ///< the column's name where the database reserves the field's
};

/// The definition of one metaschema table, from which its writer and all its readers get their rows.
struct KytSmPhMtRow {
    std::wstring_view table;
    std::span<const KytSmPhMtField> fields;
    /// False for a table that is used wherever it is found.
    bool needsMetaSchema = true;

    /// Empty when the owner lacks the table, or the metaschema that it needs.
    ZolObjectP<KytSmPhDbObject> FindTable(KytSmPhOwner& owner) const;

    /// A new row over that table or, without it, over a temporary object.
    ZolObjectP<KytSmPhRow> MakeRow(KytSmPhOwner& owner) const;
    /// The same in the default owner.
    ZolObjectP<KytSmPhRow> MakeRow(KytSmPhMgr& manager) const;
    /// The command writer of the default owner's table.
    ZolObjectP<KytSmPhWriter> MakeWriter(KytSmPhMgr& manager) const;
    /// A reader of the rows that the clause selects; of none when the owner lacks the table.
    ZolObjectP<KytSmPhReader> MakeQueryReader(KytSmPhOwner& owner, std::wstring_view clause) const;
    ZolObjectP<KytSmPhReader> MakeQueryReader(KytSmPhMgr& manager, std::wstring_view clause) const;
};

extern const KytSmPhMtRow MtSchemaInfoRow;
extern const KytSmPhMtRow MtClassDefinitionRow;
extern const KytSmPhMtRow MtClassTypeRow;
extern const KytSmPhMtRow MtAttributeDefinitionRow;
extern const KytSmPhMtRow MtAttributeDependenciesRow;
extern const KytSmPhMtRow MtAssociationDefinitionRow;
extern const KytSmPhMtRow MtSadRow;
extern const KytSmPhMtRow MtSchemaOptionsRow;
extern const KytSmPhMtRow MtSpatialContextRow;
extern const KytSmPhMtRow MtSpatialContextGroupRow;
extern const KytSmPhMtRow MtSpatialContextGeomRow;

ZolObjectP<KytSmPhRowCollection> KytSmPhMtMakeRows(KytSmPhOwner& owner,
                                                   std::initializer_list<KytSmPhMtRow> definitions);

/// Read and write a field that holds a table's name, which the metaschema may keep in a form of its own.
ZolStringP KytSmPhMtGetTableName(const KytSmPhReadWrite& row, std::wstring_view field);
void KytSmPhMtSetTableName(KytSmPhReadWrite& row, std::wstring_view field, std::wstring_view table);

/// A field's number without its fraction; 0 when it is null or out of range.
std::int32_t KytSmPhMtGetWhole(const KytSmPhReadWrite& row, std::wstring_view field);
