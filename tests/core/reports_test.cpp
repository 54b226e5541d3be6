/*
 * Tests for the text reports. Distribution rows are checked for the single-pet and library
 * layouts, along with column padding and the summaries shown when answers are too many or stopped
 * early. The no-answer diagnostics are checked, including apparent grades compared against a plain
 * exact loop, and so is button visibility in the wild-answer window. AnalysisForm(false) is the
 * single-pet form and AnalysisForm(true) the library form; the library form moves headline
 * messages into statusCaption.
 */
#include "engine/reports.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/analysisformat.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

// Fills cells from index 0 in order; the cells after the last given value stay 0.
DistributionRow Row(std::initializer_list<double> v) {
  DistributionRow r{};
  int k = 0;
  for (double x : v) r[k++] = x;
  return r;
}

// A zero cell prints as six spaces so later columns keep their place. The row ends right after its
// last nonzero cell, so Row({100}) prints a single entry.
TEST(ReportRows, SinglePetDropRowKeepsColumnsAndStopsAfterLastEntry) {
  const std::string six(6, ' ');
  EXPECT_EQ(DropRowSingle("體 ", Row({0, 40, 0, 60, 0})), "體 " + six + " 40%  " + six + " 60%  ");
  EXPECT_EQ(DropRowSingle("魔 ", Row({100})), "魔 100%  ");
}

// Library cells show the grade count and a percentage with two decimals, except that a whole 100
// prints as "  100%". Empty cells before the first entry print as blanks. The growth row prints
// only the grades between the two limits given, here just 21.
TEST(ReportRows, LibraryRows) {
  EXPECT_EQ(DropRowLibrary("體", Row({0, 25, 75})), "體 |             |  1檔 25.00% |  2檔 75.00% |");
  EXPECT_EQ(DropRowLibrary("力", Row({0, 0, 100})),
            "力 |" + std::string(14, ' ') + std::string(13, ' ') + "|  2檔   100% |");
  DistributionRow g{};
  g[21] = 100;
  EXPECT_EQ(GrowthRowLibrary("體", g, 21, 21), "體 |  21檔   100% |");
}

TEST(ReportRows, ColumnPad) {
  // A width-5 column followed by a width-8 column: gap 6; two width-2 columns: gap 3.
  EXPECT_EQ(ColumnPadRight(5) + ColumnPadLeft(8) + 1, 6);
  EXPECT_EQ(std::max(ColumnPadRight(2) + ColumnPadLeft(2) + 1, 3), 3);
  // The pads reach zero at the extremes: no left pad for width 1 and no right pad for width 9.
  EXPECT_EQ(ColumnPadLeft(1), 0);
  EXPECT_EQ(ColumnPadRight(9), 0);
}

// With these values the drop range of each attribute is G − gradeMax to G − gradeMin: 0~2, 0~1, 0,
// 0, 0~2. The grades total 100, so totals 95 and 100 give a total drop range printed as "5~0".
RangeSummary Known(bool completed, long long count, int mode = 0) {
  RangeSummary s;
  s.speciesKnown = true;
  s.G = {22, 26, 17, 19, 16};
  s.count = count;
  s.completed = completed;
  s.mode = mode;
  s.gradeMin = {20, 25, 17, 19, 14};
  s.gradeMax = {22, 26, 17, 19, 16};
  s.totalMin = 95;
  s.totalMax = 100;
  return s;
}

TEST(ManyAnswers, SinglePetCompletedSpreadPrintsDistribution) {
  AnalysisForm f(false);
  f.analysisButtonVisible = f.detailsButtonVisible = f.filterButtonVisible = true;
  DistributionTable drop{};
  for (auto& r : drop) r[0] = 100;
  drop[1] = Row({0, 40, 0, 60, 0});
  WriteManyAnswersSummary(Known(true, 120), drop, {}, f);
  ASSERT_EQ(f.resultLines.size(), 8u);
  EXPECT_EQ(f.resultLines[0], "解超過100個，請參看結果範圍");
  EXPECT_EQ(f.resultLines[1], "總掉檔範圍：5~0");
  EXPECT_EQ(f.resultLines[2], "單項掉檔概率(二次分析改) 0檔->4檔");
  EXPECT_EQ(f.resultLines[4], "力 " + std::string(6, ' ') + " 40%  " + std::string(6, ' ') + " 60%  ");
  EXPECT_FALSE(f.analysisButtonVisible || f.detailsButtonVisible || f.filterButtonVisible);
}

