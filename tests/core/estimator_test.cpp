/*
 * Tests the estimator, which takes a pet's level, obtained level, HP and MP, together with its
 * grades, ratio and optional drop limits, and reports the lowest and highest values of the other
 * five stats, of each grade and of the grade total. Pet builds stats from a known make-up, so each
 * search can be checked to contain the true pet. ReadEstimatorInput gathers the tools page, the
 * tools form, the main form and the options into an EstimatorInput, or a message when it fails.
 * RunEstimator searches that input, and FormatEstimatorReport and EstimateFromPage turn the result
 * into page text and clipboard text.
 */
#include "simulation/estimator.h"

#include <gtest/gtest.h>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "model/rounding.h"

using namespace zorvane;

namespace {

// A pet of known make-up, computed the way the game computes it: grades g,
// random spread r, obtained at L0, all L − L0 points in attribute a.
struct Pet {
  GradeSet g;
  std::array<int, 5> r;
  int L0, L, a;
  StatSet Stats() const {
    // c scales the base from the obtained level: 0.2 at L0 = 1 and 0.2 + 0.045 × 10 = 0.65 at L0 =
    // 11. Each level after L0 adds Growth(g[i]). The attribute number a counts from 1, so a = 1
    // puts the points into index 0 and a = 0 puts them nowhere.
    const Extended c = 0.2L + 0.045L * (L0 - 1);
    BpSet bp{};
    for (int i = 0; i < 5; ++i)
      bp[i] = static_cast<Extended>(g[i] + r[i]) * c + static_cast<Extended>(L - L0) * Growth(g[i]) +
              (a == i + 1 ? L - L0 : 0);
    return StatsFromBp(bp);
  }
};

// Drops the fractional part of a computed stat and returns it as an int, the form in which stats
// are typed into the page.
int T(Extended v) { return IntegralToInt(Trunc(v)); }

// The default grades 22 26 17 19 16 are also the upper bounds expected when the drop limits are
// applied.
struct Fixture {
  ToolsPages pages;
  ToolsForm tools;
  MainForm main;
  SessionOptions options;
  Fixture() {
    main.GradesField = "22 26 17 19 16";
    main.RatioField = "20";
  }
};

// The single-stat StatOfBp must agree exactly with the matching element of StatsFromBp, including
// for BP values that have no exact binary form.
TEST(Estimator, StatOfBpMatchesTheModel) {
  // Every stat of many BP sets with binary noise, bit for bit.
  for (int a = 0; a < 40; ++a)
    for (int b = 0; b < 40; b += 3) {
      const BpSet bp = {a * 0.38L + 0.045L * b, b * 1.085L + 0.2L, (a + b) * 0.41L, a * 0.044L * b, 7.3L + a};
      const StatSet s = StatsFromBp(bp);
      for (int j = 0; j < 5; ++j) ASSERT_EQ(StatOfBp(bp, j), s[j]) << a << " " << b << " " << j;
    }
}

TEST(Estimator, ChecksInOrderLastFailureShown) {
  Fixture f;
  std::string msg;
  f.pages.EstimatorLevelField = "1";  // with L0 = 1 this passes and is searched as level 2
  f.pages.EstimatorHpMpField = "100 100";
  auto in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->level, 2);
  EXPECT_EQ(in->attribute, 0);

  // An obtained level above the current level is rejected.
  f.pages.EstimatorLevelField = "3";
  f.pages.EstimatorObtainedField = "5";
  EXPECT_FALSE(ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg));
  EXPECT_EQ(msg, "等級輸入錯誤");
  // The level is still wrong and the HP/MP is now wrong too; the message names HP/MP, so a later
  // failing check replaces the message of an earlier one, and with all four fields wrong the ratio
  // message is the one left.
  f.pages.EstimatorHpMpField = "100";
  EXPECT_FALSE(ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg));
  EXPECT_EQ(msg, "血魔輸入有誤");
  f.main.GradesField = "22 26 17";
  EXPECT_FALSE(ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg));
  EXPECT_EQ(msg, "檔次資料有誤");
  f.main.RatioField = "";
  EXPECT_FALSE(ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg));
  EXPECT_EQ(msg, "能力倍率有誤");

  // EstimateFromPage puts the same failure message into the result field.
  EstimateFromPage(f.pages, f.tools, f.main, f.options);
  EXPECT_EQ(f.pages.EstimatorResult, "能力倍率有誤");
}

