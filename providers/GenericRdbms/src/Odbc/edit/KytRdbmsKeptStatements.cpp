/*
 * Keeps prepared statements in a small list, oldest first. Get finds one by its text or prepares
 * it; GetInsert first looks for an entry with the same class and columns to obtain the text, then
 * goes through Get as well. Both begin by dropping the list if the session or schema revision has
 * changed.
 */
#include "edit/KytRdbmsKeptStatements.h"

#include "schema/logical/KytSchemaManager.h"

#include <algorithm>

bool KytRdbmsKeptStatements::Kept::IsInsertOf(const KytSmLpClassDefinition& other, const KytRdbmsPvcBinds& binds) const
{
    return definition.Peek() == &other && std::ranges::equal(columns, binds, {}, {}, &KytRdbmsPvcBind::column);
}

void KytRdbmsKeptStatements::CheckStillValid(const GdbiSession& session)
{
    if (const std::uint64_t revision = KytSchemaManager::GetRevision();
        &session != m_session || revision != m_schemaRevision) {
        m_kept.clear();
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
    // Eviction goes by age, not use: with ten kept, an eleventh text removes the first. Preparing
    // comes beforehand, so a failure there costs no kept statement.
    if (m_kept.size() == kMostKept)
        m_kept.erase(m_kept.begin());
    m_kept.push_back({std::wstring(sql), statement});
    return statement;
}

std::shared_ptr<GdbiPreparedStatement> KytRdbmsKeptStatements::GetInsert(GdbiSession& session,
                                                                         const KytSmLpClassDefinition& definition,
                                                                         const KytRdbmsPvcBinds& binds,
                                                                         const std::function<std::wstring()>& makeSql)
{
    // Get checks too, but only after the search below, which could by then have found a text made
    // under an older schema.
    CheckStillValid(session);
    const auto made =
        std::ranges::find_if(m_kept, [&](const Kept& kept) { return kept.IsInsertOf(definition, binds); });
    // The conditional yields a copy of the text, so it survives if Get erases the entry that it
    // came from.
    std::shared_ptr<GdbiPreparedStatement> statement = Get(session, made == m_kept.end() ? makeSql() : made->sql);

    // Searched anew because Get may have erased or added entries, which invalidates `made`.
    Kept& kept = *std::ranges::find(m_kept, statement, &Kept::statement);
    if (!kept.definition) {
        kept.definition = &definition;
        for (const KytRdbmsPvcBind& bind : binds)
            kept.columns.push_back(bind.column);
    }
    return statement;
}
