/*
 * Tests the calculation driver end to end. A rig built on SessionRig fills the main window's
 * stats, level and grades fields and the calculation mode, then calls StartCalculation on its
 * context. Each test then reads back the answer tables, state flags and window lines. Expected
 * stats come from the forward model (ObtainCoef, ObtainedBp, LevelledBp, StatsFromBp,
 * DisplayedStat), so a search has to recover the configuration that produced them. Hooks on the
 * context (random, perCombination, calculationStarted, titlesAward) pin randomness, interrupt a
 * run or observe it mid-way. The generator tests draw pets from fixed seeds, so every run sees the
 * same cases.
 */
#include "engine/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/analysisformat.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "sessionrig.h"

namespace zorvane {
namespace {

/// A driver with its own window states, as the CLI uses it.
struct Rig : SessionRig {
  Rig() {
    // The random hook is pinned so every run picks the same index. FirstCalculationShowsATip shows
    // that the hook receives a count and that its return selects a Tips() entry, so 0 picks the
    // first.
    ctx.random = [](int) { return 0; };
  }

  // Overwrites all three input fields and the mode on each call, so nothing typed earlier leaks
  // into these fields. Other fields, such as RatioField, NameLabel and the tools window, keep
  // whatever an earlier call or the test set.
  void Calc(const std::string& stats, const std::string& level = "1", const std::string& grades = "",
            int mode = kModeSmart) {
    main.StatsField = stats;
    main.LevelField = level;
    main.GradesField = grades;
    options.CalcMode = mode;
    StartCalculation(ctx);
  }
  // Reads whichever window ChosenWindowLines selects rather than a fixed one.
  std::vector<std::string> Lines() { return ChosenWindowLines(ctx); }
};

/// Displayed stats of a levelled pet, by the forward model.
std::string LevelledStats(std::array<int, 5> g, std::array<int, 5> r, int l0, int level, std::array<int, 5> p,
                          int series = 0) {
  // Coefficient for ratio 1.0, the given series and catch level l0. The same value is shared by
  // all five attributes.
  const Extended f = ObtainCoef(1.0L, series, l0);
  BpSet bp{};
  // Each BP starts from the obtained grade g+r, for example growth 18 with bonus 2 gives 20. It is
  // then levelled with growth g and points p over level-l0 levels.
  for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, series), g[j], p[j], level - l0);
  StatSet s = StatsFromBp(bp);
  std::string out;
  // Only the first five displayed stats are written, each followed by a space. The trailing blank
  // must therefore be accepted by the stats parser.
  for (int i = 0; i < 5; ++i) out += std::to_string(DisplayedStat(s[i], i, 1, StatGuard::Decimals4)) + " ";
  return out;
}

TEST(Driver, LevelOneFiveStatsIsWild) {
  Rig r;
  // The stats text carries a leading level and species name. The driver strips these and rewrites
  // StatsField to the bare five numbers, as the next assertions check.
  r.Calc("1妖狐91 105 40 32 33", "1", "18 30 11 25 26");
  EXPECT_FALSE(r.state.levelledPath);
  EXPECT_EQ(r.main.LevelField, "1");
  EXPECT_EQ(r.main.StatsField, "91 105 40 32 33");
  // Level 1 with five stats takes the wild path, and every wild answer here has series 0.
  ASSERT_GE(r.answers.wild.size(), 1u);
  for (const auto& w : r.answers.wild) EXPECT_EQ(w.series(), 0);
  auto lines = r.Lines();
  EXPECT_EQ(lines[0], "計算結果： ");
  EXPECT_EQ(lines[1], " 4檔  1 0 1 3 1 12.75%");
  EXPECT_TRUE(r.single.filterButtonVisible);
  EXPECT_FALSE(r.single.probableLines.empty());
}

