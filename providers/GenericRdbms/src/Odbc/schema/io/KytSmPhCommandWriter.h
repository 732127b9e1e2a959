#pragma once

#include "schema/io/KytSmPhWriter.h"

/// The writer that turns one row into statements, each run at once. The manager's CreateCommandWriter makes one.
class KytSmPhCommandWriter : public KytSmPhWriter {
public:
    /// Empty unless there is exactly one.
    ZolObjectP<KytSmPhRow> GetRow() const
    {
        const auto rows = GetRows();
        return rows->GetCount() == 1 ? rows->GetItem(0) : nullptr;
    }

protected:
    KytSmPhCommandWriter(ZolObjectP<KytSmPhRow> row, KytSmPhMgr& manager) : KytSmPhWriter(manager, std::move(row)) {}
};
