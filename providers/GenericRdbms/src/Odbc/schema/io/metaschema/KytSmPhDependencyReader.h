#pragma once

#include "schema/io/KytSmPhReader.h"
#include "schema/io/metaschema/KytSmPhDependency.h"

/// Reads the joins recorded in f_attributedependencies.
class KytSmPhDependencyReader : public KytSmPhReader {
public:
    /// An empty name stands for any table. With two names, `both` says whether a join must match both or either.
    KytSmPhDependencyReader(std::wstring_view pkTable, std::wstring_view fkTable, bool both, KytSmPhMgr& manager);

    ZolStringP GetPkTableName() const;
    ZolObjectP<KytSmPhColumnList> GetPkColumnNames() const;
    ZolStringP GetFkTableName() const;
    ZolObjectP<KytSmPhColumnList> GetFkColumnNames() const;
    /// 0 when none is recorded.
    std::int32_t GetFkCardinality() const;
    ZolStringP GetIdentityColumn() const { return GetString({}, L"identitycolumn"); }
    ZolStringP GetOrderType() const { return GetString({}, L"ordertype"); }

    /// The current row as an element of `parent`.
    ZolObjectP<KytSmPhDependency> GetDependency(const KytSmPhSchemaElement& parent) const;
};