TEST(Driver, SmartModeFindsTheCatchLevelOfAKnownSpecies) {
  Rig r;
  // The species name is what lets the smart mode look up a catch level; 19 is expected below.
  r.main.NameLabel = "鬼靈";
  // Forum-style text with the level first and a marker character before each stat.
  r.Calc("90血1327魔2694攻363防453敏286", "90", "9 21 27 25 33");
  EXPECT_TRUE(r.state.levelledPath);
  ASSERT_EQ(r.answers.count, 1);
  EXPECT_EQ(r.state.obtainedLevel, 19);
  EXPECT_EQ(r.answers.candidates[0].points(4), 71);
  // Pets caught at 19 with their points split fit too: counted (up to a limit), not listed.
  EXPECT_EQ(r.Lines(),
            (std::vector<std::string>{
                "計算結果：", " 0檔 0 0 0 0 0 22222 0系100% 19練",
                "另有53個以上19級入手、加點分散的解同樣吻合；若曾分散加點，請填入手等級19並用混加計算",
                "（以上概率只在列出的解中計算，不含加點分散的解）"}));
  EXPECT_FALSE(r.state.busy);
  EXPECT_TRUE(r.main.FieldsEnabled);
}

TEST(Driver, SmartModeTakesTigerManAsFreshlyCaughtOnlyAtEleven) {
  // The last argument changes the answer for 霸王蟹 at level 2, so FreshlyCaughtLevel depends on it
  // as well as on name and level.
  EXPECT_TRUE(FreshlyCaughtLevel("虎人", 11, false, {}));
  EXPECT_FALSE(FreshlyCaughtLevel("虎人", 12, false, {}));
  EXPECT_TRUE(FreshlyCaughtLevel("嚇人箱2", 40, false, {}));
  EXPECT_TRUE(FreshlyCaughtLevel("霸王蟹", 2, false, {}));
  EXPECT_FALSE(FreshlyCaughtLevel("霸王蟹", 2, true, {}));
  EXPECT_TRUE(FreshlyCaughtLevel("殺人螳螂", 30, false, {}));
  EXPECT_FALSE(FreshlyCaughtLevel("殺人螳螂", 29, false, {}));
  // UsualCatchLevel returns 0 when the current level is not above the species' catch level, 95 for
  // 冥界死神.
  EXPECT_EQ(UsualCatchLevel("冥界死神", 95, {}), 0);
  EXPECT_EQ(UsualCatchLevel("冥界死神", 96, {}), 95);
  EXPECT_EQ(CatchLevelStep("漂浮炸彈", 3, {}), 7);
  EXPECT_EQ(CatchLevelStep("潛盾", 5, {}), 14);
  EXPECT_TRUE(InSpecialList("連"));
  EXPECT_FALSE(InSpecialList("連弩"));
}

TEST(Driver, NoPointsTestCountsOverAttributes) {
  // 力量 far above what the grades give without points: fixed allocation to 力量.
  std::array<int, 5> G{20, 30, 20, 20, 20};
  const int level = 40, l0 = 1, delta = level - l0;
  std::array<double, 5> mn{}, mx{};
  for (int j = 0; j < 5; ++j) {
    // Expected value of an attribute with no points: delta levels of Growth(G) plus 0.2*(G+2). The
    // ±0.1 window brackets that value.
    double base = delta * Growth(G[j]) + 0.2 * (G[j] + 2);
    mn[j] = base - 0.1;
    mx[j] = base + 0.1;
  }
  // Adding one full delta to index 1 makes that attribute hold every point spent from l0 to level.
  mn[1] += delta;
  mx[1] += delta;
  PointsDecision d = NoPointsTest(G, mn, mx, 1, level, l0, 1, false);
  EXPECT_EQ(d.kind, PointsDecision::Fixed);
  EXPECT_EQ(d.n, 1);
  EXPECT_TRUE(d.counted[1]);
  // 力量 and 魔法 both over, with two more: four counts with both → no points.
  for (int j : {0, 2, 4}) {
    // A third of delta on three more attributes makes four attributes exceed the no-points range.
    // Four counted, including both 力量 and 魔法, gives None.
    mn[j] += delta / 3.0;
    mx[j] += delta / 3.0;
  }
  d = NoPointsTest(G, mn, mx, 1, level, l0, 1, false);
  EXPECT_EQ(d.n, 4);
  EXPECT_EQ(d.kind, PointsDecision::None);
  // Taking index 2 back leaves three counted, which gives Mixed.
  mn[2] -= delta / 3.0;
  mx[2] -= delta / 3.0;
  d = NoPointsTest(G, mn, mx, 1, level, l0, 1, false);
  EXPECT_EQ(d.kind, PointsDecision::Mixed);
  EXPECT_EQ(d.n, 3);
  // The special list keeps no points for 力量 + 魔法 among three, in strictness state 1 only.
  EXPECT_EQ(NoPointsTest(G, mn, mx, 1, level, l0, 1, true).kind, PointsDecision::None);
  EXPECT_EQ(NoPointsTest(G, mn, mx, 1, level, l0, 3, true).kind, PointsDecision::Mixed);
}

