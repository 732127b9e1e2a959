#pragma once

#include "schema/physical/KytSmPhTable.h"
#include "schema/physical/KytSmPhView.h"

// The tables, views, indexes and foreign keys of any relational database: they run their statements on the session of
// their manager, which is a KytSmPhGrdMgr.

class KytSmPhGrdTable : public KytSmPhTable {
public:
    /// What the table's columns and foreign keys run their statements through.
    void ExecuteDDL(std::wstring_view statement, bool direct = true) const;
    void DeleteRows() override { ExecuteDDL(L"delete from " + GetDbQName(), false); }

    /// Each sets its mode to 1 when the table has the column.
    void SetLockingModeIfColumn(std::wstring_view columnName);
    void SetLtModeIfColumn(std::wstring_view columnName);

protected:
    using KytSmPhTable::KytSmPhTable;

private:
    bool AddColumn(KytSmPhColumn& column) override;
    /// A column's changes are not carried to the database.
    bool ModifyColumn(KytSmPhColumn&) override { return true; }
    bool DeleteColumn(KytSmPhColumn& column) override;
};

class KytSmPhGrdView : public KytSmPhView {
protected:
    using KytSmPhView::KytSmPhView;

    /// Runs a statement about this view.
    virtual void ExecuteDDL(std::wstring_view statement) const;

private:
    bool Add() override;
    bool Modify() override { return Rebuild(); }
    bool Delete() override;
};

class KytSmPhGrdIndex : public KytSmPhIndex {
protected:
    using KytSmPhIndex::KytSmPhIndex;

    /// Runs a statement about this index.
    virtual void ExecuteDDL(std::wstring_view statement) const;
    virtual ZolStringP GetDeleteSql() const { return L"drop index " + GetDdlQName(); }

private:
    bool Add() override;
    bool Modify() override { return Rebuild(); }
    bool Delete() override;
};

class KytSmPhGrdFkey : public KytSmPhFkey {
public:
    KytSmPhGrdFkey(std::wstring_view name, KytSmPhGrdTable& table, std::wstring_view pkTableName,
                   std::wstring_view pkTableOwner, KytSchemaElementState state)
        : KytSmPhFkey(name, table, pkTableName, pkTableOwner, state)
    {
    }

private:
    bool Add() override;
    bool Modify() override { return Rebuild(); }
    bool Delete() override;
};
