// What the analysis windows take from the last calculation: the wild conversion's configuration
// and the typed stats of the details view.
#include "app/analysisstate.h"

#include <gtest/gtest.h>

#include "app/desktopsession.h"
#include "engine/analysislist.h"
#include "engine/probability.h"
#include "sessionrig.h"

using namespace zorvane;

namespace {
// Adds nothing to SessionRig; it exists only to give these tests a local fixture name.
struct Fixture : SessionRig {};

// Builds a candidate whose record slots are filled only with grades, bonuses and series; every
// other slot is zero.
Candidate Levelled(std::array<int, 5> g, std::array<int, 5> r, int series) {
  Candidate c{};
  for (int j = 0; j < 5; ++j) {
    c.v[rec::kGrade + j] = g[j];
    c.v[rec::kBonus + j] = r[j];
  }
  c.v[rec::kSeries] = series;
  return c;
}
}  // namespace

TEST(ConversionInputFor, LevelledTakesTheSelectedAnswerAndFallsBackToTheFirst) {
  Fixture f;
  f.state.levelledPath = true;
  f.state.obtainedLevel = 12;
  f.main.RatioField = "20";
  f.answers.candidates = {Levelled({30, 38, 24, 28, 29}, {2, 2, 2, 1, 3}, 3),
                          Levelled({29, 38, 24, 28, 29}, {3, 2, 2, 1, 2}, 4)};
  // Selection 0 and the out-of-range 7 both fall back to the first answer, while 2 picks the
  // second.
  struct Case {
    int selection;
    int firstGrade;
    int series;
  } cases[] = {{0, 30, 3}, {2, 29, 4}, {7, 30, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    f.single.resultSelection = c.selection;
    ConversionChoice ch = ConversionInputFor(f.ctx, f.single);
    ASSERT_TRUE(ch.ok);
    EXPECT_EQ(ch.input.grade[0], c.firstGrade);
    EXPECT_EQ(ch.input.series, c.series);
    EXPECT_EQ(ch.input.obtainedLevel, 12);
    EXPECT_EQ(ch.input.ratioNumber, 20);
  }
  // With a selector offered, the filtered table is the one the list shows.
  f.answers.filteredCandidates = {Levelled({25, 35, 20, 20, 20}, {}, 2)};
  // Once a selector count is set, the selection indexes filteredCandidates, whose only entry has
  // grade 25.
  f.single.selectorCount = 1;
  f.single.resultSelection = 1;
  EXPECT_EQ(ConversionInputFor(f.ctx, f.single).input.grade[0], 25);
}

TEST(ConversionInputFor, WildTakesTheMostProbableLineUnderTheTitle) {
  Fixture f;
  f.state.levelledPath = false;
  f.state.input.gradesKnown = true;
  f.state.input.G = {30, 38, 24, 28, 29};
  auto& top = f.analysis.topConfigs;
  // The shared configuration list is copied here and restored at the end of the test.
  const auto saved = top;
  top.clear();
  for (int k = 0; k < 2; ++k) {
    DropConfig c;
    c.v[DropConfig::kDrop + 0] = k + 1;
    c.v[DropConfig::kBonus + 1] = 10;
    c.v[DropConfig::kSeries] = 2;
    top.push_back(c);
  }
  // Grades come from G minus the configuration's drop: 30 − 2 = 28 for the second configuration,
  // and 30 − 1 = 29 for the first.
  f.single.probableSelection = 3;  // the second configuration
  ConversionChoice ch = ConversionInputFor(f.ctx, f.single);
  ASSERT_TRUE(ch.ok);
  EXPECT_EQ(ch.input.grade[0], 28);
  EXPECT_EQ(ch.input.bonus[1], 10);
  f.single.probableSelection = 1;  // the title line: the first configuration
  EXPECT_EQ(ConversionInputFor(f.ctx, f.single).input.grade[0], 29);
  // No result can be built when grades are unknown, and none when the configuration list is empty.
  f.state.input.gradesKnown = false;
  EXPECT_FALSE(ConversionInputFor(f.ctx, f.single).ok);
  top.clear();
  f.state.input.gradesKnown = true;
  EXPECT_FALSE(ConversionInputFor(f.ctx, f.single).ok);
  top = saved;
}

TEST(TypedStatsOf, OnlyFiveOrSevenTypedStatsCount) {
  Fixture f;
  f.state.input.statCount = 5;
  f.state.input.stats = {1327, 2694, 363, 453, 286, 0, 0};
  TypedStats t = TypedStatsOf(f.ctx);
  EXPECT_EQ(t.count, 5);
  EXPECT_EQ(t.values[0], 1327);
  f.state.input.statCount = 6;
  // A count of 6 is neither 5 nor 7, so no typed stats are returned.
  EXPECT_EQ(TypedStatsOf(f.ctx).count, 0);
}

// Each accessor must return the very object held by the session.
TEST(DesktopSession, HoldsTheStatesTheWindowsShow) {
  EngineSession& ctx = DesktopSession();
  EXPECT_EQ(&ctx.single, &SingleAnalysis());
  EXPECT_EQ(&ctx.library, &LibraryAnalysis());
  EXPECT_EQ(&ctx.state, &Engine());
  EXPECT_EQ(&ctx.main, &Main());
  EXPECT_FALSE(SingleAnalysis().library);
  EXPECT_TRUE(LibraryAnalysis().library);
}