TEST(Driver, SmartWithoutGradesTriesTheFixedModes) {
  // All points in 體力: the smart guess (largest BP) is 魔法 here, so only the retry in 體 finds it.
  Rig r;
  // Growth 46 on the last attribute gives it the largest BP. All 29 points go to index 0, so the
  // smart guess picks the wrong attribute and only the fixed-mode retries can find the pet.
  std::string stats = LevelledStats({18, 30, 11, 25, 46}, {2, 2, 2, 2, 2}, 1, 30, {29, 0, 0, 0, 0});
  r.Calc(stats, "30");
  EXPECT_GT(r.answers.count, 0);
  // After the retries the mode and ratio fields are back to their starting values.
  EXPECT_EQ(r.options.CalcMode, kModeSmart);
  EXPECT_EQ(r.main.RatioField, "20");
  bool found = false;
  for (const auto& c : r.answers.candidates)
    if (c.points(0) == 29 && c.growth(0) == 18 && c.growth(4) == 46) found = true;
  EXPECT_TRUE(found);
}

TEST(Driver, NothingFoundRestoresTheRatioAndPrintsDiagnostics) {
  Rig r;
  // Five equal stats of 300 at level 5 have no solution. The driver restores ratio and mode and
  // writes one header line plus seven diagnostic lines.
  r.Calc("300 300 300 300 300", "5");
  EXPECT_EQ(r.answers.count, 0);
  EXPECT_EQ(r.main.RatioField, "20");
  EXPECT_EQ(r.options.CalcMode, kModeSmart);
  ASSERT_EQ(r.single.resultLines.size(), 8u);
  EXPECT_EQ(r.single.resultLines[0], "無解，請參考BP檢查設定和輸入");
}

TEST(Driver, MixedModeWithoutGradesSaysSo) {
  Rig r;
  // Mixed mode refuses to search without grades and writes a single line.
  r.Calc("9999 1 1 1 9999", "50", "", kModeMixed);
  EXPECT_EQ(r.answers.count, 0);
  EXPECT_EQ(r.single.resultLines, std::vector<std::string>{"混加模式必須輸入檔次資料"});
}

TEST(Driver, HundredAnswersGiveTheRangeReportNinetyNineTheList) {
  for (int n : {99, 100}) {
    Rig r;
    // Answers are stored directly and then presented, so only the report layout is tested here,
    // not a search.
    r.StoreLevelledAnswers(n);
    r.answers.count = n;
    PresentAnswers(r.ctx, NoAnswerInput{});
    // At exactly 100 answers the range report replaces the list and the details button is hidden.
    // At 99 every answer is listed, with one line before and seven after (99 + 1 + 7 = 107).
    if (n == 100) {
      EXPECT_EQ(r.single.resultLines[0], "解超過100個，請參看結果範圍");
      EXPECT_EQ(r.single.resultLines[2], "單項掉檔概率(二次分析改) 0檔->4檔");
      EXPECT_FALSE(r.single.detailsButtonVisible);
    } else {
      EXPECT_EQ(r.single.listedCount, 99);
      EXPECT_EQ(r.single.resultLines.size(), 99u + 1 + 7);
      EXPECT_TRUE(r.single.detailsButtonVisible);
    }
  }
}

