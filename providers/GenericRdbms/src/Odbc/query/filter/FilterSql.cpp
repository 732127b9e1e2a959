/*
 * Turns numbers, names and dialect patterns into pieces of SQL text for the writers of filters.
 * Numbers and names are checked on the way, and one that cannot be written ends in a
 * KytFilterException, so a caller that gets a text back can append it as it is.
 */
#include "query/filter/FilterSql.h"

#include <algorithm>
#include <cmath>
#include <utility>

ZolStringP ExactNumberText(double value, ZolStringP preferred)
{
    if (!std::isfinite(value))
        RefuseFilter(RdbmsMessage::NumberNotFinite);
    // With "%.8f" as the preferred form, 0.5 stays "0.50000000", but 1e-9 would become
    // "0.00000000", which reads back as 0, so the shortest exact text is taken.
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

ZolStringP FormatWithText(std::wstring_view pattern, std::wstring_view text)
{
    std::wstring result;
    result.reserve(pattern.size() + 2 * text.size());
    bool nextTaken = false;
    for (std::wstring_view rest = pattern;;) {
        const std::size_t percent = rest.find(L'%');
        result.append(rest.substr(0, percent));
        if (percent == rest.npos)
            return result;
        rest.remove_prefix(percent + 1);
        if (rest.starts_with(L'%')) {
            result += L'%';
            rest.remove_prefix(1);
        } else if (rest.starts_with(L"1$ls")) {
            result.append(text);
            rest.remove_prefix(4);
        } else if (rest.starts_with(L"ls") && !std::exchange(nextTaken, true)) {
            result.append(text);
            rest.remove_prefix(2);
        } else {
            // The formatter starts again from the whole pattern, so what was gathered in result is
            // dropped. A second plain "%ls" ends here too, as nextTaken is then already set.
            return ZolStringP::Format(pattern, text);
        }
    }
}
