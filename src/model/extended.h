#pragma once
// The model's number type: an extended real with a 64-bit significand, rounded to
// nearest even after every operation, as the game computes. On x86 this is the
// hardware's 80-bit long double (fast); elsewhere (WebAssembly) it is SoftExtended,
// which rounds every operation to the same bits. ZORVANE_SOFT_EXTENDED forces the
// software type on x86 too (to check it against the hardware).
#include <cstdio>
#include <limits>
#include <string>

#if defined(ZORVANE_SOFT_EXTENDED) || !(defined(__x86_64__) || defined(__i386__))
#define ZORVANE_EXTENDED_IS_SOFT 1
#include "model/softextended.h"
#endif

namespace zorvane {

#ifdef ZORVANE_EXTENDED_IS_SOFT
using Extended = SoftExtended;

/// The "%.*Lg" text of v (exact binary to decimal conversion).
inline std::string ExtendedGeneralText(Extended v, int precision) { return v.GeneralText(precision); }
#else
using Extended = long double;

/// The "%.*Lg" text of v.
inline std::string ExtendedGeneralText(Extended v, int precision) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.*Lg", precision, v);
  return std::string(buf, n < 0 ? 0 : static_cast<std::size_t>(n));
}
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the model needs an extended real with a 64-bit significand");

}  // namespace zorvane
