#pragma once

#include "connection/KytRdbmsKeptStatements.h"
#include "edit/KytRdbmsPvcBind.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include <functional>

/// The kept statements of a command that inserts. While the class and the columns of an INSERT are those of one made
/// before, its text is known and need not be made again.
class KytRdbmsKeptInserts final : public KytRdbmsKeptStatements {
public:
    /// The INSERT that `makeSql` makes of a class and the columns that it binds in each of its rows, kept as Get
    /// keeps it.
    std::shared_ptr<GdbiPreparedStatement> GetInsert(GdbiSession& session, const KytSmLpClassDefinition& definition,
                                                     const KytRdbmsPvcBinds& binds,
                                                     const std::function<std::wstring()>& makeSql,
                                                     std::int32_t rows = 1);

private:
    /// What the text of an INSERT was made of. The class is held, so that no other can take its place, and with it
    /// the columns of its properties.
    struct Recipe {
        std::wstring sql;
        ZolObjectP<const KytSmLpClassDefinition> definition;
        std::vector<KytRdbmsPvcColumn> columns;
        std::int32_t rows;

        bool IsInsertOf(const KytSmLpClassDefinition& other, const KytRdbmsPvcBinds& binds,
                        std::int32_t rowCount) const;
    };

    /// The generation of the kept statements that the recipes were made in.
    std::uint64_t m_generation = 0;
    std::vector<Recipe> m_recipes;
};
