// Applying a host's class definition to a logical class.

#include "api/schema/KytAssociationPropertyDefinition.h"
#include "api/schema/KytClassDefinition.h"
#include "api/schema/KytGeometricPropertyDefinition.h"
#include "api/schema/KytObjectPropertyDefinition.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

namespace {

/// Empty without a base class, and for one that belongs to no schema.
ZolStringP BaseClassNameOf(const KytClassDefinition& host)
{
    const auto base = host.GetBaseClass();
    return base && base->GetParent() ? base->GetQualifiedName() : ZolStringP();
}

}  // namespace

// Takes the names and the abstract flag from the host, and the table's owner and link from the
// schema. Properties and identity come only with Update.
KytSmLpClassDefinition::KytSmLpClassDefinition(const KytClassDefinition& host, KytSmLpSchema& schema)
    : KytSmLpSchemaElement(host.GetName(), host.GetDescription(), &schema, true),
      m_abstract(host.GetIsAbstract()),
      m_baseClassName(BaseClassNameOf(host)),
      m_table{.owner = schema.GetTableOwner(), .linkName = schema.GetTableLinkName()}
{
    // The host has a base class, yet its name came out empty, so that base class belongs to no
    // schema.
    if (host.GetBaseClass() && m_baseClassName.IsEmpty())
        ReportHostBaseClassError(host.GetBaseClass()->GetName());
}

// Works from the class inwards: its type, its own changes, its properties, then its identity. A
// wrong class type or a deletion ends the update before any property is touched. Identity comes
// after the properties because it looks them up by name.
void KytSmLpClassDefinition::Update(const KytClassDefinition& host, KytSchemaElementState state,
                                    const KytPhysicalSchemaMapping* mapping, bool ignoreStates)
{
    KytSmLpSchemaElement::Update(host, state, ignoreStates);
    const KytPhysicalClassMapping* classMapping = ApplySchemaMapping(mapping);
    m_host = &host;
    if (host.GetClassType() != GetClassType())
        return ReportClassTypeChangeError(host.GetClassType());
    if (IsDeleted())
        return;

    if (IsModified())
        RefuseChanges(host);
    for (const auto& property : *host.GetProperties())
        UpdateProperty(*property, classMapping, ignoreStates);
    UpdateIdentity(host);
    PostUpdate(host);
}

// Reports the differences but keeps the old values, so the class stays as it was. Both may be
// reported in one update.
void KytSmLpClassDefinition::RefuseChanges(const KytClassDefinition& host)
{
    if (const ZolStringP wanted = BaseClassNameOf(host); wanted != m_baseClassName)
        ReportBaseClassChangeError(wanted);
    if (host.GetIsAbstract() != m_abstract)
        ReportAbstractChangeError();
}

void KytSmLpClassDefinition::UpdateProperty(const KytPropertyDefinition& host, const KytPhysicalClassMapping* mapping,
                                            bool ignoreStates)
{
    using enum KytSchemaElementState;
    ZolObjectP<KytSmLpPropertyDefinition> property = m_properties->FindItem(host.GetName());
    // Used when the host's states are ignored: an unchanged class implies unchanged properties;
    // otherwise a property found by name counts as modified and any other as added.
    const KytSchemaElementState impliedState = IsUnchanged() ? Unchanged : property ? Modified : Added;
    const KytSchemaElementState state = ignoreStates ? impliedState : host.GetElementState();

    if (state == Added || IsFromHost()) {
        // Reports the error without returning, so the property is still created and further errors
        // in it can come to light.
        if (host.GetPropertyType() == KytPropertyType::Geometric && !IsFeatureClass())
            ReportGeometryPropertyError(host.GetName());
        if (property)
            return ReportPropertyExistsError(host.GetName());
        property = CreateProperty(host);
        m_properties->Add(property);
    }
    // A property that is missing is an error only if it was to be modified. Deleting one that is
    // not there passes silently.
    if (property)
        property->Update(host, state, mapping, ignoreStates);
    else if (state == Modified)
        ReportPropertyMissingError(host.GetName());
}

// The casts are to references, so a host property whose class does not match its stated type
// raises std::bad_cast instead of giving null.
ZolObjectP<KytSmLpPropertyDefinition> KytSmLpClassDefinition::CreateProperty(const KytPropertyDefinition& host)
{
    const KytSmLpSchema& schema = *PeekLpSchema();
    switch (host.GetPropertyType()) {
    case KytPropertyType::Data:
        return schema.NewDataProperty(dynamic_cast<const KytDataPropertyDefinition&>(host), *this);
    case KytPropertyType::Object:
        return schema.NewObjectProperty(dynamic_cast<const KytObjectPropertyDefinition&>(host), *this);
    case KytPropertyType::Geometric:
        return schema.NewGeometricProperty(dynamic_cast<const KytGeometricPropertyDefinition&>(host), *this);
    case KytPropertyType::Association:
        return schema.NewAssociationProperty(dynamic_cast<const KytAssociationPropertyDefinition&>(host), *this);
    }
    ZolThrowBadParameter();
}

// Identity is read from the root of the host's class hierarchy. A derived class records the names
// only; a root class defined by the host also collects the data properties themselves. A class not
// defined by the host is skipped unless it is a modified root.
void KytSmLpClassDefinition::UpdateIdentity(const KytClassDefinition& host)
{
    const KytClassDefinition& root = PeekLpSchema()->FindHostRoot(host);
    const bool isRoot = &root == &host;
    if (!IsDefinedByHost() && !(IsModified() && isRoot))
        return;

    // Cleared first, so that a repeated update does not list a name twice.
    m_hostIdentity.clear();
    for (const auto& hostProperty : *root.GetIdentityProperties()) {
        m_hostIdentity.push_back(hostProperty->GetName());
        if (const auto property = FindDataProperty(hostProperty->GetName()); property && isRoot && IsDefinedByHost())
            m_identity->Add(property);
    }
}
