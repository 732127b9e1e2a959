/*
 * Holds what columns have in common: the rules for length and scale, their SQL text and the checks
 * before a commit. The constructor first brings the definition into a form the other methods rely
 * on. GetAddSql then joins the parts for the table's statement, since a column's own Add, Modify
 * and Delete change nothing in the database. Problems found on deletion or by the limits are
 * recorded or linked here, and raised by the commit.
 */
#include "schema/physical/KytSmPhColumn.h"

#include "api/KytException.h"
#include "schema/physical/KytSmPhMessages.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhTable.h"

#include <ostream>

namespace {

using enum KytSmPhColumnType;
using State = KytSchemaElementState;

struct TypeTraits {
    std::wstring_view attributeType;
    std::int32_t binarySize;  ///< 0 where the length decides
};

/// In the order of KytSmPhColumnType. A geometry's attribute type is the set of all points, curves and surfaces.
constexpr TypeTraits kTraits[]{{L"blob", 50}, {L"datetime", 50}, {L"decimal", 8}, {L"single", 4}, {L"double", 8},
                               {L"7", 50},    {L"boolean", 1},   {L"byte", 1},    {L"int16", 2},  {L"int32", 4},
                               {L"int64", 8}, {L"string", 0},    {L"string", 0}};

// The type's value is the index, so a new enumerator needs its row at the same position in
// kTraits.
const TypeTraits& TraitsOf(KytSmPhColumnType type)
{
    return kTraits[static_cast<std::size_t>(type)];
}

bool NeedsLength(KytSmPhColumnType type)
{
    return type == String || type == Decimal;
}

}  // namespace

KytSmPhColumn::KytSmPhColumn(KytSmPhColumnDefinition definition, KytSmPhDbObject& parent)
    : KytSmPhDbElement(definition.name, nullptr, &parent, definition.state),
      m_definition(std::move(definition)),
      m_dbObject(parent)
{
    const KytSmPhColumnType type = GetType();
    // Only a new column is refused; one that exists is taken with whatever length was reported for
    // it.
    if (!GetExists() && NeedsLength(type) && m_definition.length <= 0)
        throw KytSchemaException::Create(
            Message(SmMessage::ColumnLengthInvalid, m_definition.length, m_definition.typeName));
    // Clearing what the type has no use for keeps it out of the SQL: an Int32 given length 10
    // yields the bare type name, not "(10)". An unknown type keeps both numbers, as they may
    // belong to it.
    if (!NeedsLength(type) && type != Unknown)
        m_definition.length = 0;
    if (type != Decimal && type != Unknown)
        m_definition.scale = 0;
    if (type != Int16 && type != Int32 && type != Int64)
        m_definition.autoincrement = false;
}

ZolStringP KytSmPhColumn::GetAttributeTypeName() const
{
    return TraitsOf(GetType()).attributeType;
}

std::int64_t KytSmPhColumn::GetBinarySize() const
{
    if (GetType() == String)
        return GetLength();
    // Leaves room for a sign or point beside the digits: length 10 and scale 2 give 13, and no
    // length gives 50. The sum is made in 64 bits, so a length near the 32-bit maximum does not
    // overflow.
    if (GetType() == Unknown)
        return GetLength() < 1 ? 50 : std::int64_t{GetLength()} + GetScale() + 1;
    return TraitsOf(GetType()).binarySize;
}

ZolStringP KytSmPhColumn::GetQuotedRootColumnName() const
{
    return PeekManager().FormatName(GetRootColumnName());
}

ZolObjectP<KytSmPhDbObject> KytSmPhColumn::GetContainingDbObject() const
{
    return &m_dbObject;
}

bool KytSmPhColumn::GetHasValues() const
{
    // A new column is not in the database yet, so the query must not run for it; the order of the
    // two conditions sees to that.
    return GetExists() && PeekManager().HasRows(ZolStringP::Format(L"select 1 from %ls where (%ls is not null)",
                                                                   m_dbObject.GetDbQName(), GetDbName()));
}

ZolStringP KytSmPhColumn::GetAddSql() const
{
    return ZolStringP::Format(L"%ls %ls %ls %ls", GetDbName(), GetTypeSql(), GetAutoincrementSql(),
                              GetNullabilitySql());
}

