/*
 * Holds the definition of a spatial context and stores it as two rows: one for the context itself
 * and one for the group with its coordinate system, tolerances and extent. Committing first looks
 * for a stored group that equals the definition, adds one if there is none, and then writes the
 * context row with that group's id. Comparison and writing both take their bounds from EnvelopeOf,
 * so a missing extent is compared as the same rectangle that would be stored.
 */
#include "schema/logical/spatial/KytSmLpSpatialContext.h"

#include "api/xml/KytSpatialContextDefinition.h"
#include "geometry/ZolGeometryFactory.h"
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"
#include "schema/physical/KytSmPhMgr.h"

#include <cmath>

namespace {

using Definition = KytSmLpSpatialContextDefinition;

// These codes are both written to the group rows and expected when reading them, so changing one
// would make rows already stored unreadable.
constexpr std::wstring_view kStaticExtent = L"S";
constexpr std::wstring_view kDynamicExtent = L"D";

/// A definition without extent counts as having the default one, which is what a row without bounds reads as.
ZolEnvelope EnvelopeOf(const Definition& definition)
{
    const auto factory = ZolGeometryFactory::GetInstance();
    const bool given = definition.extent && definition.extent->GetCount() > 0;
    const ZolEnvelope envelope =
        given ? factory->CreateGeometryFromBytes(*definition.extent)->GetEnvelope() : ZolEnvelope();
    constexpr KytSpatialContextDefinition::Extent fallback;
    // This also covers bytes that are present but describe an empty geometry.
    return envelope.IsEmpty() ? factory->CreateEnvelopeXY(fallback.minX, fallback.minY, fallback.maxX, fallback.maxY)
                              : envelope;
}

bool HaveSameXYExtent(const Definition& left, const Definition& right)
{
    const ZolEnvelope a = EnvelopeOf(left);
    const ZolEnvelope b = EnvelopeOf(right);
    // The bounds are compared exactly, without a tolerance: extents that differ in the last digit
    // lead to separate groups. Z bounds play no part.
    return a.GetMinX() == b.GetMinX() && a.GetMinY() == b.GetMinY() && a.GetMaxX() == b.GetMaxX() &&
           a.GetMaxY() == b.GetMaxY();
}

/// The type of the extent does not count.
bool AreEquivalent(const Definition& left, const Definition& right)
{
    return left.coordinateSystem == right.coordinateSystem && left.coordinateSystemWkt == right.coordinateSystemWkt &&
           left.xyTolerance == right.xyTolerance && left.zTolerance == right.zTolerance &&
           HaveSameXYExtent(left, right);
}

Definition ReadDefinition(const KytSmPhSpatialContextGroupReader& group)
{
    // An unknown code ends the reading with an exception; it is not taken for a static extent.
    const ZolStringP extentType = group.GetExtentType();
    if (extentType != kStaticExtent && extentType != kDynamicExtent)
        ZolThrowBadParameter();

    Definition definition{
        .coordinateSystem = group.GetCrsName(),
        .coordinateSystemWkt = group.GetCrsWkt(),
        .extentType =
            extentType == kDynamicExtent ? KytSpatialContextExtentType::Dynamic : KytSpatialContextExtentType::Static,
        .xyTolerance = group.GetXTolerance(),
        .zTolerance = group.GetZTolerance(),
    };
    // The extent is rebuilt from the four XY bounds, so a geometry of another shape comes back as
    // its bounding rectangle, and without Z.
    definition.SetExtent(group.GetXMin(), group.GetYMin(), group.GetXMax(), group.GetYMax());
    return definition;
}

}  // namespace

void KytSmLpSpatialContextDefinition::SetExtent(double minX, double minY, double maxX, double maxY)
{
    const auto factory = ZolGeometryFactory::GetInstance();
    extent = factory->GetBytes(*factory->CreateGeometry(factory->CreateEnvelopeXY(minX, minY, maxX, maxY)));
}

KytSmLpSpatialContext::KytSmLpSpatialContext(std::wstring_view name, std::wstring_view description,
                                             Definition definition, ZolObjectP<KytSmPhMgr> physical)
    : KytSmLpSchemaElement(name, description, nullptr, false),
      m_physical(std::move(physical)),
      m_definition(std::move(definition))
{
}

KytSmLpSpatialContext::KytSmLpSpatialContext(KytSmPhSpatialContextReader& row, KytSmPhSpatialContextGroupReader& group,
                                             ZolObjectP<KytSmPhMgr> physical)
    : KytSmLpSpatialContext(row.GetScName(), row.GetDescription(), ReadDefinition(group), std::move(physical))
{
    m_id = row.GetScId();
    m_srid = group.GetSrid();
}

