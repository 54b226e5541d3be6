// The software extended real against the x87 hardware type: every operation the
// model uses must give the very same bits, and the texts the same characters.
#include "model/softextended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/rounding.h"

namespace zorvane {
namespace {

using Soft = SoftExtended;

// Both values match when both are NaN, or when the sign and the 64-bit significand agree and, for
// a nonzero significand, the exponent does too; so +0 and -0 differ, and the exponent of a zero is
// ignored.
bool SameBits(Soft a, long double b) {
  const Soft c(b);
  if (a.IsNaN() || c.IsNaN()) return a.IsNaN() && c.IsNaN();
  return a.Significand() == c.Significand() && a.SignBit() == c.SignBit() &&
         (a.Significand() == 0 || a.Exponent() == c.Exponent());
}

// The hexadecimal text shows every bit, so a failure message names the exact operands.
std::string Hex(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

// Gives the hardware printf text that the soft formatting must reproduce character for character.
std::string Printf(const char* fmt, long double v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// Operands as the model meets them: stats-sized integers, cents and ten-thousandths,
// growth fractions, values just beside integers and halves, and raw random bits over
// a moderate exponent range.
class Operands {
 public:
  explicit Operands(unsigned seed) : m_rng(seed) {}
  // Draws one of ten kinds with equal chance, so half the operands come from the random-bits
  // default.
  long double Next() {
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(m_rng)) {
      case 0:
        return static_cast<long double>(Int(-5000, 5000));
      case 1:
        return Int(-200000, 200000) / 100.0L;
      case 2:
        return Int(-2000000, 2000000) / 10000.0L;
      case 3: {  // an integer or a half, nudged by a few units in the last place
        long double v = Int(-1000, 1000) / 2.0L;
        if (v == 0) return 0;  // its neighbours are subnormal, outside the model's range
        // Moves |n| units in the last place, up for positive n and down for negative; n = -2 gives
        // the value two steps below.
        for (int n = Int(-3, 3); n != 0; n += n > 0 ? -1 : 1) v = std::nextafter(v, n > 0 ? 1e30L : -1e30L);
        return v;
      }
      case 4:
        return static_cast<long double>(Int(1, 99)) / static_cast<long double>(Int(1, 99));
      default: {
        // Setting the top bit makes a normal 64-bit significand in [2^63, 2^64), so scaling by
        // 2^(exp-63) puts |v| in [2^exp, 2^(exp+1)); exp 0 gives a value in [1, 2).
        const std::uint64_t mant = (m_rng() | (std::uint64_t{1} << 63));
        const int exp = Int(-70, 70);
        long double v = std::ldexp(static_cast<long double>(mant), exp - 63);
        return (m_rng() & 1) ? -v : v;
      }
    }
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

 private:
  std::mt19937_64 m_rng;
};

TEST(SoftExtended, ArithmeticMatchesTheHardwareBitForBit) {
  // A fixed seed keeps the run repeatable, and the loop stops after ten failures to keep the
  // output short.
  Operands ops(20261216);
  int failures = 0;
  constexpr int kCount = 1000000;
  for (int i = 0; i < kCount && failures < 10; ++i) {
    const long double a = ops.Next(), b = ops.Next();
    const Soft sa(a), sb(b);
    const auto check = [&](const char* what, Soft got, long double want) {
      if (!SameBits(got, want)) {
        ++failures;
        ADD_FAILURE() << what << " of " << Hex(a) << " and " << Hex(b) << ": want " << Hex(want) << ", got "
                      << Hex(static_cast<long double>(got));
      }
    };
    check("sum", sa + sb, a + b);
    check("difference", sa - sb, a - b);
    check("product", sa * sb, a * b);
    // Division by zero and square roots of negatives are not compared.
    if (b != 0) check("quotient", sa / sb, a / b);
    if (a >= 0) check("square root", std::sqrt(sa), std::sqrt(a));
    if ((sa < sb) != (a < b) || (sa == sb) != (a == b) || (sa <= sb) != (a <= b) || (sa > sb) != (a > b)) {
      ++failures;
      ADD_FAILURE() << "comparison of " << Hex(a) << " and " << Hex(b);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(SoftExtended, RoundingAndConversionsMatchTheHardware) {
  Operands ops(7);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    const long double a = ops.Next();
    const Soft s(a);
    const auto check = [&](const char* what, Soft got, long double want) {
      if (!SameBits(got, want)) {
        ++failures;
        ADD_FAILURE() << what << " of " << Hex(a) << ": want " << Hex(want) << ", got "
                      << Hex(static_cast<long double>(got));
      }
    };
    check("floor", std::floor(s), std::floor(a));
    check("ceil", std::ceil(s), std::ceil(a));
    check("trunc", std::trunc(s), std::trunc(a));
    check("round", std::round(s), std::round(a));
    check("nearbyint", std::nearbyint(s), std::nearbyint(a));
    // The model's own rounding primitives, whose zeros are always +0.
    if (std::fabs(a) < 4e18L) {
      check("model round", s.RoundedToIntegralPlusZero(0), RoundHalfEven(a));
      check("model trunc", s.RoundedToIntegralPlusZero(1), Trunc(a));
      check("model ceil", s.RoundedToIntegralPlusZero(3), Ceil(a));
    }
    const double d = static_cast<double>(a);
    const double ds = s;
    // The bytes are compared, so the sign of a zero must match as well as the value.
    if (std::memcmp(&d, &ds, sizeof d) != 0) {
      ++failures;
      ADD_FAILURE() << "to double " << Hex(a);
    }
    check("from double", Soft(d), static_cast<long double>(d));
    // Integer casts, llrint and llround are compared only below 1e15, and the int cast only below
    // 2e9, inside the int range.
    if (std::fabs(a) < 1e15L) {
      if (static_cast<long long>(s) != static_cast<long long>(a) ||
          (std::fabs(a) < 2e9L && static_cast<int>(s) != static_cast<int>(a)) ||
          std::llrint(s) != std::llrint(a) || std::llround(s) != std::llround(a)) {
        ++failures;
        ADD_FAILURE() << "to integer " << Hex(a);
      }
    }
    // Products reach ±6e9, past the 32-bit range, so conversions from wide integers are covered.
    const long long n = ops.Int(-2000000000, 2000000000) * static_cast<long long>(ops.Int(1, 3));
    check("from integer", Soft(n), static_cast<long double>(n));
  }
  EXPECT_EQ(failures, 0);
}

TEST(SoftExtended, TextsMatchPrintf) {
  Operands ops(42);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const long double a = ops.Next();
    const Soft s(a);
    for (const auto& [fmt, got] :
         {std::pair{"%.15Lg", s.GeneralText(15)}, std::pair{"%.2Lf", s.FixedText(2)},
          std::pair{"%.10Lg", s.GeneralText(10)}, std::pair{"%.4Lf", s.FixedText(4)}}) {
      const std::string want = Printf(fmt, a);
      if (got != want) {
        ++failures;
        ADD_FAILURE() << fmt << " of " << Hex(a) << ": want " << want << ", got " << got;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(SoftExtended, BoundaryCases) {
  // Ties at the last bit: 2^64 + 1 and 2^64 + 3 as integers (halfway between neighbours).
  const long double big = 18446744073709551616.0L;
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     1.0L,
                                     -1.0L,
                                     0.5L,
                                     -0.5L,
                                     1.5L,
                                     2.5L,
                                     -2.5L,
                                     0.1L,
                                     0.6L,
                                     big,
                                     big + 2,
                                     1e15L,
                                     1e15L - 1,
                                     99999999999999.95L,
                                     999999999999999.5L,
                                     0.0001L,
                                     0.00009999999999999999L,
                                     1.005L,
                                     2.675L,
                                     0.125L,
                                     0.375L,
                                     1e-4L,
                                     12.5L,
                                     123456789012345.6L,
                                     4611686018427387904.0L,
                                     1e30L,
                                     -1e-30L};
  // Values whose 15-digit text is 15 or 16 characters, and .xx5 cases for two decimals.
  for (int k = 0; k < 1000; ++k) {
    values.push_back(k / 1000.0L + 0.005L);
    values.push_back(k + 0.125L);
    values.push_back(0.1L * k);
    values.push_back(1.0L / 3 * k);
  }
  for (long double a : values) {
    const Soft s(a);
    EXPECT_EQ(s.GeneralText(15), Printf("%.15Lg", a)) << Hex(a);
    EXPECT_EQ(s.FixedText(2), Printf("%.2Lf", a)) << Hex(a);
    EXPECT_TRUE(SameBits(std::nearbyint(s), std::nearbyint(a))) << Hex(a);
    EXPECT_TRUE(SameBits(s + s / 3, a + a / 3)) << Hex(a);
  }
  // Sums that land exactly halfway between two 64-bit significands round to even.
  const long double one = 1.0L, ulpHalf = std::ldexp(1.0L, -64);
  // 2^-64 is half the unit in the last place of 1 (2^-63), so 1 + 2^-64 ties and rounds back to 1,
  // whose significand is even.
  EXPECT_TRUE(SameBits(Soft(one) + Soft(ulpHalf), one + ulpHalf));
  // 1 + 2^-63 has an odd last bit, so adding half a unit rounds up to 1 + 2^-62.
  EXPECT_TRUE(SameBits(Soft(one + 2 * ulpHalf) + Soft(ulpHalf), (one + 2 * ulpHalf) + ulpHalf));
  // At 2^64 the unit in the last place is 2, so +1 and +3 both fall halfway and round to the
  // neighbour whose significand is even.
  EXPECT_TRUE(SameBits(Soft(big) + Soft(1), big + 1));
  EXPECT_TRUE(SameBits(Soft(big) + Soft(3), big + 3));
  // Subnormal doubles convert exactly.
  const double tiny = 4.9406564584124654e-324;
  // 2^-1074 is the smallest positive double and is subnormal; it must convert both ways without
  // change.
  EXPECT_TRUE(SameBits(Soft(tiny), static_cast<long double>(tiny)));
  EXPECT_EQ(static_cast<double>(Soft(tiny)), tiny);
  // The numeric_limits specialisation must report the same 64-bit significand as the x87 type.
  EXPECT_EQ(std::numeric_limits<Soft>::digits, 64);
}

}  // namespace
}  // namespace zorvane
