#include "schema/logical/KytSchemaManager.h"

#include "api/KytException.h"
#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureSchema.h"
#include "schema/logical/KytSmLpAdditions.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"
#include "schema/physical/KytSmPhMgr.h"

#include <atomic>
#include <optional>

namespace {

constexpr std::string_view kApplyTransaction = "KytApplySchema";
constexpr std::string_view kSynchTransaction = "KytSynchPhysical";
constexpr std::string_view kSpatialContextTransaction = "KytChangeSpatialContext";

/// The only state that connections share.
constinit std::atomic<std::uint64_t> KytSchemaManagerRevision{0};

template <class... Arguments>
[[noreturn]] void Refuse(const ZolMessage& message, const Arguments&... arguments)
{
    throw KytSchemaException::Create(Message(message, arguments...));
}

void RaiseErrors(const KytSmLpSchemaCollection& schemas)
{
    if (const ZolExceptionP errors = schemas.ChainErrors())
        RaiseCollectedErrors(*errors);
}

/// Null when there is no such schema.
KytSmLpSchema* FindChangeable(const KytSmLpSchemaCollection& schemas, std::wstring_view name)
{
    KytSmLpSchema* schema = schemas.PeekItem(name);
    if (schema && schema->IsConfigured())
        Refuse(SmMessage::SchemaIsConfigured, name);
    return schema;
}

void AddSchema(KytSmLpSchemaCollection& schemas, const KytFeatureSchema& host, const KytPhysicalSchemaMapping* mapping,
               bool ignoreStates)
{
    if (schemas.Contains(host.GetName()))
        Refuse(SmMessage::SchemaExists, host.GetName());
    schemas.Add(schemas.CreateSchema(host, mapping, ignoreStates));
}

void ModifySchema(KytSmLpSchemaCollection& schemas, const KytFeatureSchema& host,
                  const KytPhysicalSchemaMapping* mapping, bool ignoreStates)
{
    KytSmLpSchema* schema = FindChangeable(schemas, host.GetName());
    if (!schema)
        Refuse(SmMessage::SchemaNotFound, host.GetName());
    schema->Update(host, ignoreStates ? KytSchemaElementState::Modified : host.GetElementState(), mapping,
                   ignoreStates);
}

void DeleteSchema(KytSmLpSchemaCollection& schemas, const KytFeatureSchema& host)
{
    if (KytSmLpSchema* schema = FindChangeable(schemas, host.GetName()))
        schema->SetElementState(KytSchemaElementState::Deleted);
}

/// Carries the host's schema into the logical ones; nothing is written yet.
void Stage(KytSmLpSchemaCollection& schemas, const KytFeatureSchema& host, const KytPhysicalSchemaMapping* mapping,
           bool ignoreStates)
{
    using enum KytSchemaElementState;
    const KytSchemaElementState impliedState = schemas.Contains(host.GetName()) ? Modified : Added;
    const KytSchemaElementState state = ignoreStates ? impliedState : host.GetElementState();
    if (state == Added)
        AddSchema(schemas, host, mapping, ignoreStates);
    else if (state == Deleted)
        DeleteSchema(schemas, host);
    else if (state != Detached)
        ModifySchema(schemas, host, mapping, ignoreStates);
}

/// Returns whether there was such a schema.
bool SynchSchemas(const KytSmLpSchemaCollection& schemas, std::wstring_view schemaName, bool rollbackOnly)
{
    bool found = false;
    for (const auto& schema : schemas) {
        const bool wanted = schemaName.empty() || schema->GetName() == schemaName;
        if (wanted && !schema->IsMetaClassSchema() && !schema->IsConfigured()) {
            schema->SynchPhysical(rollbackOnly);
            found = true;
        }
    }
    return found;
}

void RequireUnused(const KytSmLpSchemaCollection& schemas, std::wstring_view contextName)
{
    for (const auto& schema : schemas)
        for (const auto& lpClass : *schema->PeekClasses())
            for (const auto& property : *lpClass->GetProperties()) {
                const auto geometry = ZolCast<KytSmLpGeometricPropertyDefinition>(property);
                if (geometry && lpClass->IsFeatureClass() && geometry->GetSpatialContextAssociation() == contextName)
                    Refuse(SmMessage::SpatialContextInUse, contextName, geometry->GetQName());
            }
}

}  // namespace

KytSchemaManager::KytSchemaManager() : m_revisionSeen(KytSchemaManagerRevision) {}

