/*
 * Manages how a geometric property is stored: in one geometry column, or as numbers in an X, a Y
 * and perhaps a Z column. m_columnType decides between the two. A property read from the
 * metaschema learns its storage in LoadStorage; OnFinalize then finds, shares or creates the
 * columns, SynchPhysical creates ordinate columns again where needed, and Commit writes the
 * ordinates' options and the link to the spatial context. m_shape holds the types as they are now
 * and m_storedTypes those that were read, so that a change can be judged.
 */
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"

#include "api/schema/KytGeometricPropertyDefinition.h"
#include "schema/io/metaschema/KytSmPhPropertyReader.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpPropertyOptions.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>

namespace {

// The options that remember an ordinate's column; each is followed by X, Y or Z.
constexpr std::wstring_view kColumnOption = L"ColumnName";
// Whether the property made the column itself, and so drops it when the property is deleted.
constexpr std::wstring_view kCreatorOption = L"IsColumnCreator";

// The bits of a context link's dimensionality.
constexpr std::int32_t kElevationBit = 1;
constexpr std::int32_t kMeasureBit = 2;

ZolStringP OptionName(std::wstring_view option, std::wstring_view axis)
{
    return ZolStringP(option) + axis;
}

}  // namespace

KytSmLpGeometricPropertyDefinition::Shape::Shape(const KytGeometricPropertyDefinition& host)
    : types(host.GetGeometryTypes()), hasElevation(host.GetHasElevation()), hasMeasure(host.GetHasMeasure())
{
}

// The geometry types are a bit mask that the metaschema keeps as text; WriteShape turns them back.
KytSmLpGeometricPropertyDefinition::Shape::Shape(const KytSmPhClassPropertyReader& row)
    : types(static_cast<std::int32_t>(row.GetAttributeType().ToLong())),
      hasElevation(row.GetHasElevation()),
      hasMeasure(row.GetHasMeasure())
{
}

KytSmLpGeometricPropertyDefinition::KytSmLpGeometricPropertyDefinition(const KytGeometricPropertyDefinition& host,
                                                                       KytSmLpClassDefinition& parent)
    : KytSmLpSimplePropertyDefinition(host, parent), m_shape(host), m_context{host.GetSpatialContextAssociation()}
{
    ResolveSpatialContext();
}

KytSmLpGeometricPropertyDefinition::KytSmLpGeometricPropertyDefinition(KytSmPhClassPropertyReader& row,
                                                                       KytSmLpClassDefinition& parent)
    : KytSmLpSimplePropertyDefinition(row, parent),
      m_shape(row),
      m_storedTypes(m_shape.types),
      m_context{row.GetSpatialContextName(), row.GetSpatialContextId()}
{
    // Must come before LoadStorage, which empties the column name of an ordinate property. The
    // search for a context link may need that name, and for ordinates the row holds the X
    // column's, as AddRow wrote it.
    ResolveSpatialContext();
    LoadStorage();
}

// Neither the ordinates nor the stored types are copied; FinalizeOrdinates gives the copy its
// columns, from the source if both use one table.
KytSmLpGeometricPropertyDefinition::KytSmLpGeometricPropertyDefinition(const KytSmLpGeometricPropertyDefinition& source,
                                                                       const KytSmLpPropertyCopy& copy)
    : KytSmLpSimplePropertyDefinition(source, copy),
      m_shape(source.m_shape),
      m_context(source.m_context),
      m_columnType(source.m_columnType),
      m_contentType(source.m_contentType)
{
    UseClassTable();
}

bool KytSmLpGeometricPropertyDefinition::HasOrdinateColumns() const
{
    return m_columnType == KytRdbmsOvGeometricColumnType::Ordinates;
}

const KytSmLpGeometricPropertyDefinition::Ordinate& KytSmLpGeometricPropertyDefinition::Finalized(Axis axis) const
{
    Finalize();
    return m_ordinates[axis];
}

