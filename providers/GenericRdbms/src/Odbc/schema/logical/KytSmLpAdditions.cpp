/*
 * Collects the qualified names of what a change adds and later marks the elements of those names
 * as deleted in another collection. Names rather than pointers link the two steps, so the
 * collection given to the constructor need not outlive it. Both steps skip configured schemas.
 */
#include "schema/logical/KytSmLpAdditions.h"

#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

namespace {

/// Visits every schema, class and property that can be committed, without finalising any.
template <class Visit>
void ForEachElement(const KytSmLpSchemaCollection& schemas, Visit visit)
{
    for (const auto& schema : schemas) {
        if (schema->IsConfigured())
            continue;
        visit(*schema);
        for (const auto& lpClass : *schema->PeekClasses()) {
            visit(*lpClass);
            for (const auto& property : *lpClass->GetProperties())
                visit(*property);
        }
    }
}

}  // namespace

KytSmLpAdditions::KytSmLpAdditions(const KytSmLpSchemaCollection& changed)
{
    ForEachElement(changed, [this](const KytSmLpSchemaElement& element) {
        if (element.IsAdded())
            m_qualifiedNames.insert(element.GetQName());
    });
}

void KytSmLpAdditions::MarkDeleted(KytSmLpSchemaCollection& schemas) const
{
    ForEachElement(schemas, [this](KytSmLpSchemaElement& element) {
        // A schema marked here passes the state on to its classes before the walk reaches them.
        if (m_qualifiedNames.contains(element.GetQName()))
            element.SetElementState(KytSchemaElementState::Deleted);
    });
}
