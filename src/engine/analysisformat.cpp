#include "engine/analysisformat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>

#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {

std::string Format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::string out;
  if (n < 0) {
    va_end(ap2);
    return out;
  }
  if (static_cast<size_t>(n) < sizeof buf) {
    out.assign(buf, static_cast<size_t>(n));
  } else {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

namespace {

// Most numbers shown lie on the grid of ten-thousandths (BP in cents, stats, rates). Where v
// lies so close to a grid point that rounding it to 15 significant digits gives that point,
// its text is the point's digits, worked out from an integer instead of by the exact
// binary-to-decimal conversion (slow where the arithmetic is done in software).
bool GridText(Extended v, std::string& out) {
  const double magnitude = std::fabs(static_cast<double>(v));
  if (!(magnitude >= 0.001 && magnitude < 1e10)) return false;
  const Extended scaled = v * 10000.0L;
  const Extended point = RoundHalfEven(scaled);
  const double off = std::fabs(static_cast<double>(scaled - point));
  // Steps of the 15th significant digit are 10^(e − 14) for v in [10^e, 10^(e+1)); e is taken
  // one lower than the doubles say, and the rounding of v · 10000 (a few units in the 20th
  // digit) is added, so the test errs only toward the exact conversion.
  const int e = static_cast<int>(std::floor(std::log10(magnitude))) - 1;
  const double halfStep = 0.3 * std::pow(10.0, e - 14) * 10000.0;
  if (!(off + magnitude * 10000.0 * 1e-18 < halfStep)) return false;
  const long long n = static_cast<long long>(static_cast<double>(point));
  const unsigned long long whole = static_cast<unsigned long long>(n < 0 ? -n : n);
  out = n < 0 ? "-" : "";
  out += std::to_string(whole / 10000);
  unsigned fraction = static_cast<unsigned>(whole % 10000);
  if (fraction != 0) {
    int digits = 4;
    while (fraction % 10 == 0) fraction /= 10, --digits;
    std::string text = std::to_string(fraction);
    out += "." + std::string(static_cast<size_t>(digits) - text.size(), '0') + text;
  }
  return true;
}

}  // namespace

namespace detail {
std::string FloatToStrExact(Extended v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) v = 0;  // no "-0"
  return ExtendedGeneralText(v, 15);
}
}  // namespace detail

std::string FloatToStr(Extended v) {
  std::string text;
  if (std::isfinite(v) && GridText(v, text)) return text;
  return detail::FloatToStrExact(v);
}

int FloatDecimals(Extended v) {
  std::string t = FloatToStr(v);
  auto dot = t.find('.');
  if (dot == std::string::npos || t.find('e') != std::string::npos) return 1;
  return static_cast<int>(t.size() - dot - 1);
}

long long RoundInt(Extended v) {
  if (!std::isfinite(v)) return 0;
  constexpr Extended lim = static_cast<Extended>(std::numeric_limits<long long>::max() / 2);
  if (v > lim) return std::numeric_limits<long long>::max() / 2;
  if (v < -lim) return -(std::numeric_limits<long long>::max() / 2);
  return std::llrintl(v);  // default rounding mode: half to even
}

std::string BonusDigit(Extended r) {
  long long k = RoundInt(r);
  if (k == 10) return "a";
  return std::to_string(k);
}

std::string BonusDigits(const double* r) {
  std::string s;
  for (int j = 0; j < 5; ++j) s += BonusDigit(r[j]);
  return s;
}

int ColumnPadLeft(int w) {
  if (w >= 2 && w <= 5) return 2;
  if (w == 6 || w == 7) return 3;
  if (w == 8) return 4;
  return 0;
}

int ColumnPadRight(int w) {
  if (w >= 2 && w <= 4) return 0;
  if (w == 5 || w == 6) return 1;
  if (w == 7 || w == 8) return 2;
  return 0;
}

std::string ReplaceFirst(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  size_t pos = s.find(from);
  if (pos != std::string::npos) s.replace(pos, from.size(), to);
  return s;
}

int CountOf(std::string_view s, std::string_view part) {
  if (part.empty()) return 0;
  int n = 0;
  for (size_t pos = s.find(part); pos != std::string_view::npos; pos = s.find(part, pos + part.size())) ++n;
  return n;
}

int DisplayWidth(std::string_view s) {
  int w = 0;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    w += len >= 3 ? 2 : 1;
    i += len;
  }
  return w;
}

std::string PadLeftDisplay(std::string_view s, int width) {
  int w = DisplayWidth(s);
  std::string out;
  if (width > w) out.assign(static_cast<size_t>(width - w), ' ');
  out += s;
  return out;
}

}  // namespace zorvane
