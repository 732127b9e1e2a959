#include "query/KytRdbmsSQLCommand.h"

#include "query/readers/KytRdbmsSQLDataReader.h"
#include "query/readers/ReaderMessages.h"

const ZolStringP& KytRdbmsSQLCommand::GetSQLStatement() const
{
    return m_statement;
}

void KytRdbmsSQLCommand::SetSQLStatement(std::wstring_view statement)
{
    m_statement = statement;
}

GdbiSession& KytRdbmsSQLCommand::GetReadySession() const
{
    GdbiSession& session = GetOpenDbiConnection().GetSession();
    if (m_statement.IsEmpty())
        throw KytCommandException::Create(Message(RdbmsMessage::SqlNotSet));
    return session;
}

std::int32_t KytRdbmsSQLCommand::ExecuteNonQuery()
{
    return RaisingOnly<KytCommandException>([&] { return ToRowCount(GetReadySession().ExecuteNonQuery(m_statement)); });
}

ZolObjectP<KytISQLDataReader> KytRdbmsSQLCommand::ExecuteReader()
{
    return ZolMake<KytRdbmsSQLDataReader>(PeekConnection(), GetReadySession().ExecuteQuery(m_statement));
}
