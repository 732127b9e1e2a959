/*
 * Spares a repeated INSERT the making of its text: a recipe remembers the class, columns and row
 * count behind a text, and the statement itself is then fetched by that text through Get.
 */
#include "edit/KytRdbmsKeptInserts.h"

#include <algorithm>

bool KytRdbmsKeptInserts::Recipe::IsInsertOf(const KytSmLpClassDefinition& other, const KytRdbmsPvcBinds& binds,
                                             std::int32_t rowCount) const
{
    // Columns are compared in order, so the same ones bound in another order are a different
    // INSERT, as is another row count.
    return definition.Peek() == &other && rows == rowCount &&
           std::ranges::equal(columns, binds, {}, {}, &KytRdbmsPvcBind::column);
}

std::shared_ptr<GdbiPreparedStatement> KytRdbmsKeptInserts::GetInsert(GdbiSession& session,
                                                                      const KytSmLpClassDefinition& definition,
                                                                      const KytRdbmsPvcBinds& binds,
                                                                      const std::function<std::wstring()>& makeSql,
                                                                      std::int32_t rows)
{
    // Must come before the search, which could otherwise match a recipe of an earlier generation.
    if (const std::uint64_t generation = GetGeneration(session); generation != m_generation) {
        m_recipes.clear();
        m_generation = generation;
    }
    const auto made = std::ranges::find_if(
        m_recipes, [&](const Recipe& recipe) { return recipe.IsInsertOf(definition, binds, rows); });
    if (made != m_recipes.end())
        return Get(session, made->sql);

    Recipe recipe{makeSql(), &definition, {}, rows};
    for (const KytRdbmsPvcBind& bind : binds)
        recipe.columns.push_back(bind.column);
    std::shared_ptr<GdbiPreparedStatement> statement = Get(session, recipe.sql);
    // Reached only once Get has succeeded, so a text that fails to prepare leaves no recipe and
    // displaces none.
    if (m_recipes.size() == kMostKept)
        m_recipes.erase(m_recipes.begin());
    m_recipes.push_back(std::move(recipe));
    return statement;
}
