#pragma once

#include "dbaccess/gdbi/GdbiSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The statements that one command has prepared, kept for its next Execute so that a database which prepares in a
/// round trip of its own is spared one for each run. A statement is found by its whole text, so it never runs for a
/// text other than its own, nor on a connection other than its own. All are let go when any schema changes or the
/// command runs on another session, and one whose connection has closed since, or whose cursor a reader has borrowed,
/// is prepared anew.
class KytRdbmsKeptStatements {
public:
    /// At most so many are kept; the one kept longest goes first.
    static constexpr std::size_t kMostKept = 10;

    /// The statement of that text, prepared now unless it was kept. It stays usable while it is held, whatever is kept.
    std::shared_ptr<GdbiPreparedStatement> Get(GdbiSession& session, std::wstring_view sql);
    /// After a failure, which may have left a statement in a state that no one should rely on.
    void Clear() noexcept
    {
        m_kept.clear();
        ++m_generation;
    }

protected:
    /// Counts the times that everything was let go, up to a use on that session now, so that what a command keeps
    /// beside its statements can be let go with them.
    std::uint64_t GetGeneration(const GdbiSession& session)
    {
        CheckStillValid(session);
        return m_generation;
    }

private:
    struct Kept {
        std::wstring sql;
        std::shared_ptr<GdbiPreparedStatement> statement;
    };

    /// Lets everything go when the session or the schemas have changed since.
    void CheckStillValid(const GdbiSession& session);

    const GdbiSession* m_session = nullptr;
    std::uint64_t m_schemaRevision = 0;
    std::uint64_t m_generation = 0;
    std::vector<Kept> m_kept;
};
