/*
 * Searches the properties of a class by the column that stores them, or by the feature id flag.
 * Each search is a plain walk in collection order and yields null when nothing fits.
 */
#include "schema/logical/properties/KytSmLpPropertyDefinitionCollection.h"

const KytSmLpSimplePropertyDefinition*
KytSmLpPropertyDefinitionCollection::FindItemByColumn(std::wstring_view columnName) const
{
    for (const auto& property : *this) {
        const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(property.Peek());
        if (simple && simple->IsStoredIn(columnName))
            return simple;
    }
    return nullptr;
}

const KytSmLpDataPropertyDefinition*
KytSmLpPropertyDefinitionCollection::FindDataPropertyByColumn(std::wstring_view columnName) const
{
    // The cast sees the first match only. If a geometric property comes first for that column, the
    // result is null, though a later data property may share it.
    return dynamic_cast<const KytSmLpDataPropertyDefinition*>(FindItemByColumn(columnName));
}

ZolObjectP<KytSmLpDataPropertyDefinition> KytSmLpPropertyDefinitionCollection::FindFeatIdProperty() const
{
    ZolObjectP<KytSmLpDataPropertyDefinition> last;
    for (const auto& property : *this)
        if (property->IsFeatId() && property->GetPropertyType() == KytPropertyType::Data)
            last = ZolCast<KytSmLpDataPropertyDefinition>(property);
    return last;
}
