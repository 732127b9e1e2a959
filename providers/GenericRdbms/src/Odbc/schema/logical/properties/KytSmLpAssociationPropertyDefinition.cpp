/*
 * Finds the names of the properties that make up the two sides of an association. ResolveIdentity
 * does the work for both name accessors: a read-only end asks the writable end in the associated
 * class and swaps its answers, and an end without such a counterpart derives the names from the
 * join's columns. The results stay in mutable members, so later derivations are skipped for lists
 * that are not empty.
 */
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"

#include "api/KytException.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"

namespace {

/// The data properties in those columns. With `skipLeading`, columns before the first that has one are passed over.
ZolObjectP<ZolStringCollection> PropertyNamesOf(const KytSmPhColumnList& columns, const KytSmLpClassDefinition& lpClass,
                                                bool skipLeading, const KytSmLpPropertyDefinition& association)
{
    auto names = ZolStringCollection::Create();
    // With skipLeading and columns a, b and c, of which a alone has no property, the names for b
    // and c result; if c alone has none, the gap raises the exception. If no column has one, the
    // list is empty.
    for (const ZolStringP& column : columns) {
        if (const auto* property = lpClass.PeekProperties()->FindDataPropertyByColumn(column))
            names->Add(property->GetName());
        else if (!skipLeading || !names->IsEmpty())
            throw KytSchemaException::Create(
                Message(SmMessage::AssociationColumnWithoutProperty, association.GetQName()));
    }
    return names;
}

}  // namespace

const KytSmLpAssociationPropertyDefinition::Association& KytSmLpAssociationPropertyDefinition::Finalized() const
{
    Finalize();
    return m_association;
}

const KytSmLpClassDefinition* KytSmLpAssociationPropertyDefinition::PeekAssociatedClass() const
{
    return PeekLpSchema()->FindClass(m_association.className);
}

ZolObjectP<ZolStringCollection> KytSmLpAssociationPropertyDefinition::GetIdentityPropertyNames() const
{
    ResolveIdentity();
    return m_identityNames;
}

ZolObjectP<ZolStringCollection> KytSmLpAssociationPropertyDefinition::GetReverseIdentityPropertyNames() const
{
    ResolveIdentity();
    return m_reverseIdentityNames;
}

const KytSmLpAssociationPropertyDefinition* KytSmLpAssociationPropertyDefinition::FindOtherEnd() const
{
    for (const auto& property : *ZolRequire(PeekAssociatedClass()).PeekProperties()) {
        // Two read-only ends would ask each other for ever.
        const auto* other = dynamic_cast<const KytSmLpAssociationPropertyDefinition*>(property.Peek());
        const KytSmLpClassDefinition* target = other && !other->IsReadOnly() ? other->PeekAssociatedClass() : nullptr;
        // Classes are matched by name, and the first writable association that points back is
        // taken.
        if (target && target->GetName() == Class().GetName())
            return other;
    }
    return nullptr;
}

void KytSmLpAssociationPropertyDefinition::ResolveIdentity() const
{
    Finalize();
    if (const KytSmLpAssociationPropertyDefinition* other = IsReadOnly() ? FindOtherEnd() : nullptr) {
        // The other end's identity lies in this class, so the two lists change places.
        m_reverseIdentityNames = other->GetIdentityPropertyNames();
        m_identityNames = other->GetReverseIdentityPropertyNames();
        return;
    }
    if (m_reverseIdentityNames->IsEmpty())
        m_reverseIdentityNames = PropertyNamesOf(*m_association.reverseIdentityColumns, Class(), true, *this);
    // An empty reverse list means that this class has no such properties, and the identity side is
    // then not derived.
    if (m_identityNames->IsEmpty() && !m_reverseIdentityNames->IsEmpty())
        m_identityNames =
            PropertyNamesOf(*m_association.identityColumns, ZolRequire(PeekAssociatedClass()), false, *this);
}
