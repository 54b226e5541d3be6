// The estimator's full search: every grade vector (five grades per attribute)
// and every random spread, about two million stat evaluations. Must stay under 1 s.
#include <benchmark/benchmark.h>

#include "simulation/estimator.h"

using namespace zorvane;

namespace {

EstimatorInput WorstCase(bool withObtained) {
  EstimatorInput in;
  in.G = {22, 26, 17, 19, 16};
  in.K = 1;
  in.level = 60;
  in.obtainedLevel = 1;
  in.hp = 900;
  in.mp = 400;
  in.attribute = 1;
  for (int i = 0; i < 5; ++i) {
    in.lower[i] = in.G[i] - 4;
    in.upper[i] = in.G[i];
  }
  in.noQuickRejections = true;  // every spread of all 3,125 vectors is evaluated
  if (withObtained) {
    in.obtainedCount = 5;
    in.obtained = {100, 60, 30, 20, 25, 0, 0};
  }
  return in;
}

void BM_EstimatorFullSearchWorstCase(benchmark::State& state) {
  const EstimatorInput in = WorstCase(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(RunEstimator(in));
}
BENCHMARK(BM_EstimatorFullSearchWorstCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EstimatorFullSearchTypical(benchmark::State& state) {
  EstimatorInput in = WorstCase(false);
  in.noQuickRejections = false;
  for (auto _ : state) benchmark::DoNotOptimize(RunEstimator(in));
}
BENCHMARK(BM_EstimatorFullSearchTypical)->Unit(benchmark::kMillisecond);

}  // namespace
