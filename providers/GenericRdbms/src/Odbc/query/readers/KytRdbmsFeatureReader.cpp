/*
 * Reads the rows of a select as features and finds the result columns behind each property name.
 * ReadNext and Close change the row through EnterRow, which drops what belonged to the last one. A
 * getter calls RequireRow for the result set with the row's values, then Bind for the columns of
 * the name, and checks for NULL before it converts. For an abstract feature class the select's row
 * serves as a key, and PositionSubQuery reads the full row from the class's table on first access.
 */
#include "query/readers/KytRdbmsFeatureReader.h"

#include "connection/KytRdbmsCommand.h"
#include "query/FinalCast.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/readers/KytRdbmsNestedReaders.h"
#include "query/readers/KytRdbmsSelectedClass.h"
#include "query/readers/ReaderMessages.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhColumn.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

[[noreturn]] void Refuse(const ZolMessage& message, const auto&... arguments)
{
    throw KytCommandException::Create(Message(message, arguments...));
}

bool IsFeatureClass(const KytSmLpClassDefinition& logicalClass)
{
    return logicalClass.GetClassType() == KytClassType::FeatureClass;
}

const GdbiColumn* FindColumn(const GdbiResultSet& rows, const KytSmPhColumn* column)
{
    return column ? rows.FindColumn(column->GetName()) : nullptr;
}

/// The physical columns that hold a data or geometric property's value.
std::vector<const KytSmPhColumn*> ColumnsOf(const KytSmLpPropertyDefinition& property)
{
    // Ordinates keep the order X, Y, Z, which GetPropertyColumn relies on when it takes them by
    // index. An absent column is dropped, so a point without elevation gives two, and a property
    // that is neither geometric nor simple gives none.
    std::vector<const KytSmPhColumn*> columns;
    if (const auto* geometric = property.PeekGeometric(); geometric && geometric->HasOrdinateColumns())
        columns = {geometric->PeekColumnX(), geometric->PeekColumnY(), geometric->PeekColumnZ()};
    else if (const auto* simple = property.PeekSimple())
        columns = {simple->PeekColumn()};
    std::erase(columns, nullptr);
    return columns;
}

/// The columns that find the current row again: its feature id when the select has brought that, else its identity.
KytRdbmsJoin KeyOfRow(const KytSmLpClassDefinition& logicalClass, const GdbiResultSet& rows)
{
    KytRdbmsJoin key;
    const auto add = [&](const KytSmLpDataPropertyDefinition* property) {
        // A property that is null, has no column or was not brought by the select adds nothing to
        // the key.
        if (const KytSmPhColumn* column = property ? property->PeekColumn() : nullptr; FindColumn(rows, column))
            key.push_back({column->GetName(), column->GetDbName()});
    };
    add(logicalClass.PeekFeatIdProperty());
    if (key.empty())
        for (const auto& property : *logicalClass.PeekIdentityProperties())
            add(property.Peek());
    if (key.empty())
        Refuse(RdbmsMessage::FeatureIdMissing);
    return key;
}

}  // namespace

// The source is copied, not moved, into the first argument: the second still reads it, and the
// order in which arguments are evaluated is not fixed.
KytRdbmsFeatureReader::KytRdbmsFeatureReader(KytRdbmsReaderSource source)
    : KytRdbmsFeatureReader(source, IsFeatureClass(*source.logicalClass) && source.logicalClass->IsAbstract())
{
}

// The base takes its connection from the source before m_source moves the source away, as bases
// are initialised first.
KytRdbmsFeatureReader::KytRdbmsFeatureReader(KytRdbmsReaderSource source, bool readsAgain)
    : KytRdbmsColumnReader(source.connection), m_source(std::move(source)), m_readsAgain(readsAgain)
{
}