TEST(Driver, InterruptStopsTheSearchAndSaysSo) {
  Rig r;
  int calls = 0;
  r.ctx.perCombination = [&calls, &r] {
    // Clearing mayContinue on the first combination tells the search to stop. The calls < 1000
    // check shows it stops promptly.
    if (++calls == 1) r.ctx.mayContinue = false;
  };
  // All five growths 30, series 5, caught at 20 and levelled to 60 with no points.
  // ObtainedLevelField tells the driver the catch level.
  std::string stats = LevelledStats({30, 30, 30, 30, 30}, {2, 2, 2, 2, 2}, 20, 60, {0, 0, 0, 0, 0}, 5);
  r.tools.ObtainedLevelField = "20";
  r.Calc(stats, "60", "", kModeNoPoints);
  EXPECT_FALSE(r.state.completed);
  EXPECT_LT(calls, 1000);
  // An interrupted run can still hold 100 or more answers. In that case the first line is the
  // total growth range header.
  if (r.answers.count >= 100) {
    EXPECT_EQ(r.single.resultLines[0], "總成長範圍：" + std::to_string(r.answers.summary.totalMin) + "~" +
                                           std::to_string(r.answers.summary.totalMax) + "  各項範圍：");
  }
}

TEST(Driver, BusyIgnoresASecondRequest) {
  Rig r;
  // A busy flag set beforehand makes Calc return without searching or writing any line.
  r.state.busy = true;
  r.Calc("1 91 105 40 32 33");
  EXPECT_EQ(r.answers.count, 0);
  EXPECT_TRUE(r.single.resultLines.empty());
}

// While it runs the windows' states say so, and the answers of the line before are gone;
// stopping it leaves the title label saying so, and the next calculation clears that again.
TEST(Driver, RunningAndStoppedCalculationsShowTheirState) {
  Rig r;
  // Marks the first run as done so no tip is written to the title label.
  r.state.firstRunDone = true;
  r.Calc("1妖狐91 105 40 32 33", "1", "18 30 11 25 26");
  ASSERT_GE(r.single.resultLines.size(), 2u);
  std::vector<std::string> seenLines;
  std::string seenTitle, seenButton;
  // Runs after the driver has cleared the previous answers. It checks that the result lines and
  // title both show kCalculatingCaption, the button reads 停止 and both buttons are hidden.
  r.ctx.calculationStarted = [&] {
    seenLines = r.single.resultLines;
    seenTitle = r.main.TitleLabel;
    seenButton = r.main.CalcCaption;
    EXPECT_FALSE(r.single.detailsButtonVisible || r.single.filterButtonVisible);
  };
  int pumped = 0;
  // Stops the run from inside the third combination. StopRunningCalculation returns true because a
  // calculation is running at that moment.
  r.ctx.perCombination = [&] {
    if (++pumped == 3) {
      EXPECT_TRUE(StopRunningCalculation(r.ctx));
    }
  };
  r.main.TitleLabel = "當前能力必須是5項或7項";
  // Ratio 1 makes the wild search long enough to reach three combinations.
  r.main.RatioField = "1";  // a long wild search
  r.Calc("91 105 40 32 33");
  EXPECT_EQ(seenLines, std::vector<std::string>{kCalculatingCaption});
  EXPECT_EQ(seenTitle, kCalculatingCaption);
  EXPECT_EQ(seenButton, "停止");
  EXPECT_EQ(pumped, 3);
  EXPECT_FALSE(r.state.busy);
  EXPECT_FALSE(r.state.completed);
  // The stop leaves 計算已中斷 in the title and a result line containing 中斷, and the button caption is
  // restored.
  EXPECT_EQ(r.main.TitleLabel, "計算已中斷");
  EXPECT_EQ(r.main.CalcCaption, "計算");
  EXPECT_FALSE(StopRunningCalculation(r.ctx));  // nothing runs: nothing to stop
  ASSERT_FALSE(r.single.resultLines.empty());
  EXPECT_NE(r.single.resultLines[0].find("中斷"), std::string::npos) << r.single.resultLines[0];
  // Removing the hook and restoring ratio 20 lets the next calculation finish normally, which
  // clears the interrupt title.
  r.ctx.perCombination = nullptr;
  r.main.RatioField = "20";
  r.Calc("1妖狐91 105 40 32 33", "1", "18 30 11 25 26");
  EXPECT_EQ(r.main.TitleLabel, "");
  EXPECT_GE(r.single.resultLines.size(), 2u);
}

