/*
 * Keeps one feature schema in step with its host definition and its metaschema rows. Stored
 * classes are read on first need, and Update then matches the host's classes to them by name,
 * creating, changing or deleting as the states say. Problems with single classes are recorded as
 * errors while the rest are still processed, and ChainErrors gathers them. Commit writes the
 * schema row, the classes and the attributes, so it has to come after Update or SetElementState. A
 * schema made from a host starts with no classes, while one made from a row loads them later.
 */
#include "schema/logical/KytSmLpSchema.h"

#include "api/KytException.h"
#include "api/mapping/KytPhysicalSchemaMapping.h"
#include "api/schema/KytFeatureClass.h"
#include "api/schema/KytFeatureSchema.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhSADReader.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpTypeMappers.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

#include <ostream>
#include <unordered_set>
#include <vector>

KytSmLpQClassDefinition::KytSmLpQClassDefinition(const KytSmLpClassDefinition& lpClass)
    : m_class(KytSmLpShare(&lpClass)), m_name(lpClass.GetQName())
{
}

KytSmLpSchema::KytSmLpSchema(std::wstring_view name, std::wstring_view description, bool fromHost,
                             KytSmLpSchemaCollection& schemas)
    : KytSmLpSchemaElement(name, description, nullptr, fromHost),
      m_schemas(schemas),
      m_classes(KytSmLpClassCollection::Create())
{
    SetLpSchema(this);
}

KytSmLpSchema::KytSmLpSchema(KytSmPhSchemaReader& row, KytSmLpSchemaCollection& schemas)
    : KytSmLpSchema(row.GetSchemaName(), row.GetDescription(), false, schemas)
{
    m_tableLinkName = row.GetTableLinkName();
    m_tableOwner = row.GetTableOwner();
}

KytSmLpSchema::KytSmLpSchema(const KytFeatureSchema& host, KytSmLpSchemaCollection& schemas)
    : KytSmLpSchema(host.GetName(), host.GetDescription(), true, schemas)
{
}

// Defined here because the header merely declares the class type that the collection holds and has
// to release.
KytSmLpSchema::~KytSmLpSchema() = default;

ZolObjectP<KytSmPhMgr> KytSmLpSchema::GetPhysicalSchema() const
{
    return m_schemas.GetPhysicalSchema();
}

ZolObjectP<KytSmLpSchemaCollection> KytSmLpSchema::GetSchemas() const
{
    return &m_schemas;
}

ZolObjectP<KytPhysicalSchemaMapping> KytSmLpSchema::GetSchemaMappings(bool) const
{
    return nullptr;
}

const KytSmLpClassCollection* KytSmLpSchema::PeekClasses() const
{
    LoadClasses();
    return m_classes.Peek();
}

const KytSmLpSAD* KytSmLpSchema::PeekSAD() const
{
    LoadClasses();
    return KytSmLpSchemaElement::PeekSAD();
}

// Const questions can trigger the load, so constness is cast away for this one step. The flag is
// set at the end of ReadClasses, so a load that raises runs again on the next question.
void KytSmLpSchema::LoadClasses() const
{
    if (!m_classesLoaded)
        const_cast<KytSmLpSchema&>(*this).ReadClasses();
}

void KytSmLpSchema::ReadClasses()
{
    // Nothing is kept until everything is read, so that a failed load can be tried again.
    std::vector<ZolObjectP<KytSmLpClassDefinition>> stored;
    // A configured schema may already hold classes of its own, and a stored row of the same name
    // is passed over in their favour.
    for (const auto rows = PeekPhysicalSchema().CreateClassReader(GetName()); rows->ReadNext();)
        if (!m_classes->Contains(rows->GetClassName()))
            stored.push_back(CreateClass(*rows));
    // Attributes from the host are kept. For a stored schema the old entries are cleared first, so
    // that a retry after a failed load does not meet the leftovers of the first attempt.
    if (!IsFromHost()) {
        ClearSAD();
        LoadSAD(*ZolMake<KytSmPhSADReader>(KytSmName::SchemaType, PeekPhysicalSchema(), GetName()));
    }

    for (auto& lpClass : stored)
        m_classes->Add(std::move(lpClass));
    m_classesLoaded = true;
}

