/*
 * Checks how answer records become the text of the analysis form, and how the filter, probability
 * panel, conversion grid, copy text and view buttons change it. Records are fixed arrays of
 * doubles, 44 slots for levelled pets and 22 for wild ones, passed by pointer to ListAnswers
 * together with a ListContext. AnalysisForm collects everything the calls produce: result lines,
 * header and caption texts, counts and visibility flags. The filter tests share one FilterRig, and
 * Fill must run before SelectProcedure and ApplyFilterPick because it builds the selectors those
 * calls read. The format tests compare FloatToStr against detail::FloatToStrExact on values close
 * to a grid of ten-thousandths.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/analysisformat.h"
#include "engine/analysislist.h"
#include "model/rounding.h"

namespace zorvane {
namespace {

using Rec = std::array<double, 44>;

// Builds a levelled record. Grades go into kGrade and bonuses into kBonus, and kTotal is their
// grade sum, so {22,26,17,19,16} gives 100. Weight, series (default 0) and obtained level (default
// 1) are set too; every other slot stays zero.
Rec Levelled(std::array<int, 5> g, std::array<int, 5> r, double weight, int series = 0, int l0 = 1) {
  Rec v{};
  for (int j = 0; j < 5; ++j) {
    v[rec::kGrade + j] = g[j];
    v[rec::kBonus + j] = r[j];
    // This can accumulate only because `Rec v{}` zero-initialises every slot.
    v[rec::kTotal] += g[j];
  }
  v[rec::kWeight] = weight;
  v[rec::kSeries] = series;
  v[rec::kObtLevel] = l0;
  return v;
}

// The pointers aim into the elements of v, so they stay valid only while that vector is alive and
// unchanged.
std::vector<const double*> Ptrs(const std::vector<Rec>& v) {
  std::vector<const double*> out;
  for (const auto& r : v) out.push_back(r.data());
  return out;
}

// A known species whose reference grades G are the ones the rows below are compared with; a grade
// one below G shows as a drop of 1.
ListContext Known() {
  ListContext c;
  c.speciesKnown = true;
  c.G = {22, 26, 17, 19, 16};
  return c;
}

// The answers differ only in 力, where 25 is one below G's 26. So rows print drops 0 and 1 with
// weights 60.00% and 40.00%, and a drop table follows. Ten lines: header, two rows, a blank line,
// the table title and five attribute rows. The 力 row splits 60%/40% at drops 0 and 1.
// singleAnswerText stays empty because more than one answer is listed.
TEST(Outputa, LevelledKnownWithDisagreeingAnswersPrintsSureDropsAndTable) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 60),
                           Levelled({22, 25, 17, 19, 16}, {2, 3, 2, 2, 1}, 40)};
  AnalysisForm f(false);
  ListAnswers(f, Known(), true, Ptrs(recs));
  ASSERT_EQ(f.resultLines.size(), 10u);
  EXPECT_EQ(f.resultLines[0], "計算結果 穩掉: 0體 0力 0防 0敏 0魔");
  EXPECT_EQ(f.resultLines[1], " 0檔 0 0 0 0 0 22222 60.00%");
  EXPECT_EQ(f.resultLines[2], " 1檔 0 1 0 0 0 23221 40.00%");
  EXPECT_EQ(f.resultLines[3], " ");
  EXPECT_EQ(f.resultLines[4], "單項掉檔概率(二次分析改) 0檔->4檔");
  EXPECT_EQ(f.resultLines[5], "體 100%  ");
  EXPECT_EQ(f.resultLines[6], "力  60%   40%  ");
  EXPECT_EQ(f.listedCount, 2);
  EXPECT_EQ(f.singleAnswerText, "");
}

// A single answer gets no drop table. With completed false the header is the interrupted text.
// Grade 21 against 22 is drop 1, bonus 10 prints as "a", and weight 100 prints as "100%" rather
// than "100.00%". The row is also kept as singleAnswerText.
TEST(Outputa, LevelledKnownAgreeingAnswersHaveColonHeaderAndNoTable) {
  std::vector<Rec> recs = {Levelled({21, 26, 17, 19, 16}, {10, 0, 0, 0, 0}, 100)};
  AnalysisForm f(false);
  ListContext c = Known();
  c.completed = false;
  ListAnswers(f, c, true, Ptrs(recs));
  ASSERT_EQ(f.resultLines.size(), 2u);
  EXPECT_EQ(f.resultLines[0], "已強制中斷：");
  EXPECT_EQ(f.resultLines[1], " 1檔 1 0 0 0 0 a0000 100%");
  EXPECT_EQ(f.singleAnswerText, f.resultLines[1]);
}

// The no-points header appears at 10 levels gained but not at 20, where the plain header returns.
// Setting extraRestriction replaces both with its own header.
TEST(Outputa, HeaderOfTheNoPointsAssumption) {
  std::vector<Rec> recs = {Levelled({21, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 100)};
  AnalysisForm f(false);
  ListContext c = Known();
  c.noPointsAssumption = true;
  c.levelsGained = 10;
  ListAnswers(f, c, true, Ptrs(recs));
  EXPECT_EQ(f.resultLines[0], "智能推斷未加點·謹防被騙，結果：");
  c.levelsGained = 20;
  ListAnswers(f, c, true, Ptrs(recs));
  EXPECT_EQ(f.resultLines[0], "計算結果：");
  c.extraRestriction = true;
  ListAnswers(f, c, true, Ptrs(recs));
  EXPECT_EQ(f.resultLines[0], "帶額外限定：");
}

// With a series and an obtained level, each row gains "3系" before a one-decimal percentage and the
// obtained level after it. The record with kTolerance set puts "*" where the other row has a
// space.
TEST(Outputa, LevelledSeriesObtainedLevelAndTolerance) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 70, 3, 20),
                           Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 1, 3}, 30, 3, 20)};
  recs[1][rec::kTolerance] = 1;
  AnalysisForm f(false);
  ListContext c = Known();
  c.obtainedLevel = 20;
  c.typedObtainedLevel = 1;
  ListAnswers(f, c, true, Ptrs(recs));
  EXPECT_EQ(f.resultLines[1], " 0檔 0 0 0 0 0 22222 3系70.0% 20練");
  EXPECT_EQ(f.resultLines[2], " 0檔 0 0 0 0 0 22213 3系30.0%*20練");
}

// Without species knowledge, rows start with the grade total (100, and 9+26+17+19+16 = 87)
// right-aligned in three columns. They then list the raw grades padded to two columns.
TEST(Outputa, LevelledSpeciesUnknown) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 50),
                           Levelled({9, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 50)};
  AnalysisForm f(false);
  ListAnswers(f, ListContext{}, true, Ptrs(recs));
  EXPECT_EQ(f.resultLines[0], "計算結果：");
  EXPECT_EQ(f.resultLines[1], "100檔 22 26 17 19 16 22222 50.00%");
  EXPECT_EQ(f.resultLines[2], " 87檔  9 26 17 19 16 22222 50.00%");
}

// Builds a wild record with the five values at wX, a probability at wProb and wConsistent set to
// 1.
std::array<double, 22> Wild(std::array<int, 5> x, double prob) {
  std::array<double, 22> v{};
  for (int j = 0; j < 5; ++j) v[rec::wX + j] = x[j];
  v[rec::wProb] = prob;
  v[rec::wConsistent] = 1;
  return v;
}

// 32 is 10 above G's 22, and that difference prints as "a" in the first attribute column. The
// single row ends in "100%". The header keeps a trailing space in this case, and the total drop
// range is recorded with minimum 0.
TEST(Outputa, WildKnownDifferenceOfTenPrintsA) {
  std::vector<std::array<double, 22>> recs = {Wild({32, 26, 17, 19, 16}, 100)};
  std::vector<const double*> p = {recs[0].data()};
  AnalysisForm f(false);
  ListContext c = Known();
  c.consistentCount = 1;
  c.sureDrops = {0, 0, 0, 0, 0};
  ListAnswers(f, c, false, p);
  ASSERT_EQ(f.resultLines.size(), 2u);
  EXPECT_EQ(f.resultLines[0], "計算結果： ");
  EXPECT_EQ(f.resultLines[1], " 0檔  a 0 0 0 0 100%");
  EXPECT_TRUE(f.totalRangeSet);
  EXPECT_EQ(f.totalDropMin, 0);
}

// With no consistent answer the whole list is the one no-solution line, and the details, analysis
// and filter buttons are hidden even though they were visible before the call.
TEST(Outputa, WildKnownWithoutConsistentAnswer) {
  std::vector<std::array<double, 22>> recs = {Wild({40, 26, 17, 19, 16}, 0)};
  std::vector<const double*> p = {recs[0].data()};
  AnalysisForm f(false);
  f.detailsButtonVisible = f.filterButtonVisible = true;
  ListContext c = Known();
  c.consistentCount = 0;
  ListAnswers(f, c, false, p);
  EXPECT_EQ(f.resultLines, std::vector<std::string>{"無解"});
  EXPECT_FALSE(f.detailsButtonVisible || f.analysisButtonVisible || f.filterButtonVisible);
}

// Unknown wild species: the rows carry no probability column. They differ only in 防 (17 against
// 8), and their lead numbers differ by the same 9.
TEST(Outputa, WildUnknownSpecies) {
  std::vector<std::array<double, 22>> recs = {Wild({32, 26, 17, 19, 16}, 0), Wild({32, 26, 8, 19, 16}, 0)};
  std::vector<const double*> p = {recs[0].data(), recs[1].data()};
  AnalysisForm f(false);
  ListAnswers(f, ListContext{}, false, p);
  EXPECT_EQ(f.resultLines[0], "計算結果：");
  EXPECT_EQ(f.resultLines[1], "100檔 32 26 17 19 16 ");
  EXPECT_EQ(f.resultLines[2], " 91檔 32 26  8 19 16 ");
}

// The library form (true) prints a pipe-separated table. Obtained stats come from kObtStats with
// one decimal, and the second record's point value of 12 shows as "+12,1" where the first has "
// 0". Weight and bonus digits come last. The header is kept in headerText, and statusCaption
// starts with the sure drops.
TEST(OutputaTable, LibraryHeaderAndRows) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 60),
                           Levelled({22, 25, 17, 19, 16}, {2, 3, 2, 2, 1}, 40)};
  for (auto& r : recs)
    for (int k = 0; k < 5; ++k) r[rec::kObtStats + k] = 100 + 10 * k;
  recs[1][rec::kPoints + 1] = 12;
  AnalysisForm f(true);
  ListAnswers(f, Known(), true, Ptrs(recs));
  ASSERT_GE(f.resultLines.size(), 3u);
  // 生命…敏捷 of a levelled pet are its stats when obtained: the lead cell says so.
  EXPECT_EQ(f.resultLines[0].rfind("入手時", 0), 0u);
  EXPECT_EQ(f.resultLines[1], " 0檔 |100.0|110.0|120.0|130.0|140.0|  0 |    0|  0 |  0 |  0 |60.00% 22222");
  EXPECT_EQ(f.resultLines[2], " 1檔 |100.0|110.0|120.0|130.0|140.0|  0 |+12,1|  0 |  0 |  0 |40.00% 23221");
  EXPECT_EQ(f.headerText, f.resultLines[0]);
  EXPECT_EQ(f.distributionTitle, "單項掉檔的期望值(二次分析·改)");
  EXPECT_EQ(f.statusCaption, "穩掉檔： 0體 0力 0防 0敏 0魔");
}

TEST(OutputaTable, SeriesColumnStandsApartUnderItsTitle) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 100)};
  for (int k = 0; k < 5; ++k) recs[0][rec::kObtStats + k] = 100 + 10 * k;
  recs[0][rec::kSeries] = 3;
  ListContext c = Known();
  c.obtainedLevel = 30;
  c.typedObtainedLevel = 30;
  AnalysisForm f(true);
  ListAnswers(f, c, true, Ptrs(recs));
  ASSERT_GE(f.resultLines.size(), 2u);
  const std::string& header = f.resultLines[0];
  const std::string& row = f.resultLines[1];
  // The last grade title and the series title are two words, not "魔法系".
  EXPECT_NE(header.find("魔法 系"), std::string::npos) << header;
  // The series digit stands under its title: the same display column.
  const size_t title = header.find("系");
  ASSERT_NE(title, std::string::npos);
  const size_t digit = row.find("| 3 ");
  ASSERT_NE(digit, std::string::npos) << row;
  // digit is the position of '|', so digit + 2 is where "3" begins. Widths are compared with
  // DisplayWidth because CJK titles take two columns while their byte counts differ.
  EXPECT_EQ(DisplayWidth(header.substr(0, title)), DisplayWidth(row.substr(0, digit + 2))) << header << "\n"
                                                                                           << row;
}

// With five listed rows, a first visible row of 6 (past the list) shows the distribution title, 5
// shows nothing, and 2 shows the header.
TEST(OutputaTable, StatusCaptionFollowsScrolling) {
  AnalysisForm f(true);
  f.detailsButtonVisible = true;
  f.listedCount = 5;
  f.headerText = std::string(1, 'H');
  f.distributionTitle = std::string(1, 'D');
  f.firstVisibleRow = 6;
  UpdateStatusCaption(f);
  EXPECT_EQ(f.statusCaption, "D");
  f.firstVisibleRow = 5;
  UpdateStatusCaption(f);
  EXPECT_EQ(f.statusCaption, "");
  f.firstVisibleRow = 2;
  UpdateStatusCaption(f);
  EXPECT_EQ(f.statusCaption, "H");
}

// The quick text of numbers near the grid of ten-thousandths against the exact conversion:
// grid points reached through arithmetic, and points moved by a few units of the 15th to
// 19th significant digit (where the 15-digit text starts to differ from the grid point).
TEST(Format, FloatTextOnTheGridIsTheExactText) {
  // A fixed seed keeps the 3000 random cases the same on every run.
  std::mt19937 rng(77);
  std::vector<Extended> values{0.001L, 0.0015L, 9999999999.9999L, 1000, 100.01L, -0.25L, 12.34L,
                               1e-4L,  1e10L};
  for (int n = 0; n < 3000; ++n) {
    // units / 10000 is multiplied by 10 for scale + 3 times, that is 0 to 12 times, so values
    // range over many magnitudes.
    const int scale = std::uniform_int_distribution<int>(-3, 9)(rng);
    const long long units = std::uniform_int_distribution<long long>(1, 99999)(rng);
    Extended v = static_cast<Extended>(units) / 10000.0L;
    for (int k = 0; k < scale + 3; ++k) v *= 10;
    v = RoundHalfEven(v * 10000.0L) / 10000.0L;  // a grid point as the model computes one
    if (n % 2) v = -v;
    values.push_back(v);
    // The same grid point reached again through arithmetic that may leave rounding noise in the
    // last bits.
    values.push_back(v * 3 / 3);
    values.push_back(v + 0.01L - 0.01L);
    for (int digit = 14; digit <= 19; ++digit) {
      // One unit of the (digit+1)-th significant digit: for v = 12.34, floor(log10) is 1, so digit
      // 14 gives a step of 1e-13.
      const Extended step = std::pow(10.0L, std::floor(std::log10(std::fabs(v))) - digit);
      for (int m : {1, 4, 5, 6, 9}) values.push_back(v + m * step), values.push_back(v - m * step);
    }
  }
  // Counts mismatches and stops after the eleventh, so one failure cannot flood the output with
  // thousands of lines.
  int differ = 0;
  for (Extended v : values) {
    EXPECT_EQ(FloatToStr(v), detail::FloatToStrExact(v)) << static_cast<double>(v);
    differ += FloatToStr(v) != detail::FloatToStrExact(v);
    if (differ > 10) break;
  }
}

// Integers print with no decimal point, yet FloatDecimals counts them as one decimal. Two CJK
// characters are 4 columns wide, so padding to 6 adds two spaces. RoundInt rounds halves to even
// (2.5 → 2, 3.5 → 4).
TEST(Format, FloatTextAndDisplayWidth) {
  EXPECT_EQ(FloatToStr(12.5), "12.5");
  EXPECT_EQ(FloatToStr(3), "3");
  EXPECT_EQ(FloatDecimals(3), 1);
  EXPECT_EQ(FloatDecimals(1.25), 2);
  EXPECT_EQ(DisplayWidth("生命"), 4);
  EXPECT_EQ(PadLeftDisplay("生命", 6), "  生命");
  EXPECT_EQ(RoundInt(2.5), 2);
  EXPECT_EQ(RoundInt(3.5), 4);
  EXPECT_EQ(BonusDigit(10), "a");
}

}  // namespace
}  // namespace zorvane

#include "engine/analysisfilter.h"
#include "engine/probability.h"

namespace zorvane {
namespace {

// Builds a candidate with obtained BP 4+j, the current BP bpNow, and two obtained-stat slots: +5 =
// spirit and +6 = 100. The later tests pick these slots as 精神 and 回復.
Candidate Cand(std::array<int, 5> g, std::array<int, 5> r, double spirit, std::array<double, 5> bpNow = {}) {
  Candidate c;
  for (int j = 0; j < 5; ++j) {
    c.v[Candidate::kGrowth + j] = g[j];
    c.v[Candidate::kBonus + j] = r[j];
    c.v[Candidate::kObtainedBp + j] = 4 + j;
    c.v[Candidate::kBp + j] = bpNow[j];
  }
  c.v[Candidate::kObtainedStats + 5] = spirit;
  c.v[Candidate::kObtainedStats + 6] = 100;
  c.v[Candidate::kObtainedLevel] = 1;
  return c;
}

// answers and analysis are declared before fc, so they are already constructed when fc is built
// from them.
struct FilterRig {
  AnswerTables answers;
  DropAnalysisState analysis;
  AnalysisForm form{false};
  FilterContext fc{answers, analysis, Known(), true, true, {22, 26, 17, 19, 16}, 30, false, nullptr};
  // Builds the selectors from the candidates; five tells whether five stats were typed. It then
  // puts the form in the filter-open state, which the pick tests expect to be undone.
  void Fill(bool five = true) {
    std::vector<const double*> p;
    for (const auto& c : answers.candidates) p.push_back(c.v.data());
    FillSelectors(form, true, p, five);
    form.filterPanelVisible = true;
    form.resultListVisible = false;
    form.openView = 1;
  }
};

// Spirit values 105.4 and 107.9 give selector 0 an entry of 107 at index 1. Picking it keeps only
// the second candidate, lists it as bonus 32221 with 100%, closes the panel and returns the form
// to view 0.
TEST(Filter, PickingOneSpiritValueListsOneAnswerAndClosesThePanel) {
  FilterRig r;
  r.answers.candidates = {Cand({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 105.4),
                          Cand({22, 26, 17, 19, 16}, {3, 2, 2, 2, 1}, 107.9)};
  r.answers.count = 2;
  r.Fill();
  EXPECT_EQ(r.form.selectorCount, 1);
  ASSERT_TRUE(r.form.selectors[0].hasSelector);
  EXPECT_EQ(r.form.selectors[0].values[1].value, 107);
  SelectProcedure(r.form, 1);
  ApplyFilterPick(r.form, r.fc, 0);
  ASSERT_EQ(r.answers.filteredCandidates.size(), 1u);
  EXPECT_EQ(r.form.listedCount, 1);
  EXPECT_FALSE(r.form.filterPanelVisible);
  EXPECT_TRUE(r.form.resultListVisible);
  EXPECT_EQ(r.form.openView, 0);
  EXPECT_EQ(r.form.resultLines[1], " 0檔 0 0 0 0 0 32221 100%");
}

// Without five typed stats, FillSelectors offers no selector at all.
TEST(Filter, SpiritSelectorsOnlyWhenFiveStatsWereTyped) {
  FilterRig r;
  r.answers.candidates = {Cand({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 105.4),
                          Cand({22, 26, 17, 19, 16}, {3, 2, 2, 2, 1}, 107.9)};
  r.Fill(false);
  EXPECT_EQ(r.form.selectorCount, 0);
  EXPECT_FALSE(r.form.selectors[0].visible);
}

// Skipping lists every candidate and clears the pending filter request.
TEST(Filter, SkipWithoutChoiceListsAllAnswers) {
  FilterRig r;
  r.answers.candidates = {Cand({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 105.4),
                          Cand({22, 26, 17, 19, 16}, {3, 2, 2, 2, 1}, 107.9)};
  r.answers.count = 2;
  r.Fill();
  SkipFilter(r.form, r.fc);
  EXPECT_EQ(r.answers.filteredCandidates.size(), 2u);
  EXPECT_EQ(r.form.listedCount, 2);
  EXPECT_FALSE(r.form.filterRequest);
  EXPECT_FALSE(r.form.filterPanelVisible);
}

TEST(Filter, CurrentBpOfAFiveStepGradeMatchesWithinTheStep) {
  FilterRig r;
  // Growth grade 20 (a multiple of 5): a BP 0.005 below 21 still matches 21 when h >= 0.005.
  r.answers.candidates = {Cand({20, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 100, {20.995, 1, 1, 1, 1}),
                          Cand({20, 26, 17, 19, 16}, {3, 2, 2, 2, 1}, 100, {21.3, 1, 1, 1, 1})};
  r.answers.count = 2;
  r.Fill();
  // Both BP values, 20.995 and 21.3, fall under entry 21 of selector 7, so the pick keeps both.
  ASSERT_TRUE(r.form.selectors[7].hasSelector);
  EXPECT_EQ(r.form.selectors[7].values[1].value, 21);
  SelectProcedure(r.form, 1);
  ApplyFilterPick(r.form, r.fc, 7);
  EXPECT_EQ(r.answers.filteredCandidates.size(), 2u);
}

TEST(Filter, AChoiceThatLeavesNothingMarksTheSelector) {
  FilterRig r;
  r.answers.candidates = {Cand({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 105.4),
                          Cand({22, 26, 17, 19, 16}, {3, 2, 2, 2, 1}, 107.9)};
  r.answers.candidates[1].v[Candidate::kObtainedStats + 6] = 90;
  r.answers.count = 2;
  r.Fill();
  SelectProcedure(r.form, 0);
  ApplyFilterPick(r.form, r.fc, 0);  // 精神 105: the first answer
  SelectProcedure(r.form, 0);
  ApplyFilterPick(r.form, r.fc, 1);  // 回復 100 with 精神 105: still the first, fine
  EXPECT_EQ(r.answers.filteredCandidates.size(), 1u);
  SelectProcedure(r.form, 1);
  ApplyFilterPick(r.form, r.fc, 1);  // 回復 90 with 精神 105: nothing
  // A pick that leaves no candidate relabels its selector instead of emptying the list.
  EXPECT_EQ(r.form.selectors[1].label, "選錯");
}

// After calculation, the plain form rewrites all five upper bounds to "0" and prints the sum
// result with a colon and two decimals. The library form rewrites them to 4,4,0,4,4 and prints the
// range result with a full-width colon and no decimals.
TEST(ProbabilityPanel, ShortcutsAndResultTexts) {
  const DropAnalysisState analysis;
  AnalysisForm f(false);
  f.upperTexts = {"1", "c", "2", "3", "4"};
  f.rangeText = "0 1 4 0 4";
  CalculateDropProbability(f, analysis);
  EXPECT_EQ(f.upperTexts, (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(f.sumResult, ":0.00%");
  AnalysisForm lib(true);
  lib.upperTexts = {"1", "1", "d", "1", "1"};
  CalculateDropProbability(lib, analysis);
  EXPECT_EQ(lib.upperTexts, (std::array<std::string, 5>{"4", "4", "0", "4", "4"}));
  EXPECT_EQ(lib.rangeResult, "：0%");
  PrefillProbabilityPanel(f, {0, 1, 2, 1, 4});
  EXPECT_EQ(f.sumLimitText, "2");
  EXPECT_EQ(f.rangeText, "0 1 4 1 4");
  EXPECT_EQ(f.lowerTexts[4], "4");
}

// Grades fill the grid with one decimal, and the caption follows the chosen column: 0 gives "加點"
// and 2 gives "力量".
TEST(WildConversion, GradesAtTargetLevels) {
  AnalysisForm f(false);
  ConversionInput in;
  in.grade = {20, 30, 11, 25, 26};
  in.bonus = {2, 2, 2, 2, 2};
  in.obtainedLevel = 1;
  FillConversionGrid(f, in, 0);
  EXPECT_EQ(f.conversionGrid[0][0], "20.0");
  EXPECT_EQ(f.conversionGrid[3][1], "30.0");
  EXPECT_EQ(f.addPointCaption, "加點");
  FillConversionGrid(f, in, 2);
  EXPECT_EQ(f.addPointCaption, "力量");
  // Obtained at level 100: no target level lies above it.
  AnalysisForm g(false);
  in.obtainedLevel = 101;
  FillConversionGrid(g, in, 0);
  for (const auto& row : g.conversionGrid)
    for (const auto& cell : row) EXPECT_EQ(cell, "");
}

// For a known species the copy gives the total drop range (0~1) and per-attribute ranges, joined
// by CRLF. A single answer gives only its total. An unknown species prints grade totals and grades
// instead, and a list with no rows copies as empty.
TEST(Copy, LevelledKnownAndUnknown) {
  std::vector<Rec> recs = {Levelled({22, 26, 17, 19, 16}, {2, 2, 2, 2, 2}, 60),
                           Levelled({22, 25, 17, 19, 16}, {2, 3, 2, 2, 1}, 40)};
  AnalysisForm f(false);
  f.listedCount = 2;
  CopyContext cc;
  cc.levelled = true;
  cc.speciesKnown = true;
  cc.G = {22, 26, 17, 19, 16};
  EXPECT_EQ(CopyText(f, cc, Ptrs(recs)), "簡單結果:0~1檔\r\n體0 力0~1 防0 敏0 魔0 ");
  std::vector<Rec> same = {recs[0]};
  EXPECT_EQ(CopyText(f, cc, Ptrs(same)), "簡單結果:0檔 ");
  cc.speciesKnown = false;
  EXPECT_EQ(CopyText(f, cc, Ptrs(recs)), "簡單結果:99~100檔\r\n體22 力25~26 防17 敏19 魔16 ");
  f.listedCount = 0;
  EXPECT_EQ(CopyText(f, cc, Ptrs(recs)), "");
}

// With one answer the copy quotes the answer line without its percentage, then adds the level and
// the typed stats. With more answers it gives sure drops and the total range instead.
TEST(Copy, WildSingleAnswerQuotesTheLine) {
  AnalysisForm f(false);
  f.listedCount = 1;
  f.totalRangeSet = true;
  f.totalDropMin = f.totalDropMax = 0;
  f.singleAnswerText = " 0檔  a 0 0 0 0 100%";
  CopyContext cc;
  cc.speciesKnown = true;
  cc.statsText = "91 105 40 32 33";
  std::vector<std::array<double, 22>> recs = {Wild({32, 26, 17, 19, 16}, 100)};
  std::vector<const double*> p = {recs[0].data()};
  EXPECT_EQ(CopyText(f, cc, p), " 0檔  a 0 0 0 0  1等 91 105 40 32 33");
  f.listedCount = 2;
  f.totalDropMax = 2;
  cc.sureDrops = {1, 0, 0, 0, 0};
  EXPECT_EQ(CopyText(f, cc, p), " 穩掉: 1體 0C2 91 105 40 32 33");
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// Pressing top button 2 twice opens the analysis panel and then returns to the list at view 0.
// Sub-button 2 opens the probability panel prefilled from the drops, and sub-button 0 swaps it for
// the probable list.
TEST(Views, AnalysisButtonTwiceReturnsToTheList) {
  FilterRig r;
  r.form.probableButtonVisible = true;
  PressTopButton(r.form, r.fc, 2, 1);
  EXPECT_TRUE(r.form.analysisPanelVisible);
  EXPECT_FALSE(r.form.resultListVisible);
  EXPECT_FALSE(r.form.wildConvButtonVisible);
  EXPECT_EQ(r.form.openView, 2);
  PressTopButton(r.form, r.fc, 2, 1);
  EXPECT_FALSE(r.form.analysisPanelVisible);
  EXPECT_TRUE(r.form.resultListVisible);
  EXPECT_EQ(r.form.openView, 0);
  PressSubButton(r.form, 2, {0, 1, 0, 0, 0});
  EXPECT_TRUE(r.form.probabilityPanelVisible);
  EXPECT_EQ(r.form.sumLimitText, "1");
  PressSubButton(r.form, 0, {});
  EXPECT_TRUE(r.form.probableListVisible);
  EXPECT_FALSE(r.form.probabilityPanelVisible);
}

}  // namespace
}  // namespace zorvane
