/*
 * Times repeated lookups of one embedded resource by its name.
 */
#include <benchmark/benchmark.h>

#include "common/embedded.h"

static void BM_EmbeddedLookup(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zorvane::EmbeddedResource("README.txt"));
}
BENCHMARK(BM_EmbeddedLookup);
