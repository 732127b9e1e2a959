#pragma once

#include "common/ZolStringP.h"

/// Fixed notation without trailing zeros: `digits` significant ones for a number of at least 1, and as many decimal
/// places for a smaller one. It rounds, so it is for showing a number; SQL uses ZolStringP::FromNumber.
ZolStringP ut_format_double_digits(double value, int digits);
/// The same with 12 digits.
ZolStringP ut_format_double(double value);

/// The same, but a number with more than `digits` whole digits gets an exponent.
ZolStringP double_to_wstring(double value, int digits);
ZolStringP double_to_wstring15(double value);
