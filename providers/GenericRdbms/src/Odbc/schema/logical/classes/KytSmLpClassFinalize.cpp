// Completing a logical class: its base class, inherited properties and identity.
//
// Every step can run a second time, which it does when the database failed during the first.

#include "api/KytException.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpJoinFinder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <ranges>
#include <unordered_set>

// Completes a class in a fixed order: base class, table, inherited properties, identity, views of
// the tables, constraints and the feature id check. Each step reads members that earlier ones have
// filled, so the order matters. Reading a base class or metaclass through its Peek accessors
// finalises it as well, and FinalizeLineage keeps that recursion shallow. Problems with the
// definition are recorded on the class and the work goes on. Because a step may be repeated, the
// lists are searched or tested before anything is added to them.
void KytSmLpClassDefinition::OnFinalize()
{
    ResolveBaseClass();
    FinalizeDbObject();
    // Only the class that made the table may mark it deleted, as a table shared with a base class
    // still holds that class's rows. IsDbObjectCreator would finalise, which is already under way
    // here, so the Compute variant is used.
    if (IsDeleted() && ComputeIsDbObjectCreator())
        m_phDbObject->SetElementState(KytSchemaElementState::Deleted);

    // A root class gets its system properties from the metaclass in the same way as a derived
    // class inherits; with neither, nothing is inherited.
    if (const KytSmLpClassDefinition* source = m_baseClass ? m_baseClass : GetMetaClass()) {
        InheritProperties(*source->PeekNestedProperties(), *m_nestedProperties);
        InheritProperties(*source->PeekProperties(), *m_properties);
    }
    // One after the other, so that new columns stand in the order of their properties.
    for (const auto& property : *m_properties)
        property->Finalize();
    FinalizeIdentity();

    // The view is built over m_properties, so it has to wait until the inherited properties are in
    // and finalised.
    if (m_phDbObject) {
        m_mainView = ZolMake<KytSmLpDbObject>(m_phDbObject, *m_properties, true);
        m_tableViews = KytSmLpJoinFinder(*this, m_mainView).LoadDbObjects();
    }
    LoadUniqueConstraints();
    LoadCheckConstraints();
    if (!IsDeleted())
        CheckFeatId();
    PostFinalize();
}

const KytSmLpClassDefinition* KytSmLpClassDefinition::FindNamedBaseClass() const
{
    return m_baseClassName.IsEmpty() ? nullptr : PeekLpSchema()->FindClass(m_baseClassName);
}

void KytSmLpClassDefinition::FinalizeLineage() const
{
    std::vector<const KytSmLpClassDefinition*> lineage;
    std::unordered_set<const KytSmLpClassDefinition*> listed;
    // The walk ends at the first ancestor that is finalised or being finalised, and at one already
    // listed, so a loop cannot keep it going. For C derived from B derived from A it lists C, B, A
    // and then finalises A, B, C.
    for (const auto* at = this;
         at && at->GetFinalizeState() == KytSmFinalizeState::NotFinalized && listed.insert(at).second;
         at = at->FindNamedBaseClass())
        lineage.push_back(at);
    for (const KytSmLpClassDefinition* at : lineage | std::views::reverse)
        at->Finalize();
}

