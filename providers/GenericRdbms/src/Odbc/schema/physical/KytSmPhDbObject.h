#pragma once

#include "common/ZolStringCollection.h"
#include "schema/physical/KytSmPhColumn.h"

#include <vector>

class KytSmPhDependency;
class KytSmPhOwner;
class KytSmPhRdColumnReader;

using KytSmPhDependencyCollection = KytSmCollection<KytSmPhDependency>;

/// Something with columns: a table, view, index or temporary object. What is read from the database is read on first
/// use and kept; a load that fails is tried again.
class KytSmPhDbObject : public KytSmPhDbElement {
public:
    using Column = ZolObjectP<KytSmPhColumn>;

    /// Null for a temporary object.
    KytSmPhOwner* PeekOwner() const noexcept { return m_owner; }

    /// The name as it stands in SQL, behind its owner's where that is needed.
    virtual ZolStringP GetDbQName() const = 0;
    virtual ZolStringP GetDdlName() const { return GetDbName(); }
    virtual ZolStringP GetDdlQName() const { return GetDbQName(); }
    ZolStringP GetDefaultSchemaName() const;
    virtual ZolStringP GetTablespace() const { return {}; }

    /// The table at the end of a chain of views; empty when that is not found.
    virtual ZolObjectP<KytSmPhDbObject> GetRootDbObject() { return this; }
    bool GetHasData() const;

    ZolObjectP<KytSmPhColumnCollection> GetColumns() const;
    const KytSmPhColumnCollection* PeekColumns() const { return GetColumns().Peek(); }
    ZolObjectP<ZolStringCollection> GetColumnDbNames() const { return GetColumnDbNames(*GetColumns()); }
    static ZolObjectP<ZolStringCollection> GetColumnDbNames(const KytSmPhColumnCollection& columns);

    /// The joins that the metaschema records in which this is the foreign-key table; never null.
    const KytSmPhDependencyCollection* GetFkDependencies() const;

    std::int32_t GetLtMode() const noexcept { return m_ltMode; }
    virtual void SetLtMode(std::int32_t mode) { m_ltMode = mode; }
    std::int32_t GetLockingMode() const noexcept { return m_lockingMode; }
    virtual void SetLockingMode(std::int32_t mode) { m_lockingMode = mode; }
    virtual std::vector<KytLockType> GetLockTypes() const { return {}; }

    /// Makes a column of this object; only with `attach` does it become one of its columns.
    Column CreateColumn(KytSmPhColumnDefinition definition, std::wstring_view rootName = {}, bool attach = true);
    Column CreateColumnBLOB(std::wstring_view name, bool nullable, std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::BLOB, nullable}, rootName, attach);
    }
    Column CreateColumnChar(std::wstring_view name, bool nullable, std::int32_t length, std::wstring_view rootName = {},
                            bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::String, nullable, length}, rootName, attach);
    }
    Column CreateColumnDate(std::wstring_view name, bool nullable, std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Date, nullable}, rootName, attach);
    }
    Column CreateColumnDecimal(std::wstring_view name, bool nullable, std::int32_t precision, std::int32_t scale,
                               std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Decimal, nullable, precision, scale}, rootName, attach);
    }
    Column CreateColumnSingle(std::wstring_view name, bool nullable, std::wstring_view rootName = {},
                              bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Single, nullable}, rootName, attach);
    }
    Column CreateColumnDouble(std::wstring_view name, bool nullable, std::wstring_view rootName = {},
                              bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Double, nullable}, rootName, attach);
    }
    Column CreateColumnBool(std::wstring_view name, bool nullable, std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Bool, nullable}, rootName, attach);
    }
    Column CreateColumnByte(std::wstring_view name, bool nullable, std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Byte, nullable}, rootName, attach);
    }
    Column CreateColumnInt16(std::wstring_view name, bool nullable, bool autoincrement = false,
                             std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Int16, nullable, 0, 0, autoincrement}, rootName, attach);
    }
    Column CreateColumnInt32(std::wstring_view name, bool nullable, bool autoincrement = false,
                             std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Int32, nullable, 0, 0, autoincrement}, rootName, attach);
    }
    Column CreateColumnInt64(std::wstring_view name, bool nullable, bool autoincrement = false,
                             std::wstring_view rootName = {}, bool attach = true)
    {
        return CreateColumn({name, KytSmPhColumnType::Int64, nullable, 0, 0, autoincrement}, rootName, attach);
    }
    Column CreateColumnGeom(std::wstring_view name, ZolObjectP<KytSmPhScInfo> scInfo, bool hasElevation,
                            bool hasMeasure, std::wstring_view rootName = {}, bool attach = true);
    /// Stands for a column that the database has already.
    Column CreateColumnUnknown(std::wstring_view name, std::wstring_view typeName, bool nullable, std::int32_t length,
                               std::int32_t scale, std::wstring_view rootName = {}, bool attach = true);
    /// A string column for the names of database objects.
    Column CreateColumnDbObject(std::wstring_view name, bool nullable, std::wstring_view rootName = {},
                                bool attach = true);

    ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const override;

protected:
    KytSmPhDbObject(std::wstring_view name, KytSmPhOwner& owner, KytSchemaElementState state);
    /// An unnamed object without owner.
    explicit KytSmPhDbObject(KytSmPhMgr& manager);

    virtual Column NewColumn(KytSmPhColumnDefinition definition) = 0;
    /// May be empty, for an object whose columns are not in the catalogue.
    virtual ZolObjectP<KytSmPhRdColumnReader> CreateColumnReader() = 0;

    /// The columns as they are now; none while they have not been read, and so cannot have changed.
    std::vector<Column> KnownColumns() const;

    void OnAfterCommit() override;
    void Discard() override;

private:
    ZolObjectP<KytSmPhColumnCollection> LoadColumns();

    KytSmPhOwner* m_owner = nullptr;
    mutable ZolObjectP<KytSmPhColumnCollection> m_columns;
    mutable ZolObjectP<KytSmPhDependencyCollection> m_fkDependencies;
    std::int32_t m_ltMode = 0;
    std::int32_t m_lockingMode = 0;
};

/// Stands in for the table of a row that has none, so that the row's fields have columns.
class KytSmPhTempObject : public KytSmPhDbObject {
protected:
    explicit KytSmPhTempObject(KytSmPhMgr& manager) : KytSmPhDbObject(manager) {}

private:
    bool Add() override { return true; }
    bool Modify() override { return true; }
    bool Delete() override { return true; }
};

using KytSmPhDbObjectCollection = KytSmNamedCollection<KytSmPhDbObject>;
