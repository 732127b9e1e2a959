/*
 * Builds one view per table and settles what it joins to and how far it is from the class's main
 * table, which has distance 0. LoadDbObjects starts from the data properties; BuildTableView and
 * FindNearestTarget then lead to each other along the dependencies until they reach the main
 * table, a table already seen or a dead end. m_visited holds the views built so far by name, so a
 * table is worked out once.
 */
#include "schema/logical/classes/KytSmLpJoinFinder.h"

#include "schema/io/metaschema/KytSmPhDependency.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kFeatureTableName = L"F_FEATURE";

bool IsJoined(const KytSmLpDbObject& view)
{
    return view.GetJoinDistance() != KytSmLpDbObject::kNotJoined;
}

}  // namespace

KytSmLpJoinFinder::KytSmLpJoinFinder(const KytSmLpClassDefinition& lpClass, View mainView)
    : m_class(lpClass), m_mainView(std::move(mainView))
{
    m_mainView->SetJoinDistance(0);
    m_visited->Add(m_mainView);
}

ZolObjectP<KytSmLpDbObjectCollection> KytSmLpJoinFinder::LoadDbObjects()
{
    auto views = KytSmLpDbObjectCollection::Create();
    views->Add(m_mainView);
    for (const auto& property : *m_class.GetProperties()) {
        const auto data = ZolCast<KytSmLpDataPropertyDefinition>(property);
        if (!data || !data->PeekContainingDbObject())
            continue;
        const View view = GetTableView(data->GetContainingDbObject());
        if (!views->Contains(view->GetName()))
            views->Add(view);
        // The view stays in the result even when no join was found; the property is marked
        // instead.
        if (!IsJoined(*view))
            data->SetDefaultFromContext(true);
    }

    // Views built here are not returned. They are made for m_visited and for the errors that an
    // unusable dependency records.
    for (const KytSmLpDbObject* table : m_class.PeekAncestorTables())
        if (!m_visited->Contains(table->GetName()))
            BuildTableView(table->GetDbObject(), true);
    return views;
}

KytSmLpJoinFinder::View KytSmLpJoinFinder::GetTableView(const ZolObjectP<KytSmPhDbObject>& dbObject)
{
    const View visited = m_visited->FindItem(dbObject->GetName());
    return visited ? visited : BuildTableView(dbObject, false);
}

KytSmLpJoinFinder::View KytSmLpJoinFinder::BuildTableView(const ZolObjectP<KytSmPhDbObject>& dbObject, bool classTable)
{
    auto view = ZolMake<KytSmLpDbObject>(dbObject, *m_class.GetProperties(), classTable);
    // Added before the search for a target, which may come back to this table. If A and B depend
    // on each other, B finds A here, not yet joined, and passes it over; otherwise the recursion
    // would not end.
    m_visited->Add(view);
    if (const auto [target, dependency] = FindNearestTarget(*dbObject); target)
        JoinByDependency(*view, target, *dependency);
    else
        JoinByKey(*view);
    return view;
}

std::pair<KytSmLpJoinFinder::View, const KytSmPhDependency*>
KytSmLpJoinFinder::FindNearestTarget(const KytSmPhDbObject& dbObject)
{
    // The table of classes depends on every feature table, and walking them all for every class would be quadratic.
    // Nothing is nearer than the main table, so that is looked for first.
    const KytSmPhDependencyCollection& dependencies = *dbObject.GetFkDependencies();
    for (const auto& dependency : dependencies)
        if (dependency->GetFkCardinality() == 1 && dependency->GetPkTableName() == m_mainView->GetName())
            return {m_mainView, dependency.Peek()};

    // Asking for a candidate's view settles its own distance first. Of candidates at distances 2
    // and 1 the second wins and this table gets 2; on a tie the first stays.
    std::pair<View, const KytSmPhDependency*> nearest;
    for (const auto& dependency : dependencies) {
        const auto table =
            dependency->GetFkCardinality() == 1 ? m_class.FindTable(dependency->GetPkTableName()) : nullptr;
        const View view = table ? GetTableView(table) : nullptr;
        if (view && IsJoined(*view) && (!nearest.first || view->GetJoinDistance() < nearest.first->GetJoinDistance()))
            nearest = {view, dependency.Peek()};
    }
    return nearest;
}

void KytSmLpJoinFinder::JoinByDependency(KytSmLpDbObject& view, const View& target,
                                         const KytSmPhDependency& dependency) const
{
    view.SetTargetDbObject(target);
    view.SetJoinDistance(target->GetJoinDistance() + 1);
    // A failed join is known by its distance alone: the target and the columns added so far stay
    // in the view. Checking goes on after a failure, so one call can record several errors.
    const auto fail = [&](const ZolMessageText& message, KytSmErrorType type) {
        view.SetJoinDistance(KytSmLpDbObject::kNotJoined);
        if (!m_class.IsDeleted())
            m_class.AddError(message, type);
    };

    const auto sourceNames = dependency.GetFkColumnNames();
    const auto targetNames = dependency.GetPkColumnNames();
    if (sourceNames->IsEmpty() || sourceNames->GetCount() != targetNames->GetCount())
        fail(Message(SmMessage::JoinColumnCount, view.GetName(), target->GetName()), KytSmErrorType::Other);
    for (const ZolStringP& name : *sourceNames) {
        if (const auto column = view.PeekDbObject()->PeekColumns()->FindItem(name))
            view.AddSourceColumn(column);
        else
            fail(Message(SmMessage::JoinColumnMissing, target->GetName(), view.GetName(), name),
                 KytSmErrorType::ColumnMissing);
    }
    for (const ZolStringP& name : *targetNames) {
        if (const auto column = target->PeekDbObject()->PeekColumns()->FindItem(name))
            view.AddTargetColumn(column);
        else
            fail(Message(SmMessage::JoinTargetColumnMissing, target->GetName(), view.GetName(), name),
                 KytSmErrorType::ColumnMissing);
    }
}

void KytSmLpJoinFinder::JoinByKey(KytSmLpDbObject& view) const
{
    // The table of all features is keyed by the feature id, an ancestor's by the identity.
    const bool featureTable = view.GetName().IEquals(kFeatureTableName);
    std::vector<ZolObjectP<KytSmPhColumn>> targets;
    if (featureTable) {
        // The join goes to the main table, so a feature id that is stored elsewhere cannot serve.
        const auto featId = m_class.GetFeatIdProperty();
        if (featId && m_mainView->PeekProperties()->Contains(featId->GetName()))
            targets.push_back(featId->GetColumn());
    } else if (view.IsClassTable()) {
        for (const auto& property : *m_class.GetIdentityProperties())
            targets.push_back(property->GetColumn());
    }
    // No error is recorded here, unlike in JoinByDependency: the view just keeps the distance it
    // was made with.
    if (targets.empty() || std::ranges::any_of(targets, [](const auto& column) { return !column; }))
        return;
    const auto key = view.GetKeyColumns();
    // Pairs are made by position, so two identity columns need a key of exactly two. The table of
    // all features has one target and uses its first key column, whatever else the key holds.
    if (!featureTable && key->GetCount() != std::ssize(targets))
        return;

    view.SetTargetDbObject(m_mainView);
    view.SetJoinDistance(1);
    for (std::int32_t index = 0; index < std::ssize(targets); ++index) {
        view.AddSourceColumn(key->GetItem(index));
        view.AddTargetColumn(targets[index]);
    }
}