ZolObjectP<KytSmLpClassDefinition> KytSmLpSchema::CreateClass(KytSmPhClassReader& row)
{
    const ZolStringP typeName = row.GetClassTypeName();
    bool known = false;
    const KytClassType type = KytSmLpClassTypeMapper::String2Type(typeName, &known);
    // One unknown type fails the load of the whole schema, since no class has been added to the
    // collection yet.
    if (!known)
        throw KytSchemaException::Create(Message(SmMessage::UnsupportedStoredClassType, typeName));
    return type == KytClassType::FeatureClass ? NewFeatureClass(row) : NewClass(row);
}

ZolObjectP<KytSmLpClassDefinition> KytSmLpSchema::CreateClass(const KytClassDefinition& host)
{
    if (host.GetClassType() == KytClassType::Class)
        return NewClass(host);
    if (const auto* featureClass = dynamic_cast<const KytFeatureClass*>(&host))
        return NewFeatureClass(*featureClass);
    throw KytSchemaException::Create(Message(SmMessage::UnsupportedHostClassType, host.GetQualifiedName()));
}

const KytSmLpClassDefinition* KytSmLpSchema::FindClass(std::wstring_view name) const
{
    // "Roads:Lane" goes straight to the collection, even if this schema is Roads. ":Lane" and
    // "Lane" both look here first and then everywhere. The first colon splits the name, so "A:B:C"
    // asks schema A for class "B:C".
    const std::size_t colon = name.find(L':');
    if (colon != name.npos && colon > 0)
        return m_schemas.FindClass(name.substr(0, colon), name.substr(colon + 1));

    const std::wstring_view className = colon == 0 ? name.substr(1) : name;
    const KytSmLpClassDefinition* own = PeekClasses()->PeekItem(className);
    return own ? own : m_schemas.FindClass({}, className);
}

void KytSmLpSchema::TableToClasses(KytSmLpQClassCollection& classes, std::wstring_view table, std::wstring_view owner,
                                   std::wstring_view linkName) const
{
    // Table, owner and link must all match, since the same table name can exist under several
    // owners or links.
    for (const auto& lpClass : *PeekClasses())
        if (lpClass->GetDbObjectName().IEquals(table) && lpClass->GetTableOwner().IEquals(owner) &&
            lpClass->GetTableLinkName().IEquals(linkName))
            classes.Add(ZolMake<KytSmLpQClassDefinition>(*lpClass));
}

void KytSmLpSchema::Update(const KytFeatureSchema& host, KytSchemaElementState state,
                           const KytPhysicalSchemaMapping* mapping, bool ignoreStates)
{
    // A configured schema reads its classes later: its own hide those that are generated from tables.
    if (!IsFromHost())
        LoadClasses();
    else if (!IsConfigured())
        m_classesLoaded = true;

    // The base class settles the element state first, because the IsDeleted test here and the
    // IsUnchanged test in UpdateClass depend on it.
    KytSmLpSchemaElement::Update(host, state, ignoreStates);
    if (IsDeleted())
        return;
    // Clears the remembered roots on every way out, exceptions included. The keys are bare
    // pointers to host classes, and a later class at the same address would otherwise get a stale
    // answer.
    struct Forget {
        std::unordered_map<const KytClassDefinition*, HostRoot>& roots;
        ~Forget() { roots.clear(); }
    } forget{m_hostRoots};
    for (const auto& hostClass : *host.GetClasses())
        UpdateClass(*hostClass, mapping, ignoreStates);
}

// Walks up the base classes until it meets a remembered answer, a class without a base or a class
// already passed. For C derived from B derived from A, a question about C stores A as the root of
// all three.
const KytClassDefinition& KytSmLpSchema::FindHostRoot(const KytClassDefinition& host) const
{
    std::vector<const KytClassDefinition*> path;
    std::unordered_set<const KytClassDefinition*> passed;
    HostRoot found{};
    for (const KytClassDefinition* at = &host; !found.root;) {
        if (const auto known = m_hostRoots.find(at); known != m_hostRoots.end())
            found = known->second;
        else if (!passed.insert(at).second)
            found = {at, true};
        else if (const KytClassDefinition* base = path.emplace_back(at)->GetBaseClass().Peek())
            at = base;
        else
            found = {at, false};
    }
    // Once a loop is found, every class on the path becomes its own root, including those that
    // merely lead into it. In that example D is returned for D.
    for (const KytClassDefinition* at : path)
        m_hostRoots.emplace(at, found.loops ? HostRoot{at, true} : found);
    return found.loops ? host : *found.root;
}

