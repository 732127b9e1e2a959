#pragma once

#include "api/schema/KytDataPropertyDefinition.h"

/// Says that no two objects of a class agree in all of these properties.
class KytUniqueConstraint : public ZolIDisposable {
public:
    static ZolObjectP<KytUniqueConstraint> Create() { return ZolMake<KytUniqueConstraint>(); }

    ZolObjectP<KytDataPropertyDefinitionCollection> GetProperties() const { return m_properties; }

private:
    ZolObjectP<KytDataPropertyDefinitionCollection> m_properties = KytDataPropertyDefinitionCollection::Create();
};

using KytUniqueConstraintCollection = ZolCollection<KytUniqueConstraint>;