// When gradeMin equals gradeMax, a single drop per attribute is printed: 22−21, 26−26, 17−17,
// 19−18, 16−16 gives 1 0 0 1 0.
TEST(ManyAnswers, AgreeingGradesPrintOneDropPerAttribute) {
  AnalysisForm f(false);
  RangeSummary s = Known(true, 100);
  s.gradeMin = s.gradeMax = {21, 26, 17, 18, 16};
  WriteManyAnswersSummary(s, {}, {}, f);
  ASSERT_EQ(f.resultLines.size(), 3u);
  EXPECT_EQ(f.resultLines[2], "各項掉檔：1 0 0 1 0");
}

// A stopped search prints the partial-range wording and the plain drop ranges, never a
// distribution. The library form joins both messages into its caption and labels each range with
// its attribute.
TEST(ManyAnswers, StoppedNeverPrintsDistribution) {
  AnalysisForm single(false), lib(true);
  WriteManyAnswersSummary(Known(false, 300), {}, {}, single);
  EXPECT_EQ(single.resultLines[0], "解超過100個，已強制中斷");
  EXPECT_EQ(single.resultLines[1], "請參看部分結果範圍");
  EXPECT_EQ(single.resultLines[3], "各項範圍：0~2 0~1 0 0 0~2");
  WriteManyAnswersSummary(Known(false, 300), {}, {}, lib);
  EXPECT_EQ(lib.statusCaption, "解超過100個，已強制中斷，請參看部分結果範圍");
  EXPECT_EQ(lib.resultLines[1], "各項範圍： 體力 0~2 力量 0~1 強度 0 敏捷 0 魔法 0~2 ");
}

// In mode 8, 150 completed answers still get the ordinary caption; the mixed caption starts at
// 151. A search marked partial at exactly 150 also gets it.
TEST(ManyAnswers, MixedCaptionFrom151) {
  AnalysisForm lib(true);
  WriteManyAnswersSummary(Known(true, 150, 8), {}, {}, lib);
  EXPECT_EQ(lib.statusCaption, "解超過100個，請參看結果範圍");
  WriteManyAnswersSummary(Known(true, 151, 8), {}, {}, lib);
  EXPECT_EQ(lib.statusCaption, "混加解超過150個，以下為 部分結果 的範圍 。請限定加點種類及範圍");
  // Stopped at 150 exactly: more may exist, so the 150 are a part.
  RangeSummary stopped = Known(true, 150, 8);
  stopped.partial = true;
  WriteManyAnswersSummary(stopped, {}, {}, lib);
  EXPECT_EQ(lib.statusCaption, "混加解超過150個，以下為 部分結果 的範圍 。請限定加點種類及範圍");
}

// With the species unknown, growth ranges replace drop ranges. The library form prints a growth
// distribution while each spread stays within a few grades: grade 21 shows as an empty cell
// between 20 and 22. Once attribute 0 spans 20..30, only ranges are printed.
TEST(ManyAnswers, SpeciesUnknown) {
  RangeSummary s;
  s.count = 200;
  s.gradeMin = {20, 25, 17, 19, 14};
  s.gradeMax = {22, 26, 17, 19, 16};
  s.totalMin = 95;
  s.totalMax = 100;
  AnalysisForm single(false), lib(true);
  WriteManyAnswersSummary(s, {}, {}, single);
  EXPECT_EQ(single.resultLines[0], "總成長範圍：95~100  各項範圍：");
  EXPECT_EQ(single.resultLines[1], "20~22 25~26 17 19 14~16");
  DistributionTable growth{};
  growth[0][20] = 50;
  growth[0][22] = 50;
  WriteManyAnswersSummary(s, {}, growth, lib);
  EXPECT_EQ(lib.resultLines[0], "總成長範圍：95~100");
  EXPECT_EQ(lib.resultLines[1], "單項成長檔的期望值(二次分析·改)");
  EXPECT_EQ(lib.resultLines[2], "體 |  20檔 50.00% |              |  22檔 50.00% |");
  s.gradeMax[0] = 30;  // a spread of more than five grades: ranges only
  WriteManyAnswersSummary(s, {}, growth, lib);
  EXPECT_EQ(lib.resultLines[1], "各項成長範圍： 體力 20~30 力量 25~26 強度 17 敏捷 19 魔法 14~16");
}