bool KytRdbmsFeatureReader::ReadNext()
{
    if (m_ended)
        Refuse(RdbmsMessage::FeatureQueryEnded);
    // The old row is given up before the result set advances, so if that raises, the getters find
    // no row rather than a half-changed one.
    EnterRow(false);
    m_ended = !EnterRow(m_source.rows->ReadNext());
    return !m_ended;
}

void KytRdbmsFeatureReader::Close()
{
    EnterRow(false);
    m_source.rows->Close();
    m_ended = true;
}

// Bindings point at columns of a result set. Those of the select stay good from row to row and are
// kept; those of a sub-query die with it, so they are cleared before it is released. The span from
// PeekGeometry ends here too.
bool KytRdbmsFeatureReader::EnterRow(bool available) noexcept
{
    m_peekedGeometry = nullptr;
    if (m_readsAgain) {
        m_bindings.Clear();
        m_subQuery.reset();
        m_positioned = false;
    }
    return m_rowAvailable = available;
}

const GdbiResultSet* KytRdbmsFeatureReader::PositionSubQuery()
{
    m_source.rows->CheckConnection();
    if (!m_readsAgain)
        return m_source.rows.get();

    // The query runs once for each row, and only when a value is wanted. If it finds nothing,
    // m_subQuery stays null and that is remembered; if it raises, m_positioned stays false and the
    // next access tries again.
    if (!m_positioned) {
        RaisingOnly<KytCommandException>([&] {
            const KytSmLpClassDefinition& logicalClass = *m_source.logicalClass;
            const ZolStringP table = m_connection->GetDbiConnection().GetSchemaLookup().GetTableQName(logicalClass);
            m_subQuery = SelectMatching(*m_connection, ZolStringP::Format(L"select * from %ls where ", table),
                                        KeyOfRow(logicalClass, *m_source.rows), m_source);
            if (!m_subQuery->ReadNext())
                m_subQuery.reset();
        });
        m_positioned = true;
    }
    return m_subQuery.get();
}

// The given message is for a reader that is not on a row. A row whose second read found nothing
// raises EndOfFeatureData instead, where IsNull answers true.
const GdbiResultSet& KytRdbmsFeatureReader::RequireRow(const ZolMessage& otherwise)
{
    if (!m_rowAvailable)
        Refuse(otherwise);
    const GdbiResultSet* rows = PositionSubQuery();
    if (!rows)
        Refuse(RdbmsMessage::EndOfFeatureData);
    return *rows;
}

auto KytRdbmsFeatureReader::Bind(std::wstring_view name, const GdbiResultSet& rows) -> const Binding&
{
    // The rows matter only when the name is new. A cached entry still fits them because EnterRow
    // clears the cache whenever the result set is about to be replaced.
    return m_bindings.Get(name, [&] { return GetPropertyColumn(name, rows); });
}

auto KytRdbmsFeatureReader::GetPropertyColumn(std::wstring_view name, const GdbiResultSet& rows) const -> Binding
{
    const KytRdbmsResultLayout& layout = m_source.layout;
    const KytSmLpPropertyDefinition* property = m_source.logicalClass->PeekProperties()->PeekItem(name);
    // FindComputed ignores case, so a class property may be meant instead. If "Area" is computed
    // and the class has a property "AREA", asking for "AREA" gives the property; without that
    // property it gives the computed value.
    if (const KytIdentifier* computed = FindComputed(name); computed && (!property || computed->GetName() == name)) {
        const auto columns = layout.GetItemColumns(rows, computed->GetText());
        // No property is set here, so GetPropertyKind judges a computed value by its column type.
        return {.column = columns.empty() ? nullptr : columns.front()};
    }

    Binding binding{property, property ? property->PeekGeometric() : nullptr};
    // An object property keeps its definition but gets no column, which lets IsNull look into the
    // nested object and ValueColumnOf name the right error.
    if (!property || !property->PeekSimple())
        return binding;
    const auto physical = ColumnsOf(*property);
    auto columns = layout.GetItemColumns(rows, name);
    if (columns.empty())
        for (const KytSmPhColumn* column : physical)
            columns.push_back(layout.FindOwnColumn(rows, column->GetName()));

    const auto at = [&columns](std::size_t index) { return index < columns.size() ? columns[index] : nullptr; };
    if (binding.geometric && binding.geometric->HasOrdinateColumns())
        std::tie(binding.x, binding.y, binding.z) = std::tuple(at(0), at(1), at(2));
    else
        binding.column = at(0);
    // Marks a double that the select brings as text, which GetString then turns back into a number
    // to format it like any other.
    binding.doubleAsText = binding.column && binding.column->GetDesc().type == RdbmsType::String &&
                           physical.size() == 1 && physical.front()->GetType() == KytSmPhColumnType::Double;
    return binding;
}

