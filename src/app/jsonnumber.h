#pragma once
// How the JSON presenters write a model number. Included by presenter sources only.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "model/extended.h"

namespace zorvane {

/// v rounded to ten significant digits, the double strtod reads back from printf's "%.10g"
/// of v, worked out without the C library where it can be: the web engine's printf and strtod
/// compute in a software long double and cost more than a whole answer. Where the rounding
/// is too close to call, the library decides.
inline double TenSignificantDigits(double v) {
  constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double a = std::fabs(v);
  if (a >= 1e-12 && a < 1e21) {
    // Decimal exponent e, 10^e <= a < 10^(e+1), first estimated, then checked by the scaled value.
    int e = static_cast<int>(std::floor(std::log10(a)));
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int k = 9 - e;  // -11 .. 21
      // a · 10^k with one rounding to 64 bits, so its distance to a half is known to within 1e-9.
      const Extended t = k >= 0 ? Extended(a) * Extended(kPow10[k]) : Extended(a) / Extended(kPow10[-k]);
      if (t < 1000000000.0L) {
        --e;
        continue;
      }
      if (t >= 10000000000.0L) {
        ++e;
        continue;
      }
      const Extended whole = std::floor(t), fraction = t - whole;
      if (fraction > 0.49999999L && fraction < 0.50000001L) break;
      const double n = static_cast<double>(whole) + (fraction > 0.5L ? 1.0 : 0.0);  // exact: below 2^53
      // An exact integer and an exact power of ten: one correctly rounded operation, as strtod.
      const double r = k >= 0 ? n / kPow10[k] : n * kPow10[-k];
      return v < 0 ? -r : r;
    }
  }
  if (!(a > 0)) return v;
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return std::strtod(text, nullptr);
}

/// A number as the answers have always been written: ten significant digits, whole numbers
/// without a fraction (125.25999999999999 is written 125.26).
inline nlohmann::ordered_json JsonNumber(double v) {
  if (!std::isfinite(v)) return 0;
  const double rounded = TenSignificantDigits(v);
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) return static_cast<long long>(rounded);
  return rounded;
}

}  // namespace zorvane
