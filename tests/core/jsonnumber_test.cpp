// Model numbers in the JSON answers: ten significant digits, exactly as printf's "%.10g"
// read back by strtod, including values next to a rounding tie.
#include "app/jsonnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace zorvane {
namespace {

double ThroughLibrary(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return std::strtod(text, nullptr);
}

TEST(JsonNumber, TenDigitsAgreeWithPrintfAndStrtod) {
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<long long> digits(0, 99999999999LL);
  std::uniform_int_distribution<int> exponent(-16, 24), kind(0, 4);
  int failures = 0;
  for (int i = 0; i < 2000000 && failures < 10; ++i) {
    double v = 0;
    switch (kind(rng)) {
      case 0:  // cents and ten-thousandths, as BP and stats are
        v = static_cast<double>(digits(rng) % 2000000) / (i % 2 ? 100.0 : 10000.0);
        break;
      case 1: {  // eleven digits ending in 5: a tie of the ten-digit rounding, or next to one
        const std::string text =
            std::to_string(digits(rng) / 10 * 10 + 5) + "e" + std::to_string(exponent(rng));
        v = std::strtod(text.c_str(), nullptr);
        break;
      }
      case 2:  // whole numbers, some beyond ten digits
        v = static_cast<double>(digits(rng) % 100000000000000LL);
        break;
      default: {  // raw bits over a wide range
        v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 140) - 110);
        break;
      }
    }
    if (rng() & 1) v = -v;
    const double want = ThroughLibrary(v), got = TenSignificantDigits(v);
    if (std::memcmp(&want, &got, sizeof want) != 0) {
      ++failures;
      ADD_FAILURE() << "%.10g of " << std::hexfloat << v << ": want " << want << ", got " << got;
    }
  }
  EXPECT_EQ(failures, 0);
  for (double v : {0.0, -0.0, 1e-300, 5e300, 125.25999999999999, 0.1, 99999999995.0}) {
    const double want = ThroughLibrary(v), got = TenSignificantDigits(v);
    EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << v;
  }
}

}  // namespace
}  // namespace zorvane
