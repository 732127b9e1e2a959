#pragma once

#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhFkey.h"
#include "schema/physical/KytSmPhIndex.h"

class KytDataPropertyDefinition;
class KytSmPhRdIndexReader;
class KytSmPhReader;
class KytSmPhTableIndexReader;

/// One check constraint of a table.
class KytSmPhCheckConstraint : public KytSmDisposable {
public:
    KytSmPhCheckConstraint(std::wstring_view name, std::wstring_view columnName, std::wstring_view clause)
        : m_name(name), m_columnName(columnName), m_clause(clause)
    {
    }

    const ZolStringP& GetName() const noexcept { return m_name; }
    const ZolStringP& GetColumnName() const noexcept { return m_columnName; }
    const ZolStringP& GetClause() const noexcept { return m_clause; }

private:
    ZolStringP m_name;
    ZolStringP m_columnName;
    ZolStringP m_clause;
};

using KytSmPhCheckConstraintCollection = KytSmCollection<KytSmPhCheckConstraint>;
/// Unique constraints, each a list of columns.
using KytSmPhBatchColumnCollection = KytSmCollection<KytSmPhColumnCollection>;

/// A table with its keys, constraints and indexes. It refuses a commit that would lose data.
class KytSmPhTable : public KytSmPhDbObject {
public:
    ZolObjectP<KytSmPhColumnCollection> GetPkeyColumns() const;
    ZolObjectP<KytSmPhBatchColumnCollection> GetUkeyColumns() const;
    ZolObjectP<KytSmPhCheckConstraintCollection> GetCkeys() const;
    ZolObjectP<KytSmPhFkeyCollection> GetFkeys() const;
    ZolObjectP<KytSmPhIndexCollection> GetIndexes() const;

    /// The primary key or else the columns of the smallest unique index; empty when there is neither.
    ZolObjectP<KytSmPhColumnCollection> GetBestIdentity() const;

    /// May be empty.
    const ZolStringP& GetPkeyName() const;
    /// Only for a new table.
    void SetPkeyName(std::wstring_view name);
    /// The key's name, made up when it has none.
    const ZolStringP& GetPkeyDdlName() const;

    void AddPkeyColumn(std::wstring_view columnName);
    /// Adds the column to the unique constraint at that position of GetUkeyColumns.
    void AddUkey(std::int32_t position, std::wstring_view columnName);
    void AddCkey(ZolObjectP<KytSmPhCheckConstraint> constraint) { GetCkeys()->Add(std::move(constraint)); }
    ZolObjectP<KytSmPhIndex> CreateIndex(std::wstring_view name, bool unique);
    void RemoveIndex(const KytSmPhIndex& index) { GetIndexes()->Remove(&index); }
    ZolObjectP<KytSmPhFkey> CreateFkey(std::wstring_view name, std::wstring_view pkTableName,
                                       std::wstring_view pkTableOwner = {});

    /// Each takes this table's rows out of a reader of all the owner's, unless they have been read already.
    void LoadPkeys(const ZolObjectP<KytSmPhReader>& reader) const;
    void LoadUkeys(const ZolObjectP<KytSmPhReader>& reader) const;
    void LoadCkeys(const ZolObjectP<KytSmPhReader>& reader) const;
    void LoadFkeys(const ZolObjectP<KytSmPhReader>& reader) const;
    void LoadIndexes(const ZolObjectP<KytSmPhRdIndexReader>& reader) const;

    virtual bool CanAddNotNullColumn() const { return true; }
    /// The check clause for a property's value constraint; empty where the database gets none.
    virtual ZolStringP GetSqlFragment(std::wstring_view /*columnName*/, const KytDataPropertyDefinition&) const
    {
        return {};
    }
    ZolStringP GetAddSql() const;
    ZolStringP GetAddHdrSql() const { return L"create table " + GetDbQName(); }
    ZolStringP GetDeleteSql() const { return L"drop table " + GetDbQName(); }
    ZolStringP GetAddColHdrSql() const { return L"alter table " + GetDdlQName() + L" add"; }
    ZolStringP GetDeleteColHdrSql() const { return L"alter table " + GetDdlQName() + L" drop column "; }
    virtual ZolStringP GetPkeySql() const;
    virtual ZolStringP GetUkeysSql() const;
    ZolStringP GetCkeysSql() const;

    virtual void DeleteRows() = 0;
    void CommitFkeys(bool beforeParent);

    /// The modes of an existing table cannot change.
    void SetLtMode(std::int32_t mode) override;
    void SetLockingMode(std::int32_t mode) override;
    std::vector<KytLockType> GetLockTypes() const override;

    /// Deleting a table that holds rows records "KYTSM_216".
    void SetElementState(KytSchemaElementState state) override;
    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    KytSmPhTable(std::wstring_view name, KytSmPhOwner& owner, KytSchemaElementState state)
        : KytSmPhDbObject(name, owner, state)
    {
    }

    virtual ZolObjectP<KytSmPhReader> CreatePkeyReader() = 0;
    virtual ZolObjectP<KytSmPhReader> CreateFkeyReader() = 0;
    virtual ZolObjectP<KytSmPhRdIndexReader> CreateIndexReader() = 0;
    virtual ZolObjectP<KytSmPhIndex> NewIndex(std::wstring_view name, bool unique, KytSchemaElementState state) = 0;
    virtual ZolObjectP<KytSmPhIndex> NewSpatialIndex(std::wstring_view name, bool unique,
                                                     KytSchemaElementState state) = 0;
    virtual ZolObjectP<KytSmPhFkey> NewFkey(std::wstring_view name, std::wstring_view pkTableName,
                                            std::wstring_view pkTableOwner, KytSchemaElementState state) = 0;

    /// Each says whether the column's change is done.
    virtual bool AddColumn(KytSmPhColumn& column) = 0;
    virtual bool ModifyColumn(KytSmPhColumn& column) = 0;
    virtual bool DeleteColumn(KytSmPhColumn& column) = 0;

private:
    KytSmPhTable& Loader() const { return const_cast<KytSmPhTable&>(*this); }
    ZolObjectP<KytSmPhReader> OwnRows(const ZolObjectP<KytSmPhReader>& reader) const;
    ZolObjectP<KytSmPhReader> CreateConstraintReader(std::wstring_view type) const;
    ZolObjectP<KytSmPhColumn> ColumnOf(const KytSmPhReader& row) const;
    ZolObjectP<KytSmPhColumn> RequireColumn(std::wstring_view name, const ZolMessage& missing) const;
    void ReadPkeys(const ZolObjectP<KytSmPhReader>& rows) const;
    void ReadUkeys(const ZolObjectP<KytSmPhReader>& rows) const;
    void ReadCkeys(const ZolObjectP<KytSmPhReader>& rows) const;
    void ReadFkeys(const ZolObjectP<KytSmPhReader>& rows) const;

    void CommitChildren(bool beforeParent) override;
    void CommitColumns(bool beforeParent);
    void CommitIndexes(bool beforeParent);
    ZolExceptionP ChainNotNullErrors(ZolExceptionP cause) const;

    mutable ZolObjectP<KytSmPhColumnCollection> m_pkeyColumns;
    mutable ZolObjectP<KytSmPhBatchColumnCollection> m_ukeys;
    mutable ZolObjectP<KytSmPhCheckConstraintCollection> m_ckeys;
    mutable ZolObjectP<KytSmPhFkeyCollection> m_fkeys;
    mutable ZolObjectP<KytSmPhIndexCollection> m_indexes;
    mutable ZolStringP m_pkeyName;
};
