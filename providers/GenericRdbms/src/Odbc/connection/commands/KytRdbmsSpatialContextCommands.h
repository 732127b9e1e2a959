/*
 * Holds the settings of four spatial context commands and the reader that one of them returns. The
 * setters only store values, and nothing reaches the connection before Execute. The reader takes
 * its list of contexts at the first step and then hands them out one at a time, its getters
 * answering from the current one. ReadNext must therefore have returned true before those getters
 * are called.
 */
#pragma once

#include "api/commands/spatial/KytSpatialContextCommands.h"
#include "connection/KytRdbmsCommand.h"
#include "schema/logical/spatial/KytSmLpSpatialContext.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

/// Stores a spatial context in the metaschema.
class KytRdbmsCreateSpatialContext final : public KytRdbmsCommand<KytICreateSpatialContext> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetName() const override { return m_name; }
    void SetName(std::wstring_view name) override { m_name = name; }
    const ZolStringP& GetDescription() const override { return m_description; }
    void SetDescription(std::wstring_view description) override { m_description = description; }
    const ZolStringP& GetCoordinateSystem() const override { return m_definition.coordinateSystem; }
    void SetCoordinateSystem(std::wstring_view name) override { m_definition.coordinateSystem = name; }
    const ZolStringP& GetCoordinateSystemWkt() const override { return m_definition.coordinateSystemWkt; }
    void SetCoordinateSystemWkt(std::wstring_view wkt) override { m_definition.coordinateSystemWkt = wkt; }
    KytSpatialContextExtentType GetExtentType() const override { return m_definition.extentType; }
    void SetExtentType(KytSpatialContextExtentType type) override { m_definition.extentType = type; }
    ZolObjectP<ZolByteArray> GetExtent() const override { return m_definition.extent; }
    void SetExtent(ZolObjectP<ZolByteArray> extent) override { m_definition.extent = std::move(extent); }
    double GetXYTolerance() const override { return m_definition.xyTolerance; }
    void SetXYTolerance(double tolerance) override { m_definition.xyTolerance = tolerance; }
    double GetZTolerance() const override { return m_definition.zTolerance; }
    void SetZTolerance(double tolerance) override { m_definition.zTolerance = tolerance; }
    bool GetUpdateExisting() const override { return m_updateExisting; }
    void SetUpdateExisting(bool updateExisting) override { m_updateExisting = updateExisting; }

    void Execute() override;

private:
    ZolStringP m_name;
    ZolStringP m_description;
    // Gathers the coordinate system, the extent and the tolerances, and Execute hands it over
    // whole beside the name and description. Whatever the caller has not set goes along with this
    // type's own initial values.
    KytSmLpSpatialContextDefinition m_definition;
    bool m_updateExisting = false;
};

/// Removes a spatial context. When it was the active one, the default one becomes active.
class KytRdbmsDestroySpatialContext final : public KytRdbmsCommand<KytIDestroySpatialContext> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetName() const override { return m_name; }
    void SetName(std::wstring_view name) override { m_name = name; }

    void Execute() override;

private:
    // Used twice by Execute: to remove the context, and then to see whether it was the active one.
    ZolStringP m_name;
};

/// Gives the connection the name of its active spatial context. Any name is taken: the context need not exist yet.
class KytRdbmsActivateSpatialContext final : public KytRdbmsCommand<KytIActivateSpatialContext> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetName() const override { return m_name; }
    void SetName(std::wstring_view name) override { m_name = name; }

    void Execute() override;

private:
    ZolStringP m_name;
};

/// Lists the spatial contexts in the order of their ids, or only the active one.
class KytRdbmsGetSpatialContexts final : public KytRdbmsCommand<KytIGetSpatialContexts> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    bool GetActiveOnly() const override { return m_activeOnly; }
    void SetActiveOnly(bool activeOnly) override { m_activeOnly = activeOnly; }

    ZolObjectP<KytISpatialContextReader> Execute() override;

private:
    // Execute copies it into the reader, so a later change does not affect a reader already handed
    // out.
    bool m_activeOnly = false;
};

/// Steps through the spatial contexts that there were at its first ReadNext, so they can be changed on the way.
class KytRdbmsSpatialContextReader final : public KytISpatialContextReader {
public:
    // Looks nothing up. The list is taken at the first ReadNext, as it stands at that moment.
    KytRdbmsSpatialContextReader(KytRdbmsConnection& connection, bool activeOnly)
        : m_connection(&connection), m_activeOnly(activeOnly)
    {
    }

    // This getter and those below follow m_current without a test. It is null before the first
    // ReadNext and after one that returned false.
    ZolStringP GetName() const override { return m_current->GetName(); }
    ZolStringP GetDescription() const override { return m_current->GetDescription(); }
    ZolStringP GetCoordinateSystem() const override { return m_current->GetCoordinateSystem(); }
    ZolStringP GetCoordinateSystemWkt() const override { return m_current->GetCoordinateSystemWkt(); }
    KytSpatialContextExtentType GetExtentType() const override { return m_current->GetExtentType(); }
    ZolObjectP<ZolByteArray> GetExtent() const override { return m_current->GetExtent(); }
    double GetXYTolerance() const override { return m_current->GetXYTolerance(); }
    double GetZTolerance() const override { return m_current->GetZTolerance(); }
    // Compares with the name that is active at the time of the call, so the answer for one context
    // can change while the reader stands on it.
    bool IsActive() const override { return m_current->GetName() == m_connection->GetActiveSpatialContextName(); }

    bool ReadNext() override;

private:
    using Contexts = std::vector<ZolObjectP<KytSmLpSpatialContext>>;

    // With m_activeOnly the result has one entry, looked up by the active name; otherwise it has
    // the whole collection in its own order.
    Contexts Select(KytSchemaManager& manager) const;

    ZolObjectP<KytRdbmsConnection> m_connection;
    bool m_activeOnly;
    // Unset means not read yet, which differs from read and found empty. An empty list is thus not
    // fetched again at the next ReadNext.
    std::optional<Contexts> m_contexts;
    // Index of the context that the next ReadNext will hand out, so one past the current. With
    // three contexts it is 1 after the first step and stays at 3 after the last.
    std::size_t m_next = 0;
    ZolObjectP<KytSmLpSpatialContext> m_current;
};
