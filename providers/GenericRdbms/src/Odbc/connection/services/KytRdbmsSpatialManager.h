#pragma once

#include "common/ZolException.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringCollection.h"

#include <vector>

class KytGeometricCondition;
class KytGeometryValue;
class KytSmLpGeometricPropertyDefinition;

/// A spatial condition as SQL.
class KytRdbmsSpatialSqlFilter : public ZolIDisposable {
public:
    virtual ZolStringP GetSql() const = 0;
    /// The same condition with a parameter in place of each number that it can take as one; appends their values in
    /// the order of the parameters. A filter without such numbers gives GetSql().
    virtual ZolStringP GetSql(std::vector<double>& /*parameters*/) const { return GetSql(); }
};

/// How a connection's database searches and indexes geometries.
class KytRdbmsSpatialManager : public ZolIDisposable {
public:
    using Property = KytSmLpGeometricPropertyDefinition;

    virtual ZolObjectP<KytRdbmsSpatialSqlFilter> CreateSpatialSqlFilter(const Property& property,
                                                                        const KytGeometricCondition& condition) = 0;

    /// Told of each geometry that is about to be written. It may add the values of the property's two spatial-index
    /// columns to `indexValues`.
    virtual void NotifyGeometryBound(const Property& property, const KytGeometryValue& geometry,
                                     ZolStringCollection& indexValues) = 0;
    virtual void NotifyGeometriesDeleted(const Property& property) = 0;

    virtual bool HasSpatialIndex(const Property& property) = 0;
    virtual void CreateSpatialIndex(const Property& property) = 0;
    virtual void RebuildSpatialIndex(const Property& property) = 0;
    virtual void DestroySpatialIndex(const Property& property) = 0;

    /// Bracket many writes, during which the indexes need not be kept up.
    virtual void SuspendIndexing() = 0;
    virtual void ResumeIndexing() = 0;
};

/// The filter of a database that cannot search geometries: no SQL at all.
class KytRdbmsSpatialSqlFilterStub final : public KytRdbmsSpatialSqlFilter {
public:
    ZolStringP GetSql() const override { return {}; }
};

/// The spatial manager of a database without spatial indexes, which a connection has until it installs a better one.
class KytRdbmsSpatialManagerStub : public KytRdbmsSpatialManager {
public:
    ZolObjectP<KytRdbmsSpatialSqlFilter> CreateSpatialSqlFilter(const Property&, const KytGeometricCondition&) override
    {
        return ZolMake<KytRdbmsSpatialSqlFilterStub>();
    }

    void NotifyGeometryBound(const Property&, const KytGeometryValue&, ZolStringCollection&) override {}
    void NotifyGeometriesDeleted(const Property&) override {}

    bool HasSpatialIndex(const Property&) override { return false; }
    void CreateSpatialIndex(const Property&) override { Refuse(); }
    void RebuildSpatialIndex(const Property&) override { Refuse(); }
    void DestroySpatialIndex(const Property&) override { Refuse(); }

    void SuspendIndexing() override {}
    void ResumeIndexing() override {}

private:
    [[noreturn]] static void Refuse() { throw ZolException::Create(Message(CommonMessage::NotImplemented)); }
};
