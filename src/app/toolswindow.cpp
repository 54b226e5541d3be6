/*
 * Pure state updates for the tools window, with no drawing. A tab press goes through PageForTab
 * into PressTab, which starts a slide, snaps the window back or switches the page. SlideTick then
 * counts the slide down and shows the pending page when it ends. The level buttons read fields
 * through LevelOf and write decimal text back, raising the partner field so a current level never
 * drops below the obtained one. SelectAllocation and ToggleMixedKind change the allocation panels
 * and SessionOptions::CalcMode, and the mode from before a method was chosen is remembered so a
 * second press restores it.
 */
#include "app/toolswindow.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/mainform.h"
#include "app/sessionoptions.h"
#include "app/toolsform.h"
#include "app/toolspages.h"

namespace zorvane {

namespace {

// A level field's value; unreadable text counts as 1 so the buttons never fail.
int LevelOf(const std::string& text) {
  // Leading spaces are skipped here because from_chars does not accept them, and an empty or
  // all-blank field gives 1. Parsing stops at the first non-digit, so " 12" and "12a" both give
  // 12, while "abc" gives 1.
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return 1;
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data() + b, text.data() + text.size(), v);
  if (ec != std::errc()) return 1;
  // The clamp to ±1,000,000 keeps the callers' +1 and -1 from overflowing int.
  return static_cast<int>(std::clamp<long long>(v, -1000000, 1000000));
}

std::string Text(int v) { return std::to_string(v); }

// Copies from std::string constants: assigning short literals here trips a false
// -Wrestrict warning in g++ 12.
const std::string kZero = "0";
const std::string kOne = "1";
const std::string kXMinusOne = "x-1";
const std::string kUseCaption = "使用入手能力";
const std::string kDontUseCaption = "不用入手能力";
const std::string kObtainedOn = "入手能力";
const std::string kObtainedOff = "能力無效";

}  // namespace

// Ctrl is tested before Alt, so Ctrl+Alt on tab 2 gives page 4. Alt without its unlock falls
// through to the plain tab, and any other tab number is clamped to 1..3 (tab 0 opens page 1).
int PageForTab(int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch) {
  if (tab == 2 && ctrl) return 4;
  if (tab == 3 && ctrl) return 5;
  if (tab == 2 && alt && titlesActive) return 6;
  if (tab == 3 && alt && sealSwitch) return 7;
  return std::clamp(tab, 1, 3);
}

TabAction PressTab(ToolsWindowState& s, int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch) {
  const int page = PageForTab(tab, ctrl, alt, titlesActive, sealSwitch);
  if (s.SlideTicksLeft > 0) {
    // a press during the slide only changes the page shown when it ends
    s.PendingPage = page;
    // The tab is derived back from the page: pages 4 and 6 light tab 2, and pages 5 and 7 light
    // tab 3.
    s.SelectedTab = (page == 4 || page == 6) ? 2 : (page == 5 || page == 7) ? 3 : page;
    return TabAction::Nothing;
  }
  // Only the exact page already shown snaps the window back. Ctrl+tab 2 while page 4 is shown
  // hides the window, but plain tab 2 switches it to page 2.
  if (s.Out && page == s.Page) {
    s.Out = false;
    s.Page = 0;
    s.PendingPage = 0;
    s.SelectedTab = 0;
    return TabAction::SnapBack;
  }
  s.SelectedTab = (page == 4 || page == 6) ? 2 : (page == 5 || page == 7) ? 3 : page;
  // A hidden window shows no page during the slide; PendingPage holds the page until SlideTick
  // finishes.
  if (!s.Out) {
    s.Out = true;
    s.SlideTicksLeft = kSlideTicks;
    s.PendingPage = page;
    s.Page = 0;
    return TabAction::StartSlide;
  }
  s.Page = page;
  return TabAction::ShowPage;
}

// Returns false when no slide is running. After a slide of kSlideTicks (12) ticks, only the 12th
// call shows the page and returns true.
bool SlideTick(ToolsWindowState& s) {
  if (s.SlideTicksLeft <= 0) return false;
  if (--s.SlideTicksLeft > 0) return false;
  s.Page = s.PendingPage;
  return true;
}

void ObtainedLevelDown(ToolsForm& tools) {
  if (!tools.FieldsEnabled) return;
  // The level never goes below 1, so "1" stays "1".
  tools.ObtainedLevelField = Text(std::max(1, LevelOf(tools.ObtainedLevelField) - 1));
}

