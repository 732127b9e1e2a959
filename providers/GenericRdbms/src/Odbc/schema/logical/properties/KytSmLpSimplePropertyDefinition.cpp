/*
 * Ties a property to one column of its class's table. The column's name comes from a metaschema
 * row, a copied property or a mapping; finalising or synchronising then looks the column up, or
 * creates it where that is allowed. SetColumn is the one place where a column is attached, and it
 * brings the stored names into line with it. Public getters of the column finalise first, while
 * the protected helpers work on the fields as they stand. Refused columns and name clashes are
 * recorded as errors on the schema elements.
 */
#include "schema/logical/properties/KytSmLpSimplePropertyDefinition.h"

#include "api/KytException.h"
#include "schema/io/metaschema/KytSmPhPropertyReader.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchema.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpTypeMappers.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <ostream>

KytSmLpSimplePropertyDefinition::KytSmLpSimplePropertyDefinition(const KytPropertyDefinition& host,
                                                                 KytSmLpClassDefinition& parent)
    : KytSmLpPropertyDefinition(host, parent)
{
}

KytSmLpSimplePropertyDefinition::KytSmLpSimplePropertyDefinition(KytSmPhClassPropertyReader& row,
                                                                 KytSmLpClassDefinition& parent)
    : KytSmLpPropertyDefinition(row, parent),
      m_columnName(row.GetColumnName()),
      m_rootColumnName(row.GetRootObjectName()),
      m_fixedColumn(row.GetIsFixedColumn()),
      m_columnCreator(row.GetIsColumnCreator()),
      m_nullable(row.GetIsNullable())
{
}

// A column name in the copy request replaces both the source's column and its root column;
// otherwise asking the source for its name finalises it. The root name itself stays empty here,
// and OnFinalize settles it from m_sourceRootColumnName.
KytSmLpSimplePropertyDefinition::KytSmLpSimplePropertyDefinition(const KytSmLpSimplePropertyDefinition& source,
                                                                 const KytSmLpPropertyCopy& copy)
    : KytSmLpPropertyDefinition(source, copy),
      m_columnName(copy.columnName.empty() ? source.GetColumnName().View() : copy.columnName),
      m_sourceRootColumnName(copy.columnName.empty() ? source.m_rootColumnName.View() : copy.columnName),
      m_fixedColumn(source.m_fixedColumn),
      m_nullable(source.m_nullable)
{
    // An inherited copy never counts as the creator of its column, so deleting it cannot drop the
    // column. A dotted name takes the flag over from its source.
    if (!copy.inherit)
        m_columnCreator = source.GetName().Contains(L".") ? source.m_columnCreator : !IsFromHost();
}

const ZolStringP& KytSmLpSimplePropertyDefinition::GetColumnName() const
{
    Finalize();
    return m_columnName;
}

ZolObjectP<KytSmPhColumn> KytSmLpSimplePropertyDefinition::GetColumn() const
{
    Finalize();
    return m_column;
}

const KytSmPhColumn* KytSmLpSimplePropertyDefinition::PeekColumn() const
{
    Finalize();
    return m_column.Peek();
}

bool KytSmLpSimplePropertyDefinition::IsStoredIn(std::wstring_view columnName) const
{
    // Compares the field itself, since GetColumnName would finalise the property. The empty name
    // is ruled out first, or it would match each property that has no column yet.
    return !columnName.empty() && m_columnName.IEquals(columnName);
}

bool KytSmLpSimplePropertyDefinition::HasRootColumn() const
{
    return !m_rootColumnName.IsEmpty() || !Class().GetTableOwner().IsEmpty();
}

void KytSmLpSimplePropertyDefinition::SetColumn(ZolObjectP<KytSmPhColumn> column)
{
    m_column = std::move(column);
    if (!m_column)
        return;
    // The table's spelling wins: if Name was wanted and the table has only NAME, the property goes
    // on as NAME. With a null column the earlier name is kept, so that a later search can still
    // use it.
    m_columnName = m_column->GetName();
    if (!m_rootColumnName.IsEmpty())
        m_column->SetRootColumnName(m_rootColumnName);
}

void KytSmLpSimplePropertyDefinition::SetBaseProperty(const KytSmLpPropertyDefinition& base)
{
    // A system property of the base does not pass its flag on, and neither does a base that is not
    // stored in a single column.
    const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(&base);
    if (simple && !simple->IsSystem())
        m_fixedColumn = simple->m_fixedColumn;
    KytSmLpPropertyDefinition::SetBaseProperty(base);
}

