#pragma once
// The "text length" of a real: how many characters its general decimal text has
// with 15 significant digits, trailing zeros removed (12.5 -> 4 characters; a
// value that should be 0.6 but carries binary noise within the 15 digits -> 17).
// Several game rounding rules round to four decimals only when this text is long,
// so every such test in the program goes through `TextLength`.
#include <string>

#include "model/extended.h"

namespace zorvane {

/// Length of the 15-significant-digit general text of v ("%.15Lg": no trailing
/// zeros, exponent only below 1e-4 or from 1e15 on). Allocation-free and fast;
/// falls back to the formatted text where the fast path could be off by one digit.
int TextLength(Extended v);

/// The 15-significant-digit general text itself (slow; for tests and reports).
std::string FloatText15(Extended v);

}  // namespace zorvane
