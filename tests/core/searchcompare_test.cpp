// The fast searches against the plain enumerations they replace: on generated pets both
// give the same answers, in the same order, with the same counts and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/search.h"
#include "engine/searchkernel.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

struct Gen {
  std::mt19937 rng;
  explicit Gen(unsigned seed) : rng(seed) {}
  int Uni(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

CalcInput Input(const StatSet& shown, int level, const std::array<int, 5>& G, bool gradesKnown) {
  CalcInput in;
  in.gradesKnown = gradesKnown;
  if (gradesKnown) in.G = G;
  in.level = level;
  in.levelsBefore = level - 1;
  in.statCount = 7;
  in.stats = shown;
  return in;
}

void ExpectSameTables(const AnswerTables& fast, const AnswerTables& reference) {
  EXPECT_EQ(fast.count, reference.count);
  EXPECT_EQ(fast.tolerantCount, reference.tolerantCount);
  ASSERT_EQ(fast.candidates.size(), reference.candidates.size());
  for (size_t i = 0; i < fast.candidates.size(); ++i)
    EXPECT_EQ(fast.candidates[i].v, reference.candidates[i].v) << i;
  ASSERT_EQ(fast.wild.size(), reference.wild.size());
  for (size_t i = 0; i < fast.wild.size(); ++i) EXPECT_EQ(fast.wild[i].v, reference.wild[i].v) << i;
}

// 混加 pets obtained at levels 1..95 with 2..5 attributes ticked (also pets whose points
// went elsewhere, and searches that stop at 150 answers).
TEST(SearchCompare, MixedAllocationsDerivedFromTheBonusGiveTheSameAnswers) {
  Gen gen(1501);
  int stops = 0, withAnswers = 0;
  for (int n = 0; n < 40; ++n) {
    std::array<int, 5> G{}, g{}, r{}, p{};
    for (int j = 0; j < 5; ++j) {
      G[j] = gen.Uni(8, 50);
      g[j] = G[j] - gen.Uni(0, 4);
    }
    for (int k = 0; k < 10; ++k) ++r[gen.Uni(0, 4)];
    const int l0 = n % 8 == 0 ? 1 : gen.Uni(1, 95);
    const int series = l0 == 1 ? 0 : gen.Uni(0, 5);
    const int ticked = 2 + n % 4;
    // The reference tries every allocation of windows about 10·f wide: keep their
    // product small enough to run in the test (wide windows at high obtained levels
    // with few attributes ticked, many attributes at low ones).
    const double window = 10 * (0.2 + 0.045 * (l0 - 1)) + 2;
    int delta = gen.Uni(1, 16);
    while (delta > 1 && std::pow(std::min<double>(window, delta + 1), ticked - 1) > 1500) --delta;
    const int level = l0 + delta;
    std::array<bool, 5> kinds{};
    for (int k = 0; k < ticked;) {
      int j = gen.Uni(0, 4);
      if (!kinds[j]) kinds[j] = true, ++k;
    }
    for (int k = 0; k < delta; ++k) {
      int j = gen.Uni(0, 4);
      if (n % 6 != 5)
        while (!kinds[j]) j = gen.Uni(0, 4);  // mostly into the ticked ones
      ++p[j];
    }
    const Extended f = ObtainCoef(1.0L, series, l0);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, series), g[j], p[j], delta);
    const StatSet s = StatsFromBp(bp);
    StatSet shown{};
    for (int i = 0; i < 7; ++i) shown[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals4);
    const CalcInput in = Input(shown, level, G, true);
    SearchSettings st;
    st.obtainedLevel = l0;
    for (int j = 0; j < 5; ++j) st.points.high[j] = kinds[j] ? delta : 0;
    AnswerTables fast, reference;
    const SearchResult a = SolveMixed(in, st, fast);
    const SearchResult b = detail::SolveMixedEveryAllocation(in, st, reference);
    SCOPED_TRACE("pet " + std::to_string(n) + " obtained " + std::to_string(l0) + " level " +
                 std::to_string(level) + " ticked " + std::to_string(ticked));
    EXPECT_EQ(a.stoppedAt150, b.stoppedAt150);
    ExpectSameTables(fast, reference);
    stops += b.stoppedAt150;
    withAnswers += reference.count > 0;
  }
  EXPECT_GT(withAnswers, 30);
  EXPECT_GT(stops, 0);
}

