/*
 * Turns SoftExtended values, held as a sign, a 64-bit significand m_mant and an exponent m_exp
 * with magnitude m_mant·2^(m_exp−63), into long double, square roots and decimal text. BigNum
 * keeps every intermediate as an exact integer, so the text never picks up rounding from a binary
 * divide. ScaledRounded and DivideRounded give the rounded digits that GeneralText formats in the
 * manner of "%.*Lg". FixedText writes a fixed number of decimals, rounding half to even.
 */
#include "model/softextended.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace zorvane {

namespace {

// A small unsigned big integer (little-endian 32-bit limbs), enough for the exact
// decimal text of a value with a 64-bit significand.
class BigNum {
 public:
  // Limbs go low word first, and zero has no limbs at all. Every mutator ends in Trim, so no limb
  // at the top is zero, and IsZero and Compare depend on that.
  explicit BigNum(std::uint64_t v = 0) {
    while (v) {
      m_limbs.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }
  bool IsZero() const { return m_limbs.empty(); }
  // The carry from each 32×32-bit product goes into the next limb. For example, limb 0xFFFFFFFF
  // times 10 leaves 0xFFFFFFF6 with a carry of 9. Trim is needed when k is 0.
  void MulSmall(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (auto& l : m_limbs) {
      const std::uint64_t t = std::uint64_t{l} * k + carry;
      l = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) m_limbs.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }
  // Multiplies by 10^9 at a time, the largest power of ten that fits a 32-bit factor, then by the
  // table entry for the last 0..8. n ≤ 0 changes nothing.
  void MulPow10(int n) {
    for (; n >= 9; n -= 9) MulSmall(1000000000u);
    static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (n > 0) MulSmall(kSmall[n]);
  }
  // The result gets one spare limb for the bits pushed out of the top limb. Trim drops it again
  // when those bits are zero.
  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const int words = bits / 32, rest = bits % 32;
    std::vector<std::uint32_t> out(m_limbs.size() + static_cast<std::size_t>(words) + 1, 0);
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
      const std::uint64_t t = std::uint64_t{m_limbs[i]} << rest;
      out[i + static_cast<std::size_t>(words)] |= static_cast<std::uint32_t>(t);
      out[i + static_cast<std::size_t>(words) + 1] |= static_cast<std::uint32_t>(t >> 32);
    }
    m_limbs.swap(out);
    Trim();
  }
  // Each output limb reads two neighbouring limbs as one 64-bit word, so bits from the higher limb
  // slide down. A shift past the last limb leaves zero.
  void ShiftRight(int bits) {
    const std::size_t words = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    if (words >= m_limbs.size()) {
      m_limbs.clear();
      return;
    }
    std::vector<std::uint32_t> out(m_limbs.size() - words, 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::uint64_t t = m_limbs[i + words];
      if (i + words + 1 < m_limbs.size()) t |= std::uint64_t{m_limbs[i + words + 1]} << 32;
      out[i] = static_cast<std::uint32_t>(t >> rest);
    }
    m_limbs.swap(out);
    Trim();
  }
  bool IsOdd() const { return !m_limbs.empty() && (m_limbs[0] & 1); }
  // Limbs that wrap to zero pass the carry on. If every limb wraps, or there were no limbs, a new
  // top limb of 1 is added.
  void AddOne() {
    for (auto& l : m_limbs)
      if (++l != 0) return;
    m_limbs.push_back(1);
  }
  // Because limbs are trimmed, a longer limb vector is always the larger number. Equal lengths
  // compare from the top limb down.
  static int Compare(const BigNum& a, const BigNum& b) {
    if (a.m_limbs.size() != b.m_limbs.size()) return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
    for (std::size_t i = a.m_limbs.size(); i-- > 0;)
      if (a.m_limbs[i] != b.m_limbs[i]) return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
    return 0;
  }
  void Subtract(const BigNum& b) {  // requires *this >= b
    // The borrow runs from the low limb upward. A negative difference gets 2^32 added back, and a
    // borrow of 1 goes to the next limb.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
      std::int64_t t =
          std::int64_t{m_limbs[i]} - borrow - (i < b.m_limbs.size() ? std::int64_t{b.m_limbs[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t{1} << 32;
      m_limbs[i] = static_cast<std::uint32_t>(t);
    }
    Trim();
  }
  /// The decimal digits of the number ("0" for zero).
  std::string Decimal() const {
    if (IsZero()) return "0";
    std::vector<std::uint32_t> v = m_limbs;
    std::string out;
    // Each pass divides the whole copy by 10^9, and the remainder gives nine digits, lowest first.
    // The last pass stops at its highest nonzero digit, so no leading zeros appear before the
    // reverse.
    while (!v.empty()) {
      std::uint64_t rem = 0;
      for (std::size_t i = v.size(); i-- > 0;) {
        const std::uint64_t cur = (rem << 32) | v[i];
        v[i] = static_cast<std::uint32_t>(cur / 1000000000u);
        rem = cur % 1000000000u;
      }
      while (!v.empty() && v.back() == 0) v.pop_back();
      for (int d = 0; d < 9; ++d) {
        out.push_back(static_cast<char>('0' + rem % 10));
        rem /= 10;
        if (v.empty() && rem == 0) break;
      }
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  void Trim() {
    while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
  }
  std::vector<std::uint32_t> m_limbs;
};

// round(num / den) to nearest even, where the quotient is known to fit in 64 bits.
std::uint64_t DivideRounded(BigNum num, const BigNum& den) {
  // Long division in binary, testing den·2^bit from bit 63 down. Any quotient bits above 63 would
  // be lost, which is why the caller must know the quotient fits.
  std::uint64_t q = 0;
  for (int bit = 63; bit >= 0; --bit) {
    BigNum shifted = den;
    shifted.ShiftLeft(bit);
    if (BigNum::Compare(num, shifted) >= 0) {
      num.Subtract(shifted);
      q |= std::uint64_t{1} << bit;
    }
  }
  // Remainder against half the denominator: compare 2·rem with den.
  num.ShiftLeft(1);
  const int c = BigNum::Compare(num, den);
  if (c > 0 || (c == 0 && (q & 1))) ++q;
  return q;
}

// |value| = mant · 2^k as the fraction num/den scaled by 10^s, rounded to an integer.
std::uint64_t ScaledRounded(std::uint64_t mant, int k, int s) {
  // For 1.5 = 3·2^62·2^−63 (k = −63) and s = 2, num = 3·2^62·100 and den = 2^63, so the result is
  // 150.
  BigNum num(mant), den(1);
  if (k >= 0)
    num.ShiftLeft(k);
  else
    den.ShiftLeft(-k);
  if (s >= 0)
    num.MulPow10(s);
  else
    den.MulPow10(-s);
  return DivideRounded(num, den);
}

// Holds 10^0..10^18, and GeneralText indexes it with P and P − 1. That is why the precision is
// capped at 18.
constexpr std::uint64_t kPow10U[] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL};

std::string SpecialText(const SoftExtended& v) {
  if (v.IsNaN()) return v.SignBit() ? "-nan" : "nan";
  return v.SignBit() ? "-inf" : "inf";
}

}  // namespace

SoftExtended::operator long double() const {
  if (IsNaN()) return std::numeric_limits<long double>::quiet_NaN();
  if (IsInf())
    return m_neg ? -std::numeric_limits<long double>::infinity()
                 : std::numeric_limits<long double>::infinity();
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    const long double r = std::ldexp(static_cast<long double>(m_mant), m_exp - 63);  // exact
    return m_neg ? -r : r;
  } else {
    return static_cast<long double>(ToDouble());
  }
}

SoftExtended SoftExtended::Sqrt() const {
  // A negative nonzero value gives NaN. −0, +0 and +infinity come back unchanged.
  if (IsNaN() || (m_neg && m_mant != 0)) return NaN();
  if (!IsFinite() || m_mant == 0) return *this;
  // value = mant · 2^(exp-63); scale mant to about 2^127 with an even power of two left over.
  const int e = m_exp - 63;
  // Shifting by 64 or 63 leaves the power of two, rest, even, so rest / 2 is an exact exponent for
  // the root.
  const int up = ((e - 64) % 2 == 0) ? 64 : 63;
  const SoftU128 n = SoftU128{m_mant} << up;
  const int rest = e - up;  // even
  // Integer square root of n (2^126 <= n < 2^128, so the root has 64 bits): Newton from above.
  constexpr SoftU128 kTop = (SoftU128{1} << 64) - 1;
  // Newton's step from above goes down until it stops falling. The two loops after it then settle
  // x on the exact integer floor of √n.
  SoftU128 x = kTop;
  for (;;) {
    const SoftU128 y = (x + n / x) >> 1;
    if (y >= x) break;
    x = y;
  }
  while (x * x > n) --x;
  while (x < kTop && (x + 1) * (x + 1) <= n) ++x;
  // No ties exist for a square root; round up when n - x² > x (the root lies above x + 1/2).
  const SoftU128 remainder = n - x * x;
  if (remainder > x) ++x;
  return Make(false, rest / 2, static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x), false);
}