TEST(Driver, FirstCalculationShowsATip) {
  EXPECT_EQ(Tips().size(), 125u);
  EXPECT_EQ(Tips()[0], "精神最低-100，回復最低是0");
  Rig r;
  // random(n) returning n-1 selects the last of the 125 tips.
  r.ctx.random = [](int n) { return n - 1; };
  r.Calc("1 91 105 40 32 33");
  EXPECT_EQ(r.main.TitleLabel, Tips().back());
  r.main.TitleLabel.clear();
  // A second calculation on the same rig writes no tip, because only the first calculation shows
  // one.
  r.Calc("1 91 105 40 32 33");
  EXPECT_EQ(r.main.TitleLabel, "");
  // A titles award that writes a message suppresses the tip.
  Rig t;
  // Returning true after writing the title keeps that message and suppresses the tip.
  t.ctx.titlesAward = [](EngineSession& c) {
    c.main.TitleLabel = "稱號";
    return true;
  };
  t.Calc("1 91 105 40 32 33");
  EXPECT_EQ(t.main.TitleLabel, "稱號");
}

TEST(Driver, ObtainedStatsModeNamesWhatIsMissing) {
  Rig r;
  // An empty ratio field selects the obtained-stats mode. Calc is not used, so the mode stays the
  // rig's default and the driver asks for both a points mode and obtained stats.
  r.main.RatioField = "";
  r.main.StatsField = "1327 2694 363 453 286";
  r.main.LevelField = "90";
  StartCalculation(r.ctx);
  EXPECT_EQ(r.single.resultLines, (std::vector<std::string>{"請選擇加點方式", "請輸入入手能力"}));
  // Mixed mode is rejected in this obtained-stats mode.
  r.options.CalcMode = kModeMixed;
  StartCalculation(r.ctx);
  EXPECT_EQ(r.single.resultLines[0], "本模式只支持算非混加的寵物");
}

TEST(Driver, ObtainedStatsModeFindsMultiplierAndBonus) {
  Rig r;
  const std::array<int, 5> g{18, 30, 11, 25, 26}, rr{2, 3, 1, 2, 2};
  // The current stats are at level 90 with all 89 points in index 1. The obtained stats are the
  // same pet at level 1 with no points.
  std::string now = LevelledStats(g, rr, 1, 90, {0, 89, 0, 0, 0});
  std::string obt = LevelledStats(g, rr, 1, 1, {0, 0, 0, 0, 0});
  r.main.RatioField = "";
  r.tools.ObtainedStatsField = obt;
  r.tools.ObtainedLevelField = "1";
  r.Calc(now, "90", "", kModeStr);
  auto& L = r.single.resultLines;
  auto it = std::find(L.begin(), L.end(), "18 30 11 25 26 總成長 110");
  ASSERT_NE(it, L.end());
  EXPECT_NE(std::find(L.begin(), L.end(), "能力倍率 20 隨機檔 23122"), L.end());
}

