#include "model/textlength.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {

namespace {

// Without allocating: it runs inside the search's loops.
int SlowTextLength(Extended v) {
#ifdef ZORVANE_EXTENDED_IS_SOFT
  return static_cast<int>(ExtendedGeneralText(v, 15).size());
#else
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.15Lg", v);
  return n < 0 ? 0 : n;
#endif
}

// Powers of ten, exact in the 64-bit significand up to 10^27.
constexpr Extended kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};

}  // namespace

std::string FloatText15(Extended v) { return ExtendedGeneralText(v, 15); }

// Fast path for fixed notation (decimal exponent -4..14): scale to a 15-digit
// integer mantissa with one exact power of ten, so the only rounding is that of
// the product; when the product lies too near a half the formatted text decides.
int TextLength(Extended v) {
  if (v == 0.0L) return std::signbit(v) ? 2 : 1;  // "0" or "-0"
  if (!std::isfinite(v)) return SlowTextLength(v);
  const bool negative = v < 0.0L;
  const Extended a = negative ? -v : v;
  if (a < 1e-4L || a >= 1e15L) return SlowTextLength(v);
  // Decimal exponent e with 10^e <= a < 10^(e+1), corrected below if off by one.
  int e = 0;
  if (a >= 1.0L) {
    while (e < 14 && a >= kPow10[e + 1]) ++e;
  } else {
    e = -1;
    while (e > -4 && a * kPow10[-e] < 1.0L) --e;
  }
  std::uint64_t n = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int k = 14 - e;  // 0..18
    const Extended t = a * kPow10[k];
    // Round to nearest with the FPU's own mode (no rounding-mode switch); a
    // product within a ten-thousandth of a half is left to the formatted text.
    const Extended r = RoundHalfEven(t);
    const Extended d = t - r;
    if (d > 0.4999L || d < -0.4999L) return SlowTextLength(v);
    n = static_cast<std::uint64_t>(static_cast<double>(r));  // integral and below 2^53: exact
    if (n >= 1000000000000000ULL) {
      if (e == 14) return SlowTextLength(v);
      ++e;
      continue;
    }
    if (n < 100000000000000ULL) {
      if (e == -4) return SlowTextLength(v);
      --e;
      continue;
    }
    break;
  }
  int digits = 15;
  while (n % 10 == 0) {
    n /= 10;
    --digits;
  }
  int len;
  if (e >= 0) {
    const int fraction = digits - (e + 1);
    len = (e + 1) + (fraction > 0 ? fraction + 1 : 0);
  } else {
    len = 2 + (-e - 1) + digits;  // "0." then leading zeros then the digits
  }
  return len + (negative ? 1 : 0);
}

}  // namespace zorvane
