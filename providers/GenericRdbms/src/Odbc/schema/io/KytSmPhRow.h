#pragma once

#include "common/ZolNamedCollection.h"
#include "schema/io/KytSmPhField.h"
#include "schema/physical/KytSmPhSchemaElement.h"

#include <cstdint>

class KytSmPhColumn;
class KytSmPhDbObject;
class KytSmPhMgr;

/// The shape of what a reader reads or a writer writes: a table and an ordered list of fields. The row's name is the
/// table's alias in a query, so it is a plain word of ours.
class KytSmPhRow : public KytSmPhSchemaElement {
public:
    /// Without a table or view the row stands on a temporary object, which does not exist in the database.
    KytSmPhRow(KytSmPhMgr& manager, std::wstring_view name, ZolObjectP<KytSmPhDbObject> dbObject = nullptr);

    ZolObjectP<KytSmPhDbObject> GetDbObject() const { return m_dbObject; }
    const ZolObjectP<KytSmPhFieldCollection>& GetFields() const noexcept { return m_fields; }

    /// A field without a column takes the table's of its own name.
    KytSmPhField& AddField(std::wstring_view name, ZolObjectP<KytSmPhColumn> column = nullptr,
                           std::wstring_view defaultValue = {}, bool bound = true);

    /// By the name as given, else in the database's case; empty when the table has neither.
    ZolObjectP<KytSmPhColumn> FindColumn(std::wstring_view name) const;

    // Each gives the table's column of that name or, when it has none, a stand-in that is not added to the table.
    ZolObjectP<KytSmPhColumn> CreateColumnChar(std::wstring_view name, bool nullable, std::int32_t length);
    ZolObjectP<KytSmPhColumn> CreateColumnGeom(std::wstring_view name);
    ZolObjectP<KytSmPhColumn> CreateColumnBool(std::wstring_view name, bool nullable);
    ZolObjectP<KytSmPhColumn> CreateColumnInt64(std::wstring_view name, bool nullable);
    ZolObjectP<KytSmPhColumn> CreateColumnDbObject(std::wstring_view name, bool nullable);

private:
    ZolObjectP<KytSmPhDbObject> m_dbObject;
    ZolObjectP<KytSmPhFieldCollection> m_fields = KytSmPhFieldCollection::Create();
};

/// The rows of one reader or writer. Row names ignore case; field names do not.
class KytSmPhRowCollection : public ZolNamedCollection<KytSmPhRow> {
public:
    KytSmPhRowCollection() : ZolNamedCollection(false) {}
    explicit KytSmPhRowCollection(ZolObjectP<KytSmPhRow> row) : KytSmPhRowCollection() { Add(std::move(row)); }

    /// With a row name, raises "ZOL_38_ITEMNOTFOUND" for a missing row or field. Without one, the first row that has
    /// the field answers, and the result is empty when none does.
    ZolObjectP<KytSmPhField> FindField(std::wstring_view rowName, std::wstring_view fieldName) const;
};