KytSchemaManager::~KytSchemaManager() = default;

void KytSchemaManager::IncrementRevision() noexcept
{
    ++KytSchemaManagerRevision;
}

std::uint64_t KytSchemaManager::GetRevision() noexcept
{
    return KytSchemaManagerRevision;
}

void KytSchemaManager::CheckRevision()
{
    // Noted before anything is loaded: a change that commits during the load then shows at the next check.
    const std::uint64_t current = KytSchemaManagerRevision;
    if (current != m_revisionSeen)
        Clear();
    m_revisionSeen = current;
}

void KytSchemaManager::Clear()
{
    m_schemas = nullptr;
    m_spatialContexts = nullptr;
    if (m_physical)
        m_physical->Clear();
}

// These three do not check the revision, so that one operation works on one generation from start to end.

const ZolObjectP<KytSmPhMgr>& KytSchemaManager::Physical()
{
    if (!m_physical)
        m_physical = CreatePhysicalSchema();
    return m_physical;
}

const ZolObjectP<KytSmLpSpatialContextCollection>& KytSchemaManager::SpatialContexts()
{
    if (!m_spatialContexts)
        m_spatialContexts = CreateLpSpatialContexts(Physical());
    m_spatialContexts->Load();
    return m_spatialContexts;
}

const ZolObjectP<KytSmLpSchemaCollection>& KytSchemaManager::Schemas()
{
    if (!m_schemas)
        m_schemas = CreateLpSchemas(Physical(), SpatialContexts());
    m_schemas->Load();
    return m_schemas;
}

ZolObjectP<KytSmLpSpatialContextCollection> KytSchemaManager::CreateLpSpatialContexts(ZolObjectP<KytSmPhMgr> physical)
{
    return ZolMake<KytSmLpSpatialContextCollection>(std::move(physical));
}

ZolObjectP<KytSmPhMgr> KytSchemaManager::GetPhysicalSchema()
{
    CheckRevision();
    return Physical();
}

ZolObjectP<KytSmLpSpatialContextCollection> KytSchemaManager::GetLpSpatialContexts()
{
    CheckRevision();
    return SpatialContexts();
}

ZolObjectP<KytSmLpSchemaCollection> KytSchemaManager::GetLpSchemas()
{
    CheckRevision();
    return Schemas();
}

const KytSmLpSchemaCollection* KytSchemaManager::PeekLpSchemas()
{
    return GetLpSchemas().Peek();
}

ZolObjectP<const KytSmLpClassDefinition> KytSchemaManager::FindClass(std::wstring_view schemaName,
                                                                     std::wstring_view className)
{
    return KytSmLpShare(GetLpSchemas()->FindClass(schemaName, className));
}

ZolObjectP<KytPhysicalSchemaMappingCollection> KytSchemaManager::GetSchemaMappings(std::wstring_view schemaName,
                                                                                   bool includeDefaults)
{
    auto mappings = KytPhysicalSchemaMappingCollection::Create();
    const auto schemas = GetLpSchemas();
    for (const auto& schema : *schemas) {
        if (schemaName.empty() ? schema->IsMetaClassSchema() : schema->GetName() != schemaName)
            continue;
        if (auto mapping = schema->GetSchemaMappings(includeDefaults))
            mappings->Add(std::move(mapping));
    }
    return mappings;
}

void KytSchemaManager::Change(std::string_view transactionName, const std::function<void()>& change)
{
    // Inside the caller's own transaction the change is not committed yet, but its connection can already see it.
    struct MoveRevisionAtExit {
        ~MoveRevisionAtExit() { IncrementRevision(); }
    } const moveRevision;

    RunInTransaction(transactionName, [&] {
        // What is cached may be older than the lock, and what is finalised can no longer be updated.
        Clear();
        change();
    });
}

