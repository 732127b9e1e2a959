/*
 * Steps through an SQL result and hands out its columns by name. Two flags track the position:
 * values need a current row, so ReadNext must have returned true, while names and types are served
 * without that check.
 */
#include "query/readers/KytRdbmsSQLDataReader.h"

#include "query/readers/ReaderMessages.h"

KytRdbmsSQLDataReader::KytRdbmsSQLDataReader(ZolObjectP<KytRdbmsConnection> connection,
                                             std::unique_ptr<GdbiResultSet> rows)
    : KytRdbmsColumnReader(std::move(connection)), m_rows(std::move(rows))
{
}

ZolStringP KytRdbmsSQLDataReader::GetColumnName(std::int32_t index)
{
    if (index < 0 || index >= GetColumnCount())
        throw KytCommandException::Create(Message(RdbmsMessage::IndexOutOfRange));
    return m_rows->GetColumns()[index]->GetDesc().name;
}

KytDataType KytRdbmsSQLDataReader::GetColumnType(std::wstring_view name)
{
    return RdbmsTypeToDataType(GetColumn(name).GetDesc().type);
}

KytPropertyType KytRdbmsSQLDataReader::GetPropertyType(std::wstring_view name)
{
    return GetColumn(name).GetDesc().type == RdbmsType::Geometry ? KytPropertyType::Geometric : KytPropertyType::Data;
}

bool KytRdbmsSQLDataReader::ReadNext()
{
    // The call that runs out of rows returns false, and the next one raises: two rows give true,
    // true, false, then an error.
    if (m_ended)
        throw KytCommandException::Create(Message(RdbmsMessage::SqlQueryEnded));
    // Cleared first, so that no row counts as current if fetching the next one throws.
    m_rowAvailable = false;
    m_rowAvailable = m_rows->ReadNext();
    m_ended = !m_rowAvailable;
    return m_rowAvailable;
}

void KytRdbmsSQLDataReader::Close()
{
    m_rows->Close();
    m_rowAvailable = false;
    // From here on ReadNext raises, just as it does after the last row.
    m_ended = true;
}

const GdbiColumn& KytRdbmsSQLDataReader::GetColumn(std::wstring_view name)
{
    if (const GdbiColumn* column = m_columns.Get(name, [&] { return m_rows->FindColumn(name); }))
        return *column;
    throw KytCommandException::Create(Message(RdbmsMessage::ColumnNotFound, name));
}

const GdbiColumn& KytRdbmsSQLDataReader::GetColumnOfRow(std::wstring_view name)
{
    // Checked before the name, so without a row even an unknown column is reported as a missing
    // row.
    if (!m_rowAvailable)
        throw KytCommandException::Create(Message(RdbmsMessage::NoSqlRow));
    m_rows->CheckConnection();
    return GetColumn(name);
}

const GdbiColumn& KytRdbmsSQLDataReader::GetValueColumn(std::wstring_view name)
{
    const GdbiColumn& column = GetColumnOfRow(name);
    if (column.IsNull())
        throw KytCommandException::Create(Message(RdbmsMessage::ColumnIsNull, name));
    return column;
}

bool KytRdbmsSQLDataReader::IsNull(std::wstring_view name)
{
    return GetColumnOfRow(name).IsNull();
}

ZolObjectP<ZolByteArray> KytRdbmsSQLDataReader::GetGeometry(std::wstring_view name)
{
    const GdbiColumn& column = GetColumnOfRow(name);
    // GetValueColumn is not used here because a NULL geometry raises the property's message rather
    // than the column's.
    if (column.IsNull())
        throw KytCommandException::Create(Message(RdbmsMessage::PropertyIsNull, name));
    return ReadStoredGeometry(column);
}

void KytRdbmsSQLDataReader::ThrowNoLob(std::wstring_view name)
{
    // Called only for what it raises: a missing row, an unknown column or a NULL is reported ahead
    // of the missing implementation.
    GetValueColumn(name);
    throw KytCommandException::Create(Message(RdbmsMessage::LobStreamNotImplemented));
}