void KytSmLpGeometricPropertyDefinition::SetStorage(KytRdbmsOvGeometricColumnType columnType,
                                                    KytRdbmsOvGeometricContentType contentType)
{
    m_columnType = columnType;
    m_contentType = contentType;
    // An ordinate property has no single column; LeadingColumnName gives its X column where one
    // name is needed.
    if (HasOrdinateColumns())
        SetColumnName({});
}

void KytSmLpGeometricPropertyDefinition::ReportOrdinateMappingError()
{
    AddError(Message(SmMessage::WrongOrdinateMapping, GetQName()));
}

// A name that is given is kept. Without one, a catalogue's links are searched for this table and
// column, and contexts from elsewhere yield their first. The name can stay empty, as when no link
// matches, and the id changes only if a context of that name exists.
void KytSmLpGeometricPropertyDefinition::ResolveSpatialContext()
{
    const auto contexts = PeekLpSchema()->PeekSchemas().GetSpatialContexts();
    if (m_context.name.IsEmpty() && contexts->IsFromCatalogue()) {
        const auto& links = contexts->GetSpatialContextGeoms();
        const auto link =
            std::ranges::find_if(links, [this](const auto& link) { return link.AppliesTo(TableName(), ColumnName()); });
        if (link != links.end())
            m_context.name = contexts->GetItem(static_cast<std::int32_t>(link->contextId))->GetName();
    } else if (m_context.name.IsEmpty() && !contexts->IsEmpty()) {
        m_context.name = contexts->GetItem(0)->GetName();
    }

    if (const KytSmLpSpatialContext* context = contexts->PeekItem(m_context.name))
        m_context.id = context->GetId();
}

void KytSmLpGeometricPropertyDefinition::ChangeSpatialContext(std::wstring_view name)
{
    // Replaces the id along with the name, so that an unknown name cannot keep the id of the
    // former context.
    m_context = {name};
    ResolveSpatialContext();
    if (m_context.name.IsEmpty())
        m_context.name = KytSmName::DefaultSpatialContext;
    // Without a link to its context, the property would come back in another one.
    else if (m_context.id == KytSmLpSpatialContext::kNoId && !IsDeleted() &&
             PeekLpSchema()->PeekSchemas().GetSpatialContexts()->IsStored())
        AddError(Message(SmMessage::SpatialContextNotFound, name));
}

// Null when the context is unknown; the callers hand that null on to the column.
ZolObjectP<KytSmPhScInfo> KytSmLpGeometricPropertyDefinition::BuildScInfo() const
{
    const auto context = PeekLpSchema()->PeekSchemas().GetSpatialContexts()->FindItem(m_context.name);
    if (!context)
        return nullptr;
    auto info = KytSmPhScInfo::Create();
    info->srid = context->GetSrid();
    info->coordinateSystem = context->GetCoordinateSystem();
    info->extent = context->GetExtent();
    info->xyTolerance = context->GetXYTolerance();
    info->zTolerance = context->GetZTolerance();
    return info;
}

void KytSmLpGeometricPropertyDefinition::OnUpdate(const KytPropertyDefinition& hostProperty)
{
    if (!IsModified() && !IsDefinedByHost())
        return;
    const auto& host = dynamic_cast<const KytGeometricPropertyDefinition&>(hostProperty);
    SetReadOnly(host.GetReadOnly());
    // m_storedTypes keeps the old types, which CheckGeometryTypesChange compares with these.
    m_shape = Shape(host);
    ChangeSpatialContext(host.GetSpatialContextAssociation());
}