void KytSmLpSchema::UpdateClass(const KytClassDefinition& host, const KytPhysicalSchemaMapping* mapping,
                                bool ignoreStates)
{
    using enum KytSchemaElementState;
    ZolObjectP<KytSmLpClassDefinition> lpClass = m_classes->FindItem(host.GetName());
    // With `ignoreStates` the host's state is replaced by what exists: a class found here counts
    // as modified and a missing one as added, unless the schema itself is unchanged.
    const KytSchemaElementState impliedState = IsUnchanged() ? Unchanged : lpClass ? Modified : Added;
    const KytSchemaElementState state = ignoreStates ? impliedState : host.GetElementState();

    // A schema from the host has no stored classes to modify, so each host class is created
    // whatever its state. A class of that name already present, such as a duplicate in the host,
    // is an error.
    if (state == Added || IsFromHost()) {
        if (lpClass)
            return AddClassExistsError(host);
        lpClass = CreateClass(host);
        m_classes->Add(lpClass);
    }
    // Deleting a class that does not exist passes silently, while any other state without a class
    // is an error.
    if (lpClass)
        lpClass->Update(host, state, mapping, ignoreStates);
    else if (state != Deleted)
        AddClassNotFoundError(host.GetName());
}

void KytSmLpSchema::AddClassExistsError(const KytClassDefinition& host)
{
    AddError(Message(SmMessage::ClassExists, host.GetQualifiedName()));
}

void KytSmLpSchema::AddClassNotFoundError(std::wstring_view className)
{
    AddError(Message(SmMessage::ClassToModifyNotFound, GetName(), className));
}

void KytSmLpSchema::SetElementState(KytSchemaElementState state)
{
    KytSmLpSchemaElement::SetElementState(state);
    // Deletion is the one state passed down. PeekClasses loads the stored classes first, so those
    // not read so far are marked too and Commit reaches them.
    if (IsDeleted())
        for (const auto& lpClass : *PeekClasses())
            lpClass->SetElementState(state);
}

// The chain so far is handed through the schema and then each class in turn, so the result covers
// them all.
ZolExceptionP KytSmLpSchema::ChainErrors(ZolExceptionP cause) const
{
    ZolExceptionP chain = KytSmLpSchemaElement::ChainErrors(std::move(cause));
    for (const auto& lpClass : *PeekClasses())
        chain = lpClass->ChainErrors(std::move(chain));
    return chain;
}

void KytSmLpSchema::SynchPhysical(bool rollbackOnly)
{
    for (const auto& lpClass : *PeekClasses())
        lpClass->SynchPhysical(rollbackOnly);
}

void KytSmLpSchema::Commit(bool fromParent)
{
    CommitRow();
    // Goes through the collection directly, so a commit never starts a load. Classes that were not
    // read have no changes to write.
    for (const auto& lpClass : *m_classes)
        lpClass->Commit(fromParent);
    CommitSAD(KytSmName::SchemaType);
}

// An unchanged schema writes nothing. For a modified one the description is the only value set,
// and the name serves to find the row.
void KytSmLpSchema::CommitRow()
{
    if (IsAdded()) {
        GetPhysicalAddWriter()->Add();
    } else if (IsDeleted()) {
        PeekPhysicalSchema().GetSchemaWriter()->Delete(GetName());
    } else if (IsModified()) {
        const auto writer = PeekPhysicalSchema().GetSchemaWriter();
        writer->SetDescription(GetDescription());
        writer->Modify(GetName());
    }
}

// Virtual, so a subclass can set further values before CommitRow adds the row.
ZolObjectP<KytSmPhSchemaWriter> KytSmLpSchema::GetPhysicalAddWriter() const
{
    auto writer = PeekPhysicalSchema().GetSchemaWriter();
    writer->SetSchemaName(GetName());
    writer->SetDescription(GetDescription());
    writer->SetOwner(kRowOwner);
    writer->SetTableLinkName(m_tableLinkName);
    writer->SetTableOwner(m_tableOwner);
    return writer;
}

void KytSmLpSchema::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<schema name=\"%ls\" description=\"%ls\" >\n", GetName(), GetDescription());
    // With `ref` the element holds just the name and description. Otherwise the classes follow,
    // loaded if need be, and then what the base class writes.
    if (!ref) {
        for (const auto& lpClass : *PeekClasses())
            lpClass->XmlSerialize(out, false);
        KytSmLpSchemaElement::XmlSerialize(out, false);
    }
    out << "</schema >\n";
}