TEST(Estimator, ObtainedAbilityReading) {
  std::array<int, 7> v{};
  // Five values give 5 and are reordered, with the fifth moved to second place: 100 30 20 25 60
  // becomes 100 60 30 20 25. Seven values give 7, and fewer than five give 0.
  EXPECT_EQ(ReadObtainedAbility("100 30 20 25 60", v), 5);
  EXPECT_EQ((std::array<int, 5>{v[0], v[1], v[2], v[3], v[4]}), (std::array<int, 5>{100, 60, 30, 20, 25}));
  EXPECT_EQ(ReadObtainedAbility("100 60 30 20 25", v), 5);  // already in order
  EXPECT_EQ(v[1], 60);
  EXPECT_EQ(ReadObtainedAbility("100 60 30 20 25 -5 80", v), 7);
  EXPECT_EQ(v[5], -5);
  EXPECT_EQ(v[6], 80);
  // A negative value in the seventh place is stored as positive, while the sixth keeps its sign.
  EXPECT_EQ(ReadObtainedAbility("100 60 30 20 25 5 -80", v), 7);
  EXPECT_EQ(v[5], 5);
  EXPECT_EQ(v[6], 80);  // only 精神 may be negative
  EXPECT_EQ(ReadObtainedAbility("100 60 30 20", v), 0);
  EXPECT_EQ(ReadObtainedAbility("", v), 0);
}

TEST(Estimator, LimitsNarrowTheGradeRanges) {
  Fixture f;
  std::string msg;
  f.pages.EstimatorLevelField = "20";
  f.pages.EstimatorHpMpField = "300 200";
  f.options.LimitsChanged = 1;
  f.tools.DropRangeField = kDefaultDropRange;
  auto in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
  ASSERT_TRUE(in);
  // The default drop range allows up to 4 under each grade, so 22 gives 18 to 22. A single group
  // fixes each drop exactly, so 22-1 = 21 and 19-2 = 17. With two groups, "a;b", the first gives
  // the largest drop and the second the smallest: 22 then ranges over 20 to 21 and 16 over 14 to
  // 15.
  EXPECT_EQ(in->lower, (std::array<int, 5>{18, 22, 13, 15, 12}));
  EXPECT_EQ(in->upper, (std::array<int, 5>{22, 26, 17, 19, 16}));
  f.tools.DropRangeField = "1 0 0 2 0";
  in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->lower, (std::array<int, 5>{21, 26, 17, 17, 16}));
  EXPECT_EQ(in->upper, in->lower);
  f.tools.DropRangeField = "2 2 2 2 2;1 0 0 0 1";
  in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->lower, (std::array<int, 5>{20, 24, 15, 17, 14}));
  EXPECT_EQ(in->upper, (std::array<int, 5>{21, 26, 17, 19, 15}));
  // Without the limits-changed flag the field is ignored.
  f.options.LimitsChanged = 0;
  in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
  EXPECT_EQ(in->lower, (std::array<int, 5>{18, 22, 13, 15, 12}));
}

TEST(Estimator, FullSearchFindsTheTruePet) {
  const Pet pets[] = {
      {{21, 26, 15, 19, 15}, {2, 2, 2, 2, 2}, 1, 30, 1},
      {{22, 24, 17, 18, 16}, {5, 0, 1, 4, 0}, 1, 45, 5},
      {{20, 26, 17, 19, 13}, {0, 5, 5, 0, 0}, 1, 12, 0},  // no attribute selected: no points
  };
  // Each pet's computed stats are typed into the page, and every reported range must contain the
  // true value.
  for (const Pet& p : pets) {
    SCOPED_TRACE(p.L);
    const StatSet s = p.Stats();
    Fixture f;
    f.pages.EstimatorLevelField = std::to_string(p.L);
    f.pages.EstimatorObtainedField = std::to_string(p.L0);
    // HP and MP may be followed by the labels 血 and 魔 instead of being separated by a space.
    f.pages.EstimatorHpMpField = std::to_string(T(s[kHp])) + "血" + std::to_string(T(s[kMp])) + "魔";
    f.pages.EstimatorAttribute = p.a;
    std::string msg;
    const auto in = ReadEstimatorInput(f.pages, f.tools, f.main, f.options, msg);
    ASSERT_TRUE(in);
    const EstimatorResult r = RunEstimator(*in);
    ASSERT_GT(r.kept, 0);
    const int truth[5] = {T(s[kAtk]), T(s[kDef]), T(s[kAgi]), T(s[kSpi]), T(s[kRec])};
    for (int k = 0; k < 5; ++k) {
      EXPECT_LE(r.statMin[k], truth[k]);
      EXPECT_GE(r.statMax[k], truth[k]);
    }
    int total = 0;
    for (int i = 0; i < 5; ++i) {
      total += p.g[i];
      EXPECT_LE(r.gradeMin[i], p.g[i]);
      EXPECT_GE(r.gradeMax[i], p.g[i]);
    }
    EXPECT_LE(r.totalMin, total);
    EXPECT_GE(r.totalMax, total);

    // The same answers with the quick rejections switched off.
    EstimatorInput all = *in;
    all.noQuickRejections = true;
    const EstimatorResult r2 = RunEstimator(all);
    EXPECT_EQ(r2.kept, r.kept);
    EXPECT_EQ(r2.statMin, r.statMin);
    EXPECT_EQ(r2.statMax, r.statMax);

    // The obtained ability of the true spread keeps the true pet.
    EstimatorInput withObtained = *in;
    // The obtained ability is the base BP alone, with no growth or points. Each stat is raised by
    // 0.00001 before truncation so that a value landing just under a whole number still truncates
    // to it.
    const Extended c = 0.2L + 0.045L * (p.L0 - 1);
    BpSet ob{};
    for (int i = 0; i < 5; ++i) ob[i] = static_cast<Extended>(p.g[i] + p.r[i]) * c;
    const StatSet os = StatsFromBp(ob);
    withObtained.obtainedCount = 5;
    for (int k = 0; k < 5; ++k) withObtained.obtained[k] = T(os[k] + 0.00001L);
    const EstimatorResult r3 = RunEstimator(withObtained);
    EXPECT_GT(r3.kept, 0);
    // Adding the obtained values can only narrow the answers, never add to them.
    EXPECT_LE(r3.kept, r.kept);
  }
}