void KytSmLpGeometricPropertyDefinition::SetBaseProperty(const KytSmLpPropertyDefinition& baseProperty)
{
    const auto* base = dynamic_cast<const KytSmLpGeometricPropertyDefinition*>(&baseProperty);
    if (base && !IsDeleted() && !base->IsDeleted()) {
        // A subclass has a row of its own for the property, which must follow the base's.
        if (base->IsModified() && IsUnchanged() && m_storedTypes == base->m_storedTypes) {
            m_shape = base->m_shape;
            m_context = base->m_context;
        }
        // If the base goes from types 3 to 7, an unchanged property that was stored with 3 has
        // just taken over 7 and passes; one stored with 1 conflicts, and the base is then not set.
        if (m_shape.types != base->m_shape.types)
            return AddBaseConflictError(*base);
    }
    KytSmLpSimplePropertyDefinition::SetBaseProperty(baseProperty);
}

void KytSmLpGeometricPropertyDefinition::OnFinalize()
{
    // The table must be settled before columns are looked up in it, and the types are checked last
    // because that needs the column.
    UseClassTable();
    KytSmLpSimplePropertyDefinition::OnFinalize();
    if (HasOrdinateColumns())
        FinalizeOrdinates();
    else
        FinalizeGeometryColumn();
    if (IsModified())
        CheckGeometryTypesChange();
}

void KytSmLpGeometricPropertyDefinition::FinalizeGeometryColumn()
{
    if (IsDefinedByHost())
        return ShareOrFindOrCreateColumn();

    // A stored property just looks its column up, which gives null when the table has none of that
    // name. A geometry column gets the context's current data if the property was modified.
    SetColumn(FindColumn(ColumnName()));
    if (auto* column = dynamic_cast<KytSmPhColumnGeom*>(Column()); column && IsModified())
        column->SetScInfo(BuildScInfo());
    DropColumnIfDeleted(Column(), IsColumnCreator());
}

void KytSmLpGeometricPropertyDefinition::FinalizeOrdinates()
{
    const auto* source = dynamic_cast<const KytSmLpGeometricPropertyDefinition*>(PeekSrcProperty());
    const bool shared = source && source->HasOrdinateColumns() && SharesTableWithSource();
    // An ordinate that has a name is handled even if the property is deleted or a Z has lost its
    // elevation. Without a name, X and Y are wanted unless the property is deleted, and Z only if
    // it also has elevation.
    for (const Axis axis : {kX, kY, kZ}) {
        Ordinate& ordinate = m_ordinates[axis];
        // Reading the source through Finalized settles its columns first. The created flag is not
        // taken over, so dropping the column is left to the source.
        if (shared)
            ordinate = {source->Finalized(axis).name, source->Finalized(axis).column};
        else if (!ordinate.name.IsEmpty() || (!IsDeleted() && (axis != kZ || m_shape.hasElevation)))
            FindOrCreateOrdinate(ordinate, kDefaultOrdinateNames[axis]);
        DropColumnIfDeleted(ordinate.column.Peek(), ordinate.created);
    }
}

void KytSmLpGeometricPropertyDefinition::FindOrCreateOrdinate(Ordinate& ordinate, std::wstring_view defaultName)
{
    const bool named = !ordinate.name.IsEmpty();
    const ZolStringP wanted = named ? ordinate.name.View() : defaultName;
    ZolObjectP<KytSmPhColumn> column = FindColumn(wanted);

    // A stored property lacks a name only for an elevation that it has just been given.
    const bool isNew = CanCreateColumns() && (IsDefinedByHost() || (IsModified() && !named));
    const bool taken = isNew && column && IsUsedInClass(*column);
    if (taken && named)
        AddError(Message(SmMessage::OrdinateColumnUsed, GetQName(), wanted));

    // In a table that the schema made, a column that is there already holds something else.
    const bool usable = column && (named || (!taken && IsInAdoptedTable()));
    // Say the default name X is already a column. In a table that the schema made, a column under
    // another unique name is created; in an adopted table the existing one is used unless the
    // class already uses it. A named column is attached even when taken, with the error recorded.
    if (isNew && !usable) {
        ordinate.name = Class().UniqueColumnName(Table(), this, wanted, named);
        NewOrdinateColumn(ordinate);
    } else {
        // Takes the column's own spelling. If the column is missing, the wanted name is kept,
        // which lets SynchPhysical create it where that is allowed.
        ordinate.name = column ? column->GetName() : wanted;
        ordinate.column = std::move(column);
    }
}

