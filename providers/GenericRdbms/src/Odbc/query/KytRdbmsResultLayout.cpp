/*
 * Keeps a range of column indexes for each item and one for the class's own columns. AddItem lays
 * the ranges end to end, so its calls must follow the order of the columns in the select. The
 * ranges meet a result only when a getter is given its rows, and the pointers returned refer to
 * the columns of those rows.
 */
#include "query/KytRdbmsResultLayout.h"

#include "dbaccess/gdbi/GdbiResultSet.h"

#include <algorithm>

auto KytRdbmsResultLayout::Range::In(const GdbiResultSet& rows) const -> Columns
{
    Columns columns;
    // The default count is SIZE_MAX, meaning all the rest, so the width must end the loop. Indexes
    // count from 0, column numbers from 1.
    for (std::size_t index = first; index < rows.GetWidth() && columns.size() < count; ++index)
        columns.push_back(&rows.GetColumnAt(static_cast<std::int32_t>(index) + 1));
    return columns;
}

void KytRdbmsResultLayout::AddItem(std::wstring_view name, std::size_t columnCount)
{
    // Items of 1 and 3 columns get the indexes 0 and 1 to 3, and the own columns then start at 4.
    m_items.emplace_back(name, Range{m_own.first, columnCount});
    m_own.first += columnCount;
}

std::optional<KytRdbmsResultLayout> KytRdbmsResultLayout::Below(std::wstring_view association) const
{
    const ZolStringP scope = ZolStringP(association) + L".";
    KytRdbmsResultLayout below;
    // The default range would claim every column; zero means none until an item matches.
    below.m_own.count = 0;
    // For "Owner", the item "Owner" becomes the own range and "Owner.Name" becomes the item
    // "Name". "OwnerId" matches neither, because the scope ends in a dot.
    for (const auto& [name, range] : m_items) {
        const std::wstring_view text = name;
        if (text == association)
            below.m_own = range;
        else if (text.starts_with(std::wstring_view(scope)))
            below.m_items.emplace_back(text.substr(association.size() + 1), range);
    }
    return below.m_own.count > 0 || !below.m_items.empty() ? std::optional(below) : std::nullopt;
}

auto KytRdbmsResultLayout::GetItemColumns(const GdbiResultSet& rows, std::wstring_view name) const -> Columns
{
    const auto item = std::ranges::find_if(m_items, [name](const auto& candidate) { return candidate.first == name; });
    return item == m_items.end() ? Columns() : item->second.In(rows);
}

std::vector<ZolStringP> KytRdbmsResultLayout::GetItemNames() const
{
    std::vector<ZolStringP> names;
    for (const auto& item : m_items)
        names.push_back(item.first);
    return names;
}

auto KytRdbmsResultLayout::GetOwnColumns(const GdbiResultSet& rows) const -> Columns
{
    return m_own.In(rows);
}

const GdbiColumn* KytRdbmsResultLayout::FindOwnColumn(const GdbiResultSet& rows, std::wstring_view columnName) const
{
    return GdbiResultSet::FindAmong(GetOwnColumns(rows), columnName);
}
