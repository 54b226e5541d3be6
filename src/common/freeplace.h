#pragma once
// Keeps the windows of the cluster from covering each other: a window keeps its usual place
// when that place is free, and otherwise moves the least distance that frees it, staying on
// the screen.
#include <vector>

namespace zorvane {

/// A window's rectangle on the screen (left, top, width, height).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool overlaps(const ScreenRect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  bool inside(const ScreenRect& o) const {
    return x >= o.x && y >= o.y && right() <= o.right() && bottom() <= o.bottom();
  }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The place nearest to `wanted` (same size) that covers none of `taken` and lies on
/// `screen`: `wanted` itself when it is free. When no free place exists on the screen, the
/// place that covers the least area of the others. Distances are straight-line.
ScreenRect FreePlace(const ScreenRect& wanted, const std::vector<ScreenRect>& taken,
                     const ScreenRect& screen);

/// Places the windows in order: each keeps its wanted place when free of the ones placed
/// before it and of `fixed`, otherwise moves the least distance (FreePlace). Returns the
/// places in the same order.
std::vector<ScreenRect> ArrangeWindows(const std::vector<ScreenRect>& wanted,
                                       const std::vector<ScreenRect>& fixed, const ScreenRect& screen);

}  // namespace zorvane
