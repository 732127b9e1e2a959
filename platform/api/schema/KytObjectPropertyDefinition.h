#pragma once

#include "api/schema/KytClassDefinition.h"

/// Whether an object property holds one object or several.
enum class KytObjectType { Value, Collection, OrderedCollection };

enum class KytOrderType { Ascending, Descending };

/// A property whose values are objects of another class, contained in the object that has the property.
class KytObjectPropertyDefinition : public KytPropertyDefinition {
public:
    static ZolObjectP<KytObjectPropertyDefinition> Create(std::wstring_view name, std::wstring_view description = {},
                                                          bool system = false)
    {
        return ZolAdopt(new KytObjectPropertyDefinition(name, description, system));
    }

    KytPropertyType GetPropertyType() const override { return KytPropertyType::Object; }

    ZolObjectP<KytClassDefinition> GetClass() const { return m_class.Get(); }
    void SetClass(const ZolObjectP<KytClassDefinition>& target) { ChangeLink(m_class, target); }

    KytObjectType GetObjectType() const noexcept { return m_objectType; }
    void SetObjectType(KytObjectType objectType) { Change(m_objectType, objectType); }

    /// How an ordered collection is sorted by the identity property.
    KytOrderType GetOrderType() const noexcept { return m_orderType; }
    void SetOrderType(KytOrderType orderType) { Change(m_orderType, orderType); }

    /// The property that tells the objects of one collection apart; may be empty.
    ZolObjectP<KytDataPropertyDefinition> GetIdentityProperty() const { return m_identityProperty; }
    void SetIdentityProperty(ZolObjectP<KytDataPropertyDefinition> identityProperty)
    {
        Change(m_identityProperty, std::move(identityProperty));
    }

private:
    using KytPropertyDefinition::KytPropertyDefinition;

    KytClassLink* PeekClassLink() override { return &m_class; }

    KytClassLink m_class;
    KytObjectType m_objectType = KytObjectType::Value;
    KytOrderType m_orderType = KytOrderType::Ascending;
    ZolObjectP<KytDataPropertyDefinition> m_identityProperty;
};