void KytSmLpSimplePropertyDefinition::MapToColumn(const ZolStringP* mappedName)
{
    const bool configured = IsUnchanged() && IsFromHost();
    // Once set, the flag stays. A mapping fixes the column even if its name is empty; only the
    // lack of a mapping is told by a null pointer.
    m_fixedColumn = m_fixedColumn || mappedName || configured;
    // An inherited property keeps the column it has, as does one that the host did not define; for
    // these the flag is all that changes.
    if (PeekBaseProperty() || !IsDefinedByHost())
        return;

    const bool named = mappedName && !mappedName->IsEmpty();
    if (!named && !configured)
        return;
    // A configured property without a mapped name is stored under its own name. One that is new
    // and has an empty mapping has returned above, and its name is still open.
    m_columnName = named ? *mappedName : GetName();
    if (HasRootColumn())
        m_rootColumnName = m_columnName;
}

void KytSmLpSimplePropertyDefinition::OnFinalize()
{
    KytSmLpPropertyDefinition::OnFinalize();
    // A root name that came from a row or a mapping is kept. Past this line the class is known to
    // have a table owner.
    if (!m_rootColumnName.IsEmpty() || !HasRootColumn())
        return;
    // Without the metaschema there is no view in between: the column is its own root.
    m_rootColumnName = HasMetaSchema() ? m_sourceRootColumnName : m_columnName;
    if (m_rootColumnName.IsEmpty())
        m_rootColumnName = PeekPhysicalSchema().GetDbCaseColumnName(GetName());
}

ZolObjectP<KytSmPhColumn> KytSmLpSimplePropertyDefinition::FindColumn(std::wstring_view name) const
{
    if (!Table())
        return nullptr;
    // The exact spelling goes first, because a table may hold two columns that differ only in
    // case, such as Name and NAME.
    const auto columns = Table()->GetColumns();
    if (auto exact = columns->FindItem(name))
        return exact;
    const auto found =
        std::ranges::find_if(*columns, [name](const auto& column) { return column->GetName().IEquals(name); });
    return found == columns->end() ? nullptr : *found;
}

bool KytSmLpSimplePropertyDefinition::CanCreateColumns() const
{
    return Table() && !IsDeleted() && !IsConfigured() && HasMetaSchema();
}

void KytSmLpSimplePropertyDefinition::ShareOrFindOrCreateColumn()
{
    // In a shared table both properties must point at the same column; searching or creating here
    // would give the copy a second one. GetColumn finalises the source, so its column is settled
    // by then.
    const auto* source = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(PeekSrcProperty());
    if (source && SharesTableWithSource())
        SetColumn(source->GetColumn());
    else
        FindOrCreateColumn();
}

void KytSmLpSimplePropertyDefinition::FindOrCreateColumn()
{
    // The columns of a view over another owner's table are ours to name; a mapping names their roots.
    const bool viewColumn = HasRootColumn() && HasMetaSchema();
    // A mapping to AREA on such a view sets both names to AREA, but does not fix the view's
    // column. UniqueColumnName may then alter the view's name, while the root stays AREA and
    // SetColumn hands it to the new column.
    const bool fixed = m_fixedColumn && !viewColumn;
    const ZolStringP wanted = m_columnName.IsEmpty() ? GetName() : m_columnName;

    // A column that exists is taken under its own name, however odd; only a new one has to keep the naming rules.
    SetColumn(fixed ? FindColumn(wanted) : nullptr);
    // Kept before UniqueColumnName can alter the name below, and emptied again when a later
    // attempt finds the column.
    m_missingColumnName = fixed && !m_column ? wanted : ZolStringP();
    if (m_column) {
        // An existing column cannot be renamed to avoid a clash, so sharing it with another
        // property is reported instead. The column stays attached.
        if (Class().IsColumnNameUsed(nullptr, this, m_columnName))
            Class().ReportColumnNameUsedError(this, m_columnName);
    } else {
        m_columnName = Class().UniqueColumnName(Table(), this, wanted, fixed);
        // The adjusted name may belong to a column that exists, which has to be taken rather than
        // created again.
        if (fixed)
            SetColumn(FindColumn(m_columnName));
    }

    if (!m_column && CanCreateColumns() && !(viewColumn && IsSystem()))
        CreateOwnColumn();
    // Only an unchanged property is marked, so one that is added or deleted keeps its state.
    if (IsUnchanged() && !IsConfigured())
        SetElementState(KytSchemaElementState::Modified);
}

