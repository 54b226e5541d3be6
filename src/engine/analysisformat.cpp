#include "engine/analysisformat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "model/extended.h"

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

std::string FloatToStr(Extended v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) v = 0;  // no "-0"
  return ExtendedGeneralText(v, 15);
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
