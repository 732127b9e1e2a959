#pragma once

#include "api/schema/KytClassCapabilities.h"
#include "api/schema/KytClassLink.h"
#include "api/schema/KytDataPropertyDefinition.h"
#include "api/schema/KytPropertyDefinition.h"
#include "api/schema/KytUniqueConstraint.h"

#include <cstdint>

/// Describes a kind of object: its properties, which of them identify an object, and the class it derives from.
class KytClassDefinition : public KytSchemaElement {
public:
    virtual KytClassType GetClassType() const = 0;

    /// Empty when there is none.
    ZolObjectP<KytClassDefinition> GetBaseClass() const { return m_baseClass.Get(); }
    void SetBaseClass(const ZolObjectP<KytClassDefinition>& baseClass);

    bool GetIsAbstract() const noexcept { return m_abstract; }
    void SetIsAbstract(bool isAbstract) { Change(m_abstract, isAbstract); }

    /// Whether the class describes a query's result with computed properties rather than stored objects.
    bool GetIsComputed() const noexcept { return m_computed; }
    void SetIsComputed(bool computed) { Change(m_computed, computed); }

    /// The properties that this class itself defines. To delete a stored one call its Delete: one that is removed
    /// from this list is merely not mentioned.
    ZolObjectP<KytPropertyDefinitionCollection> GetProperties() const { return m_properties; }

    /// Those of the class's properties that identify an object. Only a class without base class lists them.
    ZolObjectP<KytDataPropertyDefinitionCollection> GetIdentityProperties() const { return m_identityProperties; }

    /// The properties that the class has without defining them: all those of its base class or, without one, the
    /// provider's system properties. The list is a new copy at each call, which only the caller holds: hold it to walk
    /// it.
    ZolObjectP<KytPropertyDefinitionCollection> GetBaseProperties() const;
    /// Gives a class without base class its system properties.
    void SetBaseProperties(const ZolObjectP<KytPropertyDefinitionCollection>& properties);

    ZolObjectP<KytUniqueConstraintCollection> GetUniqueConstraints() const { return m_uniqueConstraints; }

    /// Empty unless a provider has described the class.
    ZolObjectP<KytClassCapabilities> GetCapabilities() const { return m_capabilities; }
    void SetCapabilities(ZolObjectP<KytClassCapabilities> capabilities) { m_capabilities = std::move(capabilities); }

protected:
    KytClassDefinition(std::wstring_view name, std::wstring_view description);

    void RemoveDeletedChildren(ChangeMark mark) override;

private:
    friend class KytClassLink;

    std::vector<ZolObjectP<KytSchemaElement>> GetChildren() const override;
    void OnListChanged() override;
    std::vector<KytClassLink*> GetClassLinks();

    /// How many links keep this class alive; only KytClassLink changes it.
    std::int32_t m_keptByLinks = 0;
    KytClassLink m_baseClass;
    bool m_abstract = false;
    bool m_computed = false;
    ZolObjectP<KytPropertyDefinitionCollection> m_properties;
    ZolObjectP<KytDataPropertyDefinitionCollection> m_identityProperties;
    std::vector<ZolObjectP<KytPropertyDefinition>> m_baseProperties;
    ZolObjectP<KytUniqueConstraintCollection> m_uniqueConstraints;
    ZolObjectP<KytClassCapabilities> m_capabilities;
};

using KytClassCollection = ZolNamedCollection<KytClassDefinition>;
