// The input families the slow-input search (bench/slowinputs/search.js) found slowest, through
// the request path of the web engine and `calc --batch`. Each must stay under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "app/calcsession.h"

namespace zorvane {
namespace {

void RunRequest(benchmark::State& state, const std::string& json) {
  CalcRequests requests("/nonexistent-zorvane-bench");
  for (auto _ : state) benchmark::DoNotOptimize(requests.Run(json));
}

// A wild pet at 能力倍率 1: hundreds of thousands of answers; the search stops at its budget.
void BM_SlowWildRatioOne(benchmark::State& state) {
  RunRequest(state, R"({"stats":"91 105 40 32 33","level":1,"ratio":1})");
}
BENCHMARK(BM_SlowWildRatioOne)->Unit(benchmark::kMillisecond);

// The same with grades that fit no candidate: no answer, the whole budget spent.
void BM_SlowWildRatioOneNoAnswer(benchmark::State& state) {
  RunRequest(state, R"({"stats":"1327 2694 363 453 286","ratio":1,"grades":"40 40 40 40 40"})");
}
BENCHMARK(BM_SlowWildRatioOneNoAnswer)->Unit(benchmark::kMillisecond);

// 能力倍率 1 under condition 4 (攻 防 shown reduced narrow nothing) in a single-attribute mode.
void BM_SlowWildRatioOneCondition(benchmark::State& state) {
  RunRequest(state, R"({"stats":"26 24 8 14 20","level":1,"ratio":1,"condition":4,"mode":"魔"})");
}
BENCHMARK(BM_SlowWildRatioOneCondition)->Unit(benchmark::kMillisecond);

// A smart-mode pet with grades at 能力倍率 1 whose retries try it in every way.
void BM_SlowSmartRetriesRatioOne(benchmark::State& state) {
  RunRequest(state, R"({"stats":"23 23 20 20 20","ratio":1,"mode":"力","grades":"17 17 17 37 22"})");
}
BENCHMARK(BM_SlowSmartRetriesRatioOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
