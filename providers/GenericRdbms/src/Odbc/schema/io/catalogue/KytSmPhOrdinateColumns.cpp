#include "schema/io/catalogue/KytSmPhOrdinateColumns.h"

#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"

#include <algorithm>
#include <array>

namespace {

bool IsNumber(const KytSmPhColumn* column)
{
    using enum KytSmPhColumnType;
    constexpr std::array kNumbers{Decimal, Single, Double, Byte, Int16, Int32, Int64};
    return column && std::ranges::count(kNumbers, column->GetType()) > 0;
}

/// Where a table has both spellings, the capital wins.
const KytSmPhColumn* FindOrdinate(const KytSmPhColumnCollection& columns, const ZolStringP& capital)
{
    for (const KytSmPhColumn* column : {columns.PeekItem(capital), columns.PeekItem(capital.Lower())})
        if (IsNumber(column))
            return column;
    return nullptr;
}

}  // namespace

KytSmPhOrdinateColumns KytSmPhOrdinateColumns::Find(const KytSmPhDbObject& dbObject)
{
    if (!dbObject.PeekManager().IsConnectionFlagSet())
        return {};
    const KytSmPhColumnCollection& columns = *dbObject.PeekColumns();
    const KytSmPhOrdinateColumns found{FindOrdinate(columns, L"X"), FindOrdinate(columns, L"Y"),
                                       FindOrdinate(columns, L"Z")};
    return found.x && found.y && !columns.Contains(kPropertyName) ? found : KytSmPhOrdinateColumns{};
}
