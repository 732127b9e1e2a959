#include "edit/KytRdbmsSelectedKeys.h"

#include "connection/KytRdbmsConnection.h"
#include "edit/EditMessages.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include <algorithm>

namespace {

using Property = KytSmLpDataPropertyDefinition;

bool IsFractional(KytDataType type)
{
    return type == KytDataType::Double || type == KytDataType::Single || type == KytDataType::Decimal;
}

bool IsInteger(KytDataType type)
{
    return type == KytDataType::Byte || type == KytDataType::Int16 || type == KytDataType::Int32 ||
           type == KytDataType::Int64;
}

/// A number that was fetched as text goes back as a number, except a decimal, whose text alone is exact.
RdbmsValue ReadKey(const GdbiColumn& column, KytDataType type, const SqlDialect& dialect)
{
    RdbmsValue value = column.GetValue();
    if (const double* real = std::get_if<double>(&value); real && column.GetDesc().type == RdbmsType::Single)
        return static_cast<double>(static_cast<float>(*real));
    if (!std::holds_alternative<std::string>(value) || !(IsInteger(type) || IsFractional(type)))
        return value;
    if (const auto integer = ZolStringUtility::ParseInteger(column.GetString()))
        return *integer;
    if (const auto real = ZolStringUtility::ParseDouble(column.GetString()); real && !dialect.enforcesColumnTypes)
        return *real;
    return value;
}

/// Turns the rows that share a key into one that counts them.
void MergeEqualKeys(std::vector<KytRdbmsSelectedKeys::Row>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const auto& left, const auto& right) { return left.key < right.key; });
    std::vector<KytRdbmsSelectedKeys::Row> merged;
    merged.reserve(rows.size());
    for (auto& row : rows) {
        if (!merged.empty() && merged.back().key == row.key)
            ++merged.back().features;
        else
            merged.push_back(std::move(row));
    }
    rows = std::move(merged);
}

struct LiteralOf {
    ZolObjectP<KytDataValue> operator()(RdbmsNull) const { return KytStringValue::Create(); }
    ZolObjectP<KytDataValue> operator()(std::int64_t number) const { return KytInt64Value::Create(number); }
    ZolObjectP<KytDataValue> operator()(double number) const { return KytDoubleValue::Create(number); }
    ZolObjectP<KytDataValue> operator()(const std::string& text) const
    {
        return KytStringValue::Create(ZolStringP(text));
    }
    ZolObjectP<KytDataValue> operator()(const RdbmsBytes& bytes) const
    {
        return KytBLOBValue::Create(ZolByteArray::Create(bytes));
    }
};

}  // namespace

KytRdbmsSelectedKeys::KytRdbmsSelectedKeys(KytRdbmsConnection& connection, const KytSmLpClassDefinition& definition,
                                           std::wstring_view className, const KytFilter* filter,
                                           KytRdbmsCallType callType)
{
    for (const auto& property : *definition.PeekIdentityProperties())
        properties.push_back(property.Peek());

    // The processor's own select list would lose digits of a double on SQLite, so only its clauses are used.
    const auto processor = connection.GetFilterProcessor();
    processor->FilterToSql(filter, className, KytRdbmsSelectMode::Identity, callType);
    GdbiSession& session = connection.GetDbiConnection().GetSession();
    const SqlDialect& dialect = session.GetDialect();
    const ZolStringP alias = processor->GetTableAlias(KytRdbmsSchemaLookup::GetTableQName(definition));
    const ZolStringP selectList = ZolStringP::Join(properties, L",", [&](const Property* property) {
        const ZolStringP column = alias + L"." + KytRdbmsSchemaLookup::GetColumnQName(*property);
        return IsFractional(property->GetDataType()) ? ZolStringP::Format(dialect.exactNumber, column) : column;
    });

    const auto selected =
        session.ExecuteQuery(L"SELECT " + selectList + processor->GetFromClause() + processor->GetWhereClause());
    while (selected->ReadNext()) {
        Row& row = rows.emplace_back();
        for (std::int32_t position = 0; const Property* property : properties) {
            row.key.push_back(ReadKey(selected->GetColumnAt(++position), property->GetDataType(), dialect));
            if (std::holds_alternative<RdbmsNull>(row.key.back()))
                throw KytCommandException::Create(
                    Message(RdbmsMessage::IdentityIsNull, className, property->GetName()));
        }
    }
    MergeEqualKeys(rows);
}

ZolObjectP<KytDataValue> ToLiteral(const RdbmsValue& key)
{
    return std::visit(LiteralOf{}, key);
}

UnaliasedFilterProcessor::UnaliasedFilterProcessor(KytRdbmsConnection& connection)
    : m_processor(connection.GetFilterProcessor())
{
    m_processor->SetTableAliasing(false);
}
