/*
 * Exercises the feeding and simulation-page helpers on plain ToolsPages, MainForm and
 * SessionOptions values: plan-order parsing, preparing a simulation start from the drop and bonus
 * fields, showing an answer, clearing the page, the three feeding planners, and the level-by-level
 * checks with an injected engine callback. Each planner writes its outcome into pages.FeedResults
 * and its inputs into ctx.planInputs, so the tests read both after a call. Several tests reuse one
 * pages object across steps, so each step's expectations depend on the fields earlier steps left
 * behind.
 */
#include "simulation/feeding.h"

#include <gtest/gtest.h>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolspages.h"
#include "simulation/levelcalc.h"

using namespace zorvane;

namespace {

// A lone number fills all three slots, and an empty text gives {0, 4, 4}. For "7 0", 7 comes back
// as 5 and 0 as 1, with the 1 repeated. Numbers past the third are dropped.
TEST(Feeding, PlanOrder) {
  struct Case {
    const char* text;
    std::array<int, 3> want;
  };
  const Case cases[] = {
      {"2 3 1", {2, 3, 1}}, {"3", {3, 3, 3}}, {"", {0, 4, 4}}, {"7 0", {5, 1, 1}}, {"1 2 3 4 5", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePlanOrder(c.text), c.want);
  }
}

TEST(Feeding, SimulationStartShortcutsAndMessages) {
  ToolsPages pages;
  MainForm main;
  main.GradesField = "22 26 17 19 16";
  std::string drop, random;

  // A bare "c" in the first drop field gives 4 for all five drops and 2 for every random value.
  // Each call rebuilds both output strings rather than appending to them.
  pages.DropFields = {"c", "0", "0", "0", "0"};
  ASSERT_TRUE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(drop, "4 4 4 4 4 ");
  EXPECT_EQ(random, "2 2 2 2 2 ");

  pages.DropFields = {"c2", "0", "0", "0", "0"};
  ASSERT_TRUE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(drop, "2 2 2 2 2 ");

  // With these bonus fields only the 10 survives into the random string. With a leading "c", every
  // random value is 0.
  pages.BonusFields = {"2", "", "10", "2", "2"};
  ASSERT_TRUE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(random, "0 0 10 0 0 ");
  pages.BonusFields = {"c", "1", "2", "3", "4"};
  ASSERT_TRUE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(random, "0 0 0 0 0 ");

  // All drops 0 needs the species grades.
  pages.DropFields = {"0", "0", "0", "0", "0"};
  // Set beforehand so the test can see the failure hide the ability area.
  pages.AbilityAreaVisible = true;
  main.GradesField = "";
  EXPECT_FALSE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(pages.SimMessage, "檔次資料錯誤！");
  EXPECT_FALSE(pages.AbilityAreaVisible);
  // "c" without grades takes the first integer (0), not 4.
  pages.DropFields = {"c", "1", "1", "1", "1"};
  EXPECT_FALSE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(pages.DropFields[1], "0");

  main.GradesField = "22 26 17 19 16";
  // An empty drop field fails with the grades message even though the grades are back.
  pages.DropFields = {"1", "", "0", "0", "0"};
  EXPECT_FALSE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(pages.SimMessage, "檔次資料錯誤！");
  pages.DropFields = {"1", "0", "0", "0", "0"};
  // A non-numeric bonus field fails with the random-data message instead.
  pages.BonusFields = {"2", "x", "2", "2", "2"};
  EXPECT_FALSE(PrepareSimulationStart(pages, main, drop, random));
  EXPECT_EQ(pages.SimMessage, "隨機檔資料錯誤！");
}

TEST(Feeding, AnswerOnSimulationPage) {
  ToolsPages pages;
  SessionOptions options;
  // 5 and 30 land in the obtained and current level fields as text. 2 picks the series named in
  // the caption, and SimSourceKind is set to 1.
  ShowAnswerOnSimulationPage(pages, 5, 30, 2, options);
  EXPECT_EQ(pages.SeriesCaption, "0.043 2系");
  EXPECT_EQ(pages.SimObtainedLevelField, "5");
  EXPECT_EQ(pages.SimCurrentLevelField, "30");
  EXPECT_EQ(options.SimSourceKind, 1);
}

TEST(Feeding, ClearButtons) {
  ToolsPages pages;
  pages.DropFields = {"1", "2", "3", "4", "0"};
  pages.BonusFields = {"1", "1", "1", "1", "6"};
  pages.SimObtainedLevelField = "5";
  pages.Series = 3;
  pages.Primary = 2;
  pages.SimMessage = "x";
  pages.AbilityAreaVisible = true;
  // Mode 1 resets only the drop fields, so the bonus fields keep their values.
  ClearSimulationPage(pages, 1);
  EXPECT_EQ(pages.DropFields[1], "0");
  EXPECT_EQ(pages.BonusFields[4], "6");
  // Mode 3 resets the bonus fields to 2, the obtained level to 1 and the series to 0 with its
  // caption. It also zeroes the primary, hides the ability area and empties the message.
  ClearSimulationPage(pages, 3);
  EXPECT_EQ(pages.BonusFields[4], "2");
  EXPECT_EQ(pages.SimObtainedLevelField, "1");
  EXPECT_EQ(pages.SeriesCaption, "0.045 0系");
  EXPECT_EQ(pages.Primary, 0);
  EXPECT_EQ(pages.PrimaryCaption, "加點");
  EXPECT_FALSE(pages.AbilityAreaVisible);
  EXPECT_EQ(pages.SimMessage, "");
}

TEST(Feeding, PlannersNeedAPetAndReadTheirChannels) {
  ToolsPages pages;
  MainForm main;
  SimState s;
  SimContext ctx;
  EXPECT_EQ(PlanPetSpeed(pages, false, s, ctx), "");
  EXPECT_EQ(pages.FeedResults[0], kFeedNoPet);
  pages.Feed2Standard = "1 2 3";
  // Called with a pet, but with a three-number standard and a default SimState, channel 2 still
  // reports kFeedNoPet2.
  EXPECT_EQ(PlanStandardSpeed(pages, main, true, s, ctx), "");
  EXPECT_EQ(pages.FeedResults[1], kFeedNoPet2);
  PlanSpirit(pages, false, s, ctx);
  EXPECT_EQ(pages.FeedResults[2], kFeedNoPet);

  // Channel 2 caps the main window's multiplier at 20.
  s.level = 10;
  s.grades = {22, 26, 17, 19, 16};
  // The negative last grade comes back as 11 in refGrades.
  pages.Feed2Standard = "16 44 22 27 -11";
  // An allocation of 9 ends as refAllocation 6, and the target of 500 is held to 160.
  pages.Feed2Alloc = "9";
  pages.Feed2Target = "500";
  main.RatioField = "25";
  PlanStandardSpeed(pages, main, true, s, ctx);
  EXPECT_EQ(ctx.planInputs.refMultiplier, 20);
  EXPECT_EQ(ctx.planInputs.refAllocation, 6);
  EXPECT_EQ(ctx.planInputs.targetLevel, 160);
  EXPECT_EQ(ctx.planInputs.refGrades, (std::array<int, 5>{16, 44, 22, 27, 11}));
  EXPECT_EQ(pages.FeedResults[1], ctx.planLabels[1]);

  // RefPet 3 picks a reference pet whose grades and allocation replace channel 2's values in
  // ctx.planInputs.
  pages.RefPet = 3;
  pages.Feed1Target = "5";  // below the simulated level: the level itself
  PlanPetSpeed(pages, true, s, ctx);
  EXPECT_EQ(ctx.planInputs.refGrades, (std::array<int, 5>{36, 38, 34, 11, 6}));
  EXPECT_EQ(ctx.planInputs.refAllocation, 4);
  EXPECT_EQ(ctx.planInputs.targetLevel, 10);
  EXPECT_EQ(ctx.planInputs.catchUp, 4);

  // Channel 3 reads its own fields: 8 and 1 here end as catchUp 5, tolerance 1 and refAllocation
  // 302.
  pages.Feed3MixMagic = "8";
  pages.Feed3Suppress = "1";
  PlanSpirit(pages, true, s, ctx);
  EXPECT_EQ(ctx.planInputs.catchUp, 5);
  EXPECT_EQ(ctx.planInputs.tolerance, 1);
  EXPECT_EQ(ctx.planInputs.refAllocation, 302);
  EXPECT_EQ(pages.FeedResults[2], ctx.planLabels[2]);
}

// A pet at or past the last level a plan reaches gets a reason, not an all-zero plan.
TEST(Feeding, PlannersSayWhyForAPetAtLevel160OrAbove) {
  ToolsPages pages;
  MainForm main;
  main.RatioField = "20";
  pages.Feed2Standard = "16 44 22 27 11";
  SimContext ctx;
  for (double level : {160.0, 161.0, 250.0}) {
    SimState s;
    s.level = level;
    s.grades = {22, 26, 17, 19, 16};
    // Emptied each round so a result left from the previous level cannot satisfy the check.
    pages.FeedResults = {};
    EXPECT_EQ(PlanPetSpeed(pages, true, s, ctx), "");
    PlanStandardSpeed(pages, main, true, s, ctx);
    PlanSpirit(pages, true, s, ctx);
    for (const std::string& r : pages.FeedResults) EXPECT_EQ(r, kPlanLevelReachedMessage) << level;
  }
}

TEST(LevelByLevel, ChecksAndEngineCall) {
  ToolsPages pages;
  MainForm main;
  SessionOptions options;
  main.GradesField = "22 26 17 19 16";
  pages.LevelByLevelMixedLevelField = "2";
  pages.LevelByLevelMixedStatsField = "100 100 30 30 30";
  pages.LevelByLevelCurrentStatsField = "200 200 60 60 60";
  int calls = 0;
  // The fake engine counts its calls and checks that it gets the mixed level and stats text
  // unchanged. It also sets a busy title, so the test can see whether RunLevelByLevel puts the old
  // title back.
  auto engine = [&](const std::string& level, const std::string& stats) {
    ++calls;
    EXPECT_EQ(level, pages.LevelByLevelMixedLevelField);
    EXPECT_EQ(stats, pages.LevelByLevelMixedStatsField);
    main.TitleLabel = "正在為您計算，請稍候";
  };
  // L0 = 1, L1 = 2, L2 = 4: L0 + 1 must be below L1.
  EXPECT_FALSE(RunLevelByLevel(pages, main, options, engine));
  EXPECT_EQ(pages.LevelByLevelMessage, "等級錯誤，普通計算請用普通模式");
  EXPECT_EQ(calls, 0);

  pages.LevelByLevelMixedLevelField = "3";
  main.TitleLabel = "舊標題";
  // On success the engine runs once and the sub-mode is set. The title from before the call
  // replaces the engine's, and the message explains levels 1 and 2.
  EXPECT_TRUE(RunLevelByLevel(pages, main, options, engine));  // empty obtained ability is fine
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(options.EngineSubMode, kSubModeLevelByLevel);
  EXPECT_EQ(main.TitleLabel, "舊標題");
  EXPECT_EQ(pages.LevelByLevelMessage, "等級1限定混加，等級2可選其他加點方式");

  // Every failing check writes its message; the last one stays.
  pages.LevelByLevelObtainedStatsField = "1 2 3";
  pages.LevelByLevelCurrentStatsField = "1";
  main.RatioField = "";
  // The obtained and current stats are bad too, but the ratio check comes last, so its message is
  // the one left.
  EXPECT_FALSE(ValidateLevelByLevel(pages, main));
  EXPECT_EQ(pages.LevelByLevelMessage, "能力倍率輸入錯誤");
  main.RatioField = "20";
  EXPECT_FALSE(ValidateLevelByLevel(pages, main));
  EXPECT_EQ(pages.LevelByLevelMessage, "當前能力輸入錯誤");
  pages.LevelByLevelCurrentStatsField = "1 2 3 4 5 6 7";
  EXPECT_FALSE(ValidateLevelByLevel(pages, main));
  EXPECT_EQ(pages.LevelByLevelMessage, "入手能力輸入錯誤");

  // Method 1 shows the specified-points fields. Method 4 hides them and is stored as the chosen
  // method.
  PickLevelByLevelMethod(pages, 1);
  EXPECT_TRUE(pages.LevelByLevelSpecifiedVisible);
  PickLevelByLevelMethod(pages, 4);
  EXPECT_FALSE(pages.LevelByLevelSpecifiedVisible);
  EXPECT_EQ(pages.LevelByLevelMethod, 4);
}

}  // namespace
