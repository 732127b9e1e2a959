#pragma once

#include "schema/logical/classes/KytSmLpDbObject.h"

class KytSmPhDependency;

/// Finds, for a class that is being finalised, the tables that hold its properties and how each is joined to its main
/// table: by the shortest chain of recorded one-to-one dependencies or, for an ancestor's table, by the identity.
/// Tables are told apart by name alone. A join that cannot be made is recorded as an error of the class.
class KytSmLpJoinFinder {
public:
    KytSmLpJoinFinder(const KytSmLpClassDefinition& lpClass, ZolObjectP<KytSmLpDbObject> mainView);

    /// The main table, then the others that hold a data property.
    ZolObjectP<KytSmLpDbObjectCollection> LoadDbObjects();

private:
    using View = ZolObjectP<KytSmLpDbObject>;

    View GetTableView(const ZolObjectP<KytSmPhDbObject>& dbObject);
    View BuildTableView(const ZolObjectP<KytSmPhDbObject>& dbObject, bool classTable);
    std::pair<View, const KytSmPhDependency*> FindNearestTarget(const KytSmPhDbObject& dbObject);
    void JoinByDependency(KytSmLpDbObject& view, const View& target, const KytSmPhDependency& dependency) const;
    void JoinByKey(KytSmLpDbObject& view) const;

    const KytSmLpClassDefinition& m_class;
    View m_mainView;
    ZolObjectP<KytSmLpDbObjectCollection> m_visited = KytSmLpDbObjectCollection::Create();
};
