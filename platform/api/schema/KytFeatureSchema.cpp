/*
 * Builds a schema around a child list that makes it the parent of each class put in, and gives
 * KytSchemaElement access to those classes when it accepts changes.
 */
#include "api/schema/KytFeatureSchema.h"

#include "api/schema/KytElementLists.h"

ZolObjectP<KytFeatureSchema> KytFeatureSchema::Create(std::wstring_view name, std::wstring_view description)
{
    return ZolAdopt(new KytFeatureSchema(name, description));
}

KytFeatureSchema::KytFeatureSchema(std::wstring_view name, std::wstring_view description)
    : KytSchemaElement(name, description), m_classes(ZolMake<KytChildList<KytClassDefinition>>(*this))
{
}

std::vector<ZolObjectP<KytSchemaElement>> KytFeatureSchema::GetChildren() const
{
    return {m_classes->begin(), m_classes->end()};
}

void KytFeatureSchema::RemoveDeletedChildren(ChangeMark mark)
{
    // Each removal counts as a change of the schema; AcceptChanges restores the earlier stamp
    // afterwards.
    KytRemoveIf(*m_classes, KytIsDeletedBy(mark));
}