// Pets raised with fixed points (體 力 防 敏 魔, 指定) at every 能力倍率, some with a stat one
// off so that answers sit on the edges of the tolerant comparison: skipping the bonus splits
// whose stats cannot come near the typed ones loses none.
TEST(SearchCompare, LevelledSplitsSkippedWhereNoStatCanFitGiveTheSameAnswers) {
  Gen gen(1503);
  int withAnswers = 0, tolerant = 0;
  for (int n = 0; n < 60; ++n) {
    std::array<int, 5> G{}, g{}, r{}, p{};
    for (int j = 0; j < 5; ++j) {
      G[j] = gen.Uni(8, 50);
      g[j] = G[j] - gen.Uni(0, 4);
    }
    for (int k = 0; k < 10; ++k) ++r[gen.Uni(0, 4)];
    const int ratio = std::array<int, 5>{1, 2, 8, 15, 20}[static_cast<size_t>(n % 5)];
    const int l0 = n % 3 == 0 ? 1 : gen.Uni(1, 60);
    const int series = l0 == 1 ? 0 : gen.Uni(0, 5);
    const int delta = n % 4 == 0 ? 1 : gen.Uni(1, 40);
    if (n % 2 == 0) {
      p[static_cast<size_t>(gen.Uni(0, 4))] = delta;  // one attribute, as 體 力 防 敏 魔 give
    } else {
      for (int k = 0; k < delta; ++k) ++p[static_cast<size_t>(gen.Uni(0, 4))];  // 指定
    }
    const Extended f = ObtainCoef(ratio / 20.0L, series, l0);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, series), g[j], p[j], delta);
    const StatSet s = StatsFromBp(bp);
    StatSet shown{};
    for (int i = 0; i < 7; ++i) shown[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals4);
    if (n % 5 == 3) shown[gen.Uni(0, 4)] += gen.Uni(0, 1) ? 1 : -1;
    CalcInput in = Input(shown, l0 + delta, G, true);
    in.ratio = ratio / 20.0L;
    in.statCount = n % 2 ? 5 : 7;
    SearchSettings st;
    st.obtainedLevel = l0;
    st.points.fixed = p;
    AnswerTables fast, reference;
    SolveLevelled(in, st, fast);
    detail::SolveLevelledEverySplit(in, st, reference);
    SCOPED_TRACE("pet " + std::to_string(n) + " ratio " + std::to_string(ratio) + " obtained " +
                 std::to_string(l0) + " level " + std::to_string(l0 + delta));
    ExpectSameTables(fast, reference);
    withAnswers += reference.count > 0;
    tolerant += reference.tolerantCount > 0;
  }
  // A line the slow-input search found, where one tolerant answer lies right on the edge.
  CalcInput in = Input({73, 66, 29, 31, 26, 0, 0}, 2, {22, 22, 22, 22, 22}, true);
  in.ratio = 8 / 20.0L;
  in.statCount = 5;
  SearchSettings st;
  st.points.fixed = {1, 0, 0, 0, 0};
  AnswerTables fast, reference;
  SolveLevelled(in, st, fast);
  detail::SolveLevelledEverySplit(in, st, reference);
  ExpectSameTables(fast, reference);
  EXPECT_GT(reference.tolerantCount, 0);
  EXPECT_GT(withAnswers, 40);
  EXPECT_GT(tolerant, 5);
}

// Wild pets at small 能力倍率 (and ordinary ones): the narrowed x_4 and x_5 change nothing found.
TEST(SearchCompare, WildNarrowedBoundsGiveTheSameAnswers) {
  Gen gen(1502);
  for (int n = 0; n < 40; ++n) {
    std::array<int, 5> G{}, x{};
    for (int j = 0; j < 5; ++j) {
      G[j] = gen.Uni(8, 50);
      x[j] = G[j] - gen.Uni(0, 4) + gen.Uni(0, 3);
    }
    const int level = n % 2 ? 1 : gen.Uni(2, 80);
    const int series = level == 1 ? 0 : gen.Uni(0, 5);
    const int ratio = n % 5 == 0 ? 4 : n % 5 == 1 ? 5 : 20;
    const Extended f = ObtainCoef(ratio / 20.0L, series, level);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = WildBp(x[j], f, series);
    const StatSet s = StatsFromBp(bp);
    StatSet shown{};
    for (int i = 0; i < 7; ++i) shown[i] = DisplayedStat(s[i], i, 1, StatGuard::Decimals3);
    CalcInput in = Input(shown, level, G, n % 3 != 0);
    in.ratio = ratio / 20.0L;
    in.statCount = n % 2 ? 5 : 7;
    SearchSettings st;
    st.obtainedLevel = level;
    AnswerTables fast, reference;
    SolveWild(in, st, fast);
    detail::SolveWildEveryCandidate(in, st, reference);
    SCOPED_TRACE("pet " + std::to_string(n) + " ratio " + std::to_string(ratio) + " level " +
                 std::to_string(level));
    EXPECT_GT(reference.count, 0);
    ExpectSameTables(fast, reference);
  }
}

}  // namespace
}  // namespace zorvane