void KytSmLpSimplePropertyDefinition::CreateOwnColumn()
{
    try {
        // The creator flag follows only when the column was made. If creation is refused, the flag
        // keeps its value and the refusal becomes an error of this property, so the caller can go
        // on with the others.
        SetColumn(CreateColumn(*Table(), m_columnName));
        m_columnCreator = true;
    } catch (const KytSchemaException& refused) {
        AddColumnError(refused);
    }
}

void KytSmLpSimplePropertyDefinition::DropColumnIfDeleted(KytSmPhColumn* column, bool created) const
{
    // A deleted table takes its columns along, so they need no mark of their own. The column is
    // tested first, since Table is used here without a null check of its own.
    if (!column || !created || !IsDeleted() || Table()->GetElementState() == KytSchemaElementState::Deleted)
        return;
    // In a table shared with the source, the base property still stores its values in this column.
    if (!PeekBaseProperty() || !SharesTableWithSource())
        column->SetElementState(KytSchemaElementState::Deleted);
}

bool KytSmLpSimplePropertyDefinition::ShouldSynch(std::wstring_view columnName, bool rollbackOnly) const
{
    // A property with errors is left alone. With rollbackOnly, the column must also be among those
    // that the physical schema finds as rollback columns of this table.
    return Table() && PeekErrors()->IsEmpty() &&
           (!rollbackOnly || PeekPhysicalSchema().FindRbColumn(Table()->GetQName(), columnName));
}

void KytSmLpSimplePropertyDefinition::SynchPhysical(bool rollbackOnly)
{
    // The class may just have created the table anew.
    UseTable(GetContainingDbObjectName());
    // An attached column needs no work, and without a name there is nothing to look for. UseTable
    // has to run before this, as both the test and the search go by the current table.
    if (m_column || m_columnName.IsEmpty() || !ShouldSynch(m_columnName, rollbackOnly))
        return;

    // A base class that shares the table may have restored the column already.
    SetColumn(FindColumn(m_columnName));
    if (!m_column)
        FindOrCreateColumn();
}

ZolObjectP<KytSmPhPropertyWriter> KytSmLpSimplePropertyDefinition::GetPhysicalAddWriter() const
{
    // Takes the names straight from the fields without finalising, so the column has to be settled
    // before the row is written. A property without a column gets n/a as its type.
    auto writer = PeekPhysicalSchema().GetPropertyWriter();
    writer->SetClassId(Class().GetId());
    writer->SetAttributeName(GetNestedName());
    writer->SetDescription(GetDescription());
    writer->SetOwner(KytSmLpSchema::kRowOwner);
    writer->SetTableName(TableName());
    writer->SetColumnName(m_columnName);
    writer->SetRootObjectName(m_rootColumnName);
    writer->SetColumnType(m_column ? m_column->GetTypeName() : L"n/a");
    writer->SetIsNullable(m_nullable);
    writer->SetIsFeatId(IsFeatId());
    writer->SetIsSystem(IsSystem());
    writer->SetIsReadOnly(IsReadOnly());
    writer->SetIsFixedColumn(m_fixedColumn);
    writer->SetIsColumnCreator(m_columnCreator);
    return writer;
}

void KytSmLpSimplePropertyDefinition::ReportColumnError()
{
    AddError(Message(SmMessage::WrongPropertyMapping, GetQName()));
}

void KytSmLpSimplePropertyDefinition::WriteXml(std::ostream& out, bool ref, std::wstring_view attributes,
                                               std::wstring_view tagEnd) const
{
    out << ZolStringP::Format(L"<property xsi:type=\"%ls\" name=\"%ls\"",
                              KytSmLpPropertyTypeMapper::Type2String(GetPropertyType()), GetName());
    // A reference consists of type and name alone and closes its own tag. In the full form the
    // caller's tagEnd has to end the opening tag, because child elements follow.
    if (ref) {
        out << " />\n";
        return;
    }

    out << ZolStringP::Format(L" description=\"%ls\"\n%ls\n", GetDescription(), attributes);
    out << ZolStringP::Format(L" tableName=\"%ls\" columnName=\"%ls\" colCreator=\"%ls\" fixedCol=\"%ls\"%ls\n",
                              TableName(), m_columnName, XmlFlag(m_columnCreator), XmlFlag(m_fixedColumn), tagEnd);
    if (PeekBaseProperty())
        out << ZolStringP::Format(L"<Inherited baseClass=\"%ls\" />\n", PeekDefiningClass()->GetName());
    if (m_column)
        m_column->XmlSerialize(out, false);
    KytSmLpSchemaElement::XmlSerialize(out, false);
    out << "</property>\n";
}
