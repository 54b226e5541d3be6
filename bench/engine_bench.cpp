// Whole calculations on fixed pets, from the typed texts to the analysis window's lines.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/driver.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {
namespace {

struct Pet {
  std::string stats, level, grades, obtainedLevel = "1";
  int mode = kModeSmart;
  int condition = 1;
  bool mixed = false;
  std::string ratio = "20";
  std::array<bool, 5> kinds{false, true, false, false, true};  ///< 混加 attributes when mixed
  std::string name = "";                                       ///< species, for the smart mode's catch levels
};

/// Displayed stats of a levelled pet by the forward model (five or seven stats).
std::string Stats(std::array<int, 5> g, std::array<int, 5> r, int l0, int level, std::array<int, 5> p,
                  int series, int count, int condition) {
  const Extended f = ObtainCoef(1.0L, series, l0);
  BpSet bp{};
  for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(ObtainedBp(g[j] + r[j], f, series), g[j], p[j], level - l0);
  StatSet s = StatsFromBp(bp);
  std::string out;
  for (int i = 0; i < count; ++i)
    out += std::to_string(DisplayedStat(s[i], i, condition, StatGuard::Decimals4)) + " ";
  return out;
}

void Run(benchmark::State& bs, const Pet& pet) {
  long long answers = 0;
  for (auto _ : bs) {
    EngineSession session;
    session.random = [](int) { return 0; };
    session.main.StatsField = pet.stats;
    session.main.LevelField = pet.level;
    session.main.GradesField = pet.grades;
    session.main.Condition = pet.condition;
    session.main.RatioField = pet.ratio;
    session.tools.ObtainedLevelField = pet.obtainedLevel;
    session.options.CalcMode = pet.mode;
    session.main.NameLabel = pet.name;
    if (pet.mixed) session.tools.MixedKinds = pet.kinds;
    StartCalculation(session);
    answers = session.answers.count;
    benchmark::DoNotOptimize(session.single.resultLines.data());
  }
  bs.counters["answers"] = static_cast<double>(answers);
}

// Whole calculations (BM_Calc…) as the desktop program and the CLI run them.
void BM_CalcWildLevel1(benchmark::State& s) { Run(s, {"1妖狐91 105 40 32 33", "1", "18 30 11 25 26"}); }
void BM_CalcLevelledStrKnownGrades(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 90, {0, 89, 0, 0, 0}, 0, 5, 1), "90",
          "18 30 11 25 26", "1", kModeStr});
}
void BM_CalcLevelledSmartNoGrades(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 90, {0, 89, 0, 0, 0}, 0, 5, 1), "90", ""});
}
void BM_CalcMixedTwoAttributesFromLevelOne(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 61, {0, 35, 0, 0, 25}, 0, 5, 1), "61",
          "18 30 11 25 26", "1", kModeMixed, 1, true});
}
void BM_CalcSevenStatsCondition3(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 50, {0, 49, 0, 0, 0}, 0, 7, 3), "50",
          "18 30 11 25 26", "1", kModeStr, 3});
}

// 混加 of a 火龍蜥 at level 90 by obtained level (first argument) and ticked attributes
// (second: 4 = 體 力 防 敏, 5 = all).
void BM_CalcMixedByObtainedLevel(benchmark::State& s) {
  Pet pet{"2167 1261 563 602 227", "90", "32 37 37 12 7", std::to_string(s.range(0)), kModeMixed, 1, true};
  pet.kinds = {true, true, true, true, s.range(1) >= 5};
  Run(s, pet);
}
// A wild pet at level 1 by 能力倍率 (one backspace turns 20 into 2).
void BM_CalcWildByRatio(benchmark::State& s) {
  Pet pet{"91 105 40 32 33", "1", ""};
  pet.ratio = std::to_string(s.range(0));
  Run(s, pet);
}
// 智 with a species usually caught above level 1 (鬼靈 at 19): the answer, and the count of
// the pets caught there with their points split that fit as well.
void BM_CalcSmartCatchLevelSpecies(benchmark::State& s) {
  Pet pet{"1327 2694 363 453 286", "90", "9 21 27 25 33"};
  pet.name = "鬼靈";
  Run(s, pet);
}
// 智 with known grades and no answer at level 1: every retry comes back to the wild path.
void BM_CalcSmartNoAnswerRetries(benchmark::State& s) {
  Pet pet{"91 105 40 32 33", "1", "40 40 40 40 40"};
  pet.ratio = std::to_string(s.range(0));
  Run(s, pet);
}

BENCHMARK(BM_CalcWildLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcLevelledStrKnownGrades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcLevelledSmartNoGrades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcMixedTwoAttributesFromLevelOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcSevenStatsCondition3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcMixedByObtainedLevel)
    ->ArgsProduct({{1, 10, 20, 30, 40, 50}, {4}})
    ->Args({50, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcWildByRatio)->Arg(5)->Arg(4)->Arg(3)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcSmartCatchLevelSpecies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcSmartNoAnswerRetries)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
