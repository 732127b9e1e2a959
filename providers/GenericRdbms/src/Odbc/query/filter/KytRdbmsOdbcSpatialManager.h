#pragma once

#include "connection/services/KytRdbmsSpatialManager.h"

#include <array>

/// A spatial condition on a point that lies in X and Y columns: a range for each, from the envelope of the
/// condition's geometry. Raises for any other property, and for an operation that an envelope cannot stand in for.
/// Where both columns hold doubles, the four bounds can also be parameters: X's least and greatest, then Y's.
class KytRdbmsOdbcSpatialSqlFilter final : public KytRdbmsSpatialSqlFilter {
public:
    KytRdbmsOdbcSpatialSqlFilter(const KytSmLpGeometricPropertyDefinition& property,
                                 const KytGeometricCondition& condition);

    static ZolObjectP<KytRdbmsOdbcSpatialSqlFilter> Create(const KytSmLpGeometricPropertyDefinition& property,
                                                           const KytGeometricCondition& condition)
    {
        return ZolMake<KytRdbmsOdbcSpatialSqlFilter>(property, condition);
    }

    ZolStringP GetSql() const override { return m_sql; }
    ZolStringP GetSql(std::vector<double>& parameters) const override;

private:
    ZolStringP m_sql;
    /// Empty where the bounds are to stay literals.
    ZolStringP m_parameterSql;
    std::array<double, 4> m_bounds{};
};

/// The spatial manager of an ODBC connection: it searches by ordinate ranges, and keeps no indexes.
class KytRdbmsOdbcSpatialManager final : public KytRdbmsSpatialManagerStub {
public:
    static ZolObjectP<KytRdbmsOdbcSpatialManager> Create() { return ZolMake<KytRdbmsOdbcSpatialManager>(); }

    ZolObjectP<KytRdbmsSpatialSqlFilter> CreateSpatialSqlFilter(const Property& property,
                                                                const KytGeometricCondition& condition) override
    {
        return KytRdbmsOdbcSpatialSqlFilter::Create(property, condition);
    }
};
