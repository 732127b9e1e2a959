#pragma once

#include "dbaccess/gdbi/GdbiSession.h"
#include "edit/KytRdbmsPvcBind.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The statements that one command has prepared, kept for its next Execute so that a database which prepares in a
/// round trip of its own is spared one for each row. A statement is found by its whole text, so it never runs for a
/// text other than its own, nor on a connection other than its own. All are let go when any schema changes or the
/// command runs on another session, and one whose connection has closed since, or whose cursor a reader has borrowed,
/// is prepared anew.
class KytRdbmsKeptStatements {
public:
    /// At most so many are kept; the one kept longest goes first.
    static constexpr std::size_t kMostKept = 10;

    /// The statement of that text, prepared now unless it was kept. It stays usable while it is held, whatever is kept.
    std::shared_ptr<GdbiPreparedStatement> Get(GdbiSession& session, std::wstring_view sql);
    /// The same for the INSERT that `makeSql` makes of a class and the columns that it binds. While the class and its
    /// columns are those of a kept statement, its text is known and need not be made again.
    std::shared_ptr<GdbiPreparedStatement> GetInsert(GdbiSession& session, const KytSmLpClassDefinition& definition,
                                                     const KytRdbmsPvcBinds& binds,
                                                     const std::function<std::wstring()>& makeSql);
    /// After a failure, which may have left a statement in a state that no one should rely on.
    void Clear() noexcept { m_kept.clear(); }

private:
    struct Kept {
        std::wstring sql;
        std::shared_ptr<GdbiPreparedStatement> statement;
        /// What the text was made of, for an INSERT. The class is held, so that no other can take its place, and
        /// with it the columns of its properties.
        ZolObjectP<const KytSmLpClassDefinition> definition = {};
        std::vector<KytRdbmsPvcColumn> columns = {};

        bool IsInsertOf(const KytSmLpClassDefinition& other, const KytRdbmsPvcBinds& binds) const;
    };

    /// Lets everything go when the session or the schemas have changed since.
    void CheckStillValid(const GdbiSession& session);

    const GdbiSession* m_session = nullptr;
    std::uint64_t m_schemaRevision = 0;
    std::vector<Kept> m_kept;
};
