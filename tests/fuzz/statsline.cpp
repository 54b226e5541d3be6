// Fuzz target: the engine-side parsing of the four calculation texts and the
// search on whatever they describe. Lines of the input: grades, ratio, level,
// stats, obtained level. Each search is time-boxed through the interrupt flag.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/calcinput.h"
#include "engine/search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return 0;
  std::string fields[5];
  int k = 0;
  for (std::size_t i = 0; i < size && k < 5; ++i) {
    if (data[i] == '\n') {
      ++k;
      continue;
    }
    fields[k] += static_cast<char>(data[i]);
  }
  zorvane::ParseContext context;
  context.condition = size % 4 + 1;
  const zorvane::CalcInput in =
      zorvane::ParseCalcInput(fields[0], fields[1], fields[2], fields[3], fields[4], context);
  if (in.statCount != 0 && in.statCount != 5 && in.statCount != 7) std::abort();
  if (in.levelsBefore < 0 || in.level < 1) std::abort();
  if (in.statCount == 0) return 0;
  // The retries and the next calculation parse the rewritten fields again: they must
  // describe the same pet.
  std::string again[5] = {fields[0], fields[1], fields[2], fields[3], fields[4]};
  const zorvane::CalcInput in2 =
      zorvane::ParseCalcInput(again[0], again[1], again[2], again[3], again[4], context);
  if (in2.statCount != in.statCount || in2.stats != in.stats || in2.level != in.level) std::abort();

  std::atomic<bool> go{true};
  const auto start = std::chrono::steady_clock::now();
  zorvane::SearchHooks hooks{[&] {
                               if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300))
                                 go = false;
                             },
                             &go};
  zorvane::AnswerTables tables;
  zorvane::SearchSettings settings;
  zorvane::SolveWild(in, settings, tables, hooks);
  if (tables.wild.size() > static_cast<std::size_t>(zorvane::kWildCapacity)) std::abort();
  go = true;
  settings.obtainedLevel = 1;
  settings.points.fixed = zorvane::AllPointsTo(static_cast<int>(size % 6) - 1, in.levelsBefore);
  zorvane::SolveLevelled(in, settings, tables, hooks);
  if (tables.candidates.size() > static_cast<std::size_t>(zorvane::kCandidateCapacity)) std::abort();
  return 0;
}
