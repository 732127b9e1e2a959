#pragma once

#include "api/commands/feature/KytIFeatureReader.h"
#include "api/expression/KytIdentifier.h"
#include "geometry/ZolGeometryFactory.h"
#include "query/KytRdbmsResultLayout.h"
#include "query/readers/KytRdbmsColumnReader.h"

#include <memory>
#include <optional>
#include <vector>

class KytSmLpClassDefinition;
class KytSmLpGeometricPropertyDefinition;
class KytSmLpPropertyDefinition;

/// What a select's reader and the readers nested in it are given.
struct KytRdbmsReaderSource {
    ZolObjectP<KytRdbmsConnection> connection;
    std::shared_ptr<GdbiResultSet> rows;
    /// Held with all that it points to, as KytSmLpShare gives it.
    ZolObjectP<const KytSmLpClassDefinition> logicalClass;
    KytRdbmsResultLayout layout = {};
    /// What the select named; empty when it asked for every property.
    std::vector<ZolObjectP<KytIdentifier>> selected = {};
    std::int32_t depth = 0;
};

/// Reads the rows of a select as features, fetching them on demand. A name is resolved to its columns once.
///
/// The select of an abstract feature class brings only each row's key, so the first getter on such a row reads it
/// again from the class's table.
class KytRdbmsFeatureReader : public KytRdbmsColumnReader<KytIFeatureReader> {
public:
    explicit KytRdbmsFeatureReader(KytRdbmsReaderSource source);

    bool ReadNext() override;
    void Close() override;

    const GdbiColumn& GetValueColumn(std::wstring_view name) final;
    const ZolStringP& GetString(std::wstring_view name) override;
    bool IsNull(std::wstring_view name) override;
    ZolObjectP<ZolByteArray> GetGeometry(std::wstring_view name) override;
    std::span<const std::uint8_t> PeekGeometry(std::wstring_view name) override;
    ZolObjectP<KytIFeatureReader> GetFeatureObject(std::wstring_view name) override;

    /// These deliver no object; the first two do raise for a NULL.
    ZolObjectP<KytLOBValue> GetLOB(std::wstring_view name) override;
    ZolObjectP<ZolIStreamReader> GetLOBStreamReader(std::wstring_view name) override;
    ZolObjectP<KytIRaster> GetRaster(std::wstring_view) override { return nullptr; }

    ZolObjectP<KytClassDefinition> GetClassDefinition() override;
    std::int32_t GetDepth() override { return m_source.depth; }

    // For the data reader, which presents the result's columns as properties. A point's ordinates count as one.
    std::int32_t DescribeColumns();
    ZolStringP GetPropertyNameAt(std::int32_t index);
    KytDataType GetPropertyDataType(std::wstring_view name);
    KytPropertyType GetPropertyKind(std::wstring_view name);

protected:
    KytRdbmsFeatureReader(KytRdbmsReaderSource source, bool readsAgain);

    /// Forgets the current row, and notes whether the result set is on another.
    bool EnterRow(bool available) noexcept;

private:
    /// Where the value of one name lies. A column is null when the result lacks it.
    struct Binding {
        const KytSmLpPropertyDefinition* property = nullptr;  ///< null for a computed identifier or an unknown name
        const KytSmLpGeometricPropertyDefinition* geometric = nullptr;
        const GdbiColumn* column = nullptr;
        const GdbiColumn* x = nullptr;
        const GdbiColumn* y = nullptr;
        const GdbiColumn* z = nullptr;
        /// A double that the select has the database write with all its digits, where its driver would give fewer.
        bool doubleAsText = false;
        /// The shortest text of that double, for the current row: each column has its own.
        mutable ZolStringP doubleText{};
    };

    /// A result column, and the property that it stands for: none when the class has no such column.
    struct ListedColumn {
        ZolStringP columnName;
        std::optional<ZolStringP> propertyName;
    };

    /// The result set that holds the current row; null when reading it again has not found it.
    const GdbiResultSet* PositionSubQuery();
    const GdbiResultSet& RequireRow(const ZolMessage& otherwise);
    /// The source, with the result set that holds the current row.
    KytRdbmsReaderSource GetRowSource() const;
    const Binding& Bind(std::wstring_view name, const GdbiResultSet& rows);
    Binding GetPropertyColumn(std::wstring_view name, const GdbiResultSet& rows) const;
    /// The column with the current row's value of a bound name. Raises when there is none, or the value is NULL.
    const GdbiColumn& ValueColumnOf(std::wstring_view name, const Binding& binding) const;
    const KytIdentifier* FindComputed(std::wstring_view name) const;
    /// Raises the reason why a name has no column in the result.
    [[noreturn]] void CheckSelectedProperty(std::wstring_view name) const;

    bool IsGeometryNull(std::wstring_view name, const Binding& binding) const;
    ZolObjectP<ZolByteArray> GetGeometryBytes(std::wstring_view name, const Binding& binding) const;

    const std::vector<ListedColumn>& ListColumns();
    std::optional<ZolStringP> PropertyNameOf(const GdbiColumn& column) const;

    const KytRdbmsReaderSource m_source;
    const bool m_readsAgain;
    bool m_ended = false;
    bool m_rowAvailable = false;
    bool m_positioned = false;
    std::shared_ptr<GdbiResultSet> m_subQuery;
    KytRdbmsNameCache<Binding> m_bindings;
    ZolObjectP<ZolGeometryFactory> m_geometries = ZolGeometryFactory::GetInstance();
    ZolObjectP<ZolByteArray> m_peekedGeometry;
    ZolObjectP<KytClassDefinition> m_classDefinition;
    std::optional<std::vector<ListedColumn>> m_listedColumns;
};

/// The reader of a select that names its properties. Every row is read straight from that select's result.
class KytRdbmsFeatureSubsetReader final : public KytRdbmsFeatureReader {
public:
    explicit KytRdbmsFeatureSubsetReader(KytRdbmsReaderSource source)
        : KytRdbmsFeatureReader(std::move(source), /*readsAgain=*/false)
    {
    }
};

/// One row: the associated object whose columns were joined into the row that the parent reader is on. It never moves
/// or closes the parent's result set, and after Close delivers the row once more.
class KytRdbmsObjectFeatureReader final : public KytRdbmsFeatureReader {
public:
    explicit KytRdbmsObjectFeatureReader(KytRdbmsReaderSource source)
        : KytRdbmsFeatureReader(std::move(source), /*readsAgain=*/false)
    {
    }

    bool ReadNext() override;
    void Close() override;

private:
    bool m_delivered = false;
};
