#include "dbaccess/DbiConnection.h"

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/rdbms/RdbmsContext.h"

DbiConnection::DbiConnection(RdbmsDriverInitializer initialize)
    : m_context(rdbms_create_context(initialize)), m_session(m_context)
{
}

DbiConnectionState DbiConnection::Open(bool force)
{
    if (m_state == DbiConnectionState::Closed)
        Connect();
    if (m_state == DbiConnectionState::Pending) {
        if (force || !GetDataStore().IsEmpty()) {
            // Without a data store the session keeps the schema that the login gave it.
            if (!GetDataStore().IsEmpty())
                SetCurrentSchema(GetDataStore());
            m_state = DbiConnectionState::Open;
        }
        m_session.SetGenerateDefaultGeometryFlag(m_parseInfo.generateDefaultGeometry);
    }
    m_currentSchema = GetDataStore();
    return m_state;
}

void DbiConnection::Connect()
{
    int connectionId = -1;
    const ParseInfo& info = m_parseInfo;
    const RdbmsStatus status =
        info.connectionString.IsEmpty()
            ? rdbms_connect(*m_context, info.dataSource.ToUtf8(), info.user.ToUtf8(), info.password.ToUtf8(),
                            m_loginTimeout, connectionId)
            : rdbms_connect(*m_context, info.connectionString.ToUtf8(), {}, {}, m_loginTimeout, connectionId);
    if (status != RdbmsStatus::Success) {
        const auto refusal = KytRdbmsException::Create(rdbms_get_message(*m_context));
        // A driver's own string given as the provider's reads as a string of unknown names.
        if (info.connectionString.IsEmpty() && info.dataSource.IsEmpty())
            throw KytRdbmsException::Create(Message(RdbmsMessage::NoSourceGiven), refusal);
        throw refusal;
    }
    m_state = DbiConnectionState::Pending;
}

void DbiConnection::Close() noexcept
{
    m_schemaLookup.reset();
    // The connection is released whatever the driver answers.
    static_cast<void>(rdbms_disconnect(*m_context));
    m_state = DbiConnectionState::Closed;
    m_currentSchema = {};
}

void DbiConnection::SetCurrentSchema(std::wstring_view name)
{
    if (m_state == DbiConnectionState::Closed)
        return;
    try {
        GetCallSet().SetSchema(name);
    } catch (const ZolException& refusal) {
        Close();
        throw KytRdbmsException::Create(refusal.GetMessageText());
    }
}

void DbiConnection::ThrowNotImplemented()
{
    throw KytRdbmsException::Create(Message(RdbmsMessage::NotImplemented));
}

namespace {

/// Read in both directions; the first row that matches decides.
constexpr std::pair<RdbmsType, KytDataType> kTypePairs[]{
    {RdbmsType::String, KytDataType::String},      {RdbmsType::Character, KytDataType::String},
    {RdbmsType::FixedString, KytDataType::String}, {RdbmsType::WideString, KytDataType::String},
    {RdbmsType::Character, KytDataType::Byte},     {RdbmsType::Int16, KytDataType::Int16},
    {RdbmsType::Long, KytDataType::Int64},         {RdbmsType::Long, KytDataType::Int32},
    {RdbmsType::Int32, KytDataType::Int32},        {RdbmsType::Int64, KytDataType::Int64},
    {RdbmsType::Single, KytDataType::Single},      {RdbmsType::Double, KytDataType::Double},
    {RdbmsType::Double, KytDataType::Decimal},     {RdbmsType::Blob, KytDataType::BLOB},
    {RdbmsType::Clob, KytDataType::BLOB},          {RdbmsType::Clob, KytDataType::CLOB},
    {RdbmsType::DateTime, KytDataType::DateTime},  {RdbmsType::Boolean, KytDataType::Boolean},
};

}  // namespace

KytDataType RdbmsTypeToDataType(RdbmsType type)
{
    for (const auto& [rdbmsType, dataType] : kTypePairs)
        if (rdbmsType == type)
            return dataType;
    throw KytRdbmsException::Create(Message(RdbmsMessage::UnknownDatabaseType));
}

RdbmsType DataTypeToRdbmsType(KytDataType type)
{
    for (const auto& [rdbmsType, dataType] : kTypePairs)
        if (dataType == type)
            return rdbmsType;
    throw KytRdbmsException::Create(Message(RdbmsMessage::UnknownDataType));
}
