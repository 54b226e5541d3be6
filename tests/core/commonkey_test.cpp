/*
 * Checks CommonKey, which maps a key code, a modifier bit mask and a CommonKeyState to a
 * CommonKeyAction, against a table of expected results. Each row pairs one key and modifier set
 * with one state, and the loop compares every returned action with the row's expectation.
 */
#include <gtest/gtest.h>

#include "app/sharedkeys.h"

namespace zorvane {
namespace {

using A = CommonKeyAction;

// One case: key is a character code or a constant such as kKeyF4, and mods is an OR of the
// modifier bits.
struct Row {
  int key;
  unsigned mods;
  CommonKeyState state;
  A expected;
};

// Short aliases keep the rows readable; C | S combines two bits, and 0 means no modifier.
constexpr unsigned S = kModShift, C = kModCtrl, L = kModAlt;
const CommonKeyState kIdle{};
// Each non-idle state sets exactly one of the four flags, so a row tests that one condition alone.
const CommonKeyState kRecording{true, false, false, false};
const CommonKeyState kUnlocked{false, true, false, false};
const CommonKeyState kBusy{false, false, true, false};
const CommonKeyState kSliding{false, false, false, true};

TEST(CommonKey, Table) {
  const Row rows[] = {
      {'C', L, kRecording, A::CopySavedResults},
      {'C', L, kIdle, A::None},  // the window's own Alt+C runs
      {'C', C, kRecording, A::None},
      {'B', L, kUnlocked, A::ToggleCustomName},
      {'B', L, kIdle, A::None},
      {'B', C, kIdle, A::ToggleStatusLine},
      {'B', C | S, kIdle, A::None},  // a modifier named alone means exactly that modifier
      {'Q', 0, kBusy, A::StopCalculation},
      {'Q', S | L, kBusy, A::StopCalculation},  // Q stops with any modifier
      {'Q', 0, kIdle, A::None},
      {'Q', C, kIdle, A::Exit},
      {kKeyF4, L, kIdle, A::Exit},
      {kKeyF4, 0, kIdle, A::None},
      {'D', C, kIdle, A::OpenLibrary},
      {'D', L, kIdle, A::None},
      {'A', S, kIdle, A::ToolsPage1},
      {'A', S, kSliding, A::None},
      {'A', L, kIdle, A::ToggleTopmost},
      {'A', C, kIdle, A::None},  // Ctrl+A stays with the window (select all)
      {'E', S, kIdle, A::ToolsPage2},
      {'E', C, kIdle, A::ToolsPage2},
      {'E', S | L, kIdle, A::ToolsPage2Alt},
      {'E', L, kIdle, A::None},  // Alt+E is the hot key
      {'E', C, kSliding, A::None},
      {'S', S, kIdle, A::ToolsPage3},
      {'S', C, kIdle, A::ToolsPage3},
      {'S', L, kIdle, A::ToolsPage3Alt},
      {'S', L, kSliding, A::None},
      {'S', 0, kIdle, A::None},
      {'W', L, kIdle, A::PressResultView},
      {'W', S, kIdle, A::HideAll},
      {'W', 0, kIdle, A::None},
      {'F', L, kIdle, A::TogglePetData},
      {'F', C, kIdle, A::OpenSimulation},
      {'R', C, kIdle, A::PressSave},
      {'R', 0, kIdle, A::None},
      {'X', C, kIdle, A::None},
  };
  // EXPECT_EQ lets the remaining rows run after a failure; key and mods are printed to identify
  // the failing row.
  for (const Row& r : rows)
    EXPECT_EQ(CommonKey(r.key, r.mods, r.state), r.expected) << "key " << r.key << " mods " << r.mods;
}

}  // namespace
}  // namespace zorvane
