// Tab presses, sliding and the field rules of the tools window's pages.
#include "app/toolsrules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

using namespace zorvane;

// A plain press of tab 1 starts the slide, and SlideTick returns false until its last tick, so the
// loop counts one fewer than kSlideTicks. A second plain press of the same tab while out snaps
// back to page 0 and tab 0.
TEST(ToolsRules, TabTwiceSlidesOutThenSnapsBack) {
  ToolsWindowState s;
  EXPECT_EQ(PressTab(s, 1, false, false, false, false), TabAction::StartSlide);
  // Only ticks that returned false are counted here; the final tick that returned true is added
  // back in the check below.
  int ticks = 0;
  while (!SlideTick(s)) ++ticks;
  EXPECT_EQ(ticks + 1, kSlideTicks);
  EXPECT_EQ(s.Page, 1);
  EXPECT_EQ(PressTab(s, 1, false, false, false, false), TabAction::SnapBack);
  EXPECT_FALSE(s.Out);
  EXPECT_EQ(s.Page, 0);
  EXPECT_EQ(s.SelectedTab, 0);
}

// As checked here, the modifier flags move a tab to another page: tab 3 with the first flag gives
// 5, tab 2 with the first gives 4, tab 2 with only the second stays 2, adding the third gives 6,
// and tab 3 with the second and fourth gives 7.
TEST(ToolsRules, ModifiedTabsChoosePages) {
  EXPECT_EQ(PageForTab(3, true, false, false, false), 5);
  EXPECT_EQ(PageForTab(2, true, false, false, false), 4);
  EXPECT_EQ(PageForTab(2, false, true, false, false), 2);
  EXPECT_EQ(PageForTab(2, false, true, true, false), 6);
  EXPECT_EQ(PageForTab(3, false, true, false, true), 7);
  ToolsWindowState s;
  PressTab(s, 3, true, false, false, false);
  while (!SlideTick(s)) {
  }
  EXPECT_EQ(s.Page, 5);
  EXPECT_EQ(s.SelectedTab, 3);
  // Pressing tab 3 plainly while out on page 5 shows page 3 in place. The repeated plain press in
  // the first test snaps back instead.
  EXPECT_EQ(PressTab(s, 3, false, false, false, false), TabAction::ShowPage);
  EXPECT_EQ(s.Page, 3);
}

// After kinds 0 and 4 are set, toggling 1, 2 and 3 leaves every lower field at "0". So a toggle
// does not just flip its own field without regard to the others.
TEST(ToolsRules, MixedTogglesSetLowerFields) {
  ToolsForm t;
  ToggleMixedKind(t, 0);
  ToggleMixedKind(t, 4);
  EXPECT_EQ(t.MixedLowFields[0], "1");
  EXPECT_EQ(t.MixedLowFields[4], "1");
  EXPECT_EQ(t.MixedLowFields[1], "0");
  for (int i : {1, 2, 3}) ToggleMixedKind(t, i);
  for (const auto& f : t.MixedLowFields) EXPECT_EQ(f, "0");
}

// Button 1 leaves kModeStr for specified mode and writes "x-1" into field 1 and "0" into field 0.
// Button 2 switches to mixed and hides the specified panel. Pressing button 2 again returns to the
// mode given as the last argument, with both panels hidden.
TEST(ToolsRules, AllocationButtonsSetAndRestoreMode) {
  ToolsWindowState s;
  ToolsForm t;
  SessionOptions o;
  o.CalcMode = kModeStr;
  SelectAllocation(s, t, o, 1, kModeStr);
  EXPECT_EQ(o.CalcMode, kModeSpecified);
  EXPECT_TRUE(s.SpecifiedVisible);
  EXPECT_EQ(t.SpecifiedPointsFields[1], "x-1");
  EXPECT_EQ(t.SpecifiedPointsFields[0], "0");
  SelectAllocation(s, t, o, 2, kModeStr);
  EXPECT_EQ(o.CalcMode, kModeMixed);
  EXPECT_TRUE(s.MixedVisible && !s.SpecifiedVisible);
  SelectAllocation(s, t, o, 2, kModeStr);
  EXPECT_EQ(o.CalcMode, kModeStr);
  EXPECT_FALSE(s.MixedVisible || s.SpecifiedVisible);
}

