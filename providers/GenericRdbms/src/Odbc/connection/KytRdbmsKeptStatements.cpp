/*
 * Looks up a command's SQL text among its kept statements and prepares it when no usable one is
 * found, after dropping them all if the session or schema revision has changed.
 */
#include "connection/KytRdbmsKeptStatements.h"

#include "schema/logical/KytSchemaManager.h"

#include <algorithm>

void KytRdbmsKeptStatements::CheckStillValid(const GdbiSession& session)
{
    if (const std::uint64_t revision = KytSchemaManager::GetRevision();
        &session != m_session || revision != m_schemaRevision) {
        Clear();
        m_session = &session;
        m_schemaRevision = revision;
    }
}

std::shared_ptr<GdbiPreparedStatement> KytRdbmsKeptStatements::Get(GdbiSession& session, std::wstring_view sql)
{
    CheckStillValid(session);
    if (const auto kept = std::ranges::find(m_kept, sql, &Kept::sql); kept != m_kept.end()) {
        if (kept->statement->IsUsableOn(session.GetCallSet()))
            return kept->statement;
        m_kept.erase(kept);
    }

    std::shared_ptr<GdbiPreparedStatement> statement = session.Prepare(sql);
    // New statements join at the back, so the front one is oldest; a caller still holding it keeps
    // it alive.
    if (m_kept.size() == kMostKept)
        m_kept.erase(m_kept.begin());
    m_kept.push_back({std::wstring(sql), statement});
    return statement;
}
