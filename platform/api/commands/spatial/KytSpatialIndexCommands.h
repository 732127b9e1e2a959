#pragma once

#include "api/commands/KytICommand.h"
#include "api/schema/KytGeometricPropertyDefinition.h"

#include <string_view>

enum class KytSpatialIndexType { RTree = 1, QuadTree };

/// The ordinates that a spatial index covers.
enum class KytSpatialIndexDimensions { XY = 1, XYZ };

/// Steps through spatial indexes. It starts before the first one.
class KytISpatialIndexReader : public ZolIDisposable {
public:
    virtual ZolStringP GetName() const = 0;
    virtual ZolStringP GetSpatialContextName() const = 0;
    virtual KytSpatialIndexType GetSpatialIndexType() const = 0;
    virtual KytSpatialIndexDimensions GetNumDimensions() const = 0;

    virtual bool ReadNext() = 0;
};

/// Lists the data store's spatial indexes.
class KytIGetSpatialIndexes : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetSpatialIndexes;

    /// Whether only those of the active spatial context are listed.
    virtual bool GetActiveOnly() const = 0;
    virtual void SetActiveOnly(bool activeOnly) = 0;

    virtual ZolObjectP<KytISpatialIndexReader> Execute() = 0;
};

/// Indexes a geometric property.
class KytICreateSpatialIndex : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::CreateSpatialIndex;

    virtual const ZolStringP& GetName() const = 0;
    virtual void SetName(std::wstring_view name) = 0;
    virtual const ZolStringP& GetSpatialContextName() const = 0;
    virtual void SetSpatialContextName(std::wstring_view name) = 0;
    virtual KytSpatialIndexType GetSpatialIndexType() const = 0;
    virtual void SetSpatialIndexType(KytSpatialIndexType type) = 0;
    virtual KytSpatialIndexDimensions GetNumDimensions() const = 0;
    virtual void SetNumDimensions(KytSpatialIndexDimensions dimensions) = 0;
    virtual ZolObjectP<KytGeometricPropertyDefinition> GetGeometricProperty() const = 0;
    virtual void SetGeometricProperty(ZolObjectP<KytGeometricPropertyDefinition> property) = 0;

    virtual void Execute() = 0;
};

/// Drops the spatial index that its name, its property or both identify.
class KytIDestroySpatialIndex : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DestroySpatialIndex;

    virtual const ZolStringP& GetName() const = 0;
    virtual void SetName(std::wstring_view name) = 0;
    virtual ZolObjectP<KytGeometricPropertyDefinition> GetGeometricProperty() const = 0;
    virtual void SetGeometricProperty(ZolObjectP<KytGeometricPropertyDefinition> property) = 0;

    virtual void Execute() = 0;
};
