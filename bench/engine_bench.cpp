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
    session.tools.ObtainedLevelField = pet.obtainedLevel;
    session.options.CalcMode = pet.mode;
    if (pet.mixed) session.tools.MixedKinds = {false, true, false, false, true};
    StartCalculation(session);
    answers = session.answers.count;
    benchmark::DoNotOptimize(session.single.resultLines.data());
  }
  bs.counters["answers"] = static_cast<double>(answers);
}

void BM_WildLevel1(benchmark::State& s) { Run(s, {"1妖狐91 105 40 32 33", "1", "18 30 11 25 26"}); }
void BM_LevelledStrKnownGrades(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 90, {0, 89, 0, 0, 0}, 0, 5, 1), "90",
          "18 30 11 25 26", "1", kModeStr});
}
void BM_LevelledSmartNoGrades(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 90, {0, 89, 0, 0, 0}, 0, 5, 1), "90", ""});
}
void BM_MixedTwoAttributes(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 61, {0, 35, 0, 0, 25}, 0, 5, 1), "61",
          "18 30 11 25 26", "1", kModeMixed, 1, true});
}
void BM_SevenStatsCondition3(benchmark::State& s) {
  Run(s, {Stats({18, 30, 11, 25, 26}, {2, 3, 1, 2, 2}, 1, 50, {0, 49, 0, 0, 0}, 0, 7, 3), "50",
          "18 30 11 25 26", "1", kModeStr, 3});
}

BENCHMARK(BM_WildLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelledStrKnownGrades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelledSmartNoGrades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedTwoAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenStatsCondition3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
