#pragma once

#include "overrides/KytRdbmsOvGeometricTypes.h"
#include "schema/logical/properties/KytSmLpSimplePropertyDefinition.h"
#include "schema/logical/spatial/KytSmLpSpatialContext.h"

#include <array>
#include <cstdint>

class KytGeometricPropertyDefinition;
class KytSmPhScInfo;

/// A property whose value is a geometry in some spatial context. It is stored in one of two ways: a point's ordinates
/// in number columns, and then it has no column in the base's sense, or any geometry whole in that one column.
class KytSmLpGeometricPropertyDefinition : public KytSmLpSimplePropertyDefinition {
public:
    KytPropertyType GetPropertyType() const final { return KytPropertyType::Geometric; }
    const KytSmLpGeometricPropertyDefinition* PeekGeometric() const noexcept final { return this; }

    /// The kinds of geometry allowed, as the host's bit set.
    std::int32_t GetGeometryTypes() const { return m_shape.types; }
    bool HasElevation() const { return m_shape.hasElevation; }
    bool HasMeasure() const { return m_shape.hasMeasure; }
    const ZolStringP& GetSpatialContextAssociation() const { return m_context.name; }

    KytRdbmsOvGeometricColumnType GetGeometricColumnType() const { return m_columnType; }
    KytRdbmsOvGeometricContentType GetGeometricContentType() const { return m_contentType; }
    /// Whether the geometry lies in X, Y and perhaps Z columns rather than in one.
    bool HasOrdinateColumns() const;

    /// These finalise. A name is empty for an ordinate that is not stored, a column null when the table lacks it.
    const ZolStringP& GetColumnNameX() const { return Finalized(kX).name; }
    const ZolStringP& GetColumnNameY() const { return Finalized(kY).name; }
    const ZolStringP& GetColumnNameZ() const { return Finalized(kZ).name; }
    ZolObjectP<KytSmPhColumn> GetColumnX() const { return Finalized(kX).column; }
    ZolObjectP<KytSmPhColumn> GetColumnY() const { return Finalized(kY).column; }
    ZolObjectP<KytSmPhColumn> GetColumnZ() const { return Finalized(kZ).column; }
    const KytSmPhColumn* PeekColumnX() const { return Finalized(kX).column.Peek(); }
    const KytSmPhColumn* PeekColumnY() const { return Finalized(kY).column.Peek(); }
    const KytSmPhColumn* PeekColumnZ() const { return Finalized(kZ).column.Peek(); }

    /// This provider keeps no spatial-index columns.
    ZolStringP GetColumnNameSi1() const { return {}; }
    ZolStringP GetColumnNameSi2() const { return {}; }
    const KytSmPhColumn* PeekColumnSi1() const { return nullptr; }
    const KytSmPhColumn* PeekColumnSi2() const { return nullptr; }

    bool UsesColumn(std::wstring_view columnName) const override;
    void SetBaseProperty(const KytSmLpPropertyDefinition& base) override;
    void SynchPhysical(bool rollbackOnly) override;
    void Commit(bool fromParent) override;
    void XmlSerialize(std::ostream& out, bool ref) const override;

protected:
    /// The names of the ordinate columns unless a mapping gives others.
    static constexpr std::array<std::wstring_view, 3> kDefaultOrdinateNames{L"X", L"Y", L"Z"};

    KytSmLpGeometricPropertyDefinition(const KytGeometricPropertyDefinition& host, KytSmLpClassDefinition& parent);
    KytSmLpGeometricPropertyDefinition(KytSmPhClassPropertyReader& row, KytSmLpClassDefinition& parent);
    KytSmLpGeometricPropertyDefinition(const KytSmLpGeometricPropertyDefinition& source,
                                       const KytSmLpPropertyCopy& copy);

    void SetStorage(KytRdbmsOvGeometricColumnType columnType, KytRdbmsOvGeometricContentType contentType);
    /// Names the ordinate columns. An empty name keeps the default.
    void SetColumnNameX(std::wstring_view name) { m_ordinates[kX].name = name; }
    void SetColumnNameY(std::wstring_view name) { m_ordinates[kY].name = name; }
    void SetColumnNameZ(std::wstring_view name) { m_ordinates[kZ].name = name; }
    /// Records that a mapping asks for ordinate columns and contradicts itself.
    void ReportOrdinateMappingError();

    ZolObjectP<KytSmPhColumn> CreateColumn(KytSmPhDbObject& table, std::wstring_view name) const override;
    void OnUpdate(const KytPropertyDefinition& host) override;
    void OnFinalize() override;
    void AddRow() const override;
    ZolObjectP<KytSmPhPropertyWriter> GetPhysicalModifyWriter() const override;

private:
    enum Axis : std::size_t { kX, kY, kZ };

    struct Shape {
        explicit Shape(const KytGeometricPropertyDefinition& host);
        explicit Shape(const KytSmPhClassPropertyReader& row);

        std::int32_t types;
        bool hasElevation;
        bool hasMeasure;
    };

    struct Context {
        ZolStringP name;
        std::int64_t id = KytSmLpSpatialContext::kNoId;
    };

    struct Ordinate {
        ZolStringP name;
        ZolObjectP<KytSmPhColumn> column;
        bool created = false;
    };

    const Ordinate& Finalized(Axis axis) const;

    void ResolveSpatialContext();
    void ChangeSpatialContext(std::wstring_view name);
    ZolObjectP<KytSmPhScInfo> BuildScInfo() const;
    void CheckGeometryTypesChange();

    void FinalizeOrdinates();
    void FinalizeGeometryColumn();
    void FindOrCreateOrdinate(Ordinate& ordinate, std::wstring_view defaultName);
    /// Unless the table has one of that name by now.
    void NewOrdinateColumn(Ordinate& ordinate);
    /// Whether the class took over a table that was there before.
    bool IsInAdoptedTable() const;
    bool IsUsedInClass(const KytSmPhColumn& column) const;

    /// The column that stands for the property in the metaschema: the only one, or that of X.
    const ZolStringP& LeadingColumnName() const;
    void LoadStorage();
    void WriteShape(KytSmPhPropertyWriter& writer) const;
    void CommitOrdinates() const;
    void CommitContextLink() const;

    Shape m_shape;
    std::int32_t m_storedTypes = 0;
    Context m_context;
    KytRdbmsOvGeometricColumnType m_columnType{};
    KytRdbmsOvGeometricContentType m_contentType{};
    std::array<Ordinate, 3> m_ordinates;
};
