#pragma once

#include "common/ZolStringP.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class GdbiColumn;
class GdbiResultSet;

/// Whose each column of a select's result is. Names cannot tell: a computed property or a joined table may repeat the
/// name of one of the class's own columns. The result opens with the items, and the class's own columns follow.
class KytRdbmsResultLayout {
public:
    using Columns = std::vector<const GdbiColumn*>;

    /// The next columns belong to a selected identifier with this text, or to the association with this path.
    void AddItem(std::wstring_view name, std::size_t columnCount);

    /// The layout for a reader of the associated class; nothing when the result has no columns of it.
    std::optional<KytRdbmsResultLayout> Below(std::wstring_view association) const;

    /// Empty when there is no such item.
    Columns GetItemColumns(const GdbiResultSet& rows, std::wstring_view name) const;
    std::vector<ZolStringP> GetItemNames() const;
    Columns GetOwnColumns(const GdbiResultSet& rows) const;
    /// Null when the class's own columns have none of that name.
    const GdbiColumn* FindOwnColumn(const GdbiResultSet& rows, std::wstring_view columnName) const;

private:
    struct Range {
        std::size_t first = 0;
        std::size_t count = SIZE_MAX;

        Columns In(const GdbiResultSet& rows) const;
    };

    std::vector<std::pair<ZolStringP, Range>> m_items;
    Range m_own;
};
