#pragma once

#include "schema/physical/KytSmPhSchemaElement.h"

/// Something that stands in the database and commits itself by its state: a database, owner, table, view, index,
/// foreign key or column.
class KytSmPhDbElement : public KytSmPhSchemaElement {
public:
    ZolStringP GetQName() const override;
    /// The name as it stands in SQL.
    virtual ZolStringP GetDbName() const;
    /// The name with '_' for every ':' and '.'.
    ZolStringP GetSafeName() const { return SafeNameOf(GetName()); }
    static ZolStringP SafeNameOf(const ZolStringP& name);

    bool GetExists() const noexcept { return GetElementState() != KytSchemaElementState::Added; }
    /// What is deleted before it has reached the database has nothing to drop, and is detached at once.
    void SetElementState(KytSchemaElementState state) override;
    /// The state in which the running Commit found the element; Unchanged outside Commit.
    KytSchemaElementState GetCommitState() const noexcept { return m_commitState; }

    void Commit(bool fromParent = false) final { Commit(fromParent, false); }
    /// A parent commits its children twice: before and after its own statement. The errors of the element and all
    /// below it are raised before any statement runs.
    void Commit(bool fromParent, bool beforeParent);

protected:
    KytSmPhDbElement(std::wstring_view name, KytSmPhMgr* manager, const KytSmPhDbElement* parent,
                     KytSchemaElementState state);

    /// Whether taking on that state newly marks something that stands in the database for dropping.
    bool WouldBeDropped(KytSchemaElementState state) const noexcept;

    /// Whether this is the pass in which the element is to be committed.
    virtual bool CheckCommitDependencies(bool fromParent, bool beforeParent) const;
    virtual void CommitChildren(bool /*beforeParent*/) {}
    virtual void OnAfterCommit() {}
    /// Takes a deleted element out of its parent.
    virtual void Discard() {}

    /// Each says whether the change is done.
    virtual bool Add() = 0;
    virtual bool Modify() = 0;
    virtual bool Delete() = 0;
    /// The Modify of what cannot be altered: drops it now and leaves it to be added once its table has changed.
    bool Rebuild();

private:
    void CommitSelf();

    KytSchemaElementState m_commitState = KytSchemaElementState::Unchanged;
};
