// Whole searches (BM_Search…) on fixed pets made with the forward model, without the driver.
#include <benchmark/benchmark.h>

#include "engine/search.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {
namespace {

// Builds a known-grades input whose typed stats are what the forward model displays. That is a pet
// with growth grades g plus bonus r, obtained at L0 in series s, then raised L - L0 levels with
// points p. levelsBefore is always L - 1, whatever L0 is.
CalcInput Levelled(GradeSet G, GradeSet g, std::array<int, 5> r, std::array<int, 5> p, int s, int L0, int L,
                   int condition, int count) {
  CalcInput in;
  in.gradesKnown = true;
  in.G = G;
  in.level = L;
  in.levelsBefore = L - 1;
  in.statCount = count;
  in.condition = condition;
  const Extended f = ObtainCoef(1.0L, s, L0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, s), g[j], p[j], L - L0);
  const StatSet st = StatsFromBp(bp);
  // All seven displayed stats are filled whatever count is; statCount alone records whether five
  // or seven were typed.
  for (int i = 0; i < 7; ++i) in.stats[i] = DisplayedStat(st[i], i, condition, StatGuard::Decimals4);
  return in;
}

// kGrowth sits below kG by 1, 0, 2, 1 and 0, and kBonus adds 10 in total. Every levelled benchmark
// shares this one pet.
const GradeSet kG{22, 26, 17, 19, 16};
const GradeSet kGrowth{21, 26, 15, 18, 16};
const std::array<int, 5> kBonus{2, 3, 1, 2, 2};

void BM_SearchWildLevelOne(benchmark::State& state) {
  CalcInput in;
  in.level = 1;
  in.statCount = 5;
  BpSet bp{};
  // The wild pet is built from growth plus bonus with 0.2 and series 0. Its stats are shown with
  // Decimals3, unlike the Decimals4 used by the levelled inputs.
  for (int j = 0; j < 5; ++j) bp[j] = WildBp(kGrowth[j] + kBonus[j], 0.2L, 0);
  const StatSet st = StatsFromBp(bp);
  for (int i = 0; i < 7; ++i) in.stats[i] = DisplayedStat(st[i], i, 1, StatGuard::Decimals3);
  for (auto _ : state) {
    // A fresh AnswerTables each iteration keeps one run's answers from piling into the next.
    AnswerTables t;
    SolveWild(in, {}, t);
    benchmark::DoNotOptimize(t.count);
  }
}
BENCHMARK(BM_SearchWildLevelOne)->Unit(benchmark::kMillisecond);

void BM_SearchLevelledKnownGrades(benchmark::State& state) {
  const std::array<int, 5> p{0, 89, 0, 0, 0};
  // Level 1 to 90 is 89 levels, and all 89 points go into the second attribute. The same array is
  // handed to the search as its fixed points.
  const CalcInput in = Levelled(kG, kGrowth, kBonus, p, 0, 1, 90, 1, 5);
  SearchSettings settings;
  settings.points.fixed = p;
  for (auto _ : state) {
    AnswerTables t;
    SolveLevelled(in, settings, t);
    benchmark::DoNotOptimize(t.count);
  }
}
BENCHMARK(BM_SearchLevelledKnownGrades)->Unit(benchmark::kMillisecond);

void BM_SearchLevelledNoGrades(benchmark::State& state) {
  const std::array<int, 5> p{0, 89, 0, 0, 0};
  CalcInput in = Levelled(kG, kGrowth, kBonus, p, 0, 1, 90, 1, 5);
  // This is the same pet as the previous benchmark with only gradesKnown cleared, so the two
  // timings differ by that flag alone.
  in.gradesKnown = false;
  SearchSettings settings;
  settings.points.fixed = p;
  for (auto _ : state) {
    AnswerTables t;
    SolveLevelled(in, settings, t);
    benchmark::DoNotOptimize(t.count);
  }
}
BENCHMARK(BM_SearchLevelledNoGrades)->Unit(benchmark::kMillisecond);

void BM_SearchMixedTwoAttributes(benchmark::State& state) {
  const std::array<int, 5> p{0, 35, 0, 0, 25};
  // The pet is obtained at 20 in series 2 and raised to 80, which is 60 levels. Its points 35 + 25
  // = 60 match the 60 passed to MixedPoints.
  const CalcInput in = Levelled(kG, kGrowth, kBonus, p, 2, 20, 80, 1, 5);
  SearchSettings settings;
  // This must match the L0 = 20 given to Levelled, or the search would start from a different
  // obtained level than the one that made the stats.
  settings.obtainedLevel = 20;
  settings.points = MixedPoints({false, true, false, false, true}, {"0", "0", "0", "0", "0"},
                                {"x", "x", "x", "x", "x"}, 0, 60);
  // MixedPoints ticks the second and fifth attributes, the same two that received points in p.
  for (auto _ : state) {
    AnswerTables t;
    SolveMixed(in, settings, t);
    benchmark::DoNotOptimize(t.count);
  }
}
BENCHMARK(BM_SearchMixedTwoAttributes)->Unit(benchmark::kMillisecond);

void BM_SearchSevenStatsConditionThree(benchmark::State& state) {
  const std::array<int, 5> p{0, 0, 59, 0, 0};
  // Level 1 to 60 puts 59 points into the third attribute, shown as seven stats under condition 3.
  const CalcInput in = Levelled(kG, kGrowth, kBonus, p, 0, 1, 60, 3, 7);
  SearchSettings settings;
  settings.points.fixed = p;
  for (auto _ : state) {
    AnswerTables t;
    SolveLevelled(in, settings, t);
    benchmark::DoNotOptimize(t.count);
  }
}
BENCHMARK(BM_SearchSevenStatsConditionThree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
