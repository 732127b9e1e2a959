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

/// A column of the point's name keeps it from being made, and so does one that is a property under the name in
/// another case: no class has two properties whose names differ only in case.
bool IsNameTaken(const KytSmPhColumnCollection& columns)
{
    const std::wstring_view name = KytSmPhOrdinateColumns::kPropertyName;
    for (std::int32_t index = 0; index < columns.GetCount(); ++index) {
        const KytSmPhColumn& column = *columns.PeekItemAt(index);
        if (column.GetName() == name ||
            (column.GetType() != KytSmPhColumnType::Unknown && column.GetName().IEquals(name)))
            return true;
    }
    return false;
}

}  // namespace

KytSmPhOrdinateColumns KytSmPhOrdinateColumns::Find(const KytSmPhDbObject& dbObject)
{
    if (!dbObject.PeekManager().IsConnectionFlagSet())
        return {};
    const KytSmPhColumnCollection& columns = *dbObject.PeekColumns();
    const KytSmPhOrdinateColumns found{FindOrdinate(columns, L"X"), FindOrdinate(columns, L"Y"),
                                       FindOrdinate(columns, L"Z")};
    return found.x && found.y && !IsNameTaken(columns) ? found : KytSmPhOrdinateColumns{};
}
