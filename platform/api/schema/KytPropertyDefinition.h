#pragma once

#include "api/schema/KytSchemaElement.h"
#include "common/ZolNamedCollection.h"

class KytClassDefinition;
class KytClassLink;

/// One property of a class.
class KytPropertyDefinition : public KytSchemaElement {
public:
    virtual KytPropertyType GetPropertyType() const = 0;

    /// Whether the provider, rather than an application, defined the property.
    bool GetIsSystem() const noexcept { return m_system; }
    void SetIsSystem(bool system) { Change(m_system, system); }

protected:
    KytPropertyDefinition(std::wstring_view name, std::wstring_view description, bool system)
        : KytSchemaElement(name, description), m_system(system)
    {
    }

    /// Points this property's link at another class.
    void ChangeLink(KytClassLink& link, const ZolObjectP<KytClassDefinition>& target);

private:
    friend class KytClassDefinition;

    /// The link to the class of the property's values; null for a kind of property that has none.
    virtual KytClassLink* PeekClassLink() { return nullptr; }

    bool m_system;
};

using KytPropertyDefinitionCollection = ZolNamedCollection<KytPropertyDefinition>;