const KytIdentifier* KytRdbmsFeatureReader::FindComputed(std::wstring_view name) const
{
    for (const auto& identifier : m_source.selected)
        if (FinalCast<KytComputedIdentifier>(identifier.Peek()) && identifier->GetName().IEquals(name))
            return identifier.Peek();
    return nullptr;
}

// Raises on every path and only chooses the error, so callers may use what they checked for after
// the call without a branch of their own.
void KytRdbmsFeatureReader::CheckSelectedProperty(std::wstring_view name) const
{
    const KytSmLpClassDefinition& logicalClass = *m_source.logicalClass;
    const KytSmLpPropertyDefinition* property = logicalClass.PeekProperties()->PeekItem(name);
    const bool named =
        std::ranges::any_of(m_source.selected, [&](const auto& identifier) { return identifier->GetName() == name; });

    // An empty selection stands for all properties. A name missing from a list, or a mapped
    // property whose columns the result lacks, counts as not selected; what passes on has no
    // columns or is unknown.
    if ((!m_source.selected.empty() && !named) || (property && !ColumnsOf(*property).empty()))
        Refuse(RdbmsMessage::PropertyNotSelected, name);
    if (property && property->GetPropertyType() == KytPropertyType::Geometric)
        throw KytRdbmsException::Create(Message(RdbmsMessage::NoGeometryColumn, name));
    Refuse(property ? RdbmsMessage::NoDatabaseMapping : RdbmsMessage::PropertyNotDefined, name,
           logicalClass.GetQName());
}

const GdbiColumn& KytRdbmsFeatureReader::GetValueColumn(std::wstring_view name)
{
    return ValueColumnOf(name, Bind(name, RequireRow(RdbmsMessage::NoFeatureValue)));
}

const GdbiColumn& KytRdbmsFeatureReader::ValueColumnOf(std::wstring_view name, const Binding& binding) const
{
    if (!binding.column) {
        if (binding.property && binding.property->GetPropertyType() != KytPropertyType::Data)
            Refuse(RdbmsMessage::ObjectPropertyAsValue, name);
        CheckSelectedProperty(name);
    }
    if (binding.column->IsNull())
        Refuse(RdbmsMessage::PropertyIsNull, name);
    return *binding.column;
}

const ZolStringP& KytRdbmsFeatureReader::GetString(std::wstring_view name)
{
    const Binding& binding = Bind(name, RequireRow(RdbmsMessage::NoFeatureValue));
    const GdbiColumn& column = ValueColumnOf(name, binding);
    // SQLite lets a double column hold any text, which the select passes on as it is.
    const auto number = binding.doubleAsText ? column.FindDouble() : std::nullopt;
    if (!number)
        return column.GetString();
    // Kept in the binding because the caller gets a reference. The next GetString of the same name
    // overwrites it.
    binding.doubleText = ZolStringP::FromNumber(*number);
    return binding.doubleText;
}