std::string SoftExtended::GeneralText(int precision) const {
  if (!IsFinite()) return SpecialText(*this);
  // P is clamped to 1..18 so that kPow10U[P] and kPow10U[P − 1] stay in the table.
  const int P = precision <= 0 ? 1 : std::min(precision, 18);
  if (m_mant == 0) return m_neg ? "-0" : "0";
  const int k = m_exp - 63;
  // Decimal exponent estimate from the binary one, then corrected.
  int E = static_cast<int>((m_exp * 30103LL) / 100000) - (m_exp < 0 ? 1 : 0);
  std::uint64_t q = 0;
  // A q with P + 1 digits raises E, and one with P − 1 digits lowers it. At most four tries are
  // made.
  for (int attempt = 0; attempt < 4; ++attempt) {
    q = ScaledRounded(m_mant, k, P - 1 - E);
    if (q >= kPow10U[P]) {
      if (q == kPow10U[P]) {  // rounded up to the next power of ten
        q = kPow10U[P - 1];
        ++E;
        break;
      }
      ++E;
      continue;
    }
    if (q < kPow10U[P - 1]) {
      --E;
      continue;
    }
    break;
  }
  std::string digits = std::to_string(q);  // P digits
  std::string out = m_neg ? "-" : "";
  // As with %g, an exponent below −4 or at least P switches to scientific form. Trailing zeros are
  // dropped, and the exponent has at least two digits.
  if (E < -4 || E >= P) {
    std::string mantissa = digits.substr(0, 1);
    std::string frac = digits.substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) mantissa += "." + frac;
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", E < 0 ? '-' : '+', E < 0 ? -E : E);
    return out + mantissa + exp;
  }
  std::string text;
  if (E >= 0) {
    text = digits.substr(0, static_cast<std::size_t>(E + 1));
    std::string frac = digits.substr(static_cast<std::size_t>(E + 1));
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) text += "." + frac;
  } else {
    // −E − 1 zeros go after the point. For example, E = −2 with digits "125" gives "0.0125".
    std::string frac = std::string(static_cast<std::size_t>(-E - 1), '0') + digits;
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    text = "0." + frac;
  }
  return out + text;
}

