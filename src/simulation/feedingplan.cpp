/*
 * Turns planner field text into an attribute order and a target level, and tells whether a
 * simulated level, once rounded, is still below `kPlanLevels`.
 */
#include "simulation/feedingplan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/numberparse.h"

namespace zorvane {

std::array<int, 3> ParsePlanOrder(std::string_view text) {
  std::string t(text);
  std::vector<int> n;
  ParseNumberList(t, false, false, &n);
  if (n.empty()) return {0, 4, 4};
  std::array<int, 3> a{};
  // With at least one number present, `n[0]` always exists, so `a[i - 1]` is read only for `i` ≥
  // 1. For example, "2 9" gives {2, 5, 5}.
  for (std::size_t i = 0; i < 3; ++i) a[i] = std::clamp(i < n.size() ? n[i] : a[i - 1], 1, 5);
  return a;
}

bool PlanHasLevelsLeft(double simLevel) { return std::nearbyint(simLevel) < kPlanLevels; }

int PlanTargetLevel(double simLevel, std::string_view text) {
  // The target is never below the simulated level. For example, level 40.6 with text "30" gives
  // 40.6, which rounds to 41.
  double t = std::min<double>(kPlanLevels, std::max<double>(simLevel, FirstInteger(text)));
  return static_cast<int>(std::llround(std::nearbyint(t)));
}

}  // namespace zorvane
