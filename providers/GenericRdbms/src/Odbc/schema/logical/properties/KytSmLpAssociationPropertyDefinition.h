#pragma once

#include "api/schema/KytAssociationPropertyDefinition.h"
#include "common/ZolStringCollection.h"
#include "schema/logical/properties/KytSmLpPropertyDefinition.h"
#include "schema/physical/KytSmPhColumnList.h"

/// A property that refers to objects of another class. An ODBC schema has none; a provider that does fills
/// `m_association` by the time the property is finalised.
class KytSmLpAssociationPropertyDefinition : public KytSmLpPropertyDefinition {
public:
    KytPropertyType GetPropertyType() const final { return KytPropertyType::Association; }

    /// Null when there is no such class. Every other accessor finalises.
    const KytSmLpClassDefinition* PeekAssociatedClass() const;

    KytDeleteRule GetDeleteRule() const { return Finalized().deleteRule; }
    bool GetLockCascade() const { return Finalized().lockCascade; }
    const ZolStringP& GetReverseName() const { return Finalized().reverseName; }
    const ZolStringP& GetMultiplicity() const { return Finalized().multiplicity; }
    const ZolStringP& GetReverseMultiplicity() const { return Finalized().reverseMultiplicity; }

    /// The join's columns in the associated class's table and, position by position, in this class's.
    ZolObjectP<KytSmPhColumnList> GetSourceColumns() const { return Finalized().identityColumns; }
    ZolObjectP<KytSmPhColumnList> GetTargetColumns() const { return Finalized().reverseIdentityColumns; }

    /// The properties that are stored in those columns. Both lists are empty when this class has no such properties.
    ZolObjectP<ZolStringCollection> GetIdentityPropertyNames() const;
    ZolObjectP<ZolStringCollection> GetReverseIdentityPropertyNames() const;

protected:
    struct Association {
        ZolStringP className{};  ///< plain or qualified
        ZolStringP reverseName{};
        ZolStringP multiplicity = L"m";
        ZolStringP reverseMultiplicity = L"0";
        KytDeleteRule deleteRule = KytDeleteRule::Break;
        bool lockCascade = false;
        ZolObjectP<KytSmPhColumnList> identityColumns{};
        ZolObjectP<KytSmPhColumnList> reverseIdentityColumns{};
    };

    using KytSmLpPropertyDefinition::KytSmLpPropertyDefinition;

    Association m_association;
    /// Derived from the columns where they are left empty.
    mutable ZolObjectP<ZolStringCollection> m_identityNames = ZolMake<ZolStringCollection>();
    mutable ZolObjectP<ZolStringCollection> m_reverseIdentityNames = ZolMake<ZolStringCollection>();

private:
    const Association& Finalized() const;
    const KytSmLpAssociationPropertyDefinition* FindOtherEnd() const;
    void ResolveIdentity() const;
};
