/*
 * Loads the feature schemas of a connection, configured ones before stored ones, and looks classes
 * up across them by name, by id or by table. Load fills the collection and notes the default
 * owner's schema, which a lookup without a schema name then tries first. ChainErrors and Commit
 * pass over the schemas that come from the configuration. The collection also keeps alive the
 * generations of the physical cache that its elements point into.
 */
#include "schema/logical/KytSmLpSchemaCollection.h"

#include "api/KytException.h"
#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchemaCollection.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpPropertyOptions.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"
#include "schema/physical/KytSmPhMgr.h"

// Members are initialised in the order of their declaration, so m_physical is set before the
// generation and the property options are taken from it. Both read the member, because the
// parameter has been moved from by then.
KytSmLpSchemaCollection::KytSmLpSchemaCollection(ZolObjectP<KytSmPhMgr> physical,
                                                 ZolObjectP<KytSmLpSpatialContextCollection> spatialContexts)
    : m_physical(std::move(physical)),
      m_physicalGenerations{m_physical->GetGeneration()},
      m_spatialContexts(std::move(spatialContexts)),
      m_propertyOptions(std::make_unique<KytSmLpPropertyOptions>(*m_physical))
{
}

KytSmLpSchemaCollection::~KytSmLpSchemaCollection()
{
    // The schemas go before the members that they point at.
    Clear();
}

// Compares with the last generation only, so repeated calls between two cache drops add nothing.
// The constructor puts in the first one, which is why back() can be called without a test.
ZolObjectP<KytSmPhMgr> KytSmLpSchemaCollection::GetPhysicalSchema() const
{
    // A class that is finalised after the caches were dropped finds its table in a later generation.
    if (auto current = m_physical->GetGeneration(); current != m_physicalGenerations.back())
        m_physicalGenerations.push_back(std::move(current));
    return m_physical;
}

void KytSmLpSchemaCollection::Load()
{
    if (m_loaded)
        return;
    // An earlier call that threw left m_loaded false and perhaps some schemas behind. They go
    // first, so that the new attempt starts empty.
    Clear();
    LoadConfiguredSchemas();
    // Must follow the configured schemas: a stored row is skipped only if a schema of its name is
    // already in the collection.
    LoadStoredSchemas();
    m_defaultOwnerSchemaName = m_physical->GetDefaultOwnerSchemaName();
    m_loaded = true;
}

const KytPhysicalSchemaMapping* KytSmLpSchemaCollection::FindConfigMapping(std::wstring_view schemaName) const
{
    const auto mappings = m_physical->GetConfigMappings();
    return mappings ? mappings->GetItem(m_physical->GetProviderName(), schemaName).Peek() : nullptr;
}

void KytSmLpSchemaCollection::LoadConfiguredSchemas()
{
    const auto hosts = m_physical->GetConfigSchemas();
    if (!hosts)
        return;
    for (const auto& host : *hosts) {
        const auto schema = NewSchema(*host);
        // CheckLength asks IsConfigured, so the mark has to be there before Update takes over the
        // host's names and descriptions.
        schema->MarkConfigured();
        schema->Update(*host, KytSchemaElementState::Unchanged, FindConfigMapping(host->GetName()), true);
        Add(schema);
    }
}

void KytSmLpSchemaCollection::LoadStoredSchemas()
{
    for (const auto rows = m_physical->CreateSchemaReader(); rows->ReadNext();) {
        if (Contains(rows->GetSchemaName()))
            continue;
        const auto schema = NewSchema(*rows);
        // With a configuration the classes of every schema come from it, wherever the schema's own row came from.
        if (m_physical->IsConfigured())
            schema->MarkConfigured();
        Add(schema);
    }
}

ZolObjectP<KytSmLpSchema> KytSmLpSchemaCollection::CreateSchema(const KytFeatureSchema& host,
                                                                const KytPhysicalSchemaMapping* mapping,
                                                                bool ignoreStates)
{
    auto schema = NewSchema(host);
    // A host schema marked Deleted is passed on as Deleted, but as Added when states are ignored.
    schema->Update(host, ignoreStates ? KytSchemaElementState::Added : host.GetElementState(), mapping, ignoreStates);
    return schema;
}

const KytSmLpClassDefinition* KytSmLpSchemaCollection::FindClass(std::wstring_view schemaName,
                                                                 std::wstring_view className) const
{
    // A qualified name is looked up in that schema alone. If the schema or the class is missing
    // the result is null, without a wider search.
    if (!schemaName.empty()) {
        const KytSmLpSchema* schema = PeekItem(schemaName);
        return schema ? schema->PeekClasses()->PeekItem(className) : nullptr;
    }

    // Such a class is found without reading the classes of the other schemas, however many the database has.
    if (const KytSmLpSchema* own = m_defaultOwnerSchemaName.IsEmpty() ? nullptr : PeekItem(m_defaultOwnerSchemaName))
        if (const KytSmLpClassDefinition* ownClass = own->PeekClasses()->PeekItem(className))
            return ownClass;

    // The search goes on after a match, as only a second one shows that the name is ambiguous.
    // With a class Road in schemas A and B, the one in A is kept in found and the one in B raises.
    const KytSmLpClassDefinition* found = nullptr;
    for (const auto& schema : *this) {
        const KytSmLpClassDefinition* candidate = schema->PeekClasses()->PeekItem(className);
        if (candidate && found)
            throw KytSchemaException::Create(
                Message(SmMessage::AmbiguousClassName, className, found->PeekLpSchema()->GetName(), schema->GetName()));
        if (candidate)
            found = candidate;
    }
    return found;
}

const KytSmLpClassDefinition* KytSmLpSchemaCollection::FindClassById(std::int64_t id) const
{
    for (const auto& schema : *this)
        for (const auto& lpClass : *schema->PeekClasses())
            if (lpClass->GetId() == id)
                return lpClass.Peek();
    return nullptr;
}

ZolObjectP<KytSmLpQClassCollection> KytSmLpSchemaCollection::TableToClasses(std::wstring_view table,
                                                                            std::wstring_view owner,
                                                                            std::wstring_view linkName) const
{
    // Every schema adds its matches to this one collection. A table that no class uses gives an
    // empty collection, not null.
    auto classes = KytSmLpQClassCollection::Create();
    for (const auto& schema : *this)
        schema->TableToClasses(*classes, table, owner, linkName);
    return classes;
}

ZolExceptionP KytSmLpSchemaCollection::ChainErrors(ZolExceptionP cause) const
{
    for (const auto& schema : *this)
        if (!schema->IsConfigured())
            cause = schema->ChainErrors(std::move(cause));
    return cause;
}

void KytSmLpSchemaCollection::Commit()
{
    for (const auto& schema : *this)
        if (!schema->IsConfigured())
            schema->Commit(true);
}