bool KytRdbmsFeatureReader::IsNull(std::wstring_view name)
{
    if (!m_rowAvailable)
        Refuse(RdbmsMessage::NoFeatureRow);
    const GdbiResultSet* rows = PositionSubQuery();
    // A feature that is no longer found by its key has null for every name, known or not.
    if (!rows)
        return true;

    const Binding& binding = Bind(name, *rows);
    // Has to come before the column test, since a point in ordinate columns has no single column.
    if (binding.geometric)
        return IsGeometryNull(name, binding);
    if (binding.column)
        return binding.column->IsNull();
    if (binding.property && binding.property->GetPropertyType() != KytPropertyType::Data)
        return IsNestedObjectNull(*binding.property, GetRowSource());
    CheckSelectedProperty(name);
}

bool KytRdbmsFeatureReader::IsGeometryNull(std::wstring_view name, const Binding& binding) const
{
    if (binding.column)
        return binding.column->GetBinaryValue().empty();
    if (!binding.x || !binding.y)
        CheckSelectedProperty(name);
    // A missing elevation does not make the point null, but a missing X or Y does.
    return binding.x->IsNull() || binding.y->IsNull();
}

ZolObjectP<ZolByteArray> KytRdbmsFeatureReader::GetGeometryBytes(std::wstring_view name, const Binding& binding) const
{
    if (!binding.geometric)
        Refuse(RdbmsMessage::PropertyNotDefined, name, m_source.logicalClass->GetQName());
    if (IsGeometryNull(name, binding))
        Refuse(RdbmsMessage::PropertyIsNull, name);
    if (binding.column)
        return ReadStoredGeometry(*binding.column);

    // A point that was written without an elevation has a NULL there, and is read back as it was written. A NaN,
    // which some databases can hold, is no elevation either: no geometry's bytes may carry one.
    const double z = binding.z && !binding.z->IsNull() ? binding.z->GetDouble() : kZolNoOrdinate;
    const bool hasZ = !std::isnan(z);
    const ZolPosition position{binding.x->GetDouble(), binding.y->GetDouble(), z};
    return m_geometries->GetPointBytes(hasZ ? ZolDimensionality::XYZ : ZolDimensionality::XY, position);
}

ZolObjectP<ZolByteArray> KytRdbmsFeatureReader::GetGeometry(std::wstring_view name)
{
    if (!IsFeatureClass(*m_source.logicalClass))
        Refuse(RdbmsMessage::GeometryOfNonFeature);
    return GetGeometryBytes(name, Bind(name, RequireRow(RdbmsMessage::NoFeatureRow)));
}

std::span<const std::uint8_t> KytRdbmsFeatureReader::PeekGeometry(std::wstring_view name)
{
    // The member owns the bytes, so the span stays good until the next peek or change of row.
    m_peekedGeometry = GetGeometry(name);
    return m_peekedGeometry->View();
}

ZolObjectP<KytLOBValue> KytRdbmsFeatureReader::GetLOB(std::wstring_view name)
{
    GetValueColumn(name);
    return nullptr;
}

ZolObjectP<ZolIStreamReader> KytRdbmsFeatureReader::GetLOBStreamReader(std::wstring_view name)
{
    GetValueColumn(name);
    return nullptr;
}

ZolObjectP<KytIFeatureReader> KytRdbmsFeatureReader::GetFeatureObject(std::wstring_view name)
{
    // Called for more than its check: it runs the sub-query that GetRowSource hands on as the rows
    // of the nested reader.
    RequireRow(RdbmsMessage::NoFeatureRow);
    const KytSmLpPropertyDefinition* property = m_source.logicalClass->PeekProperties()->PeekItem(name);
    if (!property)
        Refuse(RdbmsMessage::PropertyNotDefined, name, m_source.logicalClass->GetQName());

    return OpenNestedReader(GetRowSource(), *property);
}

KytRdbmsReaderSource KytRdbmsFeatureReader::GetRowSource() const
{
    KytRdbmsReaderSource source = m_source;
    if (m_readsAgain)
        source.rows = m_subQuery;
    return source;
}

ZolObjectP<KytClassDefinition> KytRdbmsFeatureReader::GetClassDefinition()
{
    if (!m_classDefinition)
        m_classDefinition = DescribeSelectedClass(m_source);
    return m_classDefinition;
}

