/*
 * Rules behind the tools window's buttons, keys and window placement. Each function either edits
 * the form, page or state structs it is given in place, or returns what the caller should do. Tab
 * presses drive a small state machine on ToolsWindowState: PressTab starts a slide, switches the
 * page or snaps back, and SlideTick, called once per tick, reveals the pending page when the slide
 * ends. Level fields are read leniently through LevelOf and written back as plain integers. The
 * placement functions place the simulation and pet-data windows relative to the main and tools
 * windows.
 */
#include "app/toolsrules.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane {

namespace {

// A level field's value; unreadable text counts as 1 so the buttons never fail.
int LevelOf(const std::string& text) {
  // Leading spaces are skipped and from_chars stops at the first non-digit, so "12x" reads 12.
  // Blank text, "abc" or a number too big for long long give 1, and "-5" stays -5.
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return 1;
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data() + b, text.data() + text.size(), v);
  if (ec != std::errc()) return 1;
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

int PageForTab(int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch) {
  if (tab == 2 && ctrl) return 4;
  if (tab == 3 && ctrl) return 5;
  if (tab == 2 && alt && titlesActive) return 6;
  if (tab == 3 && alt && sealSwitch) return 7;
  // Ctrl is checked before Alt, so Ctrl+Alt on tab 2 gives page 4. Otherwise the tab is clamped to
  // 1..3, so tab 0 shows page 1.
  return std::clamp(tab, 1, 3);
}

TabAction PressTab(ToolsWindowState& s, int tab, bool ctrl, bool alt, bool titlesActive, bool sealSwitch) {
  const int page = PageForTab(tab, ctrl, alt, titlesActive, sealSwitch);
  if (s.SlideTicksLeft > 0) {
    // a press during the slide only changes the page shown when it ends
    s.PendingPage = page;
    // Pages 4 and 6 highlight tab 2, pages 5 and 7 highlight tab 3, and the rest highlight their
    // own tab.
    s.SelectedTab = (page == 4 || page == 6) ? 2 : (page == 5 || page == 7) ? 3 : page;
    return TabAction::Nothing;
  }
  // Pressing the page already shown while the window is out closes the window and clears every
  // page field.
  if (s.Out && page == s.Page) {
    s.Out = false;
    s.Page = 0;
    s.PendingPage = 0;
    s.SelectedTab = 0;
    return TabAction::SnapBack;
  }
  s.SelectedTab = (page == 4 || page == 6) ? 2 : (page == 5 || page == 7) ? 3 : page;
  // From closed, Page stays 0 through the slide until SlideTick copies PendingPage into it.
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

bool SlideTick(ToolsWindowState& s) {
  if (s.SlideTicksLeft <= 0) return false;
  // Returns true only on the tick that brings the count to zero: with 2 ticks left, the first call
  // leaves 1 and returns false, and the second shows the page and returns true.
  if (--s.SlideTicksLeft > 0) return false;
  s.Page = s.PendingPage;
  return true;
}

void ObtainedLevelDown(ToolsForm& tools) {
  if (!tools.FieldsEnabled) return;
  tools.ObtainedLevelField = Text(std::max(1, LevelOf(tools.ObtainedLevelField) - 1));
}

void ObtainedLevelUp(ToolsForm& tools, MainForm& main) {
  if (!tools.FieldsEnabled) return;
  const int v = LevelOf(tools.ObtainedLevelField) + 1;
  tools.ObtainedLevelField = Text(v);
  // The main window's level is raised to match, so it never stays below the obtained level.
  if (LevelOf(main.LevelField) < v) main.LevelField = Text(v);
}

void ToggleObtainedStats(ToolsForm& tools, SessionOptions& options) {
  // Any nonzero switch value counts as on and turns off, and the captions then offer the opposite
  // action.
  const bool on = options.ObtainedStatsSwitch == 0;
  options.ObtainedStatsSwitch = on ? 1 : 0;
  tools.ObtainedToggleCaption = on ? kDontUseCaption : kUseCaption;
  tools.ObtainedLabel = on ? kObtainedOn : kObtainedOff;
}

void SelectAllocation(ToolsWindowState& s, ToolsForm& tools, SessionOptions& options, int tag, int mainMode) {
  const bool inMethodMode = options.CalcMode == kModeMixed || options.CalcMode == kModeSpecified;
  // Clicking the active method again while in a method mode turns it off and restores the mode
  // that was in force before.
  if (tag == s.AllocMethod && inMethodMode) {
    s.AllocMethod = 0;
    s.SpecifiedVisible = s.MixedVisible = false;
    options.CalcMode = s.RememberedMode;
    return;
  }
  // The mode is remembered only when coming from a non-method mode, so going from specified to
  // mixed keeps the original mode.
  if (!inMethodMode) s.RememberedMode = options.CalcMode;
  s.AllocMethod = tag;
  if (tag == 1) {
    s.SpecifiedVisible = true;
    s.MixedVisible = false;
    options.CalcMode = kModeSpecified;
    for (int i = 0; i < 5; ++i)
      tools.SpecifiedPointsFields[i] = (mainMode == kModeVit + i) ? kXMinusOne : kZero;
  } else {
    s.SpecifiedVisible = false;
    s.MixedVisible = true;
    options.CalcMode = kModeMixed;
  }
}

void ToggleMixedKind(ToolsForm& tools, int index) {
  if (index < 0 || index > 4) return;
  tools.MixedKinds[index] = !tools.MixedKinds[index];
  // When all five kinds are checked, every low field resets to "0". Otherwise checked kinds get
  // "1" and unchecked fields keep their text.
  const bool all = std::all_of(tools.MixedKinds.begin(), tools.MixedKinds.end(), [](bool b) { return b; });
  for (int i = 0; i < 5; ++i) {
    if (all)
      tools.MixedLowFields[i] = kZero;
    else if (tools.MixedKinds[i])
      tools.MixedLowFields[i] = kOne;
  }
}

void LimitsEdited(SessionOptions& options) { options.LimitsChanged = 1; }

void RestoreLimits(ToolsForm& tools, SessionOptions& options) {
  tools.DropRangeField = kDefaultDropRange;
  tools.BonusRangeField = kDefaultBonusRange;
  options.LimitsChanged = 0;
}

void SimObtainedDown(SimulationStartPage& p) {
  p.SimObtainedLevelField = Text(std::max(1, LevelOf(p.SimObtainedLevelField) - 1));
}

void SimObtainedUp(SimulationStartPage& p) {
  const int v = LevelOf(p.SimObtainedLevelField) + 1;
  p.SimObtainedLevelField = Text(v);
  if (LevelOf(p.SimCurrentLevelField) < v) p.SimCurrentLevelField = Text(v);
}

void SimCurrentDown(SimulationStartPage& p) {
  const int obtained = LevelOf(p.SimObtainedLevelField);
  const int current = LevelOf(p.SimCurrentLevelField);
  // Above the obtained level, only the current level drops, so obtained 3 with current 5 gives
  // current 4. At the obtained level both drop together, so 3 and 3 give 2 and 2. At level 1
  // nothing changes.
  if (current - 1 >= std::max(obtained, 1) && current > obtained) {
    p.SimCurrentLevelField = Text(current - 1);
  } else if (obtained >= current && current > 1) {
    p.SimObtainedLevelField = p.SimCurrentLevelField = Text(current - 1);
  }
}

void SimCurrentUp(SimulationStartPage& p) {
  p.SimCurrentLevelField = Text(LevelOf(p.SimCurrentLevelField) + 1);
}

namespace {

const std::string kSettingOn = "1";
const std::array<std::string, 6> kPrimaryItems{"不加", "體力", "力量", "強度", "速度", "魔法"};
const std::array<std::string, 6> kSecondaryItems{"暴點:下次", "暴點:體力", "暴點:力量",
                                                 "暴點:強度", "暴點:速度", "暴點:魔法"};
const std::string kFeedCaptionExtra = "定速飼養改";

bool SettingOn(const SettingsStore& store, const char* key) {
  // Only the exact text "1" counts as on; any other text is off.
  return store.ReadString(kSettingSection, key) == kSettingOn;
}

}  // namespace

HiddenOptions ReadHiddenOptions(const SettingsStore& store, int unlockLevel) {
  HiddenOptions h;
  h.titlesActive = TitlesActive(store);
  const bool seal = ManualOn(store, kManualSeal);
  const bool freedom = ManualOn(store, kManualFreedom);
  // Each hidden option comes on through its unlock source or its own setting, and the seal manual
  // turns on both the catch page and unrestricted simulation.
  h.estimatorPage = h.titlesActive || SettingOn(store, kSettingEstimatorPage);
  h.catchPage = seal || SettingOn(store, kSettingCatchPage);
  h.extraFeeding = freedom || unlockLevel == 1 || SettingOn(store, kSettingExtraFeeding);
  h.unrestrictedSim = seal || SettingOn(store, kSettingUnrestrictedSim);
  return h;
}

void ApplyHiddenOptions(const HiddenOptions& h, ToolsPages& pages) {
  // Only switches the extras on; a false option leaves the pages as they were.
  if (!h.extraFeeding) return;
  pages.ExtraFeedChannels = true;
  pages.FeedButtonCaption = kFeedCaptionExtra;
}

bool FeedingExtrasOffered(const HiddenOptions& h, const ToolsPages& pages) {
  return h.extraFeeding || pages.ExtraFeedChannels;
}

std::string FeedingCaption(const HiddenOptions& h, const ToolsPages& pages) {
  return h.extraFeeding ? kFeedCaptionExtra : pages.FeedButtonCaption;
}

void DecideUnrestricted(SessionOptions& options, const HiddenOptions& h, bool ctrl) {
  // Recomputed on every call, so it falls back to 0 whenever Ctrl is not held.
  options.UnrestrictedSim = (h.unrestrictedSim && ctrl) ? 1 : 0;
}

SimStartRequest PlaceSimulation(int resultView, WindowPoint main, WindowPoint tools) {
  using namespace placement;
  SimStartRequest r;
  WindowPoint sim;
  // In result view 1 the simulation goes above main and pet data beside main. Otherwise the
  // simulation goes beside main when main.x - tools.x is at most kToolsSlidOutBeyond, and above
  // the tools window if not.
  if (resultView == 1) {
    sim = main + kSimulationAboveMain;
    const WindowPoint petData = main + kPetDataBesideMain;
    r.movePetData = true;
    r.petDataX = petData.x;
    r.petDataY = petData.y;
  } else if (main.x - tools.x <= kToolsSlidOutBeyond) {
    sim = main + kSimulationBesideMain;
  } else {
    sim = tools + kSimulationAboveTools;
  }
  r.simX = sim.x;
  r.simY = sim.y;
  return r;
}

ClusterMoves MovesForSlideOut(int resultView, WindowPoint main, WindowPoint tools, bool simExists, int simTop,
                              bool petDataVisible) {
  ClusterMoves m;
  // Nothing moves unless the simulation exists with its top at or above tools.y and less than 270
  // above it: with tools.y 500, a top of 300 moves and a top of 230 does not.
  if (!simExists || simTop > tools.y || tools.y - simTop >= 270) return m;
  m.moveSim = true;
  if (resultView == 1) {
    m.sim = main + placement::kSimulationAboveMain;
    if (petDataVisible) {
      m.movePetData = true;
      m.petData = main + placement::kPetDataBesideMain;
    }
  } else {
    m.sim = tools + placement::kSimulationLeftAboveTools;
  }
  return m;
}

ClusterMoves MovesForSnapBack(WindowPoint main, bool simExists, int simLeft, bool singleAnalysisVisible) {
  ClusterMoves m;
  if (simExists) {
    m.moveSim = true;
    m.sim = main + placement::kSimulationBesideMain;
    // The new left edge is used below, so the pet-data test sees where the simulation is going.
    simLeft = m.sim.x;
  }
  const WindowPoint beside = main + placement::kPetDataBesideMain;
  // Pet data goes above main unless the single analysis is visible or the simulation sits at or
  // right of the beside position. PetDataPlaceForSearch applies the same test.
  if (!singleAnalysisVisible && (!simExists || simLeft < beside.x)) {
    m.movePetData = true;
    m.petData = main + placement::kPetDataAboveMain;
  }
  return m;
}

WindowPoint PetDataPlaceForSearch(WindowPoint main, bool singleAnalysisVisible, bool simExists, int simLeft) {
  const WindowPoint beside = main + placement::kPetDataBesideMain;
  if (singleAnalysisVisible || (simExists && simLeft >= beside.x)) return beside;
  return main + placement::kPetDataAboveMain;
}

ToolsKeyAction ToolsKeyFor(int page, int subPanel, ToolsKey key, bool ctrl, bool alt, bool shift,
                           int* primary) {
  const bool onlyCtrl = ctrl && !alt && !shift;
  const bool onlyAlt = alt && !ctrl && !shift;
  // Copy and paste act only on page 5's search panel, and each needs its own modifier alone.
  const bool searchPage = page == 5 && subPanel == kSubSearch;
  switch (key) {
    case ToolsKey::C:
      return searchPage && onlyCtrl ? ToolsKeyAction::CopySearch : ToolsKeyAction::None;
    case ToolsKey::V:
      return searchPage && onlyAlt ? ToolsKeyAction::PasteSearch : ToolsKeyAction::None;
    case ToolsKey::A:
      return onlyCtrl ? ToolsKeyAction::SelectAll : ToolsKeyAction::None;
    case ToolsKey::Digit1:
    case ToolsKey::Digit2:
    case ToolsKey::Digit3:
    case ToolsKey::Digit4:
    case ToolsKey::Digit5:
      if (page != 3 || !onlyAlt) return ToolsKeyAction::None;
      // Writes the digit's offset from Digit1, plus one, through primary when it is given. This
      // requires Alt alone on page 3.
      if (primary) *primary = static_cast<int>(key) - static_cast<int>(ToolsKey::Digit1) + 1;
      return ToolsKeyAction::Primary;
    case ToolsKey::Grave:
      // The grave key resets the primary choice to 0 on any page, whatever the modifiers.
      if (primary) *primary = 0;
      return ToolsKeyAction::Primary;
    case ToolsKey::Esc:
      return ToolsKeyAction::Tray;
    // Enter always yields an action: Shift on page 3 simulates, page 7 makes the catch report, and
    // anything else calculates.
    case ToolsKey::Enter:
      if (page == 3 && shift) return ToolsKeyAction::Simulate;
      if (page == 7) return ToolsKeyAction::CatchReport;
      return ToolsKeyAction::Calculate;
    case ToolsKey::Other:
      break;
  }
  return ToolsKeyAction::None;
}

void SetPrimary(SimulationStartPage& pages, int primary) {
  // The clamp keeps the index within the six captions, so 9 becomes 5, "魔法".
  pages.Primary = std::clamp(primary, 0, 5);
  pages.PrimaryCaption = kPrimaryItems[static_cast<size_t>(pages.Primary)];
}

void SetSecondary(SimulationStartPage& pages, int secondary) {
  pages.Secondary = std::clamp(secondary, 0, 5);
  pages.SecondaryCaption = kSecondaryItems[static_cast<size_t>(pages.Secondary)];
}

void SetSeries(SimulationStartPage& pages, int series) {
  pages.Series = std::clamp(series, 0, 5);
  pages.SeriesCaption = GrowthSeriesLabel(pages.Series);
}

}  // namespace zorvane