ZolStringP KytSmPhColumn::GetTypeSql() const
{
    // A decimal shows its scale even when that is 0, as in "(10, 0)". Other types show it only
    // when it is set.
    if (GetType() == Decimal || GetScale() != 0)
        return ZolStringP::Format(L"%ls (%d, %d)", GetTypeName(), GetLength(), GetScale());
    return GetLength() > 0 ? ZolStringP::Format(L"%ls (%d)", GetTypeName(), GetLength()) : GetTypeName();
}

ZolStringP KytSmPhColumn::GetValueSql(std::wstring_view value) const
{
    const KytSmPhMgr& manager = PeekManager();
    // The manager's expression for the current date has to reach the database as it is; formatted
    // as a literal it would no longer be an expression.
    if (GetType() == Date && manager.GetCurrentDateSql() == value)
        return value;
    return manager.FormatSqlValue(value, GetType() == Unknown ? String : GetType());
}

void KytSmPhColumn::SetElementState(KytSchemaElementState state)
{
    // When the table itself is being deleted, its columns' values are meant to go too, so no error
    // is recorded.
    const bool tableStays = dynamic_cast<KytSmPhTable*>(&m_dbObject) && m_dbObject.GetElementState() != State::Deleted;
    // This must come before the state changes, because WouldBeDropped compares the new state with
    // the old one. The query comes last, so it runs only for a column newly marked for dropping.
    // The error does not stop the change of state.
    if (WouldBeDropped(state) && tableStays && GetHasValues())
        AddError(Message(SmMessage::ColumnHasValues, m_dbObject.GetQName(), GetName()));
    KytSmPhDbElement::SetElementState(state);
}

ZolExceptionP KytSmPhColumn::ChainErrors(ZolExceptionP cause) const
{
    cause = KytSmPhDbElement::ChainErrors(std::move(cause));
    // What the database has already is within its limits, whatever the catalogue reports.
    if (GetExists())
        return cause;
    // Each broken limit is chained onto the errors so far, so a column with both a bad length and
    // a bad scale reports both.
    const auto check = [&](bool violated, const ZolMessage& message, std::int32_t value, std::int32_t limit) {
        if (violated)
            cause = Chain(Message(message, GetQName(), value, limit), std::move(cause));
    };
    const Limits limits = GetLimits();
    check(GetLength() > limits.maxLength, SmMessage::ColumnTooLong, GetLength(), limits.maxLength);
    check(GetLength() < limits.minLength, SmMessage::ColumnTooShort, GetLength(), limits.minLength);
    check(GetScale() > limits.maxScale, SmMessage::ColumnScaleTooLarge, GetScale(), limits.maxScale);
    check(GetScale() < limits.minScale, SmMessage::ColumnScaleTooSmall, GetScale(), limits.minScale);
    return cause;
}

KytSmPhColumn::Limits KytSmPhColumn::GetLimits() const
{
    // With the default maxima, this refuses a string or decimal of length 0 and, for other types,
    // only a negative length.
    return {.minLength = NeedsLength(GetType()) ? 1 : 0};
}

void KytSmPhColumn::XmlSerialize(std::ostream& out, bool ref) const
{
    if (ref) {
        out << ZolStringP::Format(L"<column name=\"%ls\" />\n", GetName());
        return;
    }
    out << ZolStringP::Format(
        L"<column name=\"%ls\" description=\"%ls\" dataType=\"%ls\" length=\"%d\" scale=\"%d\" nullable=\"%ls\" >\n",
        GetName(), GetDescription(), GetTypeName(), GetLength(), GetLength() < 1 ? 0 : GetScale(),
        GetNullable() ? L"True" : L"False");
    KytSmPhDbElement::XmlSerialize(out, false);
    out << "</column>\n";
}

void KytSmPhColumn::OnAfterCommit()
{
    // GetCommitState still gives the state in which the commit found the column, so the manager
    // can tell an added column from a modified or deleted one.
    PeekManager().AddRbColumn(m_dbObject.GetQName(), GetName(), GetCommitState());
}

ZolObjectP<KytSmPhSpatialIndex> KytSmPhColumnGeom::GetSpatialIndex() const
{
    const auto* table = dynamic_cast<const KytSmPhTable*>(&m_dbObject);
    if (!table || !GetExists())
        return nullptr;
    for (const auto& index : *table->GetIndexes()) {
        const auto spatial = ZolCast<KytSmPhSpatialIndex>(index);
        // The count matters: an index over this column and another also contains the name, but is
        // not an index over exactly this column.
        if (spatial && spatial->GetColumns()->GetCount() == 1 && spatial->GetColumns()->Contains(GetName()))
            return spatial;
    }
    return nullptr;
}
