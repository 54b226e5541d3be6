#pragma once
// The game's rounding primitives on extended reals. Round is half to even (the
// FPU's default mode), Trunc toward zero, Ceil toward plus infinity.
#include <cmath>

namespace zorvane {

inline long double RoundHalfEven(long double x) { return std::rint(x); }
inline long double Trunc(long double x) { return std::trunc(x); }
inline long double Ceil(long double x) { return std::ceil(x); }
/// Round(x·10000) / 10000: four decimals.
inline long double Round4(long double x) { return RoundHalfEven(x * 10000.0L) / 10000.0L; }

}  // namespace zorvane