void KytSchemaManager::ApplySchema(KytFeatureSchema& schema, const KytPhysicalSchemaMapping* mapping, bool ignoreStates)
{
    std::optional<KytSmLpAdditions> writtenBeforeDdl;
    const auto apply = [&] {
        if (schema.GetName() == KytSmLpSchema::kMetaClassSchemaName)
            Refuse(SmMessage::MetaClassSchemaIsFixed, schema.GetName());
        const KytSchemaElement::ChangeMark staged = KytSchemaElement::MarkChanges();
        try {
            Stage(*Schemas(), schema, mapping, ignoreStates);
            RaiseErrors(*Schemas());
            Schemas()->Commit();
            if (!CanRollBackDdl())
                writtenBeforeDdl.emplace(*Schemas());
            Physical()->Commit();
            // Going by what is recorded, the apply also makes the tables and columns that the records name and the
            // database lacks: an apply on a database that commits each table can have lost its connection between
            // them, and left classes without tables.
            if (ignoreStates)
                SynchPhysical(schema.GetName(), /*rollbackOnly=*/false);
        } catch (const ZolException& cause) {
            throw KytSchemaException::Create(Message(SmMessage::ApplySchemaFailed, schema.GetName()), cause);
        }
        // Inside the caller's transaction the changes are stored only when that commits; a rollback leaves them to
        // be applied again. What the caller changes in the meantime was not applied, and keeps its state.
        WhenCommitted([host = ZolObjectP<KytFeatureSchema>(&schema), staged] { host->AcceptChanges(staged); });
    };

    try {
        Change(kApplyTransaction, apply);
    } catch (...) {
        if (writtenBeforeDdl)
            TryToWithdraw(*writtenBeforeDdl);
        throw;
    }
}

void KytSchemaManager::TryToWithdraw(const KytSmLpAdditions& additions)
{
    try {
        Change(kApplyTransaction, [&] {
            additions.MarkDeleted(*Schemas());
            // Finalising marks the tables and columns. Those that hold data refuse to be dropped all the same.
            Schemas()->ChainErrors();
            Schemas()->Commit();
            Physical()->Commit();
        });
    } catch (const ZolException&) {
        // The caller is about to hear of the failure that matters, and can still delete the additions itself.
    }
}

void KytSchemaManager::DestroySchema(std::wstring_view schemaName)
{
    try {
        const auto schema = KytFeatureSchema::Create(schemaName);
        schema->Delete();
        ApplySchema(*schema);
    } catch (const KytSchemaException&) {
        throw;
    } catch (const ZolException& cause) {
        throw KytSchemaException::Create(Message(SmMessage::DestroySchemaFailed, schemaName), cause);
    }
}

void KytSchemaManager::SynchPhysical(std::wstring_view schemaName, bool rollbackOnly)
{
    if (rollbackOnly && !Physical()->HasRbEntries())
        return;
    Change(kSynchTransaction, [&] {
        try {
            if (!SynchSchemas(*Schemas(), schemaName, rollbackOnly))
                return;
            RaiseErrors(*Schemas());
            Schemas()->Commit();
            Physical()->Commit();
            Physical()->ClearRbCache();
        } catch (const ZolException& cause) {
            throw KytSchemaException::Create(Message(SmMessage::SynchPhysicalFailed), cause);
        }
    });
}

void KytSchemaManager::CreateSpatialContext(std::wstring_view name, std::wstring_view description,
                                            const KytSmLpSpatialContextDefinition& definition, bool update)
{
    if (name.empty())
        Refuse(SmMessage::SpatialContextWithoutName);

    const auto check = [&] {
        const bool exists = SpatialContexts()->Contains(name);
        if (exists && !update)
            Refuse(SmMessage::SpatialContextExists, name);
        if (!exists && update)
            ZolThrowBadParameter();
    };
    ChangeSpatialContext(name, check, [&] {
        auto context = SpatialContexts()->FindItem(name);
        if (context) {
            context->Redefine(description, definition);
        } else {
            context = SpatialContexts()->CreateSpatialContext(name, description, definition);
            context->SetElementState(KytSchemaElementState::Added);
        }
        context->Commit(false);
    });
}

void KytSchemaManager::DestroySpatialContext(std::wstring_view name)
{
    const auto check = [&] {
        if (!SpatialContexts()->Contains(name))
            Refuse(SmMessage::SpatialContextNotFound, name);
        RequireUnused(*Schemas(), name);
    };
    ChangeSpatialContext(name, check, [&] {
        const auto context = SpatialContexts()->GetItem(name);
        context->SetElementState(KytSchemaElementState::Deleted);
        context->Commit(false);
    });
}

void KytSchemaManager::ChangeSpatialContext(std::wstring_view name, const std::function<void()>& check,
                                            const std::function<void()>& change)
{
    // A refusal before the transaction leaves the caller's own alone; the check under the lock is the one that counts.
    Clear();
    check();
    if (!SpatialContexts()->IsStored())
        Refuse(SmMessage::SpatialContextsNotStored, name);
    Change(kSpatialContextTransaction, [&] {
        check();
        change();
    });
}
