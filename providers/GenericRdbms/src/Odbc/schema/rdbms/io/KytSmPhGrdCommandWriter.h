#pragma once

#include "schema/io/KytSmPhCommandWriter.h"

#include <memory>

class GdbiPreparedStatement;

/// A command writer over the connection's session. Its insert is prepared once and kept.
///
/// A table that the data store lacks is refused, and so is a value for a column that it lacks: nothing that a caller
/// has set is silently dropped.
class KytSmPhGrdCommandWriter : public KytSmPhCommandWriter {
public:
    KytSmPhGrdCommandWriter(ZolObjectP<KytSmPhRow> row, KytSmPhMgr& manager);
    ~KytSmPhGrdCommandWriter() override;

    /// Leaves out the columns whose values the database generates.
    void Add() override;
    void Modify(std::wstring_view clause) override;
    void Delete(std::wstring_view clause) override;

private:
    ZolStringP GetTableSql() const;

    std::unique_ptr<GdbiPreparedStatement> m_insert;
    ZolStringP m_insertSql;
};