const std::vector<const KytSmLpDbObject*>& KytSmLpClassDefinition::PeekAncestorTables() const
{
    using Tables = std::vector<const KytSmLpDbObject*>;
    const auto parentOf = [](const KytSmLpClassDefinition& lpClass) {
        return lpClass.GetBaseClass() ? lpClass.GetBaseClass() : lpClass.GetMetaClass();
    };
    // Up to the nearest ancestor that knows its list, then down again, each list from the one above it.
    std::vector<const KytSmLpClassDefinition*> unknown;
    for (const auto* at = this; at && !at->m_ancestorTables; at = parentOf(*at))
        unknown.push_back(at);
    // Going down from the top guarantees that the parent's list exists by the time it is read
    // below.
    for (const KytSmLpClassDefinition* at : unknown | std::views::reverse) {
        const KytSmLpClassDefinition* parent = parentOf(*at);
        if (!parent) {
            at->m_ancestorTables = std::make_shared<const Tables>();
            continue;
        }
        const auto& above = parent->m_ancestorTables;
        const KytSmLpDbObject* table = parent->PeekDbObject();
        const auto isTable = [&](const KytSmLpDbObject* listed) { return listed->GetName() == table->GetName(); };
        // The null test must come first, because isTable reads the table. Take root R, then A,
        // then B, all in table T and with no metaclass: R gets an empty list, A gets T, and B
        // shares A's list since T is already in it.
        if (!table || std::ranges::any_of(*above, isTable)) {
            at->m_ancestorTables = above;
            continue;
        }
        auto tables = std::make_shared<Tables>(Tables{table});
        tables->insert(tables->end(), above->begin(), above->end());
        at->m_ancestorTables = std::move(tables);
    }
    return *m_ancestorTables;
}

void KytSmLpClassDefinition::ResolveBaseClass()
{
    using enum KytRdbmsOvTableMappingType;
    const KytSmLpClassDefinition* base = FindNamedBaseClass();
    if (base)
        base->FinalizeLineage();

    // With A and B derived from each other, finalising A finalises B, which finds A still in
    // progress and records the loop. Back in A, B is finalised but carries that error, so A
    // records it too. In both m_baseClass is left unset, and nothing is inherited round the loop.
    if (base && (base->GetFinalizeState() == KytSmFinalizeState::Finalizing ||
                 base->PeekErrors()->FindItemByType(KytSmErrorType::BaseClassLoop)))
        ReportBaseClassLoopError(*base);
    else if (!base && !m_baseClassName.IsEmpty() && !IsDeleted())
        ReportBaseClassNotFoundError();
    else
        m_baseClass = base;

    if (!m_baseClass) {
        // With no base class there is no base table to share, so whatever was set before gives
        // way.
        m_tableMapping = Concrete;
        return;
    }
    if (m_tableMapping == Default && m_table.name.IsEmpty())
        m_tableMapping = PeekLpSchema()->GetTableMapping();
    // Base stands as it is. Anything else, Default included, is settled by comparing the two
    // qualified table names, so from here on the mapping is either Base or Concrete.
    if (m_tableMapping != Base)
        m_tableMapping = base->GetDbObjectQualifiedName().IEquals(GetDbObjectQualifiedName()) ? Base : Concrete;
    if (IsDeleted())
        return;
    if (base->IsDeleted()) {
        ReportBaseClassDeletedError(*base);
        // An unchanged class would keep the error to itself, and lose all that it inherits.
        if (IsUnchanged())
            SetElementState(KytSchemaElementState::Modified);
    }
    if (base->GetClassType() != GetClassType())
        ReportBaseClassTypeError(*base);
}

// A property that the class already has is linked to the inherited one, and only a missing one is
// created. On a second run the properties created by the first are found again and linked, not
// added twice.
void KytSmLpClassDefinition::InheritProperties(const KytSmLpPropertyDefinitionCollection& inherited,
                                               KytSmLpPropertyDefinitionCollection& own)
{
    for (const auto& property : inherited) {
        if (KytSmLpPropertyDefinition* counterpart = FindInheritedMatch(*property, own))
            counterpart->SetBaseProperty(*property);
        else
            own.Add(property->CreateInherited(*this));
    }
}

KytSmLpPropertyDefinition*
KytSmLpClassDefinition::FindInheritedMatch(const KytSmLpPropertyDefinition& inherited,
                                           const KytSmLpPropertyDefinitionCollection& own) const
{
    // An identity that is one generated number serves as the feature id, whatever it is called.
    if (inherited.IsFeatId() && m_properties == &own) {
        // The key qualifies only if it is the sole identity property, an Int64 and generated. An
        // inherited feature id then becomes the base property of that key, and the class does not
        // get a second one. Nested properties skip this and match by name alone.
        KytSmLpDataPropertyDefinition* key = m_identity->GetCount() == 1 ? m_identity->PeekItemAt(0) : nullptr;
        if (key && key->GetDataType() == KytDataType::Int64 && key->IsAutoGenerated())
            return key;
        if (const auto featId = own.FindFeatIdProperty())
            return featId.Peek();
    }
    return own.PeekItem(inherited.GetName());
}

