#pragma once

#include "api/commands/KytICommand.h"
#include "api/commands/spatial/KytISpatialContextReader.h"

#include <string_view>

/// Lists the data store's spatial contexts.
class KytIGetSpatialContexts : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::GetSpatialContexts;

    virtual bool GetActiveOnly() const = 0;
    virtual void SetActiveOnly(bool activeOnly) = 0;

    virtual ZolObjectP<KytISpatialContextReader> Execute() = 0;
};

/// Stores a new spatial context, or changes one.
class KytICreateSpatialContext : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::CreateSpatialContext;

    virtual const ZolStringP& GetName() const = 0;
    virtual void SetName(std::wstring_view name) = 0;
    virtual const ZolStringP& GetDescription() const = 0;
    virtual void SetDescription(std::wstring_view description) = 0;
    virtual const ZolStringP& GetCoordinateSystem() const = 0;
    virtual void SetCoordinateSystem(std::wstring_view name) = 0;
    virtual const ZolStringP& GetCoordinateSystemWkt() const = 0;
    virtual void SetCoordinateSystemWkt(std::wstring_view wkt) = 0;
    virtual KytSpatialContextExtentType GetExtentType() const = 0;
    virtual void SetExtentType(KytSpatialContextExtentType type) = 0;
    /// The byte-array form of a geometry whose envelope is the extent.
    virtual ZolObjectP<ZolByteArray> GetExtent() const = 0;
    virtual void SetExtent(ZolObjectP<ZolByteArray> extent) = 0;
    virtual double GetXYTolerance() const = 0;
    virtual void SetXYTolerance(double tolerance) = 0;
    virtual double GetZTolerance() const = 0;
    virtual void SetZTolerance(double tolerance) = 0;
    /// Whether a context of the same name is changed; otherwise it makes Execute fail.
    virtual bool GetUpdateExisting() const = 0;
    virtual void SetUpdateExisting(bool updateExisting) = 0;

    virtual void Execute() = 0;
};

/// Makes a spatial context the connection's active one.
class KytIActivateSpatialContext : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::ActivateSpatialContext;

    virtual const ZolStringP& GetName() const = 0;
    virtual void SetName(std::wstring_view name) = 0;

    virtual void Execute() = 0;
};

/// Removes a spatial context that no geometric property uses.
class KytIDestroySpatialContext : public KytICommand {
public:
    static constexpr KytCommandType kType = KytCommandType::DestroySpatialContext;

    virtual const ZolStringP& GetName() const = 0;
    virtual void SetName(std::wstring_view name) = 0;

    virtual void Execute() = 0;
};
