#pragma once

#include "common/ZolNamedCollection.h"
#include "schema/logical/properties/KytSmLpDataPropertyDefinition.h"

using KytSmLpDataPropertyDefinitionCollection = ZolNamedCollection<KytSmLpDataPropertyDefinition>;

/// The properties of a class, in order. No search finalises a property, so one may search while it is finalising.
class KytSmLpPropertyDefinitionCollection : public ZolNamedCollection<KytSmLpPropertyDefinition> {
public:
    /// The first property that is stored in that column, whatever its case, or null.
    const KytSmLpSimplePropertyDefinition* FindItemByColumn(std::wstring_view columnName) const;
    /// The same, but null unless that property is a data property.
    const KytSmLpDataPropertyDefinition* FindDataPropertyByColumn(std::wstring_view columnName) const;
    /// The last data property that carries the feature id, or nothing.
    ZolObjectP<KytSmLpDataPropertyDefinition> FindFeatIdProperty() const;
};
