/*
 * Keeps the settings of the commands that create, destroy and list spatial indexes. The create and
 * list commands raise an exception in Execute whatever has been set. The destroy command does read
 * its settings: it needs a name or a property, and raises an exception when it has neither.
 */
#pragma once

#include "api/commands/spatial/KytSpatialIndexCommands.h"
#include "connection/KytRdbmsCommand.h"

#include <string_view>

// Points lie in number columns, which have no spatial index. These commands keep their settings and always fail.

class KytRdbmsCreateSpatialIndex final : public KytRdbmsCommand<KytICreateSpatialIndex> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetName() const override { return m_name; }
    void SetName(std::wstring_view name) override { m_name = name; }
    const ZolStringP& GetSpatialContextName() const override { return m_spatialContextName; }
    void SetSpatialContextName(std::wstring_view name) override { m_spatialContextName = name; }
    KytSpatialIndexType GetSpatialIndexType() const override { return m_type; }
    void SetSpatialIndexType(KytSpatialIndexType type) override { m_type = type; }
    KytSpatialIndexDimensions GetNumDimensions() const override { return m_dimensions; }
    void SetNumDimensions(KytSpatialIndexDimensions dimensions) override { m_dimensions = dimensions; }
    ZolObjectP<KytGeometricPropertyDefinition> GetGeometricProperty() const override { return m_property; }
    void SetGeometricProperty(ZolObjectP<KytGeometricPropertyDefinition> property) override { m_property = property; }

    void Execute() override;

private:
    ZolStringP m_name;
    ZolStringP m_spatialContextName;
    // Like the other settings of this command, it is kept for its getter and not read by Execute.
    // The initial values are what a caller sees before setting any.
    KytSpatialIndexType m_type = KytSpatialIndexType::RTree;
    KytSpatialIndexDimensions m_dimensions = KytSpatialIndexDimensions::XY;
    ZolObjectP<KytGeometricPropertyDefinition> m_property;
};

class KytRdbmsDestroySpatialIndex final : public KytRdbmsCommand<KytIDestroySpatialIndex> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    const ZolStringP& GetName() const override { return m_name; }
    void SetName(std::wstring_view name) override { m_name = name; }
    ZolObjectP<KytGeometricPropertyDefinition> GetGeometricProperty() const override { return m_property; }
    void SetGeometricProperty(ZolObjectP<KytGeometricPropertyDefinition> property) override { m_property = property; }

    void Execute() override;

private:
    // Needs m_property to be set. It does not return an empty name: where no index is found it
    // throws, so Execute uses the result without a test.
    ZolStringP FindIndexOfProperty(DbiConnection& connection) const;

    // May be longer than an index name can be. Execute shortens a copy and leaves this one as it
    // was given.
    ZolStringP m_name;
    // Null when the index is named by m_name alone.
    ZolObjectP<KytGeometricPropertyDefinition> m_property;
};

class KytRdbmsGetSpatialIndexes final : public KytRdbmsCommand<KytIGetSpatialIndexes> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    bool GetActiveOnly() const override { return m_activeOnly; }
    void SetActiveOnly(bool activeOnly) override { m_activeOnly = activeOnly; }

    ZolObjectP<KytISpatialIndexReader> Execute() override;

private:
    // Has no effect on Execute, which throws without reading it.
    bool m_activeOnly = false;
};
