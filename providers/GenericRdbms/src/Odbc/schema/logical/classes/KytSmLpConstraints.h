#pragma once

#include "schema/logical/properties/KytSmLpPropertyDefinitionCollection.h"

/// Says that no two objects of a class agree in all of these properties.
class KytSmLpUniqueConstraint : public ZolIDisposable {
public:
    ZolObjectP<KytSmLpDataPropertyDefinitionCollection> GetProperties() const { return m_properties; }

private:
    ZolObjectP<KytSmLpDataPropertyDefinitionCollection> m_properties =
        KytSmLpDataPropertyDefinitionCollection::Create();
};

/// An SQL condition on the values of one property.
class KytSmLpCheckConstraint : public ZolIDisposable {
public:
    KytSmLpCheckConstraint(std::wstring_view propertyName, std::wstring_view columnName, std::wstring_view clause)
        : m_propertyName(propertyName), m_columnName(columnName), m_clause(clause)
    {
    }

    const ZolStringP& GetPropertyName() const { return m_propertyName; }
    const ZolStringP& GetColumnName() const { return m_columnName; }
    const ZolStringP& GetClause() const { return m_clause; }

private:
    ZolStringP m_propertyName;
    ZolStringP m_columnName;
    ZolStringP m_clause;
};

using KytSmLpUniqueConstraintCollection = ZolCollection<KytSmLpUniqueConstraint>;
using KytSmLpCheckConstraintCollection = ZolCollection<KytSmLpCheckConstraint>;