void KytSmLpGeometricPropertyDefinition::NewOrdinateColumn(Ordinate& ordinate)
{
    ordinate.column = FindColumn(ordinate.name);
    // An existing column is attached and the created flag left as it was, since nothing was made
    // here.
    if (ordinate.column)
        return;
    ordinate.column = Table()->CreateColumnDouble(ordinate.name, true, ordinate.name);
    ordinate.created = true;
}

// A table mapped to the base class's does not count as adopted, though this class did not create
// it either.
bool KytSmLpGeometricPropertyDefinition::IsInAdoptedTable() const
{
    return !Class().ComputeIsDbObjectCreator() && Class().GetTableMapping() != KytRdbmsOvTableMappingType::Base;
}

bool KytSmLpGeometricPropertyDefinition::IsUsedInClass(const KytSmPhColumn& column) const
{
    // The second test covers this property's own ordinates: if X was given the column named Y, the
    // default name for Y is taken.
    return Class().IsColumnNameUsed(nullptr, this, column.GetName()) ||
           std::ranges::any_of(m_ordinates, [&](const Ordinate& ordinate) { return ordinate.column == &column; });
}

bool KytSmLpGeometricPropertyDefinition::UsesColumn(std::wstring_view columnName) const
{
    return IsStoredIn(columnName) || std::ranges::any_of(m_ordinates, [&](const Ordinate& ordinate) {
               return ordinate.name.IEquals(columnName);
           });
}

void KytSmLpGeometricPropertyDefinition::CheckGeometryTypesChange()
{
    const KytSmPhColumn* column = HasOrdinateColumns() ? m_ordinates[kX].column.Peek() : Column();
    // Lost bits are what matters: 3 stored and 1 now leaves 2, so a type was removed; 1 stored and
    // 3 now leaves 0. A removal is an error if the column has values, and X stands for all the
    // ordinates.
    const bool narrowed = (m_storedTypes & ~m_shape.types) != 0;
    if (narrowed && column && column->GetHasValues())
        AddError(Message(SmMessage::GeometryTypesRemoved, GetQName(), m_storedTypes, m_shape.types));
}

ZolObjectP<KytSmPhColumn> KytSmLpGeometricPropertyDefinition::CreateColumn(KytSmPhDbObject& table,
                                                                           std::wstring_view name) const
{
    return table.CreateColumnGeom(name, BuildScInfo(), m_shape.hasElevation, m_shape.hasMeasure, GetRootColumnName());
}

void KytSmLpGeometricPropertyDefinition::SynchPhysical(bool rollbackOnly)
{
    if (IsFromMetaClass())
        return;
    KytSmLpSimplePropertyDefinition::SynchPhysical(rollbackOnly);
    // The single column name is empty for an ordinate property, so its columns are handled one by
    // one here.
    for (Ordinate& ordinate : m_ordinates)
        if (!ordinate.name.IsEmpty() && CanCreateColumns() && ShouldSynch(ordinate.name, rollbackOnly))
            NewOrdinateColumn(ordinate);
}

// AddRow and CommitContextLink both take the name from here, so that the link matches the
// property's row.
const ZolStringP& KytSmLpGeometricPropertyDefinition::LeadingColumnName() const
{
    return HasOrdinateColumns() ? m_ordinates[kX].name : ColumnName();
}

