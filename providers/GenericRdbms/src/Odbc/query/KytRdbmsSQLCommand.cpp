/*
 * Sends the statement to the session, for a row count or for a streaming reader. Both ways go
 * through GetReadySession, which checks the connection first and the statement second.
 * ExecuteNonQuery then looks at how the statement begins, past any comments, and raises the schema
 * revision when it changes tables.
 */
#include "query/KytRdbmsSQLCommand.h"

#include "query/readers/KytRdbmsSQLDataReader.h"
#include "query/readers/ReaderMessages.h"
#include "schema/logical/KytSchemaManager.h"

#include <algorithm>

namespace {

std::wstring_view SkipLeadingComments(std::wstring_view statement)
{
    for (;;) {
        statement = ZolStringUtility::Trim(statement);
        const std::wstring_view ending = statement.starts_with(L"--")   ? L"\n"
                                         : statement.starts_with(L"/*") ? L"*/"
                                                                        : L"";
        const std::size_t end = statement.find(ending);
        // Searching for an empty ending finds position 0, so that case needs its own test or the
        // loop would never end. A comment that is not closed is returned as it stands.
        if (ending.empty() || end == statement.npos)
            return statement;
        statement.remove_prefix(end + ending.size());
    }
}

bool ChangesTables(std::wstring_view statement)
{
    static constexpr std::wstring_view kVerbs[]{L"create", L"alter", L"drop", L"rename"};
    statement = SkipLeadingComments(statement);
    return std::ranges::any_of(kVerbs, [&](std::wstring_view verb) {
        // substr stops at the end of a shorter statement, which then compares unequal; an empty
        // one changes no tables.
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
        GdbiSession& session = GetReadySession();
        const std::int64_t rows = session.ExecuteNonQuery(m_statement);
        // Reached only when the statement has succeeded; one that raises leaves the revision
        // alone.
        if (ChangesTables(m_statement)) {
            // Other connections see the change only after a commit, and a rollback undoes it.
            KytSchemaManager::IncrementRevision();
            if (session.GetCallSet().InTransaction())
                session.GetCallSet().WhenTransactionEnds(KytSchemaManager::IncrementRevision);
        }
        return ToRowCount(rows);
    });
}

ZolObjectP<KytISQLDataReader> KytRdbmsSQLCommand::ExecuteReader()
{
    return ZolMake<KytRdbmsSQLDataReader>(PeekConnection(),
                                          GetReadySession().ExecuteQuery(m_statement, RdbmsExecution::Streamed));
}