// Each ordinate column gives the name of the same geometric property. The revision number has a
// name without being a property; other unmapped columns have none.
std::optional<ZolStringP> KytRdbmsFeatureReader::PropertyNameOf(const GdbiColumn& column) const
{
    const ZolStringP& columnName = column.GetDesc().name;
    for (const auto& property : *m_source.logicalClass->PeekProperties())
        for (const KytSmPhColumn* candidate : ColumnsOf(*property))
            if (columnName.IEquals(candidate->GetName()))
                return property->GetName();
    return columnName.IEquals(KytSmName::RevisionNumber) ? std::optional<ZolStringP>(KytSmName::RevisionNumber)
                                                         : std::nullopt;
}

auto KytRdbmsFeatureReader::ListColumns() -> const std::vector<ListedColumn>&
{
    if (!m_listedColumns) {
        std::vector<ListedColumn> listed;
        const auto add = [&](ListedColumn entry) {
            // A name is listed once: the columns ID, X and Y, the last two of one point property,
            // give two entries. Columns without a name are all kept, and GetPropertyNameAt raises
            // when it meets one.
            if (!entry.propertyName || std::ranges::count(listed, entry.propertyName, &ListedColumn::propertyName) == 0)
                listed.push_back(std::move(entry));
        };
        for (const ZolStringP& name : m_source.layout.GetItemNames())
            add({name, name});
        for (const GdbiColumn* column : m_source.layout.GetOwnColumns(*m_source.rows))
            add({column->GetDesc().name, PropertyNameOf(*column)});
        // Stored only when complete, so an exception on the way leaves nothing half listed.
        m_listedColumns = std::move(listed);
    }
    return *m_listedColumns;
}

std::int32_t KytRdbmsFeatureReader::DescribeColumns()
{
    return static_cast<std::int32_t>(ListColumns().size());
}

ZolStringP KytRdbmsFeatureReader::GetPropertyNameAt(std::int32_t index)
{
    if (index < 0 || index >= DescribeColumns())
        Refuse(RdbmsMessage::IndexOutOfRange);
    const auto& [columnName, name] = ListColumns()[index];
    if (!name)
        throw KytSchemaException::Create(
            Message(RdbmsMessage::NoDatabaseMapping, columnName, m_source.logicalClass->GetName()));
    return *name;
}

KytPropertyType KytRdbmsFeatureReader::GetPropertyKind(std::wstring_view name)
{
    // Goes past the cache on purpose of row independence: these are the select's own columns,
    // while cached bindings may belong to a sub-query.
    const Binding binding = GetPropertyColumn(name, *m_source.rows);
    // A point in ordinate columns is known by its X, as it has no single column.
    if (!binding.column && !binding.x)
        CheckSelectedProperty(name);
    if (binding.property)
        return binding.property->GetPropertyType();
    return binding.column->GetDesc().type == RdbmsType::Geometry ? KytPropertyType::Geometric : KytPropertyType::Data;
}

// A geometry has no data type, and gets the first.
KytDataType KytRdbmsFeatureReader::GetPropertyDataType(std::wstring_view name)
{
    if (GetPropertyKind(name) != KytPropertyType::Data)
        return KytDataType{};
    // GetPropertyKind has raised already if a data property has no column, so there is one to read
    // here.
    return RdbmsTypeToDataType(GetPropertyColumn(name, *m_source.rows).column->GetDesc().type);
}

// Gives exactly one row, the object itself, without moving the result set. Later calls return
// false and do not raise.
bool KytRdbmsObjectFeatureReader::ReadNext()
{
    return EnterRow(!std::exchange(m_delivered, true));
}

void KytRdbmsObjectFeatureReader::Close()
{
    // EnterRow returns false, so this also resets m_delivered, and a ReadNext after Close gives
    // the object again. The result set is left open.
    m_delivered = EnterRow(false);
}
