#pragma once

#include "overrides/KytRdbmsOvTable.h"

/// The table that holds a class in an ODBC data source.
class KytOdbcOvTable final : public KytRdbmsOvTable {
public:
    ~KytOdbcOvTable() override;

    static ZolObjectP<KytOdbcOvTable> Create(std::wstring_view name = {});

private:
    explicit KytOdbcOvTable(std::wstring_view name) : KytRdbmsOvTable(name) {}
};

/// The column that holds a data property in an ODBC data source.
class KytOdbcOvColumn final : public KytRdbmsOvColumn {
public:
    ~KytOdbcOvColumn() override;

    static ZolObjectP<KytOdbcOvColumn> Create(std::wstring_view name = {});

private:
    explicit KytOdbcOvColumn(std::wstring_view name) : KytRdbmsOvColumn(name) {}
};
