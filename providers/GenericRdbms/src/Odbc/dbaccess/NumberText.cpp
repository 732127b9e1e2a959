/*
 * Turns doubles into readable text, with the number of whole digits deciding how many decimal
 * places are left.
 */
#include "dbaccess/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// 1234.5 has a logarithm of about 3.09, which gives 4; 0.05 gives 0, as do zero, infinities and
// NaN, whose logarithm could not be cast.
int WholeDigits(double value)
{
    return std::isfinite(value) && value != 0 ? std::max(0, static_cast<int>(std::log10(std::abs(value)) + 1)) : 0;
}

}  // namespace

ZolStringP ut_format_double_digits(double value, int digits)
{
    ZolStringP text = ZolStringP::Format(L"%.*f", std::max(0, digits - WholeDigits(value)), value);
    // Without a point the zeros count: 100 must not become 1.
    if (text.Contains(L".")) {
        // "2.500" is cut after the 5; in "3.000" the last character other than 0 is the point,
        // which goes too.
        const std::size_t last = text.View().find_last_not_of(L'0');
        text = text.Mid(0, text[last] == L'.' ? last : last + 1);
    }
    // A small negative number can round to "-0".
    return text == L"-0" ? L"0" : text;
}

ZolStringP ut_format_double(double value)
{
    return ut_format_double_digits(value, 12);
}

ZolStringP double_to_wstring(double value, int digits)
{
    return WholeDigits(value) > digits ? ZolStringP::Format(L"%.*g", digits, value)
                                       : ut_format_double_digits(value, digits);
}

ZolStringP double_to_wstring15(double value)
{
    return double_to_wstring(value, 15);
}
