/*
 * Maintains a class's properties and base class, and works out the inherited properties anew at
 * each request by walking the chain of ancestors. Changes to the base class or the base properties
 * end in OnListChanged, which marks the class as modified and lets KytClassLink break circles of
 * classes that keep each other alive. For that walk GetClassLinks supplies the links that leave a
 * class.
 */
#include "api/schema/KytClassDefinition.h"

#include "api/schema/KytElementLists.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

namespace {

/// The class and its ancestors, nearest first; each is listed once even if they derive from each other in a circle.
std::vector<const KytClassDefinition*> LineageOf(const KytClassDefinition& start)
{
    std::vector<const KytClassDefinition*> lineage;
    std::unordered_set<const KytClassDefinition*> listed;
    // The insertion fails at the first class seen before: if A derives from B and B from A, the
    // walk from A gives A, B and stops.
    for (auto* next = &start; next && listed.insert(next).second; next = next->GetBaseClass().Peek())
        lineage.push_back(next);
    return lineage;
}

}  // namespace

KytClassDefinition::KytClassDefinition(std::wstring_view name, std::wstring_view description)
    : KytSchemaElement(name, description),
      m_properties(ZolMake<KytChildList<KytPropertyDefinition>>(*this)),
      m_identityProperties(ZolMake<KytWatchedList<KytDataPropertyDefinitionCollection>>(*this)),
      m_uniqueConstraints(ZolMake<KytWatchedList<KytUniqueConstraintCollection>>(*this))
{
}

void KytClassDefinition::SetBaseClass(const ZolObjectP<KytClassDefinition>& baseClass)
{
    if (baseClass == GetBaseClass())
        return;
    // The link has to be set before OnListChanged, which looks for circles through it.
    m_baseClass.Set(baseClass);
    OnListChanged();
}

ZolObjectP<KytPropertyDefinitionCollection> KytClassDefinition::GetBaseProperties() const
{
    const auto result = KytPropertyDefinitionCollection::Create();
    const auto take = [&](const auto& properties) {
        // The first property of a name wins, so an ancestor's property comes before one of the
        // same name further down.
        for (const auto& property : properties)
            if (!result->Contains(property->GetName()))
                result->Add(property);
    };
    const auto lineage = LineageOf(*this);
    // Runs from the farthest ancestor down to this class, whose own properties are left out.
    for (const KytClassDefinition* member : lineage | std::views::reverse) {
        take(member->m_baseProperties);
        if (member != this)
            take(*member->m_properties);
    }
    return result;
}

void KytClassDefinition::SetBaseProperties(const ZolObjectP<KytPropertyDefinitionCollection>& properties)
{
    // Null just empties the list. The items are copied, so later additions to the caller's
    // collection do not show here.
    m_baseProperties.clear();
    if (properties)
        m_baseProperties.assign(properties->begin(), properties->end());
    OnListChanged();
}

std::vector<ZolObjectP<KytSchemaElement>> KytClassDefinition::GetChildren() const
{
    return {m_properties->begin(), m_properties->end()};
}

void KytClassDefinition::RemoveDeletedChildren(ChangeMark mark)
{
    const auto deleted = KytIsDeletedBy(mark);
    // A constraint goes when any of its properties does: keeping (a, b) as (a) alone would demand
    // more than before.
    KytRemoveIf(*m_uniqueConstraints,
                [&](const auto& constraint) { return std::ranges::any_of(*constraint->GetProperties(), deleted); });
    KytRemoveIf(*m_identityProperties, deleted);
    KytRemoveIf(*m_properties, deleted);
}

void KytClassDefinition::OnListChanged()
{
    MarkModified();
    KytClassLink::BreakCircles(*this);
}

std::vector<KytClassLink*> KytClassDefinition::GetClassLinks()
{
    std::vector<KytClassLink*> links{&m_baseClass};
    const auto collect = [&](const auto& properties) {
        // A property that refers to no class has no link to offer.
        for (const auto& property : properties)
            if (KytClassLink* link = property->PeekClassLink())
                links.push_back(link);
    };
    collect(*m_properties);
    collect(m_baseProperties);
    return links;
}