void KytSmLpGeometricPropertyDefinition::LoadStorage()
{
    auto options = PeekLpSchema()->PeekSchemas().PeekPropertyOptions().Read(*this);
    // No options but a column name mean a single column, since CommitOrdinates writes options for
    // named ordinates alone.
    if (options.empty() && !ColumnName().IsEmpty())
        return SetStorage(KytRdbmsOvGeometricColumnType::Binary, KytRdbmsOvGeometricContentType::ByteArray);

    SetStorage(KytRdbmsOvGeometricColumnType::Ordinates, KytRdbmsOvGeometricContentType::Ordinates);
    for (const Axis axis : {kX, kY, kZ}) {
        m_ordinates[axis].name = options[OptionName(kColumnOption, kDefaultOrdinateNames[axis])];
        m_ordinates[axis].created = options[OptionName(kCreatorOption, kDefaultOrdinateNames[axis])].ToBoolean();
    }
}

void KytSmLpGeometricPropertyDefinition::Commit(bool fromParent)
{
    KytSmLpSimplePropertyDefinition::Commit(fromParent);
    if (IsAdded() || IsModified() || IsDeleted()) {
        // Both calls also clear up after a deleted property: its options are replaced by none and
        // its link is removed.
        CommitOrdinates();
        CommitContextLink();
    }
}

void KytSmLpGeometricPropertyDefinition::AddRow() const
{
    const auto writer = GetPhysicalAddWriter();
    writer->SetColumnName(LeadingColumnName());
    WriteShape(*writer);
    writer->Add();
}

ZolObjectP<KytSmPhPropertyWriter> KytSmLpGeometricPropertyDefinition::GetPhysicalModifyWriter() const
{
    auto writer = KytSmLpSimplePropertyDefinition::GetPhysicalModifyWriter();
    WriteShape(*writer);
    return writer;
}

void KytSmLpGeometricPropertyDefinition::WriteShape(KytSmPhPropertyWriter& writer) const
{
    writer.SetAttributeType(ZolStringP::FromNumber(m_shape.types));
    writer.SetHasElevation(m_shape.hasElevation);
    writer.SetHasMeasure(m_shape.hasMeasure);
}

void KytSmLpGeometricPropertyDefinition::CommitOrdinates() const
{
    KytSmLpPropertyOptions::Options options;
    for (const Axis axis : {kX, kY, kZ}) {
        const Ordinate& ordinate = m_ordinates[axis];
        if (ordinate.name.IsEmpty() || IsDeleted())
            continue;
        options[OptionName(kColumnOption, kDefaultOrdinateNames[axis])] = ordinate.name;
        options[OptionName(kCreatorOption, kDefaultOrdinateNames[axis])] = ordinate.created ? L"1" : L"0";
    }
    PeekLpSchema()->PeekSchemas().PeekPropertyOptions().Replace(*this, options);
}

void KytSmLpGeometricPropertyDefinition::CommitContextLink() const
{
    // The link belongs to the column, and so to the property that the column was made for.
    if (SharesTableWithSource())
        return;

    // The old link goes first, so that a modified property does not end with two. Without a
    // context id nothing replaces it.
    PeekPhysicalSchema().GetSpatialContextGeomWriter()->DeleteByColumn(TableName(), LeadingColumnName());
    if (IsDeleted() || m_context.id == KytSmLpSpatialContext::kNoId)
        return;
    const auto writer = PeekPhysicalSchema().GetSpatialContextGeomWriter();
    writer->SetScId(m_context.id);
    writer->SetGeomTableName(TableName());
    writer->SetGeomColumnName(LeadingColumnName());
    // Elevation gives 1, measure 2, both 3 and neither 0.
    writer->SetDimensionality((m_shape.hasElevation ? kElevationBit : 0) | (m_shape.hasMeasure ? kMeasureBit : 0));
    writer->Add();
}

void KytSmLpGeometricPropertyDefinition::XmlSerialize(std::ostream& out, bool ref) const
{
    Finalize();
    WriteXml(out, ref,
             ZolStringP::Format(L" geometryTypes=\"%ld\" hasElevation=\"%ls\" hasMeasure=\"%ls\"", m_shape.types,
                                XmlFlag(m_shape.hasElevation), XmlFlag(m_shape.hasMeasure)),
             L" >");
}
