#pragma once

#include "schema/physical/KytSmPhDatabase.h"
#include "schema/rdbms/physical/KytSmPhGrdOwner.h"

#include <optional>

/// The database of an ODBC connection. It is neither created nor dropped.
class KytSmPhOdbcDatabase : public KytSmPhDatabase {
public:
    KytSmPhOdbcDatabase(std::wstring_view name, KytSmPhMgr& manager)
        : KytSmPhDatabase(name, manager, KytSchemaElementState::Unchanged)
    {
    }

    /// The empty name gives the default owner, without a look at the catalogue.
    ZolObjectP<KytSmPhOwner> FindOwner(std::wstring_view name) override;
    void SetCurrent() override;
    ZolObjectP<KytSmPhRdOwnerReader> CreateOwnerReader(std::wstring_view ownerName = {}) override;

private:
    ZolObjectP<KytSmPhOwner> NewOwner(std::wstring_view name, bool hasMetaSchema, KytSchemaElementState state) override;
    bool Add() override { return true; }
    bool Modify() override { return true; }
    bool Delete() override { return true; }
};

/// A data store of an ODBC connection: a database or a schema, as the table of spellings has it.
///
/// An existing one has the metaschema only when it carries the mark that the scripts leave in f_options. Tables that
/// merely have the metaschema's names are somebody's data.
class KytSmPhOdbcOwner : public KytSmPhGrdOwner {
public:
    KytSmPhOdbcOwner(std::wstring_view name, bool hasMetaSchema, KytSmPhDatabase& database, KytSchemaElementState state)
        : KytSmPhGrdOwner(name, hasMetaSchema, database, state)
    {
    }

    bool GetHasMetaSchema() const override;
    ZolStringP GetDefaultSchemaName() const override;
    void SetCurrent() override;

    ZolObjectP<KytSmPhRdDbObjectReader> CreateDbObjectReader(std::wstring_view objectName = {}) override;
    ZolObjectP<KytSmPhReader> CreateConstraintReader(std::wstring_view tableName,
                                                     std::wstring_view constraintType) override;
    ZolObjectP<KytSmPhReader> CreateConstraintReader(std::wstring_view constraintName) override;

private:
    ZolObjectP<KytSmPhTable> NewTable(std::wstring_view name, KytSchemaElementState state) override;
    ZolObjectP<KytSmPhView> NewView(std::wstring_view name, KytSmPhView::Root root,
                                    KytSchemaElementState state) override;

    /// A data store whose metaschema cannot be completed is dropped again.
    bool Add() override;
    bool Modify() override { return true; }
    bool Delete() override;

    void RunOnStore(std::wstring_view format, bool direct);
    ZolObjectP<ZolStringCollection> GetScriptKeywords() const;
    bool CarriesMark();

    mutable std::optional<bool> m_marked;
};
