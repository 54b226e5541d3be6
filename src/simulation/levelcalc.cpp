#include "simulation/levelcalc.h"

#include <vector>

#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolspages.h"

namespace zorvane {

void PickLevelByLevelMethod(LevelByLevelPage& pages, int method) {
  if (method < 1 || method > 7) return;
  pages.ExMethod = method;
  pages.ExSpecifiedVisible = method == 1;
}

bool ValidateLevelByLevel(LevelByLevelPage& pages, const MainForm& main) {
  const std::vector<std::string> failed = CheckMixedCalculator(MixedCalculatorRequestFrom(pages), main);
  pages.ExMessage = failed.empty() ? std::string(kExDefaultMessage) : failed.back();
  return failed.empty();
}

bool RunLevelByLevel(LevelByLevelPage& pages, MainForm& main, SessionOptions& options,
                     const MixedCalculatorCall& engine) {
  if (!ValidateLevelByLevel(pages, main)) return false;
  options.EngineSubMode = kSubModeMixedCalculator;
  const std::string kept = main.TitleLabel;
  if (engine) engine(pages.ExLevel1Field, pages.ExAbility1Field);
  if (main.TitleLabel == kCalculatingCaption) main.TitleLabel = kept;
  return true;
}

}  // namespace zorvane
