/*
 * Gives the tables, views, indexes and temporary objects of an ODBC connection their shared
 * behaviour through one template laid over the generic base of each. The template settles the
 * qualified name, the making of columns and the column reader; the classes below it override only
 * what differs. Views and indexes write their DDL with the bare name and run it through
 * ExecuteInOwner, which makes the owner's store current first.
 */
#pragma once

#include "schema/rdbms/physical/KytSmPhGrdDbObjects.h"
#include "schema/rdbms/physical/KytSmPhGrdOwner.h"

/// What every database object of an ODBC connection has: its qualified name, its kind of column and the catalogue's
/// list of them.
template <class Base>
class KytSmPhOdbcDbObject : public Base {
public:
    ZolStringP GetDbQName() const override;

protected:
    using Base::Base;

    /// Runs the statement with the object's owner as the current data store.
    void ExecuteInOwner(std::wstring_view statement) const;

    ZolObjectP<KytSmPhColumn> NewColumn(KytSmPhColumnDefinition definition) override;
    ZolObjectP<KytSmPhRdColumnReader> CreateColumnReader() override;
};

class KytSmPhOdbcTable : public KytSmPhOdbcDbObject<KytSmPhGrdTable> {
public:
    KytSmPhOdbcTable(std::wstring_view name, KytSmPhGrdOwner& owner, KytSchemaElementState state)
        : KytSmPhOdbcDbObject(name, owner, state)
    {
    }

    ZolStringP GetPkeySql() const override;

private:
    ZolObjectP<KytSmPhReader> CreatePkeyReader() override;
    ZolObjectP<KytSmPhReader> CreateFkeyReader() override;
    ZolObjectP<KytSmPhRdIndexReader> CreateIndexReader() override;
    ZolObjectP<KytSmPhIndex> NewIndex(std::wstring_view name, bool unique, KytSchemaElementState state) override;
    /// Always raises.
    ZolObjectP<KytSmPhIndex> NewSpatialIndex(std::wstring_view name, bool unique, KytSchemaElementState state) override;
    ZolObjectP<KytSmPhFkey> NewFkey(std::wstring_view name, std::wstring_view pkTableName,
                                    std::wstring_view pkTableOwner, KytSchemaElementState state) override;

    bool Add() override;
    // Reports success without running a statement.
    bool Modify() override { return true; }
    bool Delete() override;
};

class KytSmPhOdbcView : public KytSmPhOdbcDbObject<KytSmPhGrdView> {
public:
    KytSmPhOdbcView(std::wstring_view name, Root root, KytSmPhGrdOwner& owner, KytSchemaElementState state)
        : KytSmPhOdbcDbObject(name, std::move(root), owner, state)
    {
    }

    // The bare name finds the right view only because ExecuteDDL below runs in the owner's store.
    // Change one of the two and the other must follow.
    ZolStringP GetDdlQName() const override { return GetDbName(); }
    ZolStringP GetRootObjectSql() const override;

private:
    void ExecuteDDL(std::wstring_view statement) const override { ExecuteInOwner(statement); }
};

class KytSmPhOdbcIndex : public KytSmPhOdbcDbObject<KytSmPhGrdIndex> {
public:
    KytSmPhOdbcIndex(std::wstring_view name, KytSmPhOdbcTable& table, bool unique, KytSchemaElementState state)
        : KytSmPhOdbcDbObject(name, table, unique, state)
    {
    }

    ZolStringP GetDdlQName() const override { return GetDbName(); }

private:
    // Replaces the template's reader with none, so code that asks an index for its column reader
    // must expect null.
    ZolObjectP<KytSmPhRdColumnReader> CreateColumnReader() override { return nullptr; }
    // Needed for the same reason as in the view: GetDdlQName leaves out the owner.
    void ExecuteDDL(std::wstring_view statement) const override { ExecuteInOwner(statement); }
    ZolStringP GetDeleteSql() const override;
};

using KytSmPhOdbcFkey = KytSmPhGrdFkey;

class KytSmPhOdbcTempObject : public KytSmPhOdbcDbObject<KytSmPhTempObject> {
public:
    // There is no owner to pass, only the manager.
    explicit KytSmPhOdbcTempObject(KytSmPhMgr& manager) : KytSmPhOdbcDbObject(manager) {}
};
