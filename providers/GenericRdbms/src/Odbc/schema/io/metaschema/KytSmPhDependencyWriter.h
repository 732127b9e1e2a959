#pragma once

#include "schema/io/KytSmPhWriter.h"

class KytSmPhColumnList;
struct KytSmPhMtRow;

/// Writes the rows of a table in which a pair of table names is the key.
class KytSmPhTablePairWriter : public KytSmPhWriter {
public:
    void ModifyByTables(std::wstring_view pkTable, std::wstring_view fkTable);
    void DeleteByTables(std::wstring_view pkTable, std::wstring_view fkTable);

protected:
    KytSmPhTablePairWriter(const KytSmPhMtRow& row, KytSmPhMgr& manager);

private:
    ZolStringP WhereTables(std::wstring_view pkTable, std::wstring_view fkTable) const;
};

/// Writes the rows of f_attributedependencies: the joins between tables.
class KytSmPhDependencyWriter : public KytSmPhTablePairWriter {
public:
    explicit KytSmPhDependencyWriter(KytSmPhMgr& manager);

    void SetPkTableName(std::wstring_view value);
    void SetPkColumnNames(const KytSmPhColumnList& columns);
    void SetFkTableName(std::wstring_view value);
    void SetFkColumnNames(const KytSmPhColumnList& columns);
    void SetFkCardinality(std::int32_t value) { SetDouble({}, L"fkcardinality", value); }
};

/// Writes the rows of f_associationdefinition. Its fields are set by name.
class KytSmPhAssociationWriter : public KytSmPhTablePairWriter {
public:
    explicit KytSmPhAssociationWriter(KytSmPhMgr& manager);
};
