#include "query/filter/FilterSql.h"

#include <algorithm>
#include <cmath>

ZolStringP ExactNumberText(double value, ZolStringP preferred)
{
    if (!std::isfinite(value))
        RefuseFilter(RdbmsMessage::NumberNotFinite);
    return ZolStringUtility::ParseDouble(preferred) == value ? preferred : ZolStringP::FromNumber(value);
}

const ZolStringP& RequirePlainName(const ZolStringP& name)
{
    const auto isPlain = [](wchar_t character) {
        return ZolStringUtility::IsLetter(character) || ZolStringUtility::IsDigit(character) || character == L'_';
    };
    if (name.IsEmpty() || !ZolStringUtility::IsLetter(name[0]) || !std::ranges::all_of(name, isPlain))
        RefuseFilter(RdbmsMessage::NameNotPlain, name);
    return name;
}