// Mixed mode (mode 8) with no grades entered gives the single message. The library form shows it
// as its caption and leaves resultLines empty.
TEST(NoAnswer, MixedWithoutGradesHasOneMessage) {
  NoAnswerInput in;
  in.mode = 8;
  AnalysisForm single(false), lib(true);
  WriteNoAnswer(in, single);
  EXPECT_EQ(single.resultLines, std::vector<std::string>{"混加模式必須輸入檔次資料"});
  WriteNoAnswer(in, lib);
  EXPECT_TRUE(lib.resultLines.empty());
  EXPECT_EQ(lib.statusCaption, "混加模式必須輸入檔次資料");
}

TEST(NoAnswer, DiagnosticsWithApparentGrades) {
  // A level-1 pet: BP 0.2·(u + 2) at grade u with an average bonus; BP 4.4 = grade 20.
  NoAnswerInput in;
  in.bpMin = {4.35, 5.0, 3.0, 3.6, 3.0};
  in.bpMax = {4.45, 5.1, 3.1, 3.7, 3.1};
  AnalysisForm single(false), lib(true);
  WriteNoAnswer(in, single);
  // Every number under its label: the BP range and the apparent grade of each attribute.
  EXPECT_EQ(single.resultLines,
            (std::vector<std::string>{"無解，請參考BP檢查設定和輸入", "      BP下限  BP上限 表觀檔次",
                                      "體力    4.35    4.45    20.00", "力量    5.00    5.10    23.00",
                                      "強度    3.00    3.10    13.00", "速度    3.60    3.70    16.25",
                                      "魔法    3.00    3.10    13.00", "總檔次85"}));
  // The total 85 is the rounded sum 20 + 23 + 13 + 16.25 + 13 = 85.25. The library form prints BP
  // lower bounds, then later the apparent grades on one line.
  WriteNoAnswer(in, lib);
  EXPECT_EQ(lib.statusCaption, "無解，請參考BP範圍和表觀檔次檢查設定和輸入");
  EXPECT_EQ(lib.resultLines[0], "體力 4.35  力量 5.00  強度 3.00  速度 3.60  魔法 3.00");
  EXPECT_EQ(lib.resultLines[3], "體20.00/力23.00/防13.00/敏16.25/魔13.00 總檔次85");
}

// The apparent grade as the plain exact loop finds it, for the comparison below.
double ApparentGradeByExactLoop(Extended bpMin, Extended bpMax, Extended p, int delta, Extended f1) {
  // Grade u spans BP lo..hi. The first u whose span covers the whole BP range returns the
  // midpoint's fractional place inside it. Failing that, the first u whose upper sum lies within
  // the range returns u itself. The order matters: a range inside one span must get a fraction,
  // not a whole grade. If no grade up to 110 fits, the result is 0.
  for (int u = 1; u <= 110; ++u) {
    const Extended hi = delta * Growth(u) + (u + 2) * f1 + p;
    const Extended lo = delta * Growth(u - 1) + (u + 1) * f1 + p;
    if (hi >= bpMax && lo <= bpMin)
      return hi > lo ? static_cast<double>(((bpMax + bpMin) / 2 - lo) / (hi - lo) + u - 1) : u;
    if (bpMin <= hi && hi <= bpMax) return u;
  }
  return 0;
}

