#pragma once

#include "api/schema/KytObjectPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpDataPropertyDefinition.h"
#include "schema/physical/KytSmPhColumn.h"

enum class KytSmLpPropertyMappingType {
    Single = 1,    ///< in the table of the class that has the property
    Concrete = 2,  ///< in the target class's own table
};

/// How the values of an object property are stored.
class KytSmLpPropertyMappingDefinition : public ZolIDisposable {
public:
    KytSmLpPropertyMappingDefinition(KytSmLpPropertyMappingType type, const KytSmLpClassDefinition* targetClass)
        : m_type(type), m_targetClass(targetClass)
    {
    }

    KytSmLpPropertyMappingType GetMappingType() const { return m_type; }
    /// The class whose table holds the values.
    const KytSmLpClassDefinition* PeekTargetClass() const { return m_targetClass; }
    /// The join's columns in the containing table and, position by position, in the target's. Never null.
    const KytSmPhColumnCollection* PeekSourceColumns() const { return m_sourceColumns.Peek(); }
    const KytSmPhColumnCollection* PeekTargetColumns() const { return m_targetColumns.Peek(); }

    void AddJoinColumns(ZolObjectP<KytSmPhColumn> source, ZolObjectP<KytSmPhColumn> target)
    {
        m_sourceColumns->Add(std::move(source));
        m_targetColumns->Add(std::move(target));
    }

private:
    KytSmLpPropertyMappingType m_type;
    const KytSmLpClassDefinition* m_targetClass;
    ZolObjectP<KytSmPhColumnCollection> m_sourceColumns = ZolMake<KytSmPhColumnCollection>();
    ZolObjectP<KytSmPhColumnCollection> m_targetColumns = ZolMake<KytSmPhColumnCollection>();
};

/// A property whose values are objects of another class. An ODBC schema has none; a provider that does fills
/// `m_values` by the time the property is finalised. Every accessor finalises.
class KytSmLpObjectPropertyDefinition : public KytSmLpPropertyDefinition {
public:
    KytPropertyType GetPropertyType() const final { return KytPropertyType::Object; }

    KytObjectType GetObjectType() const { return Finalized().objectType; }
    KytOrderType GetOrderType() const { return Finalized().orderType; }
    /// The class of the values.
    const KytSmLpClassDefinition* PeekClass() const { return Finalized().valueClass; }
    /// What tells the objects of one collection apart; may be null.
    const KytSmLpDataPropertyDefinition* PeekIdentityProperty() const { return Finalized().identityProperty; }
    /// Both are null for a property that is not mapped.
    const KytSmLpPropertyMappingDefinition* PeekMappingDefinition() const { return Finalized().mapping.Peek(); }
    const KytSmLpClassDefinition* PeekTargetClass() const
    {
        return PeekMappingDefinition() ? PeekMappingDefinition()->PeekTargetClass() : nullptr;
    }

protected:
    struct Values {
        KytObjectType objectType = KytObjectType::Value;
        KytOrderType orderType = KytOrderType::Ascending;
        const KytSmLpClassDefinition* valueClass = nullptr;
        const KytSmLpDataPropertyDefinition* identityProperty = nullptr;
        ZolObjectP<KytSmLpPropertyMappingDefinition> mapping{};
    };

    using KytSmLpPropertyDefinition::KytSmLpPropertyDefinition;

    Values m_values;

private:
    const Values& Finalized() const
    {
        Finalize();
        return m_values;
    }
};
