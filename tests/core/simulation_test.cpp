#include <gtest/gtest.h>

#include <sstream>

#include "model/attributemodel.h"
#include "simulation/simstate.h"

using namespace zorvane;

namespace {

// A mantis-like pet: grades 16 44 22 27 11, bonus 2 each, obtained at level 1.
SimState MantisAt(double level, double obtained = 1) {
  SimState s;
  s.grades = {16, 44, 22, 27, 11};
  s.bonus = {2, 2, 2, 2, 2};
  s.obtainedLevel = obtained;
  s.curLevelAtLoad = level;
  return s;
}

void ShowCurrent(SimState& s) {
  s.simStats = s.curStatsAtLoad;
  s.simBp = s.curBpAtLoad;
  s.added = s.addedAtLoad;
  s.freePoints = s.freeAtLoad;
  s.level = s.curLevelAtLoad;
}

}  // namespace

TEST(SimStep, SetUpAtTheObtainedLevel) {
  SimState s = MantisAt(1);
  SimContext ctx;
  ctx.primary = 2;
  StepSimulation(s, ctx, 0, 0);
  EXPECT_DOUBLE_EQ(s.K, 1.0);
  SimBp bp{3.6, 9.2, 4.8, 5.8, 2.6};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(s.obtainedBp[i], bp[i], 1e-12) << i;
  EXPECT_EQ(s.curStatsAtLoad, s.obtainedStats);
  EXPECT_EQ(s.curBpAtLoad, s.obtainedBp);
  EXPECT_EQ(s.freeAtLoad, 0);
  EXPECT_EQ(s.addedAtLoad, SimBp{});
  EXPECT_NEAR(s.obtainedStats[0], 101.6, 1e-9);
  // An unparsable multiplier gives K = 0: obtained at level 1, the BP are 0.
  ctx.ratioText = "";
  StepSimulation(s, ctx, 0, 0);
  EXPECT_EQ(s.obtainedBp, SimBp{});
}

TEST(SimStep, SetUpLevelledWithTheAllocationRule) {
  SimState s = MantisAt(11);
  SimContext ctx;
  ctx.primary = 2;    // 力量
  ctx.secondary = 1;  // 體力
  StepSimulation(s, ctx, 0, 0);
  // Grown BP before allocation: 力量 9.2 + 10 x 1.84 = 27.6; the integer parts
  // sum to 3.6+6.7 -> 10, 27, 4.8+10x0.96 -> 14, 5.8+10x1.17 -> 17, 2.6+10x0.5 -> 7.
  // total = 75 + 10 = 85, half = 42: 力量 may take 15, all 10 go there.
  EXPECT_EQ(s.addedAtLoad, (SimBp{0, 10, 0, 0, 0}));
  EXPECT_EQ(s.freeAtLoad, 0);
  EXPECT_NEAR(s.curBpAtLoad[1], 37.6, 1e-9);
}

TEST(SimStep, AllocationRuleHalfCap) {
  struct Case {
    const char* name;
    SimBp bp;
    int p, sec;
    double F, n;
    SimBp want;
  } cases[] = {
      {"primary capped, rest to secondary", {10.5, 20.2, 5, 5, 5}, 2, 1, 0, 10, {3, 7, 0, 0, 0}},
      {"remainder stays free", {49.9, 48, 0, 0, 0}, 2, 1, 0, 10, {4, 5, 0, 0, 0}},
      {"primary at half gets nothing", {10, 60, 0, 0, 0}, 2, 0, 0, 5, {0, 0, 0, 0, 0}},
      {"free points count too", {10, 10, 0, 0, 0}, 2, 0, 3, 2, {0, 2, 0, 0, 0}},
      {"secondary equal to primary ignored", {49.9, 48, 0, 0, 0}, 2, 2, 0, 10, {0, 5, 0, 0, 0}},
      {"no primary", {1, 1, 1, 1, 1}, 0, 1, 0, 10, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AutoAllocate(c.bp, c.p, c.sec, c.F, c.n), c.want);
  }
}

