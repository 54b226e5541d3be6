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

// A pet raised one level since it was obtained at level 7, under condition 3 (攻 and 防 shown
// reduced), at 能力倍率 3: a million grade combinations fit the wide BP intervals.
void BM_SlowLevelledConditionThree(benchmark::State& state) {
  RunRequest(state, R"({"newSession":true,"stats":"229 189 58 73 40","level":"8","mode":"指定",)"
                    R"("points":["0","0","7","0","0"],"obtainedLevel":"7","condition":"3","ratio":"3"})");
}
BENCHMARK(BM_SlowLevelledConditionThree)->Unit(benchmark::kMillisecond);

// The same pet in mode 無 at 能力倍率 5.
void BM_SlowLevelledConditionThreeNoPoints(benchmark::State& state) {
  RunRequest(state, R"({"newSession":true,"stats":"226 189 58 73 40","level":"8","mode":"無",)"
                    R"("obtainedLevel":"7","condition":"3","ratio":"5"})");
}
BENCHMARK(BM_SlowLevelledConditionThreeNoPoints)->Unit(benchmark::kMillisecond);

// A level-2 pet at 能力倍率 1 with neither species nor grades, in a single-attribute mode: two
// million answers, every bonus split of every grade combination compared with tolerance.
void BM_SlowLevelTwoRatioOneNoGrades(benchmark::State& state) {
  RunRequest(state, R"({"newSession":true,"stats":"53 51 25 24 22","level":"2","ratio":"1","condition":"1",)"
                    R"("mode":"體","verdictHelp":false})");
}
BENCHMARK(BM_SlowLevelTwoRatioOneNoGrades)->Unit(benchmark::kMillisecond);

// A wild line with a name and very large stats at 能力倍率 15: the ranges of the grades with
// bonus lie far apart, tens of thousands of values between them.
void BM_SlowWildLargeStats(benchmark::State& state) {
  RunRequest(state,
             R"({"newSession":true,"stats":"1妖草7290 11247 2257 1938 1236","level":"356","ratio":"15",)"
             R"("condition":"3","grades":"25 44 34 30 30"})");
}
BENCHMARK(BM_SlowWildLargeStats)->Unit(benchmark::kMillisecond);

// A pet at level 212 with large stats in the poorest condition, no name, no answer at first:
// the retries search 混加 splits of 211 points (the slowest family of the web engine's search).
void BM_SlowHighLevelConditionFourRetries(benchmark::State& state) {
  RunRequest(state, R"({"newSession":true,"stats":"4115 5207 388 648 457","level":"212","ratio":"25",)"
                    R"("condition":"4"})");
}
BENCHMARK(BM_SlowHighLevelConditionFourRetries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
