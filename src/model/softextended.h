#pragma once
// An extended real computed in software: a 64-bit significand and a wide exponent,
// every operation rounded to nearest even exactly as the x87 unit rounds its 80-bit
// long double. Builds whose long double is something else (WebAssembly: a 128-bit
// software type printed through double) use it as the model's number type, so they
// reach the very same bits as the desktop program.
//
// Finite values only are modelled exactly; the model never leaves the range of
// ordinary numbers (no subnormals, no overflow). Infinity and NaN are kept as such.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace zorvane {

using SoftU128 = unsigned __int128;

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  constexpr SoftExtended(I n) {  // NOLINT: implicit, as for the hardware type
    if constexpr (std::is_signed_v<I>) {
      const bool neg = n < 0;
      const std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
      *this = Make(neg, 0, a);
    } else {
      *this = Make(false, 0, static_cast<std::uint64_t>(n));
    }
  }
  constexpr SoftExtended(double d) { *this = FromDouble(d); }           // NOLINT
  constexpr SoftExtended(float f) { *this = FromDouble(f); }            // NOLINT
  constexpr SoftExtended(long double v) { *this = FromLongDouble(v); }  // NOLINT

  // ---- conversions out ----
  constexpr operator double() const { return ToDouble(); }  // NOLINT: implicit, rounded to nearest even
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  constexpr explicit operator I() const {  // toward zero, as a C cast
    if (IsNaN()) return 0;
    const SoftExtended t = Truncated();
    if (t.m_mant == 0) return 0;
    if (t.m_exp >= 64 || t.m_exp == kSpecial)
      return t.m_neg ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
    const std::uint64_t a = t.m_mant >> (63 - t.m_exp);
    if constexpr (std::is_signed_v<I>) {
      return t.m_neg ? static_cast<I>(0 - a) : static_cast<I>(a);
    } else {
      return static_cast<I>(a);
    }
  }
  constexpr explicit operator float() const { return static_cast<float>(ToDouble()); }
  constexpr explicit operator bool() const { return m_mant != 0 || m_exp == kSpecial; }
  /// The value as a long double of this platform (exact when its significand is wide enough).
  explicit operator long double() const;

  // ---- arithmetic ----
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Mul(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Div(a, b); }
  constexpr SoftExtended operator-() const {
    SoftExtended r = *this;
    r.m_neg = !r.m_neg;
    return r;
  }
  constexpr SoftExtended operator+() const { return *this; }
  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }
  constexpr SoftExtended& operator++() { return *this = *this + SoftExtended(1); }
  constexpr SoftExtended& operator--() { return *this = *this - SoftExtended(1); }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
  friend constexpr bool operator!=(SoftExtended a, SoftExtended b) {
    return Compare(a, b) != 0 || a.IsNaN() || b.IsNaN();
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

  // ---- queries and integer rounding ----
  constexpr bool IsNaN() const { return m_exp == kSpecial && m_mant != 0; }
  constexpr bool IsInf() const { return m_exp == kSpecial && m_mant == 0; }
  constexpr bool IsFinite() const { return m_exp != kSpecial; }
  constexpr bool SignBit() const { return m_neg; }
  constexpr SoftExtended Abs() const {
    SoftExtended r = *this;
    r.m_neg = false;
    return r;
  }
  /// Rounded to an integral value: 0 half to even, 1 toward zero, 2 down, 3 up, 4 half away from zero.
  constexpr SoftExtended RoundedToIntegral(int how) const {
    if (!IsFinite() || m_mant == 0 || m_exp >= 63) return *this;
    // value = mant · 2^(exp-63); keep the integer part, look at the fraction.
    std::uint64_t ip = 0, frac = 0, half = 0;
    if (m_exp < 0) {
      ip = 0;
      frac = 1;  // nonzero
      half =
          m_exp == -1 ? (m_mant == 0x8000000000000000ULL ? 2 : 3) : 1;  // 1 below, 2 exactly, 3 above a half
    } else {
      const int fb = 63 - m_exp;  // fraction bits, 1..63
      ip = m_mant >> fb;
      frac = m_mant & ((std::uint64_t{1} << fb) - 1);
      const std::uint64_t h = std::uint64_t{1} << (fb - 1);
      half = frac == 0 ? 0 : frac < h ? 1 : frac == h ? 2 : 3;
    }
    bool up = false;
    switch (how) {
      case 0:
        up = half == 3 || (half == 2 && (ip & 1));
        break;
      case 1:
        up = false;
        break;
      case 2:
        up = m_neg && frac != 0;
        break;
      case 3:
        up = !m_neg && frac != 0;
        break;
      default:
        up = half >= 2;
        break;
    }
    const std::uint64_t r = ip + (up ? 1 : 0);
    SoftExtended out = Make(m_neg, 0, r);
    if (r == 0) out.m_neg = m_neg;  // keeps the sign of zero, as rint does
    return out;
  }
  constexpr SoftExtended Truncated() const { return RoundedToIntegral(1); }
  /// As RoundedToIntegral, but a zero result is always +0: the sign the hardware's rounding
  /// by adding and removing 1.5·2^63 leaves (the model's Round, Trunc and Ceil).
  constexpr SoftExtended RoundedToIntegralPlusZero(int how) const {
    SoftExtended r = RoundedToIntegral(how);
    if (r.m_mant == 0 && r.m_exp != kSpecial) r.m_neg = false;
    return r;
  }
  SoftExtended Sqrt() const;

  /// The "%.*Lg" text of the value, exact (no detour through double).
  std::string GeneralText(int precision) const;
  /// The "%.*Lf" text of the value, exact.
  std::string FixedText(int precision) const;

  // ---- raw parts (tests) ----
  constexpr std::uint64_t Significand() const { return m_mant; }
  constexpr std::int32_t Exponent() const { return m_exp; }
  static constexpr SoftExtended FromParts(bool neg, std::int32_t exp, std::uint64_t mant) {
    SoftExtended r;
    r.m_neg = neg;
    r.m_exp = exp;
    r.m_mant = mant;
    return r;
  }
  static constexpr SoftExtended Infinity(bool neg) { return FromParts(neg, kSpecial, 0); }
  static constexpr SoftExtended NaN() { return FromParts(false, kSpecial, 1); }

  /// value = mant · 2^(exp-63) with the top bit of mant set; zero has mant 0.
  static constexpr std::int32_t kSpecial = 0x7fffffff;

 private:
  // Rounds (hi·2^64 + lo) · 2^e2 (plus a sticky amount below lo's last bit when `sticky`)
  // to a 64-bit significand, nearest even. Two 64-bit words rather than one 128-bit
  // integer: WebAssembly has no 128-bit shifts and would call a library routine for each.
  static constexpr SoftExtended Make(bool neg, std::int32_t e2, std::uint64_t hi, std::uint64_t lo,
                                     bool sticky) {
    SoftExtended r;
    r.m_neg = neg;
    if (hi == 0) {
      if (lo == 0) return r;
      const int z = std::countl_zero(lo);
      r.m_mant = lo << z;
      r.m_exp = e2 + 63 - z;
      return r;
    }
    // Normalise so that hi's top bit is set; lo then holds exactly the bits below the significand.
    const int z = std::countl_zero(hi);
    std::uint64_t h = z ? (hi << z) | (lo >> (64 - z)) : hi;
    const std::uint64_t l = lo << z;
    std::int32_t exp = e2 + 127 - z;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (l > kHalf || (l == kHalf && (sticky || (h & 1)))) {
      if (++h == 0) {
        h = kHalf;
        ++exp;
      }
    }
    r.m_mant = h;
    r.m_exp = exp;
    return r;
  }
  static constexpr SoftExtended Make(bool neg, std::int32_t e2, std::uint64_t m) {
    return Make(neg, e2, 0, m, false);
  }

  // hi·2^64 + lo = a · b.
  static constexpr void WideProduct(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    lo = (mid << 32) | (p00 & 0xffffffffu);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
  }

  // (u · 2^64) / v for u < v and v with its top bit set: quotient (64 bits) and remainder, by
  // two steps of 32-bit digits (schoolbook long division with the usual quotient-digit correction).
  static constexpr void WideQuotient(std::uint64_t u, std::uint64_t v, std::uint64_t& q, std::uint64_t& rem) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t vHigh = v >> 32, vLow = v & 0xffffffffu;
    std::uint64_t q1 = u / vHigh, rhat = u - q1 * vHigh;
    while (q1 >= kBase || q1 * vLow > (rhat << 32)) {
      --q1;
      rhat += vHigh;
      if (rhat >= kBase) break;
    }
    const std::uint64_t mid = (u << 32) - q1 * v;  // the partial remainder, below v
    std::uint64_t q0 = mid / vHigh;
    rhat = mid - q0 * vHigh;
    while (q0 >= kBase || q0 * vLow > (rhat << 32)) {
      --q0;
      rhat += vHigh;
      if (rhat >= kBase) break;
    }
    rem = (mid << 32) - q0 * v;
    q = (q1 << 32) + q0;
  }

  static constexpr SoftExtended FromDouble(double d) {
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, d);
    const bool neg = bits >> 63;
    const int be = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1);
    if (be == 0x7ff) return frac ? NaN() : Infinity(neg);
    if (be == 0) return Make(neg, -1074, frac);
    return Make(neg, be - 1075, frac | (std::uint64_t{1} << 52));
  }

  static constexpr SoftExtended FromLongDouble(long double v) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
      struct Bits {
        std::uint64_t mant;
        std::uint16_t se;
        std::uint16_t pad[3];
      };
      const Bits b = __builtin_bit_cast(Bits, v);
      const bool neg = b.se >> 15;
      const int be = b.se & 0x7fff;
      if (be == 0x7fff) return (b.mant << 1) ? NaN() : Infinity(neg);
      if (be == 0) return Make(neg, -16445, b.mant);
      return Make(neg, be - 16383 - 63, b.mant);
    } else if constexpr (std::numeric_limits<long double>::digits == 113) {
      const SoftU128 bits = __builtin_bit_cast(SoftU128, v);
      const bool neg = static_cast<bool>(bits >> 127);
      const int be = static_cast<int>((bits >> 112) & 0x7fff);
      const SoftU128 frac = bits & ((SoftU128{1} << 112) - 1);
      if (be == 0x7fff) return frac ? NaN() : Infinity(neg);
      const SoftU128 m = be == 0 ? frac : frac | (SoftU128{1} << 112);
      return Make(neg, be == 0 ? -16494 : be - 16383 - 112, static_cast<std::uint64_t>(m >> 64),
                  static_cast<std::uint64_t>(m), false);
    } else {
      return FromDouble(static_cast<double>(v));
    }
  }

  constexpr double ToDouble() const {
    if (m_exp == kSpecial)
      return m_mant ? std::numeric_limits<double>::quiet_NaN()
                    : (m_neg ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity());
    if (m_mant == 0) return m_neg ? -0.0 : 0.0;
    if (m_exp > 1023)
      return m_neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Keep 53 bits (fewer below the normal range), nearest even.
    int keep = 53;
    if (m_exp < -1022) keep = 53 - (-1022 - m_exp);
    if (keep < 0) return m_neg ? -0.0 : 0.0;
    const int drop = 64 - keep;  // 11..64
    std::uint64_t q = drop >= 64 ? 0 : m_mant >> drop;
    const std::uint64_t rest = drop >= 64 ? m_mant : m_mant & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    int exp = m_exp;
    if (rest > half || (rest == half && (q & 1))) ++q;
    if (keep == 53 && (q >> 53)) {
      q >>= 1;
      ++exp;
      if (exp > 1023)
        return m_neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    std::uint64_t bits;
    if (keep == 53) {
      bits = (static_cast<std::uint64_t>(exp + 1023) << 52) | (q & ((std::uint64_t{1} << 52) - 1));
    } else {
      bits = q;  // subnormal (a carry into bit 52 makes it the smallest normal, as it should)
    }
    if (m_neg) bits |= std::uint64_t{1} << 63;
    return __builtin_bit_cast(double, bits);
  }

  static constexpr int Compare(SoftExtended a, SoftExtended b) {  // -1, 0, 1; 2 unordered
    if (a.IsNaN() || b.IsNaN()) return 2;
    const bool az = a.m_mant == 0 && a.m_exp != kSpecial, bz = b.m_mant == 0 && b.m_exp != kSpecial;
    if (az && bz) return 0;
    if (az) return b.m_neg ? 1 : -1;
    if (bz) return a.m_neg ? -1 : 1;
    if (a.m_neg != b.m_neg) return a.m_neg ? -1 : 1;
    int mag;
    if (a.m_exp != b.m_exp)
      mag = a.m_exp < b.m_exp ? -1 : 1;
    else
      mag = a.m_mant < b.m_mant ? -1 : a.m_mant > b.m_mant ? 1 : 0;
    return a.m_neg ? -mag : mag;
  }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    if (subtract) b.m_neg = !b.m_neg;
    if (!a.IsFinite() || !b.IsFinite()) {
      if (a.IsNaN() || b.IsNaN()) return NaN();
      if (a.IsInf() && b.IsInf()) return a.m_neg == b.m_neg ? a : NaN();
      return a.IsInf() ? a : b;
    }
    if (b.m_mant == 0) {
      if (a.m_mant == 0) return FromParts(a.m_neg && b.m_neg, 0, 0);
      return a;
    }
    if (a.m_mant == 0) return b;
    if (a.m_exp < b.m_exp || (a.m_exp == b.m_exp && a.m_mant < b.m_mant)) {
      const SoftExtended t = a;
      a = b;
      b = t;
    }
    // |a| >= |b|. b's significand is aligned to a's in a 128-bit window (a's significand in
    // the upper word); bits shifted out of the window jam into its last bit, which is far
    // enough below the rounding position to round as the exact value does.
    const std::int64_t d = static_cast<std::int64_t>(a.m_exp) - b.m_exp;
    std::uint64_t bh = 0, bl = 0;
    if (d == 0) {
      bh = b.m_mant;
    } else if (d < 64) {
      bh = b.m_mant >> d;
      bl = b.m_mant << (64 - d);
    } else if (d < 128) {
      bl = b.m_mant >> (d - 64);
      if (d > 64 && (b.m_mant << (128 - d)) != 0) bl |= 1;
    } else {
      bl = 1;
    }
    const std::int32_t e2 = a.m_exp - 127;
    if (a.m_neg == b.m_neg) {
      const std::uint64_t h = a.m_mant + bh;
      if (h >= a.m_mant) {
        // No carry: h keeps a's top bit, so the sum needs no normalising, only rounding on
        // the bits below (what Make does in this case, without its shifts).
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
        SoftExtended r = FromParts(a.m_neg, a.m_exp, h);
        if (bl > kHalf || (bl == kHalf && (h & 1))) {
          if (++r.m_mant == 0) {
            r.m_mant = kHalf;
            ++r.m_exp;
          }
        }
        return r;
      }
      // A carry out of the window: one bit more, the lowest one kept as sticky.
      return Make(a.m_neg, e2 + 1, (h >> 1) | (std::uint64_t{1} << 63), (h << 63) | (bl >> 1), (bl & 1) != 0);
    }
    const std::uint64_t l = 0 - bl;
    const std::uint64_t h = a.m_mant - bh - (bl != 0 ? 1 : 0);
    if (h == 0 && l == 0) return SoftExtended();  // +0 in round-to-nearest
    return Make(a.m_neg, e2, h, l, false);
  }

  static constexpr SoftExtended Mul(SoftExtended a, SoftExtended b) {
    const bool neg = a.m_neg != b.m_neg;
    if (!a.IsFinite() || !b.IsFinite()) {
      if (a.IsNaN() || b.IsNaN()) return NaN();
      if ((a.IsInf() && b.m_mant == 0 && b.IsFinite()) || (b.IsInf() && a.m_mant == 0 && a.IsFinite()))
        return NaN();
      return Infinity(neg);
    }
    if (a.m_mant == 0 || b.m_mant == 0) return FromParts(neg, 0, 0);
    std::uint64_t hi = 0, lo = 0;
    WideProduct(a.m_mant, b.m_mant, hi, lo);
    // Both significands have their top bit set, so the product's top bit is bit 127 or 126:
    // at most one shift normalises it (what Make does here, without its general shifts).
    std::int32_t exp = a.m_exp + b.m_exp + 1;
    if (!(hi >> 63)) {
      hi = (hi << 1) | (lo >> 63);
      lo <<= 1;
      --exp;
    }
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (lo > kHalf || (lo == kHalf && (hi & 1))) {
      if (++hi == 0) {
        hi = kHalf;
        ++exp;
      }
    }
    return FromParts(neg, exp, hi);
  }

  static constexpr SoftExtended Div(SoftExtended a, SoftExtended b) {
    const bool neg = a.m_neg != b.m_neg;
    if (!a.IsFinite() || !b.IsFinite()) {
      if (a.IsNaN() || b.IsNaN() || (a.IsInf() && b.IsInf())) return NaN();
      if (a.IsInf()) return Infinity(neg);
      return FromParts(neg, 0, 0);
    }
    if (b.m_mant == 0) return a.m_mant == 0 ? NaN() : Infinity(neg);
    if (a.m_mant == 0) return FromParts(neg, 0, 0);
    // q = a·2^64 / b has up to 65 bits: its top bit first, then the 64 below by long division.
    const bool top = a.m_mant >= b.m_mant;
    std::uint64_t q = 0, r = 0;
    WideQuotient(top ? a.m_mant - b.m_mant : a.m_mant, b.m_mant, q, r);
    // One more quotient bit, so the rounding never lacks its half bit: 2r >= b, without overflow.
    const bool bit = r >= b.m_mant - r;
    const std::uint64_t rest = bit ? r - (b.m_mant - r) : r << 1;
    return Make(neg, a.m_exp - b.m_exp - 65, (top ? 2u : 0u) | (q >> 63), (q << 1) | (bit ? 1 : 0),
                rest != 0);
  }

  std::uint64_t m_mant = 0;
  std::int32_t m_exp = 0;
  bool m_neg = false;
};

