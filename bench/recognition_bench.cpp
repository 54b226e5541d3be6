// A species name typed in the stats text: the catalogue set up as a process does it once,
// the name recognised (simplified characters too) and the calculation run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/petdatasearch.h"
#include "engine/driver.h"
#include "engine/session.h"

namespace zorvane {
namespace {

void Run(benchmark::State& bs, const std::string& stats) {
  // An empty data directory: no user files, nothing written elsewhere.
  const auto dir = std::filesystem::temp_directory_path() / "zorvane-bench-recognition";
  std::filesystem::create_directories(dir);
  long long answers = 0;
  for (auto _ : bs) {
    EngineSession session;
    session.random = [](int) { return 0; };
    CalculatorSpecies species(dir.string(), session);
    session.main.StatsField = stats;
    session.main.LevelField = "1";
    StartCalculation(session);
    answers = session.answers.count;
    benchmark::DoNotOptimize(session.single.resultLines.data());
  }
  bs.counters["answers"] = static_cast<double>(answers);
  std::filesystem::remove_all(dir);
}

void BM_CalcNameInStats(benchmark::State& s) { Run(s, "1妖狐91 105 40 32 33"); }
// 鬼灵 is the simplified 鬼靈: the simplified table is loaded for it.
void BM_CalcSimplifiedNameInStats(benchmark::State& s) { Run(s, "1鬼灵91 105 40 32 33"); }

BENCHMARK(BM_CalcNameInStats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcSimplifiedNameInStats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
