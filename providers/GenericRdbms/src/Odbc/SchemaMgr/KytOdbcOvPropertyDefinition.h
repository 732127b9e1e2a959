#pragma once

#include "SchemaMgr/KytOdbcOvTable.h"
#include "common/ZolRestrictedNamedCollection.h"
#include "overrides/KytRdbmsOvPropertyDefinition.h"

/// What the ODBC mappings of all kinds of property have in common.
class KytOdbcOvPropertyDefinition : public virtual KytRdbmsOvPropertyDefinition {
protected:
    KytOdbcOvPropertyDefinition() = default;
};

/// Names the column of the data property of the same name.
class KytOdbcOvDataPropertyDefinition final : public KytRdbmsOvDataPropertyDefinition,
                                              public KytOdbcOvPropertyDefinition {
public:
    ~KytOdbcOvDataPropertyDefinition() override;

    static ZolObjectP<KytOdbcOvDataPropertyDefinition> Create(std::wstring_view name = {});

    /// Empty when none is set.
    ZolObjectP<KytOdbcOvColumn> GetColumn() const;
    void SetColumn(ZolObjectP<KytOdbcOvColumn> column);

private:
    explicit KytOdbcOvDataPropertyDefinition(std::wstring_view name) : KytRdbmsOvPropertyDefinition(name) {}
};

/// Names the X, Y and Z columns, or the one binary column, of the geometric property of the same name.
class KytOdbcOvGeometricPropertyDefinition final : public KytRdbmsOvGeometricPropertyDefinition,
                                                   public KytOdbcOvPropertyDefinition {
public:
    ~KytOdbcOvGeometricPropertyDefinition() override;

    static ZolObjectP<KytOdbcOvGeometricPropertyDefinition> Create(std::wstring_view name = {});

private:
    explicit KytOdbcOvGeometricPropertyDefinition(std::wstring_view name) : KytRdbmsOvPropertyDefinition(name) {}
};

/// The property mappings of a class, seen as the ODBC types.
class KytOdbcOvPropertyDefinitionCollection final
    : public ZolRestrictedNamedCollection<KytOdbcOvPropertyDefinition, KytRdbmsOvPropertyDefinition> {
public:
    ~KytOdbcOvPropertyDefinitionCollection() override;

    static ZolObjectP<KytOdbcOvPropertyDefinitionCollection>
    Create(ZolObjectP<KytRdbmsOvPropertyDefinitionCollection> base = {});

private:
    using ZolRestrictedNamedCollection::ZolRestrictedNamedCollection;
};