TEST(Driver, RecordingRunEntriesAndReset) {
  std::vector<RecordedEntry> e;
  RecordedEntry a;
  a.levelsBefore = 10;
  a.stats = {100, 100, 50, 50, 50, 0, 0};
  // Entries with a new levelsBefore are appended.
  RecordEntry(e, a, false);
  RecordedEntry b = a;
  b.levelsBefore = 11;
  b.stats[0] = 101;
  RecordEntry(e, b, false);
  EXPECT_EQ(e.size(), 2u);
  RecordedEntry c = b;  // same level and points: overwrites the last
  c.stats[0] = 102;
  // c has the same levelsBefore and points as the last entry, so it replaces that entry and the
  // size stays at 2.
  RecordEntry(e, c, false);
  EXPECT_EQ(e.size(), 2u);
  EXPECT_EQ(e.back().stats[0], 102);
  for (int i = 0; i < 80; ++i) {
    RecordedEntry d = a;
    d.levelsBefore = 20 + i;
    d.stats[0] = 200 + i;
    RecordEntry(e, d, false);
  }
  // Adding 80 more gives 82 entries, and the list is capped at 50. The newest one kept has
  // levelsBefore 20+79 = 99.
  EXPECT_EQ(e.size(), 50u);
  EXPECT_EQ(e.back().levelsBefore, 99);

  Rig r;
  SetRecording(r.ctx, true);
  EXPECT_EQ(r.main.SaveCaption, "停止");
  r.state.recorded = e;
  r.tools.DropRangeField = "2 2 2 2 2;0 0 0 0 0";
  r.tools.BonusRangeField = "1 1 1 1 1;3 3 3 3 3";
  r.tools.ObtainedLevelField = "5";
  r.tools.ObtainedStatsField = "1 2 3 4 5";
  // Turning recording off clears the records and resets the drop range, bonus range, obtained
  // level and obtained stats fields to their defaults.
  SetRecording(r.ctx, false);
  EXPECT_EQ(r.main.SaveCaption, "保存");
  EXPECT_TRUE(r.state.recorded.empty());
  EXPECT_EQ(r.tools.DropRangeField, "4 4 4 4 4;0 0 0 0 0");
  EXPECT_EQ(r.tools.BonusRangeField, "0 0 0 0 0;10 10 10 10 10");
  EXPECT_EQ(r.tools.ObtainedLevelField, "1");
  EXPECT_EQ(r.tools.ObtainedStatsField, "");
}

TEST(Driver, RecordingNarrowsTheRanges) {
  Rig r;
  SetRecording(r.ctx, true);
  r.main.NameLabel = "鬼靈";
  r.tools.ObtainedLevelField = "19";
  // The known pet with catch level 19 narrows the bonus range to exactly 2 per attribute and the
  // drop range to 0, storing one record.
  r.Calc("90血1327魔2694攻363防453敏286", "90", "9 21 27 25 33", kModeMag);
  ASSERT_EQ(r.answers.count, 1);
  EXPECT_EQ(r.tools.BonusRangeField, "2 2 2 2 2;2 2 2 2 2");
  EXPECT_EQ(r.tools.DropRangeField, "0 0 0 0 0;0 0 0 0 0");
  EXPECT_EQ(r.state.recorded.size(), 1u);
}

TEST(Driver, BadInputNeverCrashes) {
  const char* cases[] = {"",
                         "abc",
                         "-1 -2 -3 -4 -5",
                         "99999999999999999999 1 2 3 4",
                         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20",
                         "0 0 0 0 0",
                         "2147483647 2147483647 2147483647 2147483647 2147483647",
                         "946 1669 298 170 192",
                         "９４６ １６６９ ２９８ １７０ １９２ －"};
  std::string many;
  for (int i = 0; i < 200; ++i) many += std::to_string(i) + " ";
  // Ten modes, six level texts and nine stats texts plus one 200-number line: 600 runs. Odd modes
  // also get grades. The only check is that the busy flag is cleared after each run.
  for (int mode = 0; mode < 10; ++mode) {
    for (const char* level : {"", "-5", "1", "abc", "999999999999", "2147483647"}) {
      for (const char* c : cases) {
        Rig r;
        r.main.GradesField = mode % 2 ? "20 20 20 20 20" : "";
        r.Calc(c, level, r.main.GradesField, mode);
        EXPECT_FALSE(r.state.busy);
      }
      Rig r;
      r.Calc(many, level, "", mode);
    }
  }
}

}  // namespace
}  // namespace zorvane