TEST(SimStep, LevelUpAndDown) {
  SimState s = MantisAt(10);
  SimContext ctx;
  StepSimulation(s, ctx, 0, 0);
  ShowCurrent(s);
  EXPECT_EQ(s.freePoints, 9);
  s.added = {0, 3, 3, 0, 0};
  s.freePoints = 3;
  s.simBp[1] += 3;
  s.simBp[2] += 30;  // 強度 now above 力量
  SimBp before = s.simBp;
  StepSimulation(s, ctx, 1, -1);
  EXPECT_EQ(s.added, (SimBp{0, 3, 2, 0, 0}));
  EXPECT_EQ(s.freePoints, 3);
  EXPECT_EQ(s.level, 9);
  EXPECT_NEAR(s.simBp[2], before[2] - Growth(22) - 1, 1e-9);
  EXPECT_NEAR(s.simBp[1], before[1] - Growth(44), 1e-9);

  // More points in one attribute wins regardless of BP.
  s.added = {0, 1, 4, 0, 0};
  s.simBp[1] = 100;
  StepSimulation(s, ctx, 1, -1);
  EXPECT_EQ(s.added, (SimBp{0, 1, 3, 0, 0}));
  // A tie in points and BP: 體力 loses the point (none wins against all four).
  s.added = {0, 2, 2, 0, 0};
  s.simBp = {5, 7, 7, 5, 5};
  StepSimulation(s, ctx, 1, -1);
  EXPECT_EQ(s.added, (SimBp{-1, 2, 2, 0, 0}));

  // Level up with a primary attribute: the new point and free points are allocated.
  s = MantisAt(10);
  StepSimulation(s, ctx, 0, 0);
  ShowCurrent(s);
  ctx.primary = 4;
  StepSimulation(s, ctx, 1, 1);
  EXPECT_EQ(s.added[3], 10);
  EXPECT_EQ(s.freePoints, 0);
  EXPECT_EQ(s.level, 11);
}

TEST(SimStep, GrowthOfHighGradesWraps) {
  EXPECT_DOUBLE_EQ(SimGrowth(67), 0.12);
  EXPECT_DOUBLE_EQ(SimGrowth(66), 2.77);
  SimState s;
  s.grades = {67, 66, 0, 0, 0};
  s.obtainedLevel = 1;
  s.curLevelAtLoad = 2;
  SimContext ctx;
  ctx.ratioText = "0";
  StepSimulation(s, ctx, 0, 0);
  EXPECT_NEAR(s.curBpAtLoad[0], 0.12, 1e-12);
  EXPECT_NEAR(s.curBpAtLoad[1], 2.77, 1e-12);
}

TEST(SimStep, RefreshAndPlanDrivenLevelling) {
  SimState s = MantisAt(5);
  SimContext ctx;
  StepSimulation(s, ctx, 0, 0);
  ShowCurrent(s);
  s.simBp[0] += 2;
  StepSimulation(s, ctx, 2, 0);
  EXPECT_GT(s.simStats[0], s.curStatsAtLoad[0] + 15);
  // A plan in the first label is followed when no primary attribute is set.
  ctx.plan.plan[5] = 3;
  ctx.plan.plan[6] = 0;
  ctx.planLabels[0] = "1 2 3 4 5 6 7 \r加點：0體0力0防0敏0魔";
  ctx.planShowing = true;
  StepSimulation(s, ctx, 1, 2);
  EXPECT_EQ(s.added, (SimBp{0, 0, 1, 0, 0}));
  EXPECT_EQ(s.freePoints, 4 + 2 - 1);
  // Not showing: no point given.
  ctx.planShowing = false;
  ctx.plan.plan[7] = 3;
  StepSimulation(s, ctx, 1, 1);
  EXPECT_EQ(s.added, (SimBp{0, 0, 1, 0, 0}));
}

