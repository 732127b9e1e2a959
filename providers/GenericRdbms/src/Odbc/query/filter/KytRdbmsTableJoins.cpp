/*
 * Keeps the joins of one statement, draws the table aliases and writes the join text. AddTableJoin
 * has to run for a table before its columns are qualified, because a table without an alias is
 * qualified by its own name. Clear forgets the joins and aliases but lets the letters run on.
 */
#include "query/filter/KytRdbmsTableJoins.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

/// The letters start again once this many have been drawn.
constexpr int kLettersPerRound = 14;

// Two joins are the same when these four agree; whether they are outer does not count.
auto ConditionOf(const KytRdbmsTableJoins::Join& join)
{
    return std::tie(join.firstTable, join.firstColumn, join.secondTable, join.secondColumn);
}

}  // namespace

void KytRdbmsTableJoins::Clear()
{
    m_joins.clear();
    m_aliases.clear();
    m_forceOuter = false;
}

void KytRdbmsTableJoins::AddTableJoin(Join join)
{
    DrawAlias(join.firstTable);
    DrawAlias(join.secondTable);
    if (m_nextLetter >= kLettersPerRound)
        m_nextLetter = 0;

    join.outer |= m_forceOuter;
    // A repeated join is kept once and turns outer if either request was outer. One without a
    // first table only draws aliases.
    const auto known = std::ranges::find(m_joins, ConditionOf(join), ConditionOf);
    if (known != m_joins.end())
        known->outer |= join.outer;
    else if (!join.firstTable.IsEmpty())
        m_joins.push_back(std::move(join));
}

void KytRdbmsTableJoins::DrawAlias(const ZolStringP& table)
{
    if (GetTableAlias(table) != table)
        return;

    ZolStringP name;
    // With 14 aliases held and A among them, the next table to draw A becomes A14.
    name += static_cast<wchar_t>(L'A' + m_nextLetter++);
    // Only a statement with more tables than there are letters meets one again.
    if (std::ranges::count(m_aliases, name, &Alias::name) > 0)
        name += ZolStringP::FromNumber(m_aliases.size());
    m_aliases.push_back({table, std::move(name)});
}

ZolStringP KytRdbmsTableJoins::GetTableAlias(std::wstring_view table) const
{
    return ZolStringP(PeekTableAlias(table));
}

// The view points into m_aliases or at the argument, so it must not outlive either.
std::wstring_view KytRdbmsTableJoins::PeekTableAlias(std::wstring_view table) const
{
    if (!m_aliasing)
        return table;
    const auto found = std::ranges::find_if(m_aliases, [table](const Alias& alias) { return alias.table == table; });
    return found != m_aliases.end() ? found->name.View() : table;
}

ZolStringP KytRdbmsTableJoins::QualifyColumn(std::wstring_view table, const ZolStringP& column) const
{
    if (!m_qualifying)
        return column;
    const std::wstring_view alias = PeekTableAlias(table);
    std::wstring qualified;
    qualified.reserve(alias.size() + 1 + column.GetLength());
    qualified.append(alias).append(1, L'.').append(column.View());
    return qualified;
}

ZolStringP KytRdbmsTableJoins::GetTableText(const ZolStringP& table) const
{
    return m_aliasing && m_qualifying ? table + L" " + GetTableAlias(table) : table;
}

ZolStringP KytRdbmsTableJoins::GetJoinText() const
{
    ZolStringP text;
    const Join* previous = nullptr;
    for (const Join& join : m_joins) {
        // The columns of a composite key have to be added one after another to share one ON: A.K1
        // = B.K1 AND A.K2 = B.K2.
        if (previous && previous->firstTable == join.firstTable && previous->secondTable == join.secondTable)
            text += L" AND ";
        else
            text += (join.outer ? L" LEFT OUTER JOIN " : L" INNER JOIN ") + GetTableText(join.secondTable) + L" ON ";
        text += QualifyColumn(join.firstTable, join.firstColumn) + L" = " +
                QualifyColumn(join.secondTable, join.secondColumn);
        previous = &join;
    }
    return text;
}
