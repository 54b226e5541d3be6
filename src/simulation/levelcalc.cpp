/*
 * Checks page 4's level-by-level request, runs the engine callback under sub-mode 2, and then
 * restores the main title. `RunLevelByLevel` always validates first, and `PickLevelByLevelMethod`
 * only records the method and shows the specified-level field for method 1.
 */
#include "simulation/levelcalc.h"

#include <vector>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolspages.h"

namespace zorvane {

void PickLevelByLevelMethod(LevelByLevelPage& pages, int method) {
  // A method outside 1..7 leaves the page unchanged.
  if (method < 1 || method > 7) return;
  pages.LevelByLevelMethod = method;
  pages.LevelByLevelSpecifiedVisible = method == 1;
}

bool ValidateLevelByLevel(LevelByLevelPage& pages, const MainForm& main) {
  const std::vector<std::string> failed = CheckLevelByLevel(LevelByLevelRequestFrom(pages), main);
  // On success, the label is reset to the default message.
  pages.LevelByLevelMessage = failed.empty() ? std::string(kLevelByLevelDefaultMessage) : failed.back();
  return failed.empty();
}

bool RunLevelByLevel(LevelByLevelPage& pages, MainForm& main, SessionOptions& options,
                     const LevelByLevelCall& engine) {
  if (!ValidateLevelByLevel(pages, main)) return false;
  options.EngineSubMode = kSubModeLevelByLevel;
  // The title is saved before the engine runs and restored only if it still reads the busy caption
  // afterwards, so a different caption set by the engine stays. A null engine is skipped, but true
  // is still returned.
  const std::string kept = main.TitleLabel;
  if (engine) engine(pages.LevelByLevelMixedLevelField, pages.LevelByLevelMixedStatsField);
  if (main.TitleLabel == kCalculatingCaption) main.TitleLabel = kept;
  return true;
}

}  // namespace zorvane