// 20000 seeded trials draw random levels, ratios, growth deltas and added points. Every BP range
// ends exactly on a grade's lo or hi sum, on one of their floating neighbours, or a little off
// them. Each apparent grade must then equal the exact loop's result without points, wherever that
// loop finds one. The total, compared only in sub-mode 0, must equal the rounded sum of the loop
// run with the added points.
TEST(NoAnswer, ApparentGradesAgreeWithTheExactLoopAtEveryEdge) {
  // BP ranges whose ends are the very sums the search compares with (and their neighbours
  // one unit in the last place away), where a shortcut in doubles would first go wrong.
  std::mt19937 random(7);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 20000; ++trial) {
    NoAnswerInput in;
    in.subMode = pick(0, 2);
    in.delta = pick(0, 3) == 0 ? 0 : pick(1, 140);
    in.obtainedLevel = pick(1, 100);
    in.m = pick(0, 3) == 0 ? Extended(1) : Extended(pick(1, 40)) / 10;
    // f1 is the per-grade factor the loop and the code share: 0.2 times the ratio plus 0.044 for
    // each level after the first at which the pet was obtained.
    const Extended f1 = 0.2L * in.m + 0.044L * (in.obtainedLevel - 1);
    for (int j = 0; j < 5; ++j) {
      in.points[j] = pick(0, 2) == 0 ? Extended(0) : Extended(pick(0, 300));
      const int u = pick(1, 110);
      const Extended p = pick(0, 1) ? in.points[j] : Extended(0);
      const Extended hi = in.delta * Growth(u) + (u + 2) * f1 + p;
      const Extended lo = in.delta * Growth(u - 1) + (u + 1) * f1 + p;
      const Extended ends[] = {hi,
                               lo,
                               std::nextafter(hi, Extended(0)),
                               std::nextafter(lo, Extended(1e9)),
                               hi + pick(-50, 50),
                               lo - pick(0, 3)};
      Extended a = ends[pick(0, 5)], b = ends[pick(0, 5)];
      if (a > b) std::swap(a, b);
      in.bpMin[j] = a;
      in.bpMax[j] = b;
    }
    const ApparentGrades got = ComputeApparentGrades(in);
    for (int j = 0; j < 5; ++j) {
      const double plain = ApparentGradeByExactLoop(in.bpMin[j], in.bpMax[j], 0, in.delta, f1);
      // The last pass (no added points) gives every attribute its final value.
      if (plain != 0) {
        ASSERT_EQ(got.z[j], plain) << "trial " << trial << " attribute " << j;
      }
    }
    if (in.subMode == 0) {
      double sum = 0;
      for (int j = 0; j < 5; ++j) {
        // The total is the first pass's (with the added points).
        sum += ApparentGradeByExactLoop(in.bpMin[j], in.bpMax[j], in.points[j], in.delta, f1);
      }
      ASSERT_EQ(got.total, RoundInt(sum)) << "trial " << trial;
    }
  }
}

// With no consistent answer the window returns true and shows only the no-answer message; the
// library form puts it in its caption. One consistent answer returns false, hides the filter
// button and shows the other three. Three answers with the flag false show the filter button and
// hide the analysis button.
TEST(WildWindow, ButtonsByConsistentCount) {
  AnalysisForm f(false);
  EXPECT_TRUE(PrepareWildWindow(0, true, f));
  EXPECT_EQ(f.resultLines, std::vector<std::string>{"無解，請檢查資料"});
  EXPECT_FALSE(PrepareWildWindow(1, true, f));
  EXPECT_FALSE(f.filterButtonVisible);
  EXPECT_TRUE(f.detailsButtonVisible && f.analysisButtonVisible && f.probableButtonVisible);
  PrepareWildWindow(3, false, f);
  EXPECT_TRUE(f.filterButtonVisible);
  EXPECT_FALSE(f.analysisButtonVisible);
  AnalysisForm lib(true);
  PrepareWildWindow(0, true, lib);
  EXPECT_EQ(lib.statusCaption, "無解，請檢查資料");
  EXPECT_TRUE(lib.resultLines.empty());
}

}  // namespace
}  // namespace zorvane