TEST(Estimator, ReportAndClipboard) {
  const Pet p{{21, 26, 15, 19, 15}, {2, 2, 2, 2, 2}, 1, 30, 1};
  const StatSet s = p.Stats();
  Fixture f;
  f.pages.EstimatorLevelField = "30";
  f.pages.EstimatorHpMpField = std::to_string(T(s[kHp])) + " " + std::to_string(T(s[kMp]));
  f.pages.EstimatorAttribute = 1;
  const std::string clip = EstimateFromPage(f.pages, f.tools, f.main, f.options);
  // On the page, lines are separated by "\r" and each ends with a space; the clipboard starts with
  // the drop line and uses "\r\n".
  EXPECT_EQ(f.pages.EstimatorResult.rfind("攻擊 ", 0), 0u);
  EXPECT_NE(f.pages.EstimatorResult.find("\r防禦 "), std::string::npos);
  EXPECT_NE(f.pages.EstimatorResult.find("\r回復 "), std::string::npos);
  EXPECT_EQ(f.pages.EstimatorResult.back(), ' ');  // no line break after the last line
  // Clipboard: drop line first, "\r\n" line ends.
  EXPECT_NE(clip.find("檔"), std::string::npos);
  EXPECT_NE(clip.find("\r\n攻擊 "), std::string::npos);
  EXPECT_EQ(clip.find("\r防"), std::string::npos);

  // Quick estimate (mode 野): no drop line.
  f.options.CalcMode = kModeWild;
  const std::string quick = EstimateFromPage(f.pages, f.tools, f.main, f.options);
  EXPECT_EQ(quick.rfind("攻擊 ", 0), 0u);

  // Nothing fits: the no-answer text and no clipboard.
  f.options.CalcMode = kModeSmart;
  // HP 99999 cannot fit, so the clipboard is empty and the page shows the fixed three-line
  // no-answer text.
  f.pages.EstimatorHpMpField = "99999 5";
  EXPECT_EQ(EstimateFromPage(f.pages, f.tools, f.main, f.options), "");
  EXPECT_EQ(f.pages.EstimatorResult, "抱歉，無解。\r限制了演算法精度\r請嘗試其他加點");
}

TEST(Estimator, DropLineFormats) {
  EstimatorInput in;
  in.G = {22, 26, 17, 19, 16};
  EstimatorResult r;
  r.kept = 3;
  r.totalMin = r.totalMax = 100;
  r.gradeMin = r.gradeMax = {22, 26, 17, 19, 16};
  r.statMin = {10, 20, 30, 40, 50};
  r.statMax = {10, 22, 30, 40, 55};
  // The drop is the grade total (100) minus the found total, here 100 - 100 = 0. A stat whose
  // minimum equals its maximum is printed once; otherwise it is printed as min~max.
  EXPECT_EQ(FormatEstimatorReport(in, r).clipboard,
            "0檔\r\n攻擊 10 \r\n防禦 20~22 \r\n敏捷 30 \r\n精神 40 \r\n回復 50~55 ");
  r.totalMin = 96;
  r.totalMax = 98;
  r.gradeMin = {20, 26, 17, 19, 14};
  r.gradeMax = {21, 26, 17, 19, 16};
  // Totals 96 to 98 give 100-96 = 4 down to 100-98 = 2, written 4~2. Each attribute shows its
  // grade minus gradeMin, then minus gradeMax: 22-20 = 2 and 22-21 = 1 give 體2~1, while a grade
  // with no range, such as 26 to 26, gives 力0.
  EXPECT_EQ(
      FormatEstimatorReport(in, r).clipboard.substr(0, FormatEstimatorReport(in, r).clipboard.find("\r\n")),
      "4~2檔，體2~1 力0 防0 敏0 魔2~0 ");
}

}  // namespace
