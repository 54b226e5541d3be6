#pragma once
// How the JSON presenters write a model number. Included by presenter sources only.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace zorvane {

/// A number as the answers have always been written: ten significant digits, whole numbers
/// without a fraction (125.25999999999999 is written 125.26).
inline nlohmann::ordered_json JsonNumber(double v) {
  if (!std::isfinite(v)) return 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  const double rounded = std::strtod(text, nullptr);
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) return static_cast<long long>(rounded);
  return rounded;
}

}  // namespace zorvane
