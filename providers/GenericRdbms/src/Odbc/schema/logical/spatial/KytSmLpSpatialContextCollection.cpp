/*
 * Fills a collection of spatial contexts from one of three sources: a configuration document, the
 * metaschema or the database catalogue. Load picks the source once and remembers it, so later
 * calls return at once. Only the catalogue route merges equal contexts, and it alone records which
 * geometry column uses which context, as links that hold positions in the collection.
 */
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"

#include "api/KytException.h"
#include "api/xml/KytSpatialContextDefinition.h"
#include "common/ZolIoStream.h"
#include "common/xml/ZolXmlReader.h"
#include "schema/io/catalogue/KytSmPhRdSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

#include <vector>

KytSmLpSpatialContextCollection::KytSmLpSpatialContextCollection(ZolObjectP<KytSmPhMgr> physical)
    : m_physical(std::move(physical))
{
}

ZolObjectP<KytSmLpSpatialContext>
KytSmLpSpatialContextCollection::CreateSpatialContext(std::wstring_view name, std::wstring_view description,
                                                      KytSmLpSpatialContextDefinition definition) const
{
    return ZolMake<KytSmLpSpatialContext>(name, description, std::move(definition), m_physical);
}

std::int32_t KytSmLpSpatialContextCollection::FindExistingSpatialContext(const KytSmLpSpatialContext& context) const
{
    // Yields the position of the first equal context, or a negative number; names and descriptions
    // are not compared.
    return IndexWhere([&context](const Item& candidate) { return candidate->IsEquivalentTo(context); });
}

void KytSmLpSpatialContextCollection::Load()
{
    if (m_source != Source::NotLoaded)
        return;
    // An earlier attempt may have thrown halfway and left contexts or links behind. As m_source is
    // set only once loading succeeds, the next call starts over from here.
    Clear();
    m_links.clear();
    m_source = LoadFromSource();
}

KytSmLpSpatialContextCollection::Source KytSmLpSpatialContextCollection::LoadFromSource()
{
    // The order matters: a configuration document overrides the metaschema, and the catalogue is
    // read only when there is neither.
    if (auto document = m_physical->GetConfigDoc()) {
        LoadFromConfiguration(std::move(document));
        return Source::Configuration;
    }
    if (m_physical->GetOwner()->GetHasMetaSchema()) {
        LoadFromMetaschema();
        return Source::Metaschema;
    }
    LoadFromCatalogue();
    return Source::Catalogue;
}

void KytSmLpSpatialContextCollection::LoadFromConfiguration(ZolObjectP<ZolIoStream> document)
{
    // Rewinds the document, so that it is parsed from its start even if it was read before.
    document->Reset();
    for (const auto& stated : KytSpatialContextDefinition::ReadXml(*ZolXmlReader::Create(document))) {
        KytSmLpSpatialContextDefinition definition{.coordinateSystem = stated.coordinateSystem,
                                                   .coordinateSystemWkt = stated.coordinateSystemWkt,
                                                   .extentType = stated.extentType,
                                                   .xyTolerance = stated.xyTolerance,
                                                   .zTolerance = stated.zTolerance};
        // The document states its extent as four numbers, which are turned into the geometry bytes
        // that the definition holds.
        definition.SetExtent(stated.extent.minX, stated.extent.minY, stated.extent.maxX, stated.extent.maxY);
        Add(CreateSpatialContext(stated.name, stated.description, std::move(definition)));
    }
}

void KytSmLpSpatialContextCollection::LoadFromMetaschema()
{
    // Both readers go by group id, and the collection keeps that order: a geometry without a context of its own
    // takes the first. The contexts come first, so that a group added meanwhile cannot be missing.
    const auto contexts = m_physical->CreateSpatialContextReader();
    const auto groups = m_physical->CreateSpatialContextGroupReader();
    // The contexts are gathered here first, so a missing group or an unreadable row leaves the
    // collection empty rather than half filled.
    std::vector<Item> read;
    bool onGroup = groups->ReadNext();
    while (contexts->ReadNext()) {
        // With contexts in groups 1, 1 and 3 and with groups 1, 2 and 3, the second context stays
        // on group 1 and the third passes over 2, which no context uses. A context whose group is
        // missing runs the reader to its end and causes the error below.
        while (onGroup && groups->GetScgId() != contexts->GetScgId())
            onGroup = groups->ReadNext();
        if (!onGroup)
            throw KytSchemaException::Create(Message(SmMessage::SpatialContextWithoutGroup, contexts->GetScName()));
        read.push_back(ZolMake<KytSmLpSpatialContext>(*contexts, *groups, m_physical));
    }
    for (auto& context : read)
        Add(std::move(context));
}

void KytSmLpSpatialContextCollection::LoadFromCatalogue()
{
    for (const auto rows = m_physical->CreateRdSpatialContextReader(); rows->ReadNext();) {
        // The first context gets the default name. Later ones append the number of contexts so
        // far: with two in the collection, a row named Local becomes Local_2. The name is dropped
        // if the context proves to be a duplicate.
        const ZolStringP name = IsEmpty() ? ZolStringP(KytSmName::DefaultSpatialContext)
                                          : ZolStringP::Format(L"%ls_%ld", rows->GetName(), GetCount());
        const auto context = CreateSpatialContext(name, rows->GetDescription(),
                                                  {.coordinateSystem = rows->GetCoordinateSystem(),
                                                   .coordinateSystemWkt = rows->GetCoordinateSystemWkt(),
                                                   .extentType = rows->GetExtentType(),
                                                   .extent = rows->GetExtent(),
                                                   .xyTolerance = rows->GetXYTolerance(),
                                                   .zTolerance = rows->GetZTolerance()});
        // Has to come before the search, because IsEquivalentTo compares SRIDs; at the initial 0,
        // contexts that differ only there would be merged.
        context->SetSrid(rows->GetSrid());

        std::int32_t index = FindExistingSpatialContext(*context);
        if (index < 0) {
            index = Add(context);
            // The catalogue supplies no id, so the position serves as one.
            context->SetId(index);
        }
        // Each row leaves a link, even when its context was there already; in that way several
        // geometry columns come to share one context.
        m_links.push_back({index, rows->GetGeomTableName(), rows->GetGeomColumnName()});
    }
}
