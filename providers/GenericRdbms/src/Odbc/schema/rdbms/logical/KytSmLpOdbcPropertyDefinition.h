#pragma once

#include "schema/rdbms/logical/KytSmLpGrdPropertyDefinition.h"

struct KytSmLpOrdinateNames;

/// A data property of an ODBC data source.
class KytSmLpOdbcDataPropertyDefinition final : public KytSmLpGrdDataPropertyDefinition {
public:
    KytSmLpOdbcDataPropertyDefinition(const KytDataPropertyDefinition& host, KytSmLpClassDefinition& parent);
    KytSmLpOdbcDataPropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent);
    KytSmLpOdbcDataPropertyDefinition(const KytSmLpOdbcDataPropertyDefinition& source, const KytSmLpPropertyCopy& copy);

    ZolObjectP<KytSmLpPropertyDefinition> CreateCopy(const KytSmLpPropertyCopy& copy) const override;
    /// Without defaults, only a fixed column is described.
    ZolObjectP<KytPhysicalPropertyMapping> GetSchemaMappings(bool includeDefaults) const override;
    bool AddSchemaMappings(KytPhysicalClassMapping& classMapping, bool includeDefaults) const override;
};

/// A geometric property of an ODBC data source: a point in ordinate columns, unless a mapping says otherwise.
class KytSmLpOdbcGeometricPropertyDefinition final : public KytSmLpGrdGeometricPropertyDefinition {
public:
    KytSmLpOdbcGeometricPropertyDefinition(const KytGeometricPropertyDefinition& host,
                                           const KytSmLpOrdinateNames& columns, KytSmLpClassDefinition& parent);
    KytSmLpOdbcGeometricPropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent);
    /// In a table of its own the copy's ordinates have the default names, whatever the source's are.
    KytSmLpOdbcGeometricPropertyDefinition(const KytSmLpOdbcGeometricPropertyDefinition& source,
                                           const KytSmLpPropertyCopy& copy);

    ZolObjectP<KytSmLpPropertyDefinition> CreateCopy(const KytSmLpPropertyCopy& copy) const override;
    /// Ordinate columns with the default names are never described.
    ZolObjectP<KytPhysicalPropertyMapping> GetSchemaMappings(bool includeDefaults) const override;
    bool AddSchemaMappings(KytPhysicalClassMapping& classMapping, bool includeDefaults) const override;
};
