/*
 * Finds where to put a window rectangle. FreePlace prefers a spot that overlaps no taken
 * rectangle, stays on the screen and is nearest to the wanted spot. On a crowded screen it falls
 * back to the on-screen spot covered least. ArrangeWindows places a list in order, adding each
 * result to the taken set so later windows also avoid earlier ones.
 */
#include "common/freeplace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorvane {

namespace {

// Sums the intersection with each taken rectangle, so a spot under two overlapping windows counts
// their shared part twice. The product is 64-bit so large rectangles cannot overflow int.
std::int64_t CoveredArea(const ScreenRect& r, const std::vector<ScreenRect>& taken) {
  std::int64_t area = 0;
  for (const ScreenRect& t : taken) {
    const int w = std::min(r.right(), t.right()) - std::max(r.x, t.x);
    const int h = std::min(r.bottom(), t.bottom()) - std::max(r.y, t.y);
    if (w > 0 && h > 0) area += static_cast<std::int64_t>(w) * h;
  }
  return area;
}

}  // namespace

ScreenRect FreePlace(const ScreenRect& wanted, const std::vector<ScreenRect>& taken,
                     const ScreenRect& screen) {
  auto isFree = [&](const ScreenRect& r) {
    return std::none_of(taken.begin(), taken.end(), [&](const ScreenRect& t) { return r.overlaps(t); });
  };
  // A free wanted rectangle is returned unchanged, even when it is not inside the screen.
  if (isFree(wanted)) return wanted;
  // The nearest free place touches an edge of another window or of the screen on each axis
  // where it moved, so those edges are the only lefts and tops worth trying.
  std::vector<int> xs{wanted.x, screen.x, screen.right() - wanted.w};
  std::vector<int> ys{wanted.y, screen.y, screen.bottom() - wanted.h};
  for (const ScreenRect& t : taken) {
    xs.push_back(t.x - wanted.w);
    xs.push_back(t.right());
    ys.push_back(t.y - wanted.h);
    ys.push_back(t.bottom());
  }
  ScreenRect best = wanted;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  // Tries every x with every y by squared distance; on a tie the earlier candidate stays. Example:
  // wanted {100,100,50,50} with one taken {120,90,100,100} gives x 70 (distance 900) before y 40
  // (3600) or y 190 (8100).
  for (int x : xs)
    for (int y : ys) {
      const ScreenRect r{x, y, wanted.w, wanted.h};
      if (!r.inside(screen) || !isFree(r)) continue;
      const std::int64_t dx = x - wanted.x, dy = y - wanted.y;
      const std::int64_t d = dx * dx + dy * dy;
      if (d < bestDistance) {
        bestDistance = d;
        best = r;
      }
    }
  // bestDistance still at max means no candidate was both free and on the screen.
  if (bestDistance != std::numeric_limits<std::int64_t>::max()) return best;
  // A crowded screen: cover as little as possible, still on the screen.
  std::int64_t leastCovered = CoveredArea(wanted, taken);
  for (int x : xs)
    for (int y : ys) {
      const ScreenRect r{x, y, wanted.w, wanted.h};
      if (!r.inside(screen)) continue;
      const std::int64_t c = CoveredArea(r, taken);
      if (c < leastCovered) {
        leastCovered = c;
        best = r;
      }
    }
  return best;
}

std::vector<ScreenRect> ArrangeWindows(const std::vector<ScreenRect>& wanted,
                                       const std::vector<ScreenRect>& fixed, const ScreenRect& screen) {
  std::vector<ScreenRect> taken = fixed;
  std::vector<ScreenRect> placed;
  placed.reserve(wanted.size());
  for (const ScreenRect& w : wanted) {
    placed.push_back(FreePlace(w, taken, screen));
    // Each placed rectangle joins taken, so earlier entries of wanted get their preferred spots
    // first.
    taken.push_back(placed.back());
  }
  return placed;
}

}  // namespace zorvane
