#pragma once

#include "api/schema/KytClassDefinition.h"
#include "api/schema/KytElementLists.h"

/// What deleting an object does about the objects associated with it.
enum class KytDeleteRule { Cascade, Prevent, Break };

/// A property that refers to objects of another class, which exist on their own.
class KytAssociationPropertyDefinition : public KytPropertyDefinition {
public:
    static ZolObjectP<KytAssociationPropertyDefinition> Create(std::wstring_view name,
                                                               std::wstring_view description = {}, bool system = false)
    {
        return ZolAdopt(new KytAssociationPropertyDefinition(name, description, system));
    }

    KytPropertyType GetPropertyType() const override { return KytPropertyType::Association; }

    ZolObjectP<KytClassDefinition> GetAssociatedClass() const { return m_class.Get(); }
    void SetAssociatedClass(const ZolObjectP<KytClassDefinition>& target) { ChangeLink(m_class, target); }

    /// The properties of the associated class that identify an associated object.
    ZolObjectP<KytDataPropertyDefinitionCollection> GetIdentityProperties() const { return m_identity; }
    /// The properties of this property's class that match them, position by position.
    ZolObjectP<KytDataPropertyDefinitionCollection> GetReverseIdentityProperties() const { return m_reverseIdentity; }

    /// The name of the association as seen from the associated class.
    const ZolStringP& GetReverseName() const noexcept { return m_reverseName; }
    void SetReverseName(std::wstring_view reverseName) { Change(m_reverseName, reverseName); }

    KytDeleteRule GetDeleteRule() const noexcept { return m_deleteRule; }
    void SetDeleteRule(KytDeleteRule deleteRule) { Change(m_deleteRule, deleteRule); }

    bool GetLockCascade() const noexcept { return m_lockCascade; }
    void SetLockCascade(bool lockCascade) { Change(m_lockCascade, lockCascade); }

    bool GetIsReadOnly() const noexcept { return m_readOnly; }
    void SetIsReadOnly(bool readOnly) { Change(m_readOnly, readOnly); }

    /// "1" or "m".
    const ZolStringP& GetMultiplicity() const noexcept { return m_multiplicity; }
    void SetMultiplicity(std::wstring_view multiplicity) { Change(m_multiplicity, multiplicity); }

    /// "0" or "1".
    const ZolStringP& GetReverseMultiplicity() const noexcept { return m_reverseMultiplicity; }
    void SetReverseMultiplicity(std::wstring_view reverseMultiplicity)
    {
        Change(m_reverseMultiplicity, reverseMultiplicity);
    }

private:
    using KytPropertyDefinition::KytPropertyDefinition;

    using PropertyList = KytWatchedList<KytDataPropertyDefinitionCollection>;

    KytClassLink* PeekClassLink() override { return &m_class; }

    KytClassLink m_class;
    ZolObjectP<KytDataPropertyDefinitionCollection> m_identity = ZolMake<PropertyList>(*this);
    ZolObjectP<KytDataPropertyDefinitionCollection> m_reverseIdentity = ZolMake<PropertyList>(*this);
    ZolStringP m_reverseName;
    KytDeleteRule m_deleteRule = KytDeleteRule::Break;
    bool m_lockCascade = false;
    bool m_readOnly = false;
    ZolStringP m_multiplicity = L"m";
    ZolStringP m_reverseMultiplicity = L"0";
};