// Mixed operands: the other operand becomes a SoftExtended first (an exact match
// beats the built-in operators reached through the conversion to double).
#define ZORVANE_SOFT_MIXED(OP, R)                                        \
  template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> \
  constexpr R operator OP(SoftExtended a, T b) {                         \
    return a OP SoftExtended(b);                                         \
  }                                                                      \
  template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> \
  constexpr R operator OP(T a, SoftExtended b) {                         \
    return SoftExtended(a) OP b;                                         \
  }
ZORVANE_SOFT_MIXED(+, SoftExtended)
ZORVANE_SOFT_MIXED(-, SoftExtended)
ZORVANE_SOFT_MIXED(*, SoftExtended)
ZORVANE_SOFT_MIXED(/, SoftExtended)
ZORVANE_SOFT_MIXED(==, bool)
ZORVANE_SOFT_MIXED(!=, bool)
ZORVANE_SOFT_MIXED(<, bool)
ZORVANE_SOFT_MIXED(>, bool)
ZORVANE_SOFT_MIXED(<=, bool)
ZORVANE_SOFT_MIXED(>=, bool)
#undef ZORVANE_SOFT_MIXED

template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr SoftExtended& operator+=(SoftExtended& a, T b) {
  return a += SoftExtended(b);
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr SoftExtended& operator-=(SoftExtended& a, T b) {
  return a -= SoftExtended(b);
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr SoftExtended& operator*=(SoftExtended& a, T b) {
  return a *= SoftExtended(b);
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr SoftExtended& operator/=(SoftExtended& a, T b) {
  return a /= SoftExtended(b);
}
// A double compound-assigned with an extended value is computed in extended and
// rounded back, as the hardware does.
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
constexpr T& operator+=(T& a, SoftExtended b) {
  return a = static_cast<T>(static_cast<double>(SoftExtended(a) + b));
}
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
constexpr T& operator-=(T& a, SoftExtended b) {
  return a = static_cast<T>(static_cast<double>(SoftExtended(a) - b));
}
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
constexpr T& operator*=(T& a, SoftExtended b) {
  return a = static_cast<T>(static_cast<double>(SoftExtended(a) * b));
}
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
constexpr T& operator/=(T& a, SoftExtended b) {
  return a = static_cast<T>(static_cast<double>(SoftExtended(a) / b));
}

}  // namespace zorvane

// The <cmath> functions the model calls, for the software type (found by the same
// std:: names the hardware type uses).
namespace std {
constexpr zorvane::SoftExtended fabs(zorvane::SoftExtended x) { return x.Abs(); }
constexpr zorvane::SoftExtended abs(zorvane::SoftExtended x) { return x.Abs(); }
constexpr zorvane::SoftExtended floor(zorvane::SoftExtended x) { return x.RoundedToIntegral(2); }
constexpr zorvane::SoftExtended ceil(zorvane::SoftExtended x) { return x.RoundedToIntegral(3); }
constexpr zorvane::SoftExtended trunc(zorvane::SoftExtended x) { return x.RoundedToIntegral(1); }
constexpr zorvane::SoftExtended round(zorvane::SoftExtended x) { return x.RoundedToIntegral(4); }
constexpr zorvane::SoftExtended rint(zorvane::SoftExtended x) { return x.RoundedToIntegral(0); }
constexpr zorvane::SoftExtended nearbyint(zorvane::SoftExtended x) { return x.RoundedToIntegral(0); }
constexpr long long llrint(zorvane::SoftExtended x) { return static_cast<long long>(x.RoundedToIntegral(0)); }
constexpr long long llrintl(zorvane::SoftExtended x) {
  return static_cast<long long>(x.RoundedToIntegral(0));
}
constexpr long lrint(zorvane::SoftExtended x) { return static_cast<long>(x.RoundedToIntegral(0)); }
constexpr long long llround(zorvane::SoftExtended x) {
  return static_cast<long long>(x.RoundedToIntegral(4));
}
constexpr long lround(zorvane::SoftExtended x) { return static_cast<long>(x.RoundedToIntegral(4)); }
constexpr bool isfinite(zorvane::SoftExtended x) { return x.IsFinite(); }
constexpr bool isnan(zorvane::SoftExtended x) { return x.IsNaN(); }
constexpr bool isinf(zorvane::SoftExtended x) { return x.IsInf(); }
constexpr bool signbit(zorvane::SoftExtended x) { return x.SignBit(); }
inline zorvane::SoftExtended sqrt(zorvane::SoftExtended x) { return x.Sqrt(); }

template <>
class numeric_limits<zorvane::SoftExtended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr int digits = 64;
  static constexpr int radix = 2;
  static constexpr zorvane::SoftExtended infinity() { return zorvane::SoftExtended::Infinity(false); }
  static constexpr zorvane::SoftExtended quiet_NaN() { return zorvane::SoftExtended::NaN(); }
  static constexpr zorvane::SoftExtended max() {
    return zorvane::SoftExtended::FromParts(false, 16383, ~std::uint64_t{0});
  }
  static constexpr zorvane::SoftExtended lowest() {
    return zorvane::SoftExtended::FromParts(true, 16383, ~std::uint64_t{0});
  }
  static constexpr zorvane::SoftExtended epsilon() {
    return zorvane::SoftExtended::FromParts(false, -63, std::uint64_t{1} << 63);
  }
};
}  // namespace std
