#pragma once
// The command keys every window of the cluster shares (`sharedKey`): each window passes
// its key presses here first; only an action other than None consumes the key.

namespace zorvane {

/// Modifier bits of a key press.
enum KeyModifier : unsigned {
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,
};

/// Key codes: upper-case letters are their ASCII code ('A' .. 'Z'); other keys below.
inline constexpr int kKeyF4 = 0x1F4;

enum class CommonKeyAction {
  None,
  CopySavedResults,  ///< Alt+C while results are being saved
  ToggleCustomName,  ///< Alt+B with the highest unlock level
  ToggleStatusLine,  ///< Ctrl+B
  StopCalculation,   ///< Q while a calculation runs
  OpenLibrary,       ///< Ctrl+D
  ToolsPage1,        ///< Shift+A
  ToolsPage2,        ///< Shift+E, Ctrl+E
  ToolsPage3,        ///< Shift+S, Ctrl+S
  /// Alt with a tab's key does what Alt with a click on the tab does: the hidden page 6
  /// (second tab) or 7 (third tab) once unlocked, else the tab's own page. Alt+E alone is
  /// the hot key that brings the windows back, so the second tab takes Shift+Alt+E.
  ToolsPage2Alt,    ///< Shift+Alt+E
  ToolsPage3Alt,    ///< Alt+S
  ToggleTopmost,    ///< Alt+A
  PressResultView,  ///< Alt+W
  HideAll,          ///< Shift+W
  TogglePetData,    ///< Alt+F
  OpenSimulation,   ///< Ctrl+F
  Exit,             ///< Ctrl+Q, Alt+F4
  PressSave,        ///< Ctrl+R
};

/// What the table needs to know about the running program.
struct CommonKeyState {
  bool recording = false;      ///< a 保存 run collects results
  bool highestUnlock = false;  ///< the titles layer's highest unlock level is reached
  bool busy = false;           ///< a calculation runs
  bool toolsSliding = false;   ///< the tools window is sliding (its page keys wait)
};

/// The shared command table: the action for key with exactly the modifiers mods
/// (a modifier named alone means exactly that modifier; Q takes any).
CommonKeyAction CommonKey(int key, unsigned mods, const CommonKeyState& state);

}  // namespace zorvane
