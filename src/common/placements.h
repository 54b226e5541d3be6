#pragma once
// Where the desktop program puts its windows around the main window: one table of offsets
// from the main window's top-left corner (or, where named so, from the tools window's). The
// tools window docks under the main window and slides out to its left; the other windows
// open beside or above them so that none covers the stats the player is typing.
namespace zorvane {

/// A window's top-left corner on the screen.
struct WindowPoint {
  int x = 0, y = 0;
  friend constexpr bool operator==(WindowPoint, WindowPoint) = default;
};

/// An offset from a window's top-left corner.
struct WindowOffset {
  int dx = 0, dy = 0;
};

inline constexpr WindowPoint operator+(WindowPoint p, WindowOffset o) { return {p.x + o.dx, p.y + o.dy}; }

namespace placement {

/// The docked tools window, from the main window.
inline constexpr WindowOffset kToolsDocked{0, 24};
/// The tools window counts as slid out once it stands more than this left of the main window.
inline constexpr int kToolsSlidOutBeyond = 50;

/// The simulation window left of the main window, while the tools window is docked.
inline constexpr WindowOffset kSimulationBesideMain{-252, -141};
/// The simulation window above and left of the main window, over a slid-out tools window.
inline constexpr WindowOffset kSimulationOverSlidTools{-230, -281};
/// The simulation window above the main window, beside the library analysis window.
inline constexpr WindowOffset kSimulationAboveMain{10, -300};
/// From the tools window: the simulation window above it (page 3's 模擬), and above and
/// left of it when it slides out.
inline constexpr WindowOffset kSimulationAboveTools{10, -305};
inline constexpr WindowOffset kSimulationLeftAboveTools{-230, -305};

/// The pet data window left of the main window (beside an open analysis or simulation window).
inline constexpr WindowOffset kPetDataBesideMain{-220, -185};
/// The pet data window above the main window.
inline constexpr WindowOffset kPetDataAboveMain{20, -195};

/// The single-pet analysis window above the main window, the library one below and left of it.
inline constexpr WindowOffset kPetAnalysisFromMain{14, -139};
inline constexpr WindowOffset kLibraryAnalysisFromMain{-290, 162};

}  // namespace placement
}  // namespace zorvane
