// Fuzz target: a whole calculation on short arbitrary field texts. Nothing may crash, the busy
// flag must be cleared, and a long search is cut short through the interrupt flag (time box).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorvane;
  if (size < 2 || size > 96) return 0;
  const int mode = data[0] % 10;
  const int flags = data[1];
  std::vector<std::string> f(6);
  size_t k = 0;
  for (size_t i = 2; i < size; ++i) {
    if (data[i] == '\n' && k + 1 < f.size())
      ++k;
    else
      f[k] += static_cast<char>(data[i]);
  }
  EngineSession ctx;
  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  SessionOptions& options = ctx.options;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  ctx.perCombination = [deadline, &ctx] {
    if (std::chrono::steady_clock::now() > deadline) ctx.mayContinue = false;
  };
  ctx.random = [](int) { return 0; };
  main.StatsField = f[0];
  main.LevelField = f[1];
  main.GradesField = f[2];
  main.RatioField = (flags & 1) ? f[3] : "20";
  tools.ObtainedLevelField = f[4].empty() ? "1" : f[4];
  if (flags & 2) {
    tools.ObtainedStatsField = f[5];
    options.ObtainedStatsSwitch = 1;
  }
  if (flags & 4) tools.MixedKinds = {true, false, false, false, true};
  if (flags & 8) options.Recording = 1;
  options.ResultView = (flags >> 4) & 1;
  main.Condition = 1 + ((flags >> 5) & 3);
  options.CalcMode = mode;
  if (flags & 0x80) {
    // The level-by-level calculation: L0 A0 from f[4] f[5], L1 A1 from f[1] f[0], L2 A2 from f[3] f[0].
    LevelByLevelRequest req;
    req.obtainedLevel = f[4];
    req.obtainedStats = f[5];
    req.level = f[1];
    req.stats = f[0];
    req.currentLevel = f[3];
    req.currentStats = f[0] + f[2];
    req.method = mode % 8;
    req.specified = {f[2], "x", "-", "0", f[3]};
    (void)RunLevelByLevelCalculation(ctx, req);
  } else {
    StartCalculation(ctx);
  }
  if (ctx.state.busy) std::abort();
  (void)ChosenWindowLines(ctx);
  return 0;
}
