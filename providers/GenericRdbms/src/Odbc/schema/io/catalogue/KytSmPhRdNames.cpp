/*
 * Works out class and property names, which must be unique among the tables of an owner or the
 * columns of a table. A name that is already safe is returned unchanged, without a look at its
 * siblings.
 */
#include "schema/io/catalogue/KytSmPhRdNames.h"

#include "schema/physical/KytSmPhOwner.h"

#include <set>

namespace {

/// For an element whose safe name is not its own.
template <class Element>
ZolStringP UniqueSafeName(const Element& element, const ZolNamedCollection<Element>& siblings)
{
    const ZolStringP safeName = element.GetSafeName();
    std::set<ZolStringP> taken;
    int rank = 0;
    for (const auto& sibling : siblings) {
        const ZolStringP& name = sibling->GetName();
        if (name.GetLength() < safeName.GetLength())
            continue;
        ZolStringP siblingSafeName = sibling->GetSafeName();
        // Counts the siblings that come first for this safe name: one that bears it as its real
        // name, and those that sort before the element. The element never counts itself.
        if (siblingSafeName == safeName)
            rank += name == safeName || name < element.GetName();
        else if (siblingSafeName.StartsWith(safeName))
            taken.insert(std::move(siblingSafeName));
    }

    ZolStringP result = safeName;
    for (int suffix = 1; rank > 0; ++suffix) {
        result = ZolStringP::Format(L"%ls_%d", safeName, suffix);
        // Only a free suffix uses up a rank. With rank 2 and "_1" taken, "_2" lowers it to 1 and
        // "_3" to 0, so the result ends in "_3".
        rank -= !taken.contains(result);
    }
    return result;
}

}  // namespace

ZolStringP KytSmPhRdClassName(const KytSmPhDbObject& dbObject)
{
    if (dbObject.GetSafeName() == dbObject.GetName())
        return dbObject.GetName();
    return UniqueSafeName(dbObject, *ZolRequire(dbObject.PeekOwner()).CacheDbObjects());
}

ZolStringP KytSmPhRdPropertyName(const KytSmPhColumn& column)
{
    if (column.GetSafeName() == column.GetName())
        return column.GetName();
    return UniqueSafeName(column, *column.GetContainingDbObject()->GetColumns());
}
