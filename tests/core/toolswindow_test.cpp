// Tab presses, sliding and the field rules of the tools window's pages.
#include "app/toolswindow.h"

#include <gtest/gtest.h>

#include "app/mainform.h"
#include "app/sessionoptions.h"
#include "app/toolsform.h"
#include "app/toolspages.h"

using namespace zorvane;

// The slide lasts kSlideTicks ticks, and the last tick is the only one that returns true.
// Repeating the same plain tab while out snaps back to page 0 and tab 0.
TEST(ToolsWindow, TabTwiceSlidesOutThenSnapsBack) {
  ToolsWindowState s;
  EXPECT_EQ(PressTab(s, 1, false, false, false, false), TabAction::StartSlide);
  int ticks = 0;
  while (!SlideTick(s)) ++ticks;
  EXPECT_EQ(ticks + 1, kSlideTicks);
  EXPECT_EQ(s.Page, 1);
  EXPECT_EQ(PressTab(s, 1, false, false, false, false), TabAction::SnapBack);
  EXPECT_FALSE(s.Out);
  EXPECT_EQ(s.Page, 0);
  EXPECT_EQ(s.SelectedTab, 0);
}

// Modifier flags remap tabs to pages 5, 4, 2, 6 and 7. A plain press of the tab while out on a
// remapped page shows that tab's own page instead of snapping back.
TEST(ToolsWindow, ModifiedTabsChoosePages) {
  EXPECT_EQ(PageForTab(3, true, false, false, false), 5);
  EXPECT_EQ(PageForTab(2, true, false, false, false), 4);
  EXPECT_EQ(PageForTab(2, false, true, false, false), 2);
  EXPECT_EQ(PageForTab(2, false, true, true, false), 6);
  EXPECT_EQ(PageForTab(3, false, true, false, true), 7);
  ToolsWindowState s;
  PressTab(s, 3, true, false, false, false);
  while (!SlideTick(s)) {}
  EXPECT_EQ(s.Page, 5);
  EXPECT_EQ(s.SelectedTab, 3);
  EXPECT_EQ(PressTab(s, 3, false, false, false, false), TabAction::ShowPage);
  EXPECT_EQ(s.Page, 3);
}

// Toggling kinds 1, 2 and 3 after 0 and 4 leaves all the lower fields at "0", not just the ones
// that were toggled.
TEST(ToolsWindow, MixedTogglesSetLowerFields) {
  ToolsForm t;
  ToggleMixedKind(t, 0);
  ToggleMixedKind(t, 4);
  EXPECT_EQ(t.MixedLowFields[0], "1");
  EXPECT_EQ(t.MixedLowFields[4], "1");
  EXPECT_EQ(t.MixedLowFields[1], "0");
  for (int i : {1, 2, 3}) ToggleMixedKind(t, i);
  for (const auto& f : t.MixedLowFields) EXPECT_EQ(f, "0");
}

// The second press of button 2 returns to the mode passed as the last argument and hides both
// panels.
TEST(ToolsWindow, AllocationButtonsSetAndRestoreMode) {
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

// Obtained level stops at 1, a raise is copied to the main form's level field, and disabled fields
// ignore the button. The simulated levels keep current no lower than obtained and stop at 1.
TEST(ToolsWindow, LevelButtons) {
  ToolsForm t;
  MainForm m;
  m.LevelField = std::string("3");
  t.ObtainedLevelField = std::string("1");
  ObtainedLevelDown(t);
  EXPECT_EQ(t.ObtainedLevelField, "1");
  t.ObtainedLevelField = std::string("5");
  ObtainedLevelUp(t, m);
  EXPECT_EQ(t.ObtainedLevelField, "6");
  EXPECT_EQ(m.LevelField, "6");
  t.FieldsEnabled = false;
  ObtainedLevelUp(t, m);
  EXPECT_EQ(t.ObtainedLevelField, "6");

  ToolsPages p;
  p.SimObtainedLevelField = std::string("5");
  p.SimCurrentLevelField = std::string("3");
  SimObtainedUp(p);
  EXPECT_EQ(p.SimObtainedLevelField, "6");
  EXPECT_EQ(p.SimCurrentLevelField, "6");
  SimCurrentDown(p);  // obtained not below current: both drop
  EXPECT_EQ(p.SimObtainedLevelField, "5");
  EXPECT_EQ(p.SimCurrentLevelField, "5");
  SimCurrentUp(p);
  SimCurrentUp(p);
  SimCurrentDown(p);
  EXPECT_EQ(p.SimCurrentLevelField, "6");
  EXPECT_EQ(p.SimObtainedLevelField, "5");
  p.SimObtainedLevelField = p.SimCurrentLevelField = std::string("1");
  SimCurrentDown(p);
  SimObtainedDown(p);
  EXPECT_EQ(p.SimCurrentLevelField, "1");
  EXPECT_EQ(p.SimObtainedLevelField, "1");
}

// Restoring the limits writes kDefaultDropRange back and clears the flag that LimitsEdited set.
TEST(ToolsWindow, RestoreLimitsClearsFlag) {
  ToolsForm t;
  SessionOptions o;
  t.DropRangeField = std::string("1");
  LimitsEdited(o);
  EXPECT_EQ(o.LimitsChanged, 1);
  RestoreLimits(t, o);
  EXPECT_EQ(t.DropRangeField, kDefaultDropRange);
  EXPECT_EQ(o.LimitsChanged, 0);
}