ZolObjectP<ZolByteArray> KytSmLpSpatialContext::GetExtent() const
{
    // The bytes are duplicated, so a caller that changes the result does not alter this context.
    return m_definition.extent ? ZolByteArray::Create(*m_definition.extent) : nullptr;
}

bool KytSmLpSpatialContext::IsEquivalentTo(const KytSmLpSpatialContext& other) const
{
    return m_srid == other.m_srid && AreEquivalent(m_definition, other.m_definition);
}

void KytSmLpSpatialContext::Redefine(std::wstring_view description, Definition definition)
{
    // The SRID belongs to the old coordinate system and must not outlive it; a change of extent or
    // tolerance alone keeps it. The comparison has to come before the move, which overwrites the
    // old values.
    if (definition.coordinateSystem != GetCoordinateSystem() ||
        definition.coordinateSystemWkt != GetCoordinateSystemWkt())
        m_srid = 0;
    m_definition = std::move(definition);
    SetDescription(description);
    SetElementState(KytSchemaElementState::Modified);
}

void KytSmLpSpatialContext::Commit(bool)
{
    // A new context learns its id only after its row is added, and later changes and deletion go
    // by that id. In any other state, such as unchanged, nothing is written.
    if (IsAdded()) {
        const auto writer = GetPhysicalAddWriter();
        writer->Add();
        m_id = writer->GetScId();
    } else if (IsModified()) {
        GetPhysicalModifyWriter()->ModifyById(m_id);
    } else if (IsDeleted()) {
        m_physical->GetSpatialContextWriter()->DeleteById(m_id);
    }
}

std::int64_t KytSmLpSpatialContext::FindExistingGroupId() const
{
    // Walks the stored groups and takes the first that fits. Unlike IsEquivalentTo, this counts
    // the extent type and leaves the SRID out: a static and a dynamic context with the same bounds
    // get separate groups.
    for (const auto groups = m_physical->CreateSpatialContextGroupReader(); groups->ReadNext();) {
        const Definition stored = ReadDefinition(*groups);
        if (stored.extentType == m_definition.extentType && AreEquivalent(stored, m_definition))
            return groups->GetScgId();
    }
    return kNoId;
}

std::int64_t KytSmLpSpatialContext::FindOrAddGroup() const
{
    if (const std::int64_t existing = FindExistingGroupId(); existing != kNoId)
        return existing;
    // The id is read back from the writer, so it is valid only after Add.
    const auto writer = GetPhysicalGroupAddWriter();
    writer->Add();
    return writer->GetScgId();
}

ZolObjectP<KytSmPhSpatialContextWriter> KytSmLpSpatialContext::GetPhysicalAddWriter() const
{
    // The name is set for a new row only; a modification writes just the description and the
    // group, so a stored context keeps its name.
    auto writer = GetPhysicalModifyWriter();
    writer->SetScName(GetName());
    return writer;
}

ZolObjectP<KytSmPhSpatialContextWriter> KytSmLpSpatialContext::GetPhysicalModifyWriter() const
{
    // This step may insert a group row, so merely asking for the writer can change the database.
    // The group has to exist before the context row refers to it.
    const std::int64_t groupId = FindOrAddGroup();
    auto writer = m_physical->GetSpatialContextWriter();
    writer->SetDescription(GetDescription());
    writer->SetScgId(groupId);
    return writer;
}

ZolObjectP<KytSmPhSpatialContextGroupWriter> KytSmLpSpatialContext::GetPhysicalGroupAddWriter() const
{
    auto writer = m_physical->GetSpatialContextGroupWriter();
    writer->SetCrsName(GetCoordinateSystem());
    writer->SetCrsWkt(GetCoordinateSystemWkt());
    writer->SetSrid(m_srid);
    writer->SetXTolerance(GetXYTolerance());
    writer->SetZTolerance(GetZTolerance());
    writer->SetExtentType(GetExtentType() == KytSpatialContextExtentType::Dynamic ? kDynamicExtent : kStaticExtent);

    const ZolEnvelope envelope = EnvelopeOf(m_definition);
    writer->SetXMin(envelope.GetMinX());
    writer->SetYMin(envelope.GetMinY());
    writer->SetXMax(envelope.GetMaxX());
    writer->SetYMax(envelope.GetMaxY());
    // NaN stands for an envelope without Z. The Z fields are then left unset rather than given a
    // number that is no real bound.
    if (!std::isnan(envelope.GetMinZ())) {
        writer->SetZMin(envelope.GetMinZ());
        writer->SetZMax(envelope.GetMaxZ());
    }
    return writer;
}