#include <random>

namespace zorvane {
namespace {

// Random pets through the whole driver in the mode that matches how they were raised: the true
// configuration must be among the answers.
TEST(DriverGenerator, TruePetIsAlwaysFound) {
  // The fixed seed makes the same 150 pets each run.
  std::mt19937 rng(20261216);
  auto uni = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int checked = 0;
  for (int n = 0; n < 150; ++n) {
    std::array<int, 5> G{}, g{}, r{};
    for (int j = 0; j < 5; ++j) {
      G[j] = uni(8, 50);
      // Growth is the grade minus a drop of 0 to 4, and ten bonus points are spread over random
      // attributes.
      g[j] = G[j] - uni(0, 4);
    }
    for (int k = 0; k < 10; ++k) ++r[uni(0, 4)];
    // Every third pet is wild at level 1. Of the rest, odd n are caught at 1, others at a level
    // below the current one. A series is drawn only when l0 is above 1.
    const bool wild = n % 3 == 0;
    const int level = wild ? 1 : uni(2, 100);
    const int l0 = wild ? 1 : (n % 2 ? 1 : uni(1, level - 1));
    const int series = l0 == 1 ? 0 : uni(0, 5);
    // -1 means no points at all; otherwise every point goes to one attribute.
    const int attr = uni(-1, 4);
    std::array<int, 5> p{};
    if (attr >= 0) p[attr] = level - l0;
    Rig rig;
    rig.tools.ObtainedLevelField = std::to_string(l0);
    std::string grades;
    for (int j = 0; j < 5; ++j) grades += std::to_string(G[j]) + " ";
    // The mode is chosen by offset from kModeVit, so the mode constants follow the attribute index
    // order.
    const int mode = wild ? kModeSmart : (attr < 0 ? kModeNoPoints : kModeVit + attr);
    rig.Calc(LevelledStats(g, r, l0, level, p, series), std::to_string(level), grades, mode);
    SCOPED_TRACE("pet " + std::to_string(n) + " level " + std::to_string(level) + " l0 " +
                 std::to_string(l0));
    bool found = false;
    if (wild) {
      for (const auto& w : rig.answers.wild) {
        bool same = true;
        for (int j = 0; j < 5; ++j) same = same && w.grade(j) == g[j] + r[j];
        found = found || same;
      }
    } else {
      for (const auto& c : rig.answers.candidates) {
        bool same = c.series() == series || l0 == level;
        for (int j = 0; j < 5; ++j)
          same = same && c.growth(j) == g[j] && c.bonus(j) == r[j] && c.points(j) == p[j];
        found = found || same;
      }
      // A full candidate table can cut the true pet, so such pets are skipped and not counted.
      if (rig.answers.count >= kCandidateCapacity) continue;
    }
    EXPECT_TRUE(found);
    ++checked;
  }
  // At least 100 of the 150 pets must actually be checked.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// The same pet typed the ways players type it (forum line with the level, extra
// blanks and commas, 生命 攻擊 防禦 敏捷 魔力 order, level last) gives the same answers
// as the plain five numbers with the level in its own field.
TEST(DriverGenerator, EveryWayOfTypingTheStatsGivesTheSameAnswers) {
  std::mt19937 rng(1216);
  auto uni = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int compared = 0;
  for (int n = 0; n < 40; ++n) {
    std::array<int, 5> G{}, g{}, r{}, p{};
    for (int j = 0; j < 5; ++j) {
      G[j] = uni(8, 50);
      g[j] = G[j] - uni(0, 4);
    }
    for (int k = 0; k < 10; ++k) ++r[uni(0, 4)];
    const int level = uni(2, 120);
    // Every point from level 1 goes to one attribute. Level is at least 2, so that attribute holds
    // the unique maximum used to pick the mode.
    p[uni(0, 4)] = level - 1;
    const Extended f = ObtainCoef(1.0L, 0, 1);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, 0), g[j], p[j], level - 1);
    const StatSet s = StatsFromBp(bp);
    std::array<int, 7> v{};
    for (int i = 0; i < 7; ++i) v[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals4);
    // 敏捷 above 魔力 reads as the other order (魔力 is normally the larger): not this test's case.
    if (v[4] > v[1]) continue;
    const std::string L = std::to_string(level);
    auto num = [&](int i) { return std::to_string(v[i]); };
    std::string grades;
    for (int j = 0; j < 5; ++j) grades += std::to_string(G[j]) + " ";
    const int mode = kModeVit + static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());

