// The search against pets made with the forward model: the true configuration
// must always be among the answers, and every exact answer must reproduce the stats.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/searchkernel.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {
namespace {

// A pet generated forward from known parameters. G holds the grades; g holds G after drops of up
// to 4, never below 0. r is ten bonus points, p the points added per attribute, s the series, and
// L0 and L the obtained and current levels. The ratio is in twentieths, so m = ratio / 20. shown
// and obtainedShown are the displayed stats now and at L0.
struct Pet {
  GradeSet G{}, g{};
  std::array<int, 5> r{}, p{};
  int s = 0, L0 = 1, L = 1, ratio = 20, condition = 1, statCount = 5;
  bool wild = false;
  StatSet shown{}, obtainedShown{};
};

int Show(Extended stat, int i, int condition, StatGuard guard) {
  return DisplayedStat(stat, i, condition, guard);
}

Pet MakePet(std::mt19937& rng, bool wild, int pointMode /* -1 none, 0..4 one attribute, 5 two attributes */) {
  auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  Pet pet;
  pet.wild = wild;
  for (int j = 0; j < 5; ++j) {
    pet.G[j] = uni(0, 5) == 0 ? uni(0, 12) : uni(10, 55);
    pet.g[j] = pet.G[j] - std::min(pet.G[j], uni(0, 4));
  }
  for (int k = 0; k < 10; ++k) ++pet.r[uni(0, 4)];
  pet.ratio = uni(0, 4) == 0 ? uni(15, 45) : 20;
  pet.condition = uni(0, 2) == 0 ? uni(2, 4) : 1;
  pet.statCount = uni(0, 1) ? 7 : 5;
  const Extended m = pet.ratio / 20.0L;
  if (wild) {
    pet.L = uni(0, 2) == 0 ? 1 : uni(2, 80);
    pet.L0 = pet.L;
    pet.s = pet.L == 1 ? 0 : uni(0, 5);
    const Extended f = ObtainCoef(m, pet.s, pet.L);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = WildBp(pet.g[j] + pet.r[j], f, pet.s);
    const StatSet st = StatsFromBp(bp);
    for (int i = 0; i < 7; ++i) pet.shown[i] = Show(st[i], i, pet.condition, StatGuard::Decimals3);
    return pet;
  }
  pet.L0 = uni(0, 1) ? 1 : uni(2, 60);
  pet.L = pet.L0 + (uni(0, 9) == 0 ? uni(0, 3) : uni(1, 110));
  pet.s = pet.L0 == 1 ? 0 : uni(0, 5);
  const int delta = pet.L - pet.L0;
  if (pointMode >= 0 && pointMode < 5) pet.p[pointMode] = delta;
  if (pointMode == 6) {  // specified points: any split of the levels gained
    for (int k = 0; k < delta; ++k) ++pet.p[uni(0, 4)];
  }
  if (pointMode == 5) {
    const int a = uni(0, 4), b = (a + uni(1, 4)) % 5;
    pet.p[a] = uni(0, delta);
    pet.p[b] = delta - pet.p[a];
  }
  const Extended f = ObtainCoef(m, pet.s, pet.L0);
  BpSet bp0{}, bp{};
  for (int j = 0; j < 5; ++j) {
    bp0[j] = ObtainedBp(pet.g[j] + pet.r[j], f, pet.s);
    bp[j] = LevelledBp(bp0[j], pet.g[j], pet.p[j], delta);
  }
  const StatSet st = StatsFromBp(bp), st0 = StatsFromBp(bp0);
  for (int i = 0; i < 7; ++i) {
    pet.shown[i] = Show(st[i], i, pet.condition, StatGuard::Decimals4);
    pet.obtainedShown[i] = Show(st0[i], i, pet.condition, StatGuard::Decimals4);
  }
  return pet;
}

// levelsBefore is the current level minus one, which is independent of the obtained level.
CalcInput InputOf(const Pet& pet, bool gradesKnown) {
  CalcInput in;
  in.gradesKnown = gradesKnown;
  for (int j = 0; j < 5; ++j) in.G[j] = pet.G[j];
  in.ratio = pet.ratio / 20.0L;
  in.level = pet.L;
  in.levelsBefore = pet.L - 1;
  in.statCount = pet.statCount;
  in.stats = pet.shown;
  in.condition = pet.condition;
  return in;
}

// Builds a one-line description of the pet for failure traces and timing output: every parameter,
// then the displayed stats in use.
std::string Describe(const Pet& pet) {
  char buf[512];
  int n =
      std::snprintf(buf, sizeof buf,
                    "G %d %d %d %d %d g %d %d %d %d %d r %d %d %d %d %d p %d %d %d %d %d "
                    "s%d L0 %d L %d ratio %d c%d stats",
                    pet.G[0], pet.G[1], pet.G[2], pet.G[3], pet.G[4], pet.g[0], pet.g[1], pet.g[2], pet.g[3],
                    pet.g[4], pet.r[0], pet.r[1], pet.r[2], pet.r[3], pet.r[4], pet.p[0], pet.p[1], pet.p[2],
                    pet.p[3], pet.p[4], pet.s, pet.L0, pet.L, pet.ratio, pet.condition);
  for (int i = 0; i < pet.statCount; ++i)
    n += std::snprintf(buf + n, sizeof buf - n, " %d", static_cast<int>(pet.shown[i]));
  return buf;
}

// Forward model of a stored levelled answer, displayed as the search compares it.
bool Reproduces(const Candidate& c, const CalcInput& in) {
  // Rebuilds the BP from the candidate's obtained level, series, growth plus bonus, and points
  // over the levels gained since. It then checks that every compared stat displays exactly as
  // entered, using the Decimals4 guard the levelled pets were made with.
  const int L0 = static_cast<int>(c[Candidate::kObtainedLevel]);
  const Extended f = ObtainCoef(in.ratio, c.series(), L0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] = LevelledBp(ObtainedBp(c.growth(j) + c.bonus(j), f, c.series()), c.growth(j), c.points(j),
                       in.level - L0);
  const StatSet st = StatsFromBp(bp);
  for (int i = 0; i < in.statCount; ++i)
    if (Show(st[i], i, in.condition, StatGuard::Decimals4) != static_cast<int>(in.stats[i])) return false;
  return true;
}

// pets counts pets tried. skipped counts those whose answers overflowed storage or were stopped at
// 150, so their tables may lack the true answer. answers sums table counts. last holds the latest
// description for the timing print.
struct GeneratorStats {
  int pets = 0, skipped = 0, answers = 0;
  std::string last;
};

// Runs one random pet through the matching path and checks the answers.
void CheckPet(std::mt19937& rng, int variant, GeneratorStats& stats) {
  auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const bool wild = variant == 0;
  // Variants: 0 wild, 1 fixed points, 2 mixed, 3 obtained stats, 4 recording run,
  // 5 mixed with approximate grades ("?").
  const bool mixed = variant == 2 || variant == 5;
  // Mixed variants always split points between two attributes. Otherwise about one pet in six gets
  // no points, and variant 1 spreads them level by level about one time in four. The rest give
  // every point to one attribute.
  const int pointMode = mixed ? 5 : (uni(0, 5) == 0 ? -1 : (variant == 1 && uni(0, 3) == 0) ? 6 : uni(0, 4));
  const Pet pet = MakePet(rng, wild, pointMode);
  // Without grades a pet with few levels gained has thousands of answers: that
  // is right but slow, so such pets are tried with grades only.
  const bool gradesKnown = wild ? uni(0, 1) == 1 : (uni(0, 3) != 0 || pet.L - pet.L0 < 10);
  // Mixed searches always receive the grades. Variant 5 then clears the known flag and supplies
  // the same grades as approximate values with zero uncertainty.
  CalcInput in = InputOf(pet, gradesKnown || mixed);
  if (variant == 5) {
    in.gradesKnown = false;
    for (int j = 0; j < 5; ++j) {
      in.approx[j] = pet.G[j];
      in.uncertainty[j] = 0;
    }
  }
  stats.last = Describe(pet) + (in.gradesKnown ? " known" : " unknown");
  SCOPED_TRACE(stats.last);
  SCOPED_TRACE(in.gradesKnown ? "grades known" : "grades unknown");
  SCOPED_TRACE(variant);
  AnswerTables tables;
  SearchSettings settings;
  settings.obtainedLevel = pet.L0;
  // The flag starts true so the search runs to the end. Clearing it is what interrupts a search
  // (see InterruptEndsTheSearch).
  std::atomic<bool> go{true};
  SearchHooks hooks{{}, &go};
  ++stats.pets;
  if (wild) {
    SolveWild(in, settings, tables, hooks);
    stats.answers += tables.count;
    // Above the wild capacity the table cannot hold every answer, so the true one may be missing
    // and the pet only counts as skipped.
    if (tables.count > kWildCapacity) {
      ++stats.skipped;
      return;
    }
    bool found = false;
    for (const WildCandidate& w : tables.wild) {
      bool same = w.series() == pet.s;
      // A wild answer stores grade plus bonus per attribute, so it is compared with g + r.
      for (int j = 0; j < 5; ++j) same = same && w.grade(j) == pet.g[j] + pet.r[j];
      found = found || same;
      BpSet bp{};
      for (int j = 0; j < 5; ++j) bp[j] = w[WildCandidate::kBp + j];
      const StatSet st = StatsFromBp(bp);
      for (int i = 0; i < in.statCount; ++i) {
        // Every stored wild answer must reproduce the entered stats from its own BP, not only the
        // true answer.
        ASSERT_EQ(Show(st[i], i, in.condition, StatGuard::Decimals3), static_cast<int>(in.stats[i]));
      }
    }
    EXPECT_TRUE(found) << "true wild answer missing among " << tables.count;
    return;
  }
  const bool useObtained = variant == 3;
  if (useObtained) {
    settings.useObtainedStats = true;
    settings.obtainedStatCount = pet.statCount;
    settings.obtainedStats = pet.obtainedShown;
  }
  std::vector<RecordedEntry> entries;
  // Needs at least three levels gained, so that L0 + 2 ≤ L − 1 leaves room for the random second
  // level. The attribute with the most points is the one that received them; if no attribute got
  // points, the entries carry none.
  if (variant == 4 && pet.L - pet.L0 >= 3) {
    // The same pet seen at two earlier levels, points given the same way.
    const int attr = static_cast<int>(std::max_element(pet.p.begin(), pet.p.end()) - pet.p.begin());
    const bool points = pet.p[attr] > 0;
    const Extended f = ObtainCoef(pet.ratio / 20.0L, pet.s, pet.L0);
    for (int level : {pet.L0 + 1, uni(pet.L0 + 2, pet.L - 1)}) {
      RecordedEntry e;
      e.levelsBefore = level - 1;
      e.statCount = pet.statCount;
      if (points) e.points = AllPointsTo(attr, level - pet.L0);
      BpSet bp{};
      for (int j = 0; j < 5; ++j)
        bp[j] = LevelledBp(ObtainedBp(pet.g[j] + pet.r[j], f, pet.s), pet.g[j], e.points[j], level - pet.L0);
      const StatSet st = StatsFromBp(bp);
      for (int i = 0; i < 7; ++i) e.stats[i] = Show(st[i], i, pet.condition, StatGuard::Decimals4);
      entries.push_back(e);
    }
    settings.recording = true;
    settings.recorded = entries;
  }
  SearchResult result;
  // Each attribute that got points may take 0 up to all the levels gained; the others are held at
  // 0.
  if (mixed) {
    for (int j = 0; j < 5; ++j) {
      settings.points.low[j] = 0;
      settings.points.high[j] = pet.p[j] > 0 ? pet.L - pet.L0 : 0;
    }
    result = SolveMixed(in, settings, tables, hooks);
  } else {
    settings.points.fixed = pet.p;
    result = SolveLevelled(in, settings, tables, hooks);
  }
  stats.answers += tables.count;
  // A table over capacity, or a mixed search stopped at 150 starting combinations, may not contain
  // the true answer, so the pet is skipped instead of failed.
  if (tables.count > kCandidateCapacity || result.stoppedAt150) {
    ++stats.skipped;
    return;
  }
  bool found = false;
  for (const Candidate& c : tables.candidates) {
    // The true answer must match the obtained level as well as the series and every growth, bonus
    // and point value.
    bool same = c.series() == pet.s && static_cast<int>(c[Candidate::kObtainedLevel]) == pet.L0;
    for (int j = 0; j < 5; ++j)
      same = same && c.growth(j) == pet.g[j] && c.bonus(j) == pet.r[j] && c.points(j) == pet.p[j];
    if (same) {
      EXPECT_FALSE(c.tolerant()) << "the true answer is exact";
    }
    found = found || same;
    // Tolerant answers by design do not reproduce the stats exactly; only exact ones are checked
    // with the forward model.
    if (!c.tolerant()) {
      ASSERT_TRUE(Reproduces(c, in));
    }
  }
  EXPECT_TRUE(found) << "true answer missing among " << tables.count;
}

// Variants cycle through 0..5 with k. The run stops at the first failed check, so a single fault
// is not repeated. When ZORVANE_GENERATOR_TIMING is set, each pet taking over 20 ms is printed
// with its answer count and description.
void RunGenerator(unsigned seed, int count, GeneratorStats& stats) {
  std::mt19937 rng(seed);
  const bool timing = std::getenv("ZORVANE_GENERATOR_TIMING") != nullptr;
  for (int k = 0; k < count && !::testing::Test::HasFailure(); ++k) {
    const auto start = std::chrono::steady_clock::now();
    const int before = stats.answers;
    CheckPet(rng, k % 6, stats);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (timing && ms > 20) {
      std::printf("pet %d variant %d %.1f ms answers %d %s\n", k, k % 6, ms, stats.answers - before,
                  stats.last.c_str());
    }
  }
}

TEST(SearchGenerator, TrueAnswerAlwaysFound) {
  GeneratorStats stats;
  // With this fixed seed, 400 pets cover each variant about 66 times. Skips must stay under a
  // fifth of the pets, or the test would say little.
  RunGenerator(20261216, 400, stats);
  EXPECT_LT(stats.skipped, stats.pets / 5);
}

// Thousands of pets, by hand: ZORVANE_GENERATOR_PETS=5000 core_tests --gtest_filter=*Many*
TEST(SearchGenerator, ManyPetsByHand) {
  // The variable gives the pet count and, times 7919, the seed, so each count runs its own
  // reproducible set.
  const char* env = std::getenv("ZORVANE_GENERATOR_PETS");
  if (!env) GTEST_SKIP() << "set ZORVANE_GENERATOR_PETS to run";
  GeneratorStats stats;
  RunGenerator(static_cast<unsigned>(std::atoi(env)) * 7919u, std::atoi(env), stats);
  std::printf("pets %d skipped %d answers %d\n", stats.pets, stats.skipped, stats.answers);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// BP values come in cents from −5.00 to 400.00. Each stat the kernel computes must equal exactly
// the one StatsFromBp gives.
TEST(SearchKernel, StatValueMatchesStatsFromBp) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cents(-500, 40000);
  for (int k = 0; k < 20000; ++k) {
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = cents(rng) / 100.0L;
    const StatSet st = StatsFromBp(bp);
    for (int i = 0; i < 7; ++i) ASSERT_EQ(detail::StatValue(bp, i), st[i]) << k << " " << i;
  }
}

// The quick test in doubles never contradicts the model (BP in cents and in ten-thousandths,
// every condition and guard): it never rejects the stats shown and never accepts a stat shown
// one off, and it decides most cases alone.
TEST(SearchKernel, QuickTestNeverContradictsTheModel) {
  // BP comes in whole tenths every fifth trial (integer division drops the cents), in cents on odd
  // trials, and in ten-thousandths otherwise. Conditions cycle through 1..4, and every third trial
  // uses the Decimals3 guard. The counters show the quick test decides most cases alone: over
  // 150000 of 200000 both ways.
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> cents(-500, 40000), tenThousandths(0, 4000000);
  int decided = 0, rejectedNeighbours = 0;
  for (int k = 0; k < 200000; ++k) {
    BpSet bp{};
    std::array<double, 5> quick{};
    for (int j = 0; j < 5; ++j) {
      // Round BP (tenths) put many stats on whole numbers.
      bp[j] = k % 5 == 0 ? cents(rng) / 10 / 10.0L
              : k % 2    ? cents(rng) / 100.0L
                         : tenThousandths(rng) / 10000.0L;
      quick[j] = static_cast<double>(bp[j]);
    }
    const int condition = 1 + k % 4;
    const StatGuard guard = k % 3 ? StatGuard::Decimals4 : StatGuard::Decimals3;
    StatSet shown{};
    for (int i = 0; i < 7; ++i) shown[i] = DisplayedStat(detail::StatValue(bp, i), i, condition, guard);
    // The quick answer is Yes, No, or a third value that leaves the decision to the exact check.
    // For the stats truly shown it may never be No, and for a stat one off it may never be Yes.
    const detail::QuickAnswer answer = detail::QuickStatsDisplayAs(quick, shown, 7, condition);
    ASSERT_NE(answer, detail::QuickAnswer::No) << k;
    if (answer == detail::QuickAnswer::Yes) ++decided;
    StatSet off = shown;
    off[k % 7] += 1;
    const detail::QuickAnswer offAnswer = detail::QuickStatsDisplayAs(quick, off, 7, condition);
    ASSERT_NE(offAnswer, detail::QuickAnswer::Yes) << k;
    if (offAnswer == detail::QuickAnswer::No) ++rejectedNeighbours;
  }
  EXPECT_GT(decided, 150000);
  EXPECT_GT(rejectedNeighbours, 150000);
}

// Displayed stats of a wild pet with grades-with-bonus x.
CalcInput WildInput(std::array<int, 5> x, int level, int s, int condition, int count) {
  // Builds wild input at ratio 1 with the Decimals3 guard, as MakePet does for wild pets. All
  // seven stats are displayed, even when count is 5.
  CalcInput in;
  in.level = level;
  in.levelsBefore = level - 1;
  in.statCount = count;
  in.condition = condition;
  const Extended f = ObtainCoef(1.0L, s, level);
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = WildBp(x[j], f, s);
  const StatSet st = StatsFromBp(bp);
  for (int i = 0; i < 7; ++i) in.stats[i] = DisplayedStat(st[i], i, condition, StatGuard::Decimals3);
  return in;
}

bool HasWild(const AnswerTables& t, std::array<int, 5> x) {
  for (const WildCandidate& w : t.wild) {
    bool same = true;
    for (int j = 0; j < 5; ++j) same = same && w.grade(j) == x[j];
    if (same) return true;
  }
  return false;
}

// At level 1 only series 0 occurs. The hook must run at least once during the search. Grade 113
// gives BP 22.6 (0.2 per grade), and the count equals the number of stored rows when nothing
// overflows.
TEST(SearchWild, LevelOneUsesSeriesZero) {
  const CalcInput in = WildInput({113, 30, 25, 20, 28}, 1, 0, 1, 5);
  AnswerTables t;
  int calls = 0;
  SearchHooks hooks{[&] { ++calls; }, nullptr};
  SolveWild(in, {}, t, hooks);
  EXPECT_TRUE(HasWild(t, {113, 30, 25, 20, 28}));
  EXPECT_GT(calls, 0);
  for (const WildCandidate& w : t.wild) {
    EXPECT_EQ(w.series(), 0);
    if (w.grade(0) == 113) {
      EXPECT_DOUBLE_EQ(w[WildCandidate::kBp], 22.6);
    }
  }
  EXPECT_EQ(t.count, static_cast<int>(t.wild.size()));
}

// In the simple view, and only while grades are known, answers with x − G of 11 or more are
// dropped. A result view of 1 keeps them.
TEST(SearchWild, GradeFilterInSimpleView) {
  CalcInput in = WildInput({32, 26, 17, 19, 16}, 1, 0, 1, 7);
  in.gradesKnown = true;
  in.G = {22, 26, 17, 19, 16};
  AnswerTables t;
  SolveWild(in, {}, t);
  EXPECT_TRUE(HasWild(t, {32, 26, 17, 19, 16}));
  for (const WildCandidate& w : t.wild) EXPECT_LT(w.grade(0) - 22, 11);
  // The full view keeps what the filter would drop.
  in = WildInput({33, 26, 17, 19, 16}, 1, 0, 1, 7);
  in.gradesKnown = true;
  in.G = {22, 26, 17, 19, 16};
  AnswerTables simple, full;
  SolveWild(in, {}, simple);
  SearchSettings settings;
  settings.resultView = 1;
  SolveWild(in, settings, full);
  EXPECT_FALSE(HasWild(simple, {33, 26, 17, 19, 16}));
  EXPECT_TRUE(HasWild(full, {33, 26, 17, 19, 16}));
}

// An impossible stat of 5000 leaves no answer. So do stats below those of BP 0, and a ratio of 0,
// where every grade gives the same BP. The same tables are reused across the three searches.
TEST(SearchWild, InconsistentStatsHaveNoAnswer) {
  CalcInput in = WildInput({20, 20, 20, 20, 20}, 1, 0, 1, 5);
  in.stats[0] = 5000;
  AnswerTables t;
  SolveWild(in, {}, t);
  EXPECT_EQ(t.count, 0);
  // Stats below those of BP 0 (生命 under 20) would need negative grades.
  in = WildInput({20, 20, 20, 20, 20}, 1, 0, 1, 5);
  in.stats = {0, 1, 2, 3, 4};
  SolveWild(in, {}, t);
  EXPECT_EQ(t.count, 0);
  // A ratio of 0 at level 1 makes every grade give BP 0: nothing to solve, no hang.
  in = WildInput({0, 0, 0, 0, 0}, 1, 0, 1, 5);
  in.ratio = 0;
  SolveWild(in, {}, t);
  EXPECT_EQ(t.count, 0);
}

// Under condition 4 an 攻擊 display can hide three whole values; the last lies
// beyond the 2.9 widening of the BP interval and must still be found.
TEST(SearchWild, ConditionFourHidesThreeValues) {
  // Tries attack grades from 20 upward until three of them put the true attack beyond the unscaled
  // display plus 2.9. BP is computed directly with factor 0.2, the level-1 series-0 value used in
  // LevelOneUsesSeriesZero. Requiring found > 0 makes sure the case was actually reached.
  int found = 0;
  for (int a = 20; a < 200 && found < 3; ++a) {
    const std::array<int, 5> x{30, a, 25, 22, 28};
    const CalcInput in = WildInput(x, 1, 0, 4, 5);
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = WildBp(x[j], 0.2L, 0);
    const Extended atk = StatsFromBp(bp)[kAtk];
    const Extended unscaled = Ceil(Round4(in.stats[kAtk] / 0.4L));
    if (atk < unscaled + 2.9L) continue;
    ++found;
    AnswerTables t;
    SolveWild(in, {}, t);
    EXPECT_TRUE(HasWild(t, x)) << a;
  }
  EXPECT_GT(found, 0);
}

// Series 3 truncates 40 · 3.098 = 123.92 down to 123.91, so x = 40 lies a hair
// above BPmax / f: the only x of its attribute, it must not empty the series.
TEST(SearchWild, AnXJustAboveTheIntervalKeepsItsSeries) {
  // Level 70, series 3: every series-3 answer must keep a non-negative deficit once the boundary x
  // is admitted.
  const std::array<int, 5> x{30, 53, 36, 40, 25};
  const CalcInput in = WildInput(x, 70, 3, 1, 5);
  AnswerTables t;
  SolveWild(in, {}, t);
  ASSERT_TRUE(HasWild(t, x));
  for (const WildCandidate& w : t.wild) {
    if (w.series() == 3) {
      EXPECT_GE(w[WildCandidate::kDeficit], 0.0);
    }
  }
}

// The flag is false before the search starts, so the search stops at once, reports the
// interruption and stores nothing.
TEST(SearchWild, InterruptEndsTheSearch) {
  const CalcInput in = WildInput({40, 30, 25, 20, 28}, 30, 2, 1, 5);
  std::atomic<bool> go{false};
  AnswerTables t;
  const SearchResult r = SolveWild(in, {}, t, {{}, &go});
  EXPECT_TRUE(r.interrupted);
  EXPECT_EQ(t.count, 0);
}

// Builds levelled input at ratio 1 with the Decimals4 guard. When a pointer is given, it also
// returns the stats as displayed at the obtained level.
CalcInput LevelledInput(GradeSet G, GradeSet g, std::array<int, 5> r, std::array<int, 5> p, int s, int L0,
                        int L, int condition, int count, StatSet* obtainedShown = nullptr) {
  CalcInput in;
  in.gradesKnown = true;
  in.G = G;
  in.level = L;
  in.levelsBefore = L - 1;
  in.statCount = count;
  in.condition = condition;
  const Extended f = ObtainCoef(1.0L, s, L0);
  BpSet bp0{}, bp{};
  for (int j = 0; j < 5; ++j) {
    bp0[j] = ObtainedBp(g[j] + r[j], f, s);
    bp[j] = LevelledBp(bp0[j], g[j], p[j], L - L0);
  }
  const StatSet st = StatsFromBp(bp), st0 = StatsFromBp(bp0);
  for (int i = 0; i < 7; ++i) {
    in.stats[i] = DisplayedStat(st[i], i, condition, StatGuard::Decimals4);
    if (obtainedShown) (*obtainedShown)[i] = DisplayedStat(st0[i], i, condition, StatGuard::Decimals4);
  }
  return in;
}

// By default only exact answers count; exact = false also accepts tolerant ones.
bool HasLevelled(const AnswerTables& t, GradeSet g, std::array<int, 5> r, int s, bool exact = true) {
  for (const Candidate& c : t.candidates) {
    bool same = c.series() == s && (!exact || !c.tolerant());
    for (int j = 0; j < 5; ++j) same = same && c.growth(j) == g[j] && c.bonus(j) == r[j];
    if (same) return true;
  }
  return false;
}

// The drops are 1 0 2 0 0 and all 89 gained levels go to strength. The growth grades total
// 21+26+15+19+16 = 97, so the summary range must include 97. Only series 0 and obtained level 1
// can occur.
TEST(SearchLevelled, TypicalPetAndSummary) {
  const GradeSet G{22, 26, 17, 19, 16}, g{21, 26, 15, 19, 16};
  const std::array<int, 5> r{2, 3, 1, 2, 2}, p{0, 89, 0, 0, 0};
  const CalcInput in = LevelledInput(G, g, r, p, 0, 1, 90, 1, 7);
  SearchSettings settings;
  settings.points.fixed = p;
  AnswerTables t;
  SolveLevelled(in, settings, t);
  EXPECT_TRUE(HasLevelled(t, g, r, 0));
  EXPECT_LE(t.summary.totalMin, 97);
  EXPECT_GE(t.summary.totalMax, 97);
  EXPECT_EQ(t.summary.seriesMax, 0);
  for (const Candidate& c : t.candidates) EXPECT_EQ(c[Candidate::kObtainedLevel], 1);
}

// Grades 64 to 66 grow by their own table entries (the wrap-around starts at 67):
// a smaller grade that also fits must not end the search before them.
TEST(SearchLevelled, GradesUpToSixtySixAreSearched) {
  // Each pet has a growth grade of 64 or 65 (65 twice, 64 once), in the band tested here.
  const struct {
    GradeSet G, g;
    std::array<int, 5> r, p;
    int L;
  } pets[] = {
      {{14, 32, 66, 21, 63}, {12, 29, 65, 17, 62}, {3, 0, 2, 2, 3}, {0, 0, 0, 0, 0}, 21},
      {{39, 65, 56, 56, 58}, {37, 65, 53, 55, 56}, {4, 1, 0, 0, 5}, {0, 0, 0, 15, 0}, 16},
      {{62, 64, 59, 37, 41}, {61, 64, 59, 37, 37}, {2, 3, 0, 3, 2}, {70, 0, 0, 0, 0}, 71},
  };
  for (const auto& pet : pets) {
    const CalcInput in = LevelledInput(pet.G, pet.g, pet.r, pet.p, 0, 1, pet.L, 1, 5);
    SearchSettings settings;
    settings.obtainedLevel = 1;
    settings.points.fixed = pet.p;
    AnswerTables t;
    SolveLevelled(in, settings, t);
    EXPECT_TRUE(HasLevelled(t, pet.g, pet.r, 0)) << pet.g[0] << " " << pet.g[1] << " " << pet.g[2];
  }
}

// "1 0 2 0 0" is exactly G − g, so every answer has growth 22 − 1 = 21 on attribute 0. Next the
// drops are opened to 0..4 (max;min), but attribute 0's bonus is capped at 1. The true bonus of 2
// is then excluded, so the true grades vanish even among tolerant answers.
TEST(SearchLevelled, DropAndRandomRanges) {
  const GradeSet G{22, 26, 17, 19, 16}, g{21, 26, 15, 19, 16};
  const std::array<int, 5> r{2, 3, 1, 2, 2}, p{0, 40, 0, 0, 0};
  const CalcInput in = LevelledInput(G, g, r, p, 2, 10, 50, 1, 5);
  SearchSettings settings;
  settings.obtainedLevel = 10;
  settings.points.fixed = p;
  settings.drops = ParseDropRange("1 0 2 0 0");
  AnswerTables exact;
  SolveLevelled(in, settings, exact);
  EXPECT_TRUE(HasLevelled(exact, g, r, 2));
  for (const Candidate& c : exact.candidates) EXPECT_EQ(c.growth(0), 21);
  settings.drops = ParseDropRange("4 4 4 4 4;0 0 0 0 0");
  settings.bonus = ParseBonusRange("0 0 0 0 0;1 10 10 10 10");
  AnswerTables none;
  SolveLevelled(in, settings, none);
  EXPECT_FALSE(HasLevelled(none, g, r, 2, false));
}

// The pet was obtained at level 20 in series 1. The stats shown at that level narrow the search
// and still keep the true answer.
TEST(SearchLevelled, ObtainedStats) {
  const GradeSet G{30, 26, 17, 19, 40}, g{28, 25, 17, 18, 40};
  const std::array<int, 5> r{1, 3, 1, 2, 3}, p{0, 0, 0, 0, 30};
  StatSet obtained{};
  const CalcInput in = LevelledInput(G, g, r, p, 1, 20, 50, 1, 5, &obtained);
  SearchSettings settings;
  settings.obtainedLevel = 20;
  settings.points.fixed = p;
  settings.useObtainedStats = true;
  settings.obtainedStatCount = 5;
  settings.obtainedStats = obtained;
  AnswerTables t;
  SolveLevelled(in, settings, t);
  EXPECT_TRUE(HasLevelled(t, g, r, 1));
  // An unknown obtained stat (0) is not compared.
  settings.obtainedStats[2] = 0;
  AnswerTables partial;
  SolveLevelled(in, settings, partial);
  EXPECT_TRUE(HasLevelled(partial, g, r, 1));
}

// Recorded entries at levels 20 and 35, all points to attribute 4, must be consistent with each
// answer along with the level-60 stats. Raising one recorded stat by 40 removes the exact true
// answer.
TEST(SearchLevelled, RecordingRunChecksEveryEntry) {
  const GradeSet G{30, 26, 17, 19, 40}, g{28, 25, 17, 18, 40};
  const std::array<int, 5> r{1, 3, 1, 2, 3};
  std::vector<RecordedEntry> entries;
  for (int L : {20, 35}) {
    const std::array<int, 5> p{0, 0, 0, 0, L - 1};
    const CalcInput at = LevelledInput(G, g, r, p, 0, 1, L, 1, 5);
    RecordedEntry e;
    e.levelsBefore = L - 1;
    e.stats = at.stats;
    e.points = p;
    entries.push_back(e);
  }
  const std::array<int, 5> p{0, 0, 0, 0, 59};
  const CalcInput in = LevelledInput(G, g, r, p, 0, 1, 60, 1, 5);
  SearchSettings settings;
  settings.points.fixed = p;
  settings.recorded = entries;
  settings.recording = true;
  AnswerTables t;
  SolveLevelled(in, settings, t);
  EXPECT_TRUE(HasLevelled(t, g, r, 0));
  for (const Candidate& c : t.candidates) {
    if (!c.tolerant()) {
      EXPECT_TRUE(Reproduces(c, in));
    }
  }
  // An entry the pet cannot have shown leaves no exact answer with these grades.
  entries[0].stats[0] += 40;
  AnswerTables wrong;
  SolveLevelled(in, settings, wrong);
  EXPECT_FALSE(HasLevelled(wrong, g, r, 0));
}

// Condition 4 with one level gained gives thousands of answers. The count keeps rising past the
// 999 rows that are stored.
TEST(SearchLevelled, StorageLimitKeepsTheTrueCount) {
  // Grades known, one level gained: the answers run into the thousands.
  CalcInput in;
  in.gradesKnown = true;
  in.G = {36, 43, 39, 40, 24};
  in.ratio = 16 / 20.0L;
  in.level = 2;
  in.levelsBefore = 1;
  in.statCount = 5;
  in.condition = 4;
  in.stats = {149, 127, 19, 35, 39};
  AnswerTables t;
  SolveLevelled(in, {}, t);
  EXPECT_GT(t.count, 999);
  EXPECT_EQ(t.candidates.size(), 999u);
}

// Mixed mode with default settings and no levels gained has enough starting combinations to hit
// the 150 stop. The count is then at least 150.
TEST(SearchMixed, StopsStartingCombinationsAt150) {
  const GradeSet G{9, 28, 18, 36, 24}, g{6, 25, 18, 33, 22};
  const CalcInput in = LevelledInput(G, g, {3, 5, 1, 1, 0}, {}, 0, 1, 1, 1, 5);
  SearchSettings settings;
  AnswerTables t;
  const SearchResult r = SolveMixed(in, settings, t);
  EXPECT_TRUE(r.stoppedAt150);
  EXPECT_GE(t.count, 150);
}

// The pet is levelled from 24 to 89, which is 65 levels, split 34 and 31 between attributes 1 and
// 3. Only those two are selected, with bounds "0" to "x" and nothing remaining. The exact split
// must be among the exact answers.
TEST(SearchMixed, FindsTheSplit) {
  const GradeSet G{33, 48, 24, 38, 50}, g{31, 47, 21, 36, 49};
  const std::array<int, 5> r{2, 1, 1, 3, 3}, p{0, 34, 0, 31, 0};
  const CalcInput in = LevelledInput(G, g, r, p, 1, 24, 89, 3, 7);
  SearchSettings settings;
  settings.obtainedLevel = 24;
  settings.points = MixedPoints({false, true, false, true, false}, {"0", "0", "0", "0", "0"},
                                {"x", "x", "x", "x", "x"}, 0, 65);
  AnswerTables t;
  SolveMixed(in, settings, t);
  bool found = false;
  for (const Candidate& c : t.candidates)
    found = found || (c.points(1) == 34 && c.points(3) == 31 && !c.tolerant());
  EXPECT_TRUE(found);
  EXPECT_TRUE(HasLevelled(t, g, r, 1));
}

// Drop ranges read "max;min", and a single group is exact. Empty text is not exact. Bonus ranges
// read "low;high", and a single group sets both ends equal. With x = 50, specified points turn
// "x-3" into 47, "x+2" into 52 and a lone "-" into 49. In the mixed case, unselected attributes
// get 0..0, and the selected first one's "x" comes out as 25 = 30 − 5 remaining.
TEST(SearchSettingsText, RangesAndPoints) {
  DropRange d = ParseDropRange("4 4 4 4 4;0 0 0 0 0");
  EXPECT_FALSE(d.exact);
  EXPECT_EQ(d.maxDrop, (std::array<int, 5>{4, 4, 4, 4, 4}));
  d = ParseDropRange("2 1 0 3 4;1 0 0 2 1");
  EXPECT_EQ(d.maxDrop, (std::array<int, 5>{2, 1, 0, 3, 4}));
  EXPECT_EQ(d.minDrop, (std::array<int, 5>{1, 0, 0, 2, 1}));
  d = ParseDropRange("1 0 2 0 0");
  EXPECT_TRUE(d.exact);
  EXPECT_EQ(d.maxDrop[2], 2);
  EXPECT_FALSE(ParseDropRange("").exact);
  BonusRange r = ParseBonusRange("0 0 0 0 0;10 10 10 10 10");
  EXPECT_EQ(r.high, (std::array<int, 5>{10, 10, 10, 10, 10}));
  r = ParseBonusRange("2 2 2 2 2");
  EXPECT_EQ(r.low, r.high);
  EXPECT_EQ(AllPointsTo(1, 89), (std::array<int, 5>{0, 89, 0, 0, 0}));
  EXPECT_EQ(SpecifiedPoints({"5", "x", "x-3", "-", "x+2"}, 50), (std::array<int, 5>{5, 50, 47, 49, 52}));
  const PointAllocation m = MixedPoints({true, false, true, false, false}, {"3", "0", "0", "0", "0"},
                                        {"x", "9", "20", "x", "x"}, 5, 30);
  EXPECT_EQ(m.low, (std::array<int, 5>{3, 0, 0, 0, 0}));
  EXPECT_EQ(m.high, (std::array<int, 5>{25, 0, 20, 0, 0}));
  EXPECT_EQ(m.remaining, 5);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// Grades of growth-step kinds 1 and 2 absorb a small deviation: with 生命 shown
// one higher than the model gives, the true grades come back marked tolerant.
TEST(SearchLevelled, TolerantAnswersAreMarked) {
  // Growth grades are 5k or 5k + 1 for k 2..9, without drops. Health is shown one higher than the
  // model gives at level 61. The loop ends as soon as a tolerant answer appears, or after 200
  // pets. Exact answers must still reproduce the stats; tolerant ones must not.
  std::mt19937 rng(99);
  auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int tolerantSeen = 0;
  for (int attempt = 0; attempt < 200 && tolerantSeen == 0; ++attempt) {
    GradeSet g{};
    for (int j = 0; j < 5; ++j) g[j] = 5 * uni(2, 9) + uni(0, 1);  // kinds 1 and 2 only
    std::array<int, 5> r{};
    for (int k = 0; k < 10; ++k) ++r[uni(0, 4)];
    const std::array<int, 5> p{0, 0, 0, 0, 0};
    CalcInput in = LevelledInput(g, g, r, p, 0, 1, 61, 1, 5);
    in.stats[kHp] += 1;
    AnswerTables t;
    SolveLevelled(in, {}, t);
    for (const Candidate& c : t.candidates) {
      if (!c.tolerant()) {
        EXPECT_TRUE(Reproduces(c, in));
        continue;
      }
      ++tolerantSeen;
      EXPECT_FALSE(Reproduces(c, in));
    }
  }
  EXPECT_GT(tolerantSeen, 0);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// Grades typed with "*" only filter the answers: every growth grade within B − 4..B.
TEST(SearchLevelled, StarGradesFilter) {
  // Without known grades, the star filter only narrows the answers. The true answer survives, the
  // count shrinks, and every growth lies in filter − 4..filter.
  const GradeSet G{22, 26, 17, 19, 16}, g{21, 26, 15, 18, 16};
  const std::array<int, 5> r{2, 3, 1, 2, 2}, p{0, 0, 0, 2, 0};
  CalcInput in = LevelledInput(G, g, r, p, 0, 1, 3, 1, 5);
  in.gradesKnown = false;
  AnswerTables all;
  SearchSettings settings;
  settings.points.fixed = p;
  SolveLevelled(in, settings, all);
  in.filter = {22, 26, 17, 19, 16};
  AnswerTables filtered;
  SolveLevelled(in, settings, filtered);
  EXPECT_TRUE(HasLevelled(filtered, g, r, 0));
  EXPECT_LT(filtered.count, all.count);
  for (const Candidate& c : filtered.candidates) {
    for (int j = 0; j < 5; ++j) {
      EXPECT_GE(c.growth(j), in.filter[j] - 4);
      EXPECT_LE(c.growth(j), in.filter[j]);
    }
  }
}

}  // namespace
}  // namespace zorvane
