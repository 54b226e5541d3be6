/*
 * Maps a key code plus modifier bits to the shared command action, given the program's recording,
 * unlock, busy and sliding state. Page keys wait while the tools window slides.
 */
#include "app/sharedkeys.h"

namespace zorvane {

CommonKeyAction CommonKey(int key, unsigned mods, const CommonKeyState& s) {
  using A = CommonKeyAction;
  // Bits other than Shift, Ctrl and Alt are dropped before matching.
  mods &= kModShift | kModCtrl | kModAlt;
  // Each flag holds only when it is the sole modifier, so Shift+Ctrl sets none of the three.
  const bool shift = mods == kModShift, ctrl = mods == kModCtrl, alt = mods == kModAlt;
  switch (key) {
    case 'C':
      return alt && s.recording ? A::CopySavedResults : A::None;
    case 'B':
      if (alt) return s.highestUnlock ? A::ToggleCustomName : A::None;
      return ctrl ? A::ToggleStatusLine : A::None;
    case 'Q':
      if (ctrl) return A::Exit;
      // Q without Ctrl ignores the modifiers entirely: any combination stops a running
      // calculation.
      return s.busy ? A::StopCalculation : A::None;
    case 'D':
      return ctrl ? A::OpenLibrary : A::None;
    case 'A':
      if (shift) return s.toolsSliding ? A::None : A::ToolsPage1;
      return alt ? A::ToggleTopmost : A::None;
    case 'E':
      if (shift || ctrl) return s.toolsSliding ? A::None : A::ToolsPage2;
      // Shift+Alt is matched as the exact combination, since the shift and alt flags are each
      // false for it.
      if (mods == (kModShift | kModAlt)) return s.toolsSliding ? A::None : A::ToolsPage2Alt;
      return A::None;
    case 'S':
      if (shift || ctrl) return s.toolsSliding ? A::None : A::ToolsPage3;
      if (alt) return s.toolsSliding ? A::None : A::ToolsPage3Alt;
      return A::None;
    case 'W':
      if (alt) return A::PressResultView;
      return shift ? A::HideAll : A::None;
    case 'F':
      if (alt) return A::TogglePetData;
      return ctrl ? A::OpenSimulation : A::None;
    case kKeyF4:
      return alt ? A::Exit : A::None;
    case 'R':
      return ctrl ? A::PressSave : A::None;
    default:
      return A::None;
  }
}

}  // namespace zorvane