ZolObjectP<KytSmLpDataPropertyDefinition> KytSmLpClassDefinition::FindDataProperty(std::wstring_view name) const
{
    return ZolCast<KytSmLpDataPropertyDefinition>(m_properties->FindItem(name));
}

void KytSmLpClassDefinition::FinalizeIdentity()
{
    if (IsDefinedByHost()) {
        // The inherited identity is looked up by name among the class's own properties, so
        // m_identity holds this class's objects and not those of the base class. InheritProperties
        // must therefore have run.
        if (m_baseClass)
            for (const auto& inherited : *m_baseClass->PeekIdentityProperties())
                if (const auto own = FindDataProperty(inherited->GetName()); own && !m_identity->Contains(own.Peek()))
                    m_identity->Add(own);
        // Positions start at 1, since the branch below takes only those above 0 as part of the
        // identity.
        std::int32_t position = 0;
        for (const auto& property : *m_identity)
            property->SetIdPosition(++position);
        CreatePkey();
    } else if (m_identity->IsEmpty()) {
        // The map sorts by position: B at 2 and A at 1 give the identity A, B. If two properties
        // had the same position, the first one met would be kept.
        std::map<std::int32_t, ZolObjectP<KytSmLpDataPropertyDefinition>> byPosition;
        for (const auto& property : *m_properties)
            if (const auto data = ZolCast<KytSmLpDataPropertyDefinition>(property); data && data->GetIdPosition() > 0)
                byPosition.emplace(data->GetIdPosition(), data);
        for (const auto& [position, property] : byPosition)
            m_identity->Add(property);
    }
    CheckIdentity();
}

void KytSmLpClassDefinition::CheckIdentity()
{
    const auto nameOf = [](const auto& property) { return property->GetName(); };
    const ZolStringP resolved = ZolStringP::Join(*m_identity, L", ", nameOf);

    // A host that names no identity means the present one. Deleting one of its properties changes it too.
    std::vector<ZolStringP> names = m_hostIdentity;
    if (names.empty())
        std::ranges::transform(*m_identity, std::back_inserter(names), nameOf);
    // With identity A, B and B deleted, the wanted list shrinks to "A" while the resolved one
    // stays "A, B", which is reported as a change. If the class itself is being deleted, no name
    // is dropped.
    std::erase_if(names, [this](const ZolStringP& name) {
        const auto property = FindDataProperty(name);
        return property && property->IsDeleted() && !IsDeleted();
    });
    // The joined texts are compared, so order counts: "A, B" and "B, A" are different identities.
    const ZolStringP wanted = ZolStringP::Join(names, L", ");
    if (wanted != resolved && m_baseClass)
        ReportIdentityChangeError(wanted, resolved);
    else if (wanted != resolved)
        ReportRootIdentityChangeError(wanted, resolved);

    for (const auto& property : *m_identity) {
        // A read-only property is refused only in a new class, and a generated one is exempt.
        if (property->IsNullable())
            ReportNullableIdentityError(*property);
        else if (IsAdded() && property->IsReadOnly() && !property->IsAutoGenerated())
            ReportReadOnlyIdentityError(*property);
    }
}

// Looks the property up only to see whether that fails. A schema exception becomes a recorded
// error, any other kind passes through to the caller, and a null result is not reported.
void KytSmLpClassDefinition::CheckFeatId() const
{
    try {
        GetFeatIdProperty();
    } catch (const KytSchemaException& failure) {
        ReportFeatIdError(failure.GetExceptionMessage());
    }
}