TEST(ToolsRules, LevelButtons) {
  ToolsForm t;
  MainForm m;
  m.LevelField = std::string("3");
  t.ObtainedLevelField = std::string("1");
  // An obtained level of 1 does not go lower.
  ObtainedLevelDown(t);
  EXPECT_EQ(t.ObtainedLevelField, "1");
  t.ObtainedLevelField = std::string("5");
  // Raising the obtained level from 5 to 6 also writes 6 into the main form's level field.
  ObtainedLevelUp(t, m);
  EXPECT_EQ(t.ObtainedLevelField, "6");
  EXPECT_EQ(m.LevelField, "6");
  t.FieldsEnabled = false;
  // With FieldsEnabled false, the button leaves the field at 6.
  ObtainedLevelUp(t, m);
  EXPECT_EQ(t.ObtainedLevelField, "6");

  ToolsPages p;
  p.SimObtainedLevelField = std::string("5");
  p.SimCurrentLevelField = std::string("3");
  // Raising the simulated obtained level from 5 to 6 pulls the current level up from 3 to 6, so
  // current never stays below obtained.
  SimObtainedUp(p);
  EXPECT_EQ(p.SimObtainedLevelField, "6");
  EXPECT_EQ(p.SimCurrentLevelField, "6");
  SimCurrentDown(p);  // obtained not below current: both drop
  EXPECT_EQ(p.SimObtainedLevelField, "5");
  EXPECT_EQ(p.SimCurrentLevelField, "5");
  SimCurrentUp(p);
  SimCurrentUp(p);
  // Current goes 5→6→7→6 while obtained stays 5: raising current does not move obtained, and
  // lowering it does not either while obtained is below it.
  SimCurrentDown(p);
  EXPECT_EQ(p.SimCurrentLevelField, "6");
  EXPECT_EQ(p.SimObtainedLevelField, "5");
  p.SimObtainedLevelField = p.SimCurrentLevelField = std::string("1");
  // At 1, neither simulated level goes lower.
  SimCurrentDown(p);
  SimObtainedDown(p);
  EXPECT_EQ(p.SimCurrentLevelField, "1");
  EXPECT_EQ(p.SimObtainedLevelField, "1");
}

TEST(ToolsRules, RestoreLimitsClearsFlag) {
  ToolsForm t;
  SessionOptions o;
  t.DropRangeField = std::string("1");
  // LimitsEdited sets the flag to 1. RestoreLimits puts kDefaultDropRange back and clears the
  // flag.
  LimitsEdited(o);
  EXPECT_EQ(o.LimitsChanged, 1);
  RestoreLimits(t, o);
  EXPECT_EQ(t.DropRangeField, kDefaultDropRange);
  EXPECT_EQ(o.LimitsChanged, 0);
}