    // Each typing must also leave LevelField equal to the true level, even when the level was
    // typed inside the stats. Answers are compared as ordered lists of growth/bonus pairs and
    // series.
    auto answersOf = [&](const std::string& stats, const std::string& levelField) {
      Rig rig;
      rig.Calc(stats, levelField, grades, mode);
      EXPECT_EQ(rig.main.LevelField, L) << stats;
      std::vector<std::string> out;
      for (const auto& c : rig.answers.candidates) {
        std::string key;
        for (int j = 0; j < 5; ++j)
          key += std::to_string(c.growth(j)) + "/" + std::to_string(c.bonus(j)) + " ";
        out.push_back(key + std::to_string(c.series()));
      }
      return out;
    };
    SCOPED_TRACE("pet " + std::to_string(n) + " level " + L);
    const std::string plain5 = num(0) + " " + num(1) + " " + num(2) + " " + num(3) + " " + num(4);
    const std::string plain7 = plain5 + " " + num(5) + " " + num(6);
    const auto five = answersOf(plain5, L);
    const auto seven = answersOf(plain7, L);
    ASSERT_FALSE(five.empty());
    ASSERT_FALSE(seven.empty());
    const std::string forum5 =
        L + "血" + num(0) + "魔" + num(1) + "攻" + num(2) + "防" + num(3) + "敏" + num(4);
    // The level-first forum form is tried only when the level is below both 生命 and 魔力.
    if (level < v[0] && level < v[1]) {
      EXPECT_EQ(answersOf(forum5, "1"), five) << forum5;
      // Typed with a Chinese input method: full-width digits.
      std::string wide;
      // Each ASCII digit becomes the UTF-8 encoding of its full-width form, the bytes EF BC 90 to
      // EF BC 99.
      for (char ch : forum5)
        wide += ch >= '0' && ch <= '9' ? "\xEF\xBC" + std::string(1, static_cast<char>(0x90 + ch - '0'))
                                       : std::string(1, ch);
      EXPECT_EQ(answersOf(wide, "1"), five) << wide;
    }
    // Spaces, a double comma, a tab and 、 all have to act as separators.
    EXPECT_EQ(
        answersOf("  " + num(0) + " ,, " + num(1) + "\t" + num(2) + "   " + num(3) + "、" + num(4) + "  ", L),
        five);
    // The reordered form is tried only when 魔力 exceeds 攻擊.
    if (v[1] > v[2]) {  // typed as 生命 攻擊 防禦 敏捷 魔力: 魔力 comes back to its place
      EXPECT_EQ(answersOf(num(0) + " " + num(2) + " " + num(3) + " " + num(4) + " " + num(1), L), five);
    }
    // The level is appended last only when it is below every one of the five stats.
    if (level < std::min({v[0], v[1], v[2], v[3], v[4]})) {
      EXPECT_EQ(answersOf(plain5 + " " + L, "1"), five);
    }
    if (level < v[0] && level < v[1]) {
      const std::string forum7 = "Lv" + L + " 血" + num(0) + " 魔" + num(1) + " 攻" + num(2) + " 防" +
                                 num(3) + " 敏" + num(4) + " 精" + num(5) + " 回" + num(6);
      // The seven-stat forum line, with an Lv prefix and markers, must match the plain
      // seven-number answers.
      EXPECT_EQ(answersOf(forum7, "1"), seven) << forum7;
    }
    ++compared;
  }
  // More than 30 of the 40 pets must reach the comparisons.
  EXPECT_GT(compared, 30);
}

}  // namespace
}  // namespace zorvane
