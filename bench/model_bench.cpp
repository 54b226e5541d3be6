// The forward model's inner-loop pair: StatsFromBp then DisplayedStat of all
// seven stats, on BP values as the search produces them (cents, with growth).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/attributemodel.h"
#include "model/extended.h"

using zorvane::Extended;

namespace {

// Builds 1024 BP sets from a fixed seed (3), so every run times the same inputs. Each attribute
// gets a grade from 10 to 45 and a BP obtained at level 1 from grade + 2, then raised lv - 1
// levels. The fourth argument, points(rng) % 3, only ever takes 0, 1 or 2.
std::vector<zorvane::BpSet> SampleBp() {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> grade(10, 45), points(0, 120), level(1, 140);
  std::vector<zorvane::BpSet> out(1024);
  for (auto& bp : out) {
    const Extended f = zorvane::ObtainCoef(1.0L, 0, 1);
    const int lv = level(rng);
    for (int a = 0; a < 5; ++a) {
      const int g = grade(rng);
      bp[a] = zorvane::LevelledBp(zorvane::ObtainedBp(g + 2, f, 0), g, points(rng) % 3, lv - 1);
    }
  }
  return out;
}

void BM_StatsAndDisplay(benchmark::State& state) {
  const auto samples = SampleBp();
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask i++ & 1023 cycles through the samples with no bounds check. It is correct only
    // because the vector holds exactly 1024 entries, a power of two.
    const zorvane::StatSet s = zorvane::StatsFromBp(samples[i++ & 1023]);
    int sum = 0;
    // Summing all seven results gives DoNotOptimize one value that depends on every DisplayedStat
    // call.
    for (int k = 0; k < 7; ++k) sum += zorvane::DisplayedStat(s[k], k, 1, zorvane::StatGuard::Decimals4);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StatsAndDisplay);

void BM_LevelledForward(benchmark::State& state) {
  const Extended f = zorvane::ObtainCoef(1.0L, 2, 1);
  int g = 10;
  for (auto _ : state) {
    // The grade cycles 10, 11, …, 45 and then back to 10, so each iteration's forward call gets a
    // different input.
    g = g >= 45 ? 10 : g + 1;
    benchmark::DoNotOptimize(zorvane::LevelledBp(zorvane::ObtainedBp(g + 3, f, 2), g, 0.0L, 89));
  }
}
BENCHMARK(BM_LevelledForward);

void BM_TextLength(benchmark::State& state) {
  Extended v = 123.4567L;
  for (auto _ : state) {
    // This map converges to its fixed point 37.1 / 0.8 = 46.375. After the first few iterations
    // TextLength therefore sees nearly the same value each time.
    v = v * 0.2L + 37.1L;
    benchmark::DoNotOptimize(zorvane::TextLength(v));
  }
}
BENCHMARK(BM_TextLength);

}  // namespace