TEST(ToolsRules, HiddenOptionsFromTitlesOrPlainSettings) {
  namespace fs = std::filesystem;
  // The process id in the directory name keeps concurrent runs from sharing the settings file. The
  // directory is removed first so no earlier file is read.
  const fs::path dir = fs::temp_directory_path() / ("zv_tools_hidden_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SettingsStore store((dir / "mypet.ini").string());
  // With an empty store and unlock level 0, every hidden option is off.
  HiddenOptions h = ReadHiddenOptions(store, 0);
  EXPECT_FALSE(h.titlesActive || h.estimatorPage || h.catchPage || h.extraFeeding || h.unrestrictedSim);
  EXPECT_TRUE(ReadHiddenOptions(store, 1).extraFeeding);  // a holder record adds the channels

  // the plain settings, each on its own
  store.WriteString(kSettingSection, kSettingEstimatorPage, "1");
  // Each plain setting counts on its own: "1" turns the estimator page and extra feeding on, and
  // "0" leaves the catch page off. None of them turns on titles or unrestricted simulation.
  store.WriteString(kSettingSection, kSettingExtraFeeding, "1");
  store.WriteString(kSettingSection, kSettingCatchPage, "0");
  h = ReadHiddenOptions(store, 0);
  EXPECT_TRUE(h.estimatorPage && h.extraFeeding);
  EXPECT_FALSE(h.catchPage || h.titlesActive || h.unrestrictedSim);
  ToolsPages pages;
  // Without extra feeding, no extras are offered and the caption reads "定速飼養序". With it, the
  // caption becomes "定速飼養改", and ApplyHiddenOptions writes both into the pages.
  EXPECT_FALSE(FeedingExtrasOffered(HiddenOptions{}, pages));
  EXPECT_EQ(FeedingCaption(HiddenOptions{}, pages), "定速飼養序");
  EXPECT_TRUE(FeedingExtrasOffered(h, pages));
  EXPECT_EQ(FeedingCaption(h, pages), "定速飼養改");
  ApplyHiddenOptions(h, pages);
  EXPECT_TRUE(pages.ExtraFeedChannels);
  EXPECT_EQ(pages.FeedButtonCaption, "定速飼養改");

  // the titles layer's switches
  fs::remove(dir / "mypet.ini");
  // With only the activation word and the seal manual's marker written after the file was removed,
  // titles, the estimator page, the catch page and unrestricted simulation all read on, while
  // extra feeding reads off.
  store.WriteString(kFanSection, kActivationKey, kActivationWord);
  store.WriteString(kManualSection, kManualSeal, ManualMarker(kManualSeal));
  h = ReadHiddenOptions(store, 0);
  EXPECT_TRUE(h.titlesActive && h.estimatorPage && h.catchPage && h.unrestrictedSim);
  EXPECT_FALSE(h.extraFeeding);
  SessionOptions o;
  // UnrestrictedSim becomes 1 only when the hidden option is on and the third argument is true.
  // With either one off, it is reset to 0.
  DecideUnrestricted(o, h, true);
  EXPECT_EQ(o.UnrestrictedSim, 1);
  DecideUnrestricted(o, h, false);
  EXPECT_EQ(o.UnrestrictedSim, 0);
  DecideUnrestricted(o, HiddenOptions{}, true);
  EXPECT_EQ(o.UnrestrictedSim, 0);
  fs::remove_all(dir);
}

TEST(ToolsRules, OtherWindowsMoveOutOfTheWay) {
  const WindowPoint main{1000, 800};
  // single-pet kind: the simulation window beside the tools window, or by the main window
  SimStartRequest r = PlaceSimulation(0, main, {1000, 824});
  EXPECT_EQ(r.simX, 748);
  EXPECT_EQ(r.simY, 659);
  EXPECT_FALSE(r.movePetData);
  r = PlaceSimulation(0, main, {760, 824});
  EXPECT_EQ(r.simX, 770);
  EXPECT_EQ(r.simY, 519);
  // Kind 1 puts the simulation window at (1010, 500) and moves the pet data window to x 780.
  r = PlaceSimulation(1, main, {760, 824});
  EXPECT_EQ(r.simX, 1010);
  EXPECT_EQ(r.simY, 500);
  EXPECT_TRUE(r.movePetData);
  EXPECT_EQ(r.petDataX, 780);

  // sliding out moves a simulation window less than 270 pixels above the tools window
  ClusterMoves m = MovesForSlideOut(0, main, {1000, 824}, true, 700, true);
  EXPECT_TRUE(m.moveSim);
  EXPECT_EQ(m.sim.x, 770);
  EXPECT_EQ(m.sim.y, 519);
  EXPECT_FALSE(m.movePetData);
  EXPECT_FALSE(MovesForSlideOut(0, main, {1000, 824}, true, 500, true).moveSim);
  EXPECT_FALSE(MovesForSlideOut(0, main, {1000, 824}, false, 700, true).moveSim);
  m = MovesForSlideOut(1, main, {1000, 824}, true, 700, true);
  EXPECT_EQ(m.sim.x, 1010);
  EXPECT_TRUE(m.movePetData);
  EXPECT_EQ(m.petData.y, 615);

  // snapping back: the pet data window returns above the main window when nothing is in its way
  m = MovesForSnapBack(main, true, 500, false);
  EXPECT_TRUE(m.moveSim && m.movePetData);
  EXPECT_EQ(m.sim.x, 748);
  EXPECT_EQ(m.petData.x, 1020);
  EXPECT_FALSE(MovesForSnapBack(main, false, 0, true).movePetData);
  EXPECT_EQ(PetDataPlaceForSearch(main, false, false, 0).x, 1020);
  // By default the pet data window is placed at x 1020. With the third argument true and 900, it
  // is placed at x 780.
  EXPECT_EQ(PetDataPlaceForSearch(main, false, true, 900).x, 780);
}

TEST(ToolsRules, Keys) {
  struct Case {
    int page, sub;
    ToolsKey key;
    bool ctrl, alt, shift;
    ToolsKeyAction want;
  } cases[] = {
      {5, kSubSearch, ToolsKey::C, true, false, false, ToolsKeyAction::CopySearch},
      {5, kSubPrice, ToolsKey::C, true, false, false, ToolsKeyAction::None},
      {5, kSubSearch, ToolsKey::V, false, true, false, ToolsKeyAction::PasteSearch},
      {3, kSubNone, ToolsKey::Digit3, false, true, false, ToolsKeyAction::Primary},
      {1, kSubNone, ToolsKey::Digit3, false, true, false, ToolsKeyAction::None},
      {1, kSubNone, ToolsKey::Grave, false, false, false, ToolsKeyAction::Primary},
      {2, kSubNone, ToolsKey::A, true, false, false, ToolsKeyAction::SelectAll},
      {0, kSubNone, ToolsKey::Esc, false, false, false, ToolsKeyAction::Tray},
      {3, kSubNone, ToolsKey::Enter, false, false, true, ToolsKeyAction::Simulate},
      {3, kSubNone, ToolsKey::Enter, false, false, false, ToolsKeyAction::Calculate},
      {7, kSubNone, ToolsKey::Enter, false, false, false, ToolsKeyAction::CatchReport},
      {1, kSubNone, ToolsKey::Enter, false, false, false, ToolsKeyAction::Calculate},
  };
  // primary starts at -1, so the checks below show that ToolsKeyFor wrote 3 for Alt+3 on page 3
  // and 0 for the grave key.
  for (const Case& c : cases) {
    int primary = -1;
    EXPECT_EQ(ToolsKeyFor(c.page, c.sub, c.key, c.ctrl, c.alt, c.shift, &primary), c.want)
        << "page " << c.page << " key " << static_cast<int>(c.key);
    if (c.key == ToolsKey::Digit3 && c.want == ToolsKeyAction::Primary) {
      EXPECT_EQ(primary, 3);
    }
    if (c.key == ToolsKey::Grave) {
      EXPECT_EQ(primary, 0);
    }
  }
  ToolsPages pages;
  // The setters turn an index into a caption: primary 4 reads "速度", secondary 0 reads "暴點:下次", and
  // series 9 reads "0.040 5系".
  SetPrimary(pages, 4);
  EXPECT_EQ(pages.PrimaryCaption, "速度");
  SetSecondary(pages, 0);
  EXPECT_EQ(pages.SecondaryCaption, "暴點:下次");
  SetSeries(pages, 9);
  EXPECT_EQ(pages.SeriesCaption, "0.040 5系");
}