TEST(SimStep, SpeedPlanClipboardAndText) {
  SimState s = MantisAt(1);
  SimContext ctx;
  StepSimulation(s, ctx, 0, 0);
  ShowCurrent(s);
  ctx.planInputs.targetLevel = 12;
  ctx.planInputs.tolerance = 0;
  ctx.planInputs.refGrades = {41, 36, 16, 16, 16};
  ctx.planInputs.refMultiplier = 20;
  ctx.planInputs.refAllocation = 4;
  ctx.planInputs.catchUp = 4;
  ctx.planInputs.attrs = {0, 0, 0};  // no attribute list
  StepSimulation(s, ctx, 5, 1);
  // Ten numbers on the first line, two on the second; the first is always 0.
  const std::string& clip = ctx.clipboard;
  std::size_t br = clip.find("\r\n");
  ASSERT_NE(br, std::string::npos);
  std::string first = clip.substr(0, br), second = clip.substr(br + 2);
  EXPECT_EQ(clip.find("\r\n", br + 2), std::string::npos);
  std::istringstream a(first), b(second);
  std::vector<int> n1, n2;
  for (int v; a >> v;) n1.push_back(v);
  for (int v; b >> v;) n2.push_back(v);
  ASSERT_EQ(n1.size(), 10u);
  ASSERT_EQ(n2.size(), 2u);
  EXPECT_EQ(n1[0], 0);
  EXPECT_EQ(second.back(), ' ');
  // With no attribute list a point goes to 速度 only while agility lags.
  int given = 0;
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(ctx.plan.plan[k] == 0 || ctx.plan.plan[k] == 4) << k;
    given += ctx.plan.plan[k] == 4;
  }
  EXPECT_EQ(ctx.plan.counts[3], given);
  EXPECT_NE(ctx.planLabels[0].find("\r加點：0體0力0防" + std::to_string(given) + "敏0魔"), std::string::npos)
      << ctx.planLabels[0];
  EXPECT_TRUE(ctx.planLabels[1].empty());
  EXPECT_TRUE(PlanLabelHoldsPlan(ctx.planLabels[0]));
  // The simulated pet is unchanged.
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.K, 1);
  // Amount 2 writes the second label.
  StepSimulation(s, ctx, 5, 2);
  EXPECT_FALSE(ctx.planLabels[1].empty());
}

TEST(SimStep, SpiritPlan) {
  SimState s = MantisAt(1);
  SimContext ctx;
  StepSimulation(s, ctx, 0, 0);
  ShowCurrent(s);
  ctx.planInputs.targetLevel = 21;
  ctx.planInputs.refAllocation = 500;  // unreachable target 精神
  ctx.planInputs.tolerance = 0;
  ctx.planInputs.catchUp = 5;  // 魔法 takes everything
  StepSimulation(s, ctx, 6, 1);
  EXPECT_EQ(ctx.plan.counts, (std::array<int, 5>{0, 0, 0, 0, 20}));
  EXPECT_NE(ctx.planLabels[2].find("\r加點：0體0力0防0敏20魔\r精神未到目標，還差"), std::string::npos)
      << ctx.planLabels[2];

  // A reachable target with 力量 as catch-up: just enough points go to 魔法.
  ctx.planInputs.refAllocation = 110;
  ctx.planInputs.catchUp = 2;
  StepSimulation(s, ctx, 6, 1);
  int m = ctx.plan.counts[4];
  EXPECT_GT(m, 0);
  EXPECT_LT(m, 20);
  EXPECT_EQ(ctx.plan.counts[1], 20 - m);
  EXPECT_EQ(ctx.planLabels[2].find("未到目標"), std::string::npos) << ctx.planLabels[2];
}

TEST(SimStep, StoredPetKeepsItsPointsAndMultiplier) {
  SimState s = MantisAt(12);
  SimContext ctx;
  ctx.primary = 3;  // ignored for a stored pet
  ctx.stored.multiplier20 = 20;
  ctx.stored.added = {11, 0, 0, 0, 0};
  ctx.stored.adjust100 = {-2, 0, 0, 0, 0};
  StepSimulation(s, ctx, 3, 0);
  EXPECT_EQ(s.addedAtLoad, (SimBp{11, 0, 0, 0, 0}));
  EXPECT_EQ(s.freeAtLoad, 0);
  EXPECT_NEAR(s.curBpAtLoad[0], 3.6 + 11 * 0.67 + 11 - 0.02, 1e-9);
  EXPECT_NEAR(s.adjust[0], -0.02, 1e-12);
  ctx.stored.multiplier20 = 25;
  StepSimulation(s, ctx, 4, 0);
  EXPECT_DOUBLE_EQ(s.K, 1.25);
  // Levelling and refreshing keep the stored multiplier.
  ShowCurrent(s);
  StepSimulation(s, ctx, 1, 1);
  StepSimulation(s, ctx, 2, 0);
  EXPECT_DOUBLE_EQ(s.K, 1.25);
}
