#include "query/KytRdbmsSQLCommand.h"

#include "query/readers/KytRdbmsSQLDataReader.h"
#include "query/readers/ReaderMessages.h"
#include "schema/logical/KytSchemaManager.h"

#include <algorithm>

namespace {

bool ChangesTables(std::wstring_view statement)
{
    static constexpr std::wstring_view kVerbs[]{L"create", L"alter", L"drop", L"rename"};
    statement = ZolStringUtility::Trim(statement);
    return std::ranges::any_of(kVerbs, [&](std::wstring_view verb) {
        return ZolStringUtility::EqualsNoCase(statement.substr(0, verb.size()), verb);
    });
}

}  // namespace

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
    return RaisingOnly<KytCommandException>([&] {
        const std::int64_t rows = GetReadySession().ExecuteNonQuery(m_statement);
        if (ChangesTables(m_statement))
            if (const auto schemas = GetOpenConnection().GetSchemaManager())
                schemas->Clear();
        return ToRowCount(rows);
    });
}

ZolObjectP<KytISQLDataReader> KytRdbmsSQLCommand::ExecuteReader()
{
    return ZolMake<KytRdbmsSQLDataReader>(PeekConnection(), GetReadySession().ExecuteQuery(m_statement));
}