void ObtainedLevelUp(ToolsForm& tools, MainForm& main) {
  if (!tools.FieldsEnabled) return;
  const int v = LevelOf(tools.ObtainedLevelField) + 1;
  tools.ObtainedLevelField = Text(v);
  // The main window's level follows upward: raising the obtained level from 9 to 10 while the main
  // field reads "8" sets that field to "10".
  if (LevelOf(main.LevelField) < v) main.LevelField = Text(v);
}

void ToggleObtainedStats(ToolsForm& tools, SessionOptions& options) {
  // A switch of 0 turns on and any other value turns off. The caption names what the next press
  // will do, so it reads 不用入手能力 while the switch is on.
  const bool on = options.ObtainedStatsSwitch == 0;
  options.ObtainedStatsSwitch = on ? 1 : 0;
  tools.ObtainedToggleCaption = on ? kDontUseCaption : kUseCaption;
  tools.ObtainedLabel = on ? kObtainedOn : kObtainedOff;
}

void SelectAllocation(ToolsWindowState& s, ToolsForm& tools, SessionOptions& options, int tag, int mainMode) {
  // Pressing the active method's button again, while in either method mode, turns the method off
  // and restores the remembered mode.
  const bool inMethodMode = options.CalcMode == kModeMixed || options.CalcMode == kModeSpecified;
  if (tag == s.AllocMethod && inMethodMode) {
    s.AllocMethod = 0;
    s.SpecifiedVisible = s.MixedVisible = false;
    options.CalcMode = s.RememberedMode;
    return;
  }
  // Only a mode outside the two methods is remembered, so going from 指定加點 to 混加 still returns to
  // the mode used before either.
  if (!inMethodMode) s.RememberedMode = options.CalcMode;
  s.AllocMethod = tag;
  if (tag == 1) {
    s.SpecifiedVisible = true;
    s.MixedVisible = false;
    options.CalcMode = kModeSpecified;
    // Field i gets "x-1" when the main mode is kModeVit+i, and every other field gets "0".
    for (int i = 0; i < 5; ++i) tools.SpecifiedPointsFields[i] = (mainMode == kModeVit + i) ? kXMinusOne : kZero;
  } else {
    // Any tag other than 1 selects 混加, not only tag 2.
    s.SpecifiedVisible = false;
    s.MixedVisible = true;
    options.CalcMode = kModeMixed;
  }
}

void ToggleMixedKind(ToolsForm& tools, int index) {
  if (index < 0 || index > 4) return;
  tools.MixedKinds[index] = !tools.MixedKinds[index];
  // With all five kinds on, every lower field becomes "0". Otherwise only the ticked kinds' fields
  // become "1", and unticked fields keep their text.
  const bool all = std::all_of(tools.MixedKinds.begin(), tools.MixedKinds.end(), [](bool b) { return b; });
  for (int i = 0; i < 5; ++i) {
    if (all) tools.MixedLowFields[i] = kZero;
    else if (tools.MixedKinds[i]) tools.MixedLowFields[i] = kOne;
  }
}

void LimitsEdited(SessionOptions& options) { options.LimitsChanged = 1; }

void RestoreLimits(ToolsForm& tools, SessionOptions& options) {
  tools.DropRangeField = kDefaultDropRange;
  tools.RandomRangeField = kDefaultRandomRange;
  // Writing the defaults and clearing the flag undoes what LimitsEdited marked.
  options.LimitsChanged = 0;
}

void SimObtainedDown(ToolsPages& p) {
  // Lowering the obtained level stops at 1 and leaves the current level alone.
  p.SimObtainedLevelField = Text(std::max(1, LevelOf(p.SimObtainedLevelField) - 1));
}

void SimObtainedUp(ToolsPages& p) {
  const int v = LevelOf(p.SimObtainedLevelField) + 1;
  p.SimObtainedLevelField = Text(v);
  // The current level is raised to match, in the same way as ObtainedLevelUp.
  if (LevelOf(p.SimCurrentLevelField) < v) p.SimCurrentLevelField = Text(v);
}

void SimCurrentDown(ToolsPages& p) {
  const int obtained = LevelOf(p.SimObtainedLevelField);
  const int current = LevelOf(p.SimCurrentLevelField);
  // With obtained 5 and current 6, current becomes 5. With both at 5, both become 4. With both at
  // 1, nothing changes.
  if (current - 1 >= std::max(obtained, 1) && current > obtained) {
    p.SimCurrentLevelField = Text(current - 1);
  } else if (obtained >= current && current > 1) {
    p.SimObtainedLevelField = p.SimCurrentLevelField = Text(current - 1);
  }
}

// There is no upper bound other than LevelOf's clamp.
void SimCurrentUp(ToolsPages& p) { p.SimCurrentLevelField = Text(LevelOf(p.SimCurrentLevelField) + 1); }

}  // namespace zorvane
