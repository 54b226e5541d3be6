#pragma once
// The game's rounding primitives on extended reals. Round is half to even, Trunc
// toward zero, Ceil toward plus infinity. They sit in the search's inner loop:
// all three are built on the FPU's round-to-nearest instruction, because changing
// the x87 rounding mode (what truncl/ceill do) costs more than the arithmetic.
#include <cmath>

#include "model/extended.h"

namespace zorvane {

/// Round half to even. Adding and removing 1.5·2^63 leaves no fraction bits in a
/// 64-bit significand, so the FPU's default round-to-nearest-even does the work
/// (much cheaper than its round-to-integer instruction). Exact for |x| < 2^62.
inline Extended RoundHalfEven(Extended x) {
#ifdef ZORVANE_EXTENDED_IS_SOFT
  // The software type rounds directly: two software additions cost far more.
  constexpr Extended kLimit = 4611686018427387904.0L;
  if (x < kLimit && x > -kLimit) return x.RoundedToIntegralPlusZero(0);
#endif
  constexpr Extended kMagic = 13835058055282163712.0L;  // 1.5 · 2^63
  if (!(x < 4611686018427387904.0L && x > -4611686018427387904.0L)) return std::rint(x);
  // The x87 registers carry the full 64-bit significand (Linux's default
  // precision control), so the sum is rounded to an integer right here.
  const Extended y = x + kMagic;
  return y - kMagic;
}

inline Extended Trunc(Extended x) {
#ifdef ZORVANE_EXTENDED_IS_SOFT
  constexpr Extended kLimit = 4611686018427387904.0L;
  if (x < kLimit && x > -kLimit) return x.RoundedToIntegralPlusZero(1);
#endif
  const Extended r = RoundHalfEven(x);
  if (x >= 0.0L) return r > x ? r - 1.0L : r;
  return r < x ? r + 1.0L : r;
}

inline Extended Ceil(Extended x) {
#ifdef ZORVANE_EXTENDED_IS_SOFT
  constexpr Extended kLimit = 4611686018427387904.0L;
  if (x < kLimit && x > -kLimit) return x.RoundedToIntegralPlusZero(3);
#endif
  const Extended r = RoundHalfEven(x);
  return r < x ? r + 1.0L : r;
}

/// Round(x·10000) / 10000: four decimals.
inline Extended Round4(Extended x) { return RoundHalfEven(x * 10000.0L) / 10000.0L; }

/// An integral extended value as int, through double (exact below 2^53) so the
/// conversion does not switch the x87 rounding mode either. Values beyond the int
/// range saturate; NaN gives 0.
inline int IntegralToInt(Extended x) {
  if (x >= 2147483647.0L) return 2147483647;
  if (x <= -2147483648.0L) return -2147483647 - 1;
  if (!(x == x)) return 0;
  return static_cast<int>(static_cast<double>(x));
}

}  // namespace zorvane
