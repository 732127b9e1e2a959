#pragma once

#include "common/ZolNamedCollection.h"
#include "common/ZolStringP.h"
#include "schema/physical/KytSmPhSchemaElement.h"

#include <optional>

class KytSmPhColumn;
class KytSmPhRow;

/// One column of a row as readers and writers see it: a value, as text, and the default that stands in until one is
/// set. The empty text is null. A field belongs to its row (KytSmPhRow::AddField) and must not outlive it.
class KytSmPhField : public KytSmPhSchemaElement {
public:
    /// A parameter has room for this many characters, a terminator included, however small its column.
    static constexpr std::size_t kMinBindSize = 50;

    KytSmPhField(KytSmPhRow& row, std::wstring_view name, ZolObjectP<KytSmPhColumn> column,
                 std::wstring_view defaultValue, bool bound);

    /// "row.field".
    ZolStringP GetQName() const override;
    ZolObjectP<KytSmPhRow> GetRow() const;

    const ZolStringP& GetFieldValue() const noexcept { return m_value ? *m_value : m_defaultValue; }
    const ZolStringP& GetDefaultValue() const noexcept { return m_defaultValue; }
    void SetFieldValue(std::wstring_view value) { m_value = ZolStringP(value); }
    bool IsValueSet() const noexcept { return m_value.has_value(); }
    void Clear() noexcept { m_value.reset(); }

    /// The column that was given, else the table's of the field's name; empty when there is neither.
    ZolObjectP<KytSmPhColumn> GetColumn() const;
    ZolObjectP<KytSmPhColumn> GetCachedColumn() const { return m_column; }
    /// Whether the table in the database has the column.
    bool IsStored() const;

    /// The entry in a select list, which gives the default for a null and for a column that the table lacks.
    ZolStringP GetSelectName() const;
    /// The column's name for an insert or update; empty when the field is not stored.
    ZolStringP GetUpdateColumnName() const;

    /// Whether the value travels as a parameter rather than as SQL text.
    bool IsBound() const noexcept { return m_bound; }
    /// The value to pass as a parameter. Raises when the field has no column or the value is too long for it.
    const ZolStringP& GetBindBuffer() const;

private:
    KytSmPhRow& m_row;
    mutable ZolObjectP<KytSmPhColumn> m_column;
    std::optional<ZolStringP> m_value;
    ZolStringP m_defaultValue;
    bool m_bound;
};

using KytSmPhFieldCollection = ZolNamedCollection<KytSmPhField>;
