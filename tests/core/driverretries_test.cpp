// The driver's reading of the obtained stats, its retries and what it says about the answers:
// cases players met where the true pet was missed, hidden or presented as surer than it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/driver.h"
#include "engine/reports.h"
#include "model/attributemodel.h"
#include "sessionrig.h"

namespace zorvane {
namespace {

struct Rig : SessionRig {
  Rig() {
    ctx.random = [](int) { return 0; };
  }
  void Calc(const std::string& stats, const std::string& level, const std::string& grades, int mode) {
    main.StatsField = stats;
    main.LevelField = level;
    main.GradesField = grades;
    options.CalcMode = mode;
    StartCalculation(ctx);
  }
  std::vector<std::string> Lines() { return ChosenWindowLines(ctx); }
  bool Has(const std::string& line) {
    auto l = Lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  int Exact() const {
    return static_cast<int>(std::count_if(answers.candidates.begin(), answers.candidates.end(),
                                          [](const Candidate& c) { return !c.tolerant(); }));
  }
};

bool HasCandidate(const AnswerTables& a, std::array<int, 5> g, std::array<int, 5> r, int series, int l0) {
  for (const auto& c : a.candidates) {
    bool same = c.series() == series && static_cast<int>(c[Candidate::kObtainedLevel]) == l0;
    for (int j = 0; j < 5; ++j) same = same && c.growth(j) == g[j] && c.bonus(j) == r[j];
    if (same) return true;
  }
  return false;
}

TEST(DriverObtainedStats, AValueNotKnownNeverReordersTheOthers) {
  struct Case {
    const char* text;
    StatSet want;
  } cases[] = {
      {"187 0 35 45 49", {187, 0, 35, 45, 49, 0, 0}},      // 魔力 not known
      {"187 153 35 45 0", {187, 153, 35, 45, 0, 0, 0}},    // 敏捷 not known
      {"0 153 35 45 49", {0, 153, 35, 45, 49, 0, 0}},      // 生命 not known
      {"187 153 35 45 49", {187, 153, 35, 45, 49, 0, 0}},  // as typed
      {"187 35 45 49 153", {187, 153, 35, 45, 49, 0, 0}},  // 生命 攻擊 防禦 敏捷 魔力
      {"0 35 45 49 153", {0, 153, 35, 45, 49, 0, 0}},
  };
  for (const auto& c : cases) {
    StatSet s{};
    EXPECT_EQ(ReadObtainedStats(c.text, s), 5) << c.text;
    EXPECT_EQ(s, c.want) << c.text;
  }
}

TEST(DriverObtainedStats, UnknownMagicStillGivesTheOneExactAnswer) {
  Rig r;
  r.tools.ObtainedLevelField = "3";
  r.tools.ObtainedStatsField = "187 0 35 45 49";
  r.options.ObtainedStatsSwitch = 1;
  r.Calc("2595 2990 264 372 479", "102", "42 10 18 48 28", kModeMag);
  ASSERT_EQ(r.answers.count, 1);
  EXPECT_EQ(r.Exact(), 1);
  EXPECT_TRUE(HasCandidate(r.answers, {42, 7, 15, 45, 27}, {2, 1, 5, 1, 1}, 4, 3));
}

TEST(DriverRetries, SmartModeTriesMixedPointsAtTheCatchLevel) {
  // 虎人 obtained at 11, its 18 points split over all five attributes.
  Rig r;
  r.main.NameLabel = "虎人";
  r.Calc("621 391 135 105 80", "29", "22 26 17 19 16", kModeSmart);
  EXPECT_EQ(r.options.CalcMode, kModeSmart);
  EXPECT_TRUE(HasCandidate(r.answers, {21, 24, 13, 15, 12}, {6, 1, 1, 2, 0}, 3, 11));
}

TEST(DriverRetries, SmartModeTriesTheWildPathAboveLevelOne) {
  // 巨蝙蝠 is not in the freshly-caught table; at 43 it was caught at 43.
  Rig r;
  r.main.NameLabel = "巨蝙蝠";
  r.Calc("834 556 216 181 146", "43", "27 30 22 24 12", kModeSmart);
  EXPECT_FALSE(r.state.levelledPath);
  EXPECT_GT(r.answers.wild.size(), 0u);
  EXPECT_EQ(r.options.CalcMode, kModeSmart);
}

TEST(DriverDecision, NoPointsTestCountsTheObtainedLevelInItsGaps) {
  Rig r;
  r.tools.ObtainedLevelField = "17";
  r.Calc("2345 1055 603 258 133 47 243", "118", "42 37 12 7 7", kModeSmart);
  EXPECT_TRUE(HasCandidate(r.answers, {42, 37, 8, 4, 6}, {2, 3, 2, 2, 1}, 4, 17));
  for (const auto& c : r.answers.candidates)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(c.points(j), 0);
}

TEST(DriverAnswers, ExactAnswersAreListedBeforeApproximateOnesCount) {
  Rig r;
  r.Calc("5254 1491 707 381 382 -67 524", "150", "60 30 8 20 3", kModeVit);
  EXPECT_GE(r.Exact(), 1);
  EXPECT_LT(r.answers.count, 100);
  EXPECT_TRUE(r.single.detailsButtonVisible);
  EXPECT_GE(r.single.listedCount, 1);
  // Every approximate answer still listed is marked and explained below the list.
  if (r.answers.tolerantCount > 0) {
    EXPECT_TRUE(r.Has(kApproximateNote));
  }
}

TEST(DriverAnswers, ApproximateAnswersAreMarkedAndCountOnlyWithoutExactOnes) {
  auto candidate = [](int i, bool tolerant) {
    Candidate c;
    for (int j = 0; j < 5; ++j) {
      c.v[Candidate::kGrowth + j] = 20 - (i + j) % 3;
      c.v[Candidate::kBonus + j] = 2;
    }
    c.v[Candidate::kObtainedLevel] = 1;
    c.v[Candidate::kTolerant] = tolerant ? 1 : 0;
    return c;
  };
  struct Case {
    int exact, approximate;
    bool listed;
  } cases[] = {{1, 120, true}, {0, 120, false}, {3, 20, true}, {100, 5, false}};
  for (const auto& k : cases) {
    Rig r;
    r.state.input.gradesKnown = true;
    r.state.input.G = {20, 20, 20, 20, 20};
    r.state.levelledPath = true;
    for (int i = 0; i < k.exact + k.approximate; ++i) {
      r.answers.candidates.push_back(candidate(i, i >= k.exact));
      r.answers.summary.Widen(r.answers.candidates.back());
    }
    r.answers.count = k.exact + k.approximate;
    r.answers.tolerantCount = k.approximate;
    PresentAnswers(r.ctx, NoAnswerInput{});
    SCOPED_TRACE(std::to_string(k.exact) + " exact, " + std::to_string(k.approximate) + " approximate");
    EXPECT_EQ(r.single.detailsButtonVisible, k.listed);
    if (k.exact == 0) {
      EXPECT_TRUE(r.Has(kAllApproximateNote));
    }
    if (k.exact > 0 && k.exact + k.approximate >= 100) {
      EXPECT_EQ(r.answers.count, k.exact);
      EXPECT_TRUE(r.Has("另有" + std::to_string(k.approximate) + "個近似解未列出（已有完全吻合的解）"));
    }
    if (k.listed && k.exact + k.approximate < 100) {
      EXPECT_TRUE(r.Has(kApproximateNote));
    }
  }
}

TEST(DriverAnswers, PartialResultsSaySoAndClaimNothingSure) {
  // More levelled answers than stored: ranges only, said to come from the stored ones.
  {
    Rig r;
    r.StoreLevelledAnswers(kCandidateCapacity);
    r.answers.count = 5000;
    PresentAnswers(r.ctx, NoAnswerInput{});
    EXPECT_TRUE(r.Has("以上範圍只根據前999個解（共5000個），未必完整"));
    EXPECT_FALSE(r.Has("單項掉檔概率(二次分析改) 0檔->4檔"));
  }
  // More wild answers than stored: no 穩掉, and the count of all.
  {
    Rig r;
    r.main.NameLabel = "";
    r.Calc("1 91 105 40 32 33", "1", "18 30 11 25 26", kModeSmart);
    ASSERT_GT(r.answers.wild.size(), 1u);
    Rig p;
    p.state.input = r.state.input;
    p.answers.wild = r.answers.wild;
    p.answers.count = 500;
    PresentAnswers(p.ctx, NoAnswerInput{});
    const auto lines = p.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("穩掉"), std::string::npos) << lines[0];
    EXPECT_TRUE(p.Has("顯示前" + std::to_string(r.answers.wild.size()) + "個，共500個解"));
  }
}

TEST(DriverAnswers, AnInterruptedSearchWithoutAnswersSaysItWasStopped) {
  // A long wild search whose every candidate the grades rule out, stopped early.
  Rig r;
  r.main.RatioField = "2";
  int calls = 0;
  r.ctx.perCombination = [&calls, &r] {
    if (++calls == 3) r.ctx.mayContinue = false;
  };
  r.Calc("91 105 40 32 33", "1", "40 40 40 40 40", kModeSmart);
  EXPECT_EQ(r.answers.count, 0);
  EXPECT_FALSE(r.state.completed);
  EXPECT_EQ(r.single.resultLines, std::vector<std::string>{kStoppedNoAnswer});
  // The library window says it in its caption.
  AnalysisForm library(true);
  NoAnswerInput stopped;
  stopped.interrupted = true;
  WriteNoAnswer(stopped, library);
  EXPECT_EQ(library.statusCaption, kStoppedNoAnswer);
  EXPECT_TRUE(library.resultLines.empty());
}

TEST(DriverAnswers, MillionsOfWildAnswersAreSearchedWithinABudget) {
  // At 能力倍率 1 a level-1 pet has millions of answers: the search stops after a fixed
  // number of candidates, and the list says the count is only what was found so far.
  Rig r;
  r.main.RatioField = "1";
  r.Calc("91 105 40 32 33", "1", "", kModeSmart);
  EXPECT_TRUE(r.answers.countStopped);
  EXPECT_TRUE(r.answers.workStopped);
  EXPECT_GT(r.answers.count, kWildCapacity);
  EXPECT_LT(r.answers.count, kWildCountLimit);
  EXPECT_EQ(r.answers.wild.size(), static_cast<size_t>(kWildCapacity));
  EXPECT_TRUE(r.Has("可能的組合太多，只搜尋了一部分：已找到" + std::to_string(r.answers.count) +
                    "個解（顯示前80個），可能還有更多"));
  // The same pet stops at the same candidate every time: the budget counts work, not time.
  Rig again;
  again.main.RatioField = "1";
  again.Calc("91 105 40 32 33", "1", "", kModeSmart);
  EXPECT_EQ(again.answers.count, r.answers.count);
  // Below the limit the count is exact and said so.
  Rig small;
  small.main.RatioField = "3";
  small.Calc("91 105 40 32 33", "1", "", kModeSmart);
  EXPECT_FALSE(small.answers.countStopped);
  EXPECT_TRUE(small.Has("顯示前80個，共35108個解"));
}

TEST(DriverAnswers, TheRatioTheRetryUsedIsKept) {
  // Without grades nothing fits at 能力倍率 20; the retry finds answers at 25.
  Rig r;
  r.main.RatioField = "20";
  r.Calc("1505 1303 512 343 209", "21", "", kModeSmart);
  ASSERT_GT(r.answers.count, 0);
  EXPECT_EQ(r.state.answerRatio, 25);
  EXPECT_EQ(r.main.RatioField, "25");
}

TEST(DriverRecording, ARepeatedObservationReplacesTheEntryItRepeats) {
  std::vector<RecordedEntry> e;
  for (int i = 0; i < 3; ++i) {
    RecordedEntry a;
    a.levelsBefore = 10 + i;
    a.stats = {100.0L + i, 100, 50, 50, 50, 0, 0};
    RecordEntry(e, a, false);
  }
  RecordedEntry again = e[0];  // the first observation once more, at its level with new stats
  again.stats[0] = 150;
  RecordEntry(e, again, false);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].stats[0], 150);
  EXPECT_EQ(e[1].stats[0], 101);
  EXPECT_EQ(e[2].stats[0], 102);
}

}  // namespace
}  // namespace zorvane