std::string SoftExtended::FixedText(int precision) const {
  if (!IsFinite()) return SpecialText(*this);
  // num becomes m_mant·10^p·2^k, the value scaled by 10^p. Dividing by 2^−k rounds half to even
  // using the remainder against 2^−k.
  const int p = std::max(precision, 0);
  BigNum num(m_mant);
  const int k = m_exp - 63;
  num.MulPow10(p);
  if (m_mant != 0 && k >= 0) num.ShiftLeft(k);
  if (m_mant != 0 && k < 0) {
    // num / 2^-k, rounded half to even.
    BigNum rem = num;
    num.ShiftRight(-k);
    BigNum back = num;
    back.ShiftLeft(-k);
    rem.Subtract(back);
    rem.ShiftLeft(1);
    BigNum den(1);
    den.ShiftLeft(-k);
    const int c = BigNum::Compare(rem, den);
    if (c > 0 || (c == 0 && num.IsOdd())) num.AddOne();
  }
  std::string digits = num.Decimal();
  if (p > 0) {
    // Pads so that a digit stays before the point. For example, "5" with p = 2 becomes "005" and
    // then "0.05".
    if (digits.size() <= static_cast<std::size_t>(p))
      digits = std::string(static_cast<std::size_t>(p) + 1 - digits.size(), '0') + digits;
    const std::size_t point = digits.size() - static_cast<std::size_t>(p);
    digits = digits.substr(0, point) + "." + digits.substr(point);
  }
  return (m_neg ? "-" : "") + digits;
}

}  // namespace zorvane
