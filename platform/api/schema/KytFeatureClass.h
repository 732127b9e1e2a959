#pragma once

#include "api/schema/KytClassDefinition.h"
#include "api/schema/KytGeometricPropertyDefinition.h"

/// A class whose objects are features: one of its geometric properties gives their shape.
class KytFeatureClass : public KytClassDefinition {
public:
    static ZolObjectP<KytFeatureClass> Create(std::wstring_view name, std::wstring_view description = {})
    {
        return ZolAdopt(new KytFeatureClass(name, description));
    }

    KytClassType GetClassType() const override { return KytClassType::FeatureClass; }

    /// Empty when there is none.
    ZolObjectP<KytGeometricPropertyDefinition> GetGeometryProperty() const { return m_geometryProperty; }
    /// Names one of the class's own or inherited properties; it does not add it to them.
    void SetGeometryProperty(ZolObjectP<KytGeometricPropertyDefinition> property)
    {
        Change(m_geometryProperty, std::move(property));
    }

private:
    using KytClassDefinition::KytClassDefinition;

    void RemoveDeletedChildren(ChangeMark mark) override
    {
        if (m_geometryProperty && m_geometryProperty->IsDeletedBy(mark))
            m_geometryProperty = nullptr;
        KytClassDefinition::RemoveDeletedChildren(mark);
    }

    ZolObjectP<KytGeometricPropertyDefinition> m_geometryProperty;
};
