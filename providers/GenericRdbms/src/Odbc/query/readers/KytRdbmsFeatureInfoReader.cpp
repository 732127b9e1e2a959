/*
 * Walks over identity rows held in memory, either as property collections or as one flat array of
 * numbers, and gives out their values. ReadNext moves the position, RequireRow checks it and picks
 * the form, and the getters reach their value through FindValue and RequireValue. An empty m_rows
 * is what marks the flat form.
 */
#include "query/readers/KytRdbmsFeatureInfoReader.h"

#include "api/KytException.h"
#include "api/expression/KytDataValue.h"
#include "api/schema/KytFeatureClass.h"
#include "connection/ConnectionMessages.h"
#include "query/readers/ReaderMessages.h"

KytRdbmsFeatureInfoReader::KytRdbmsFeatureInfoReader(Rows rows, std::wstring_view className,
                                                     std::wstring_view classDescription)
    : m_rows(std::move(rows)), m_count(m_rows.size()), m_className(className), m_classDescription(classDescription)
{
}

// Six values under two names make three rows. The names must not be empty, as their count is the
// divisor, and m_count has to stay declared after m_numbers, from which it is computed.
KytRdbmsFeatureInfoReader::KytRdbmsFeatureInfoReader(Numbers numbers, std::wstring_view className,
                                                     std::wstring_view classDescription)
    : m_numbers(std::move(numbers)),
      m_count(m_numbers.values.size() / m_numbers.names.size()),
      m_className(className),
      m_classDescription(classDescription)
{
}

bool KytRdbmsFeatureInfoReader::ReadNext()
{
    if (m_position > m_count)
        throw KytCommandException::Create(Message(RdbmsMessage::FeatureQueryEnded));
    // The first call leaves the position at 0. With two rows the calls give true, true and false,
    // and a fourth raises.
    if (std::exchange(m_started, true))
        ++m_position;
    if (m_position < m_count) {
        if (m_rows.empty()) {
            m_numbersRow = KytPropertyValueCollection::Create();
            const std::size_t width = m_numbers.names.size();
            for (std::size_t column = 0; column < width; ++column) {
                // Rows lie one after another: with three names, row 2 starts at values[6].
                const std::int64_t number = m_numbers.values[m_position * width + column];
                m_numbersRow->Add(KytPropertyValue::Create(m_numbers.names[column], KytInt64Value::Create(number)));
            }
        }
        return true;
    }
    // The position goes past the end before the rows are freed, so RequireRow refuses and never
    // indexes the emptied storage.
    m_position = m_count + 1;
    m_rows = {};
    m_numbers.values = {};
    m_numbersRow = nullptr;
    return false;
}

const KytPropertyValueCollection& KytRdbmsFeatureInfoReader::RequireRow() const
{
    // Before the first ReadNext the position is already 0, so only m_started shows that no row has
    // been read.
    if (!m_started || m_position >= m_count)
        throw KytCommandException::Create(Message(RdbmsMessage::NoFeatureValue));
    return m_rows.empty() ? *m_numbersRow : *m_rows[m_position];
}

ZolObjectP<KytValueExpression> KytRdbmsFeatureInfoReader::FindValue(std::wstring_view name) const
{
    // An unset value comes back as null, which IsNull relies on; only an unknown name raises.
    if (const auto value = RequireRow().FindItem(name))
        return value->GetValue();
    throw KytCommandException::Create(Message(RdbmsMessage::PropertyNotFound, name));
}

template <class Value>
ZolObjectP<Value> KytRdbmsFeatureInfoReader::RequireValue(std::wstring_view name) const
{
    const auto value = FindValue(name);
    if (!value)
        throw KytCommandException::Create(Message(RdbmsMessage::PropertyIsNull, name));
    if (auto typed = ZolCast<Value>(value))
        return typed;
    ThrowNotSupported();
}

std::int64_t KytRdbmsFeatureInfoReader::GetInt64(std::wstring_view name)
{
    return RequireValue<KytInt64Value>(name)->GetInt64();
}

const ZolStringP& KytRdbmsFeatureInfoReader::GetString(std::wstring_view name)
{
    return RequireValue<KytStringValue>(name)->GetValue();
}

ZolObjectP<KytClassDefinition> KytRdbmsFeatureInfoReader::GetClassDefinition()
{
    // Asked for first, so that a current row is needed even when the definition is built already.
    const KytPropertyValueCollection& row = RequireRow();
    if (m_classDefinition)
        return m_classDefinition;
    const auto definition = KytFeatureClass::Create(m_className, m_classDescription);
    for (const auto& value : row) {
        const auto property = KytDataPropertyDefinition::Create(value->GetName()->GetText());
        const auto data = ZolCast<KytDataValue>(value->GetValue());
        property->SetDataType(data ? data->GetDataType() : KytDataType::Int64);
        definition->GetProperties()->Add(property);
    }
    m_classDefinition = definition;
    return m_classDefinition;
}

void KytRdbmsFeatureInfoReader::ThrowNotSupported()
{
    throw KytCommandException::Create(Message(RdbmsMessage::ReaderFunctionNotSupported));
}

void KytRdbmsFeatureInfoReader::ThrowUnfit(std::wstring_view name)
{
    throw KytCommandException::Create(Message(RdbmsMessage::ValueUnfit, name));
}
