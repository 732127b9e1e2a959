/*
 * Ties a named field of a row to its column, and supplies the SQL text that selects it and the
 * checked value that is bound for it. The column may be given at construction or found in the row
 * on first use.
 */
#include "schema/io/KytSmPhField.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhIoMessages.h"
#include "schema/io/KytSmPhRow.h"
#include "schema/physical/KytSmPhColumn.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>

namespace {

/// Checked here because some databases do not enforce a column's length.
bool Fits(const ZolStringP& value, const KytSmPhColumn& column)
{
    const bool unbounded = column.GetType() == KytSmPhColumnType::String && column.GetLength() <= 0;
    // The value must be strictly shorter than the limit: a limit of 11 takes 10 characters and
    // refuses 11.
    return unbounded || value.GetLength() < std::max<std::size_t>(column.GetBindSize(), KytSmPhField::kMinBindSize);
}

}  // namespace

KytSmPhField::KytSmPhField(KytSmPhRow& row, std::wstring_view name, ZolObjectP<KytSmPhColumn> column,
                           std::wstring_view defaultValue, bool bound)
    : KytSmPhSchemaElement(name, {}, nullptr, &row),
      m_row(row),
      m_column(std::move(column)),
      m_defaultValue(defaultValue),
      m_bound(bound)
{
}

ZolStringP KytSmPhField::GetQName() const
{
    return m_row.GetName() + L"." + GetName();
}

ZolObjectP<KytSmPhRow> KytSmPhField::GetRow() const
{
    return &m_row;
}

ZolObjectP<KytSmPhColumn> KytSmPhField::GetColumn() const
{
    // Only a column that was found is kept; after a miss, the next call searches the row again.
    if (!m_column)
        m_column = m_row.FindColumn(GetName());
    return m_column;
}

bool KytSmPhField::IsStored() const
{
    const auto column = GetColumn();
    return column && column->GetExists();
}

ZolStringP KytSmPhField::GetSelectName() const
{
    const KytSmPhColumn& column = *GetColumn();
    const KytSmPhMgr& manager = PeekManager();
    const ZolStringP alias = manager.FormatName(GetName());
    // A column that the database lacks is replaced by the default value under the field's name, so
    // the result still has a column for it. The field must have a column object even then, as its
    // type formats the value.
    if (!column.GetExists())
        return ZolStringP::Format(L"(%ls) %ls", manager.FormatSqlValue(m_defaultValue, column.GetType()), alias);

    const ZolStringP stored = m_row.GetName() + L"." + column.GetDbName();
    return m_defaultValue.IsEmpty() ? stored
                                    : manager.FormatDefaultedField(alias, stored, m_defaultValue, column.GetType());
}

ZolStringP KytSmPhField::GetUpdateColumnName() const
{
    // IsStored has filled m_column by the time it is read here.
    return IsStored() ? m_column->GetDbName() : ZolStringP();
}

const ZolStringP& KytSmPhField::GetBindBuffer() const
{
    const auto column = GetColumn();
    // Only a missing column object raises; one that does not exist in the database still has its
    // value checked and returned.
    if (!column)
        throw KytSchemaException::Create(Message(SmMessage::FieldWithoutColumn, GetQName()));
    const ZolStringP& value = GetFieldValue();
    if (!Fits(value, *column))
        throw KytSchemaException::Create(Message(SmMessage::FieldValueTooLong, GetQName(), value));
    return value;
}
