/*
 * Reads the keys of the rows that a filter selects, in a form that can be bound again to find
 * those rows. The constructor takes the FROM and WHERE clauses from the filter processor, writes
 * its own select list, reads the keys and merges equal ones into a row with a count. SelectKey and
 * ReadKey belong together: both test the dialect's `valueAsLiteral`, so that what the SELECT asks
 * for is what the reader parses. A change to one needs the matching change in the other.
 */
#include "edit/KytRdbmsSelectedKeys.h"

#include "connection/KytRdbmsConnection.h"
#include "edit/EditMessages.h"
#include "query/KytRdbmsParameterValues.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

using Property = KytSmLpDataPropertyDefinition;

bool IsNumber(KytDataType type)
{
    using enum KytDataType;
    return std::ranges::count(std::array{Byte, Int16, Int32, Int64, Single, Double, Decimal}, type) > 0;
}

/// What to select for a key, so that it finds its own row again and no other.
ZolStringP SelectKey(const ZolStringP& column, KytDataType type, const SqlDialect& dialect)
{
    // The literal form goes before the date form, so a dialect that has it uses it for dates as
    // well.
    if (!dialect.valueAsLiteral.empty())
        return ZolStringP::Format(dialect.valueAsLiteral, column);
    return type == KytDataType::DateTime ? ZolStringP::Format(dialect.exactDate, column) : column;
}

/// Reads 'text', X'00ff' or a number.
RdbmsValue ReadLiteral(const GdbiColumn& column)
{
    const ZolStringP& text = column.GetString();
    const std::wstring_view literal = text;
    if (literal.starts_with(L'\''))
        return ZolStringP(literal.substr(1, literal.size() - 2)).Replace(L"''", L"'").ToUtf8();
    if (literal.starts_with(L"X'")) {
        // For X'00ff', 7 characters long, the 4 after the opening quote are kept, which gives the
        // 2 bytes 00 and ff. X'' gives no bytes.
        const std::string digits = ZolStringP(literal.substr(2, literal.size() - 3)).ToUtf8();
        RdbmsBytes bytes(digits.size() / 2);
        for (std::size_t index = 0; index < bytes.size(); ++index)
            std::from_chars(&digits[2 * index], &digits[2 * index + 2], bytes[index], 16);
        return bytes;
    }
    // Whole numbers are tried first, because a double cannot hold all of them: 9007199254740993
    // would come back as 9007199254740992.
    if (const auto integer = ZolStringUtility::ParseInteger(text))
        return *integer;
    return column.GetDouble();
}

/// A whole number that was fetched as text goes back as a number; of any other only the text is exact.
RdbmsValue ReadKey(const GdbiColumn& column, KytDataType type, const SqlDialect& dialect)
{
    // Null is tested before the readers below, which expect text or a number.
    if (column.IsNull())
        return RdbmsNull();
    if (!dialect.valueAsLiteral.empty())
        return ReadLiteral(column);
    if (type == KytDataType::Boolean && dialect.bindsBooleanAsText)
        return column.GetString().ToUtf8();

    RdbmsValue value = column.GetValue();
    // A single-precision column may be fetched as a double with digits that the column does not
    // hold. Rounding through float gives the stored number: 0.1 becomes about 0.10000000149.
    if (const double* real = std::get_if<double>(&value); real && column.GetDesc().type == RdbmsType::Single)
        return static_cast<double>(static_cast<float>(*real));
    // The key's own type decides, not the look of the text: a string key "007" must stay text,
    // since as the number 7 it would no longer match. A decimal such as "1.5" does not parse as an
    // integer and stays text too.
    if (std::holds_alternative<std::string>(value) && IsNumber(type))
        if (const auto integer = ZolStringUtility::ParseInteger(column.GetString()))
            return *integer;
    return value;
}

/// Turns the rows that share a key into one that counts them. Databases mostly give the keys in their order already,
/// and seeing that costs one comparison a row where sorting costs many.
void MergeEqualKeys(std::vector<KytRdbmsSelectedKeys::Row>& rows)
{
    const auto byKey = [](const auto& left, const auto& right) { return left.key < right.key; };
    if (!std::ranges::is_sorted(rows, byKey))
        std::ranges::sort(rows, byKey);
    // The first `distinct` rows are the merged ones. For keys 1, 1, 2 the first row stays in
    // place, the second adds one to its `features`, the third moves to slot 1, and the resize
    // leaves 2 rows. This needs equal keys to be neighbours, hence the sort.
    std::size_t distinct = 0;
    for (auto& row : rows) {
        if (distinct > 0 && rows[distinct - 1].key == row.key)
            ++rows[distinct - 1].features;
        else
            std::swap(rows[distinct++], row);
    }
    rows.resize(distinct);
}

// One overload for each kind of key value, from which std::visit picks by what the variant holds.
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
                                           KytRdbmsCallType callType,
                                           const KytParameterValueCollection* parameterValues)
{
    // This order is also that of the select list and of the parts of each row's key.
    for (const auto& property : *definition.PeekIdentityProperties())
        properties.push_back(property.Peek());

    // The processor's own select list would not give every key exactly, so only its clauses are used.
    const auto processor = connection.GetFilterProcessor();
    const KytRdbmsSelectOptions options{.parameterValues = parameterValues};
    // The clauses and parameters read further down are the result of this call, so it has to come
    // first.
    processor->FilterToSql(filter, className, KytRdbmsSelectMode::Identity, callType, &options);
    GdbiSession& session = connection.GetDbiConnection().GetSession();
    const SqlDialect& dialect = session.GetDialect();
    const ZolStringP table = KytRdbmsSchemaLookup::GetTableQName(definition);
    const ZolStringP selectList = ZolStringP::Join(properties, L",", [&](const Property* property) {
        // The column is qualified with its table so that its name stays clear if the FROM clause
        // names more than one.
        const ZolStringP column = processor->QualifyColumn(table, KytRdbmsSchemaLookup::GetColumnQName(*property));
        return SelectKey(column, property->GetDataType(), dialect);
    });

    const auto selected =
        ExecuteBoundQuery(session, L"SELECT " + selectList + processor->GetFromClause() + processor->GetWhereClause(),
                          processor->GetParameters());
    while (selected->ReadNext()) {
        Row& row = rows.emplace_back();
        for (std::int32_t position = 0; const Property* property : properties) {
            // Columns are read from position 1 in the order of the select list.
            row.key.push_back(ReadKey(selected->GetColumnAt(++position), property->GetDataType(), dialect));
            // One null part is enough to refuse the key, because in SQL a comparison with = does
            // not match NULL and the row could not be found again.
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
    // Aliasing is turned off right after the processor is obtained, before a filter can be
    // translated through this object.
    m_processor->SetTableAliasing(false);
}
