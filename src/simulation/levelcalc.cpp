#include "simulation/levelcalc.h"

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/toolspages.h"

namespace zorvane {
namespace {

int CountNumbers(const std::string& text) {
  std::string t = text;
  return ParseNumberList(t, false);
}

bool FiveOrSeven(int n) { return n == 5 || n == 7; }

constexpr const char* kBusyCaption = "正在為您計算，請稍候";

}  // namespace

void PickLevelByLevelMethod(ToolsPages& pages, int method) {
  if (method < 1 || method > 7) return;
  pages.ExMethod = method;
  pages.ExSpecifiedVisible = method == 1;
}

bool ValidateLevelByLevel(ToolsPages& pages, const MainForm& main) {
  pages.ExMessage = kExDefaultMessage;
  bool ok = true;
  auto fail = [&](const char* message) {
    pages.ExMessage = message;
    ok = false;
  };
  const long long L0 = FirstInteger(pages.ExObtainedLevelField);
  const long long L1 = FirstInteger(pages.ExLevel1Field);
  const long long L2 = FirstInteger(pages.ExLevel2Field);
  if (!(L1 < L2 && L0 + 1 < L1)) fail(kExLevelError);
  const int a0 = CountNumbers(pages.ExObtainedAbilityField);
  if (!(a0 == 0 || FiveOrSeven(a0))) fail(kExObtainedError);
  if (!FiveOrSeven(CountNumbers(pages.ExAbility1Field))) fail(kExMixedError);
  if (!FiveOrSeven(CountNumbers(pages.ExAbility2Field))) fail(kExCurrentError);
  if (CountNumbers(main.GradesField) != 5) fail(kExGradeError);
  // An empty multiplier would switch the engine into its obtained-stats mode,
  // so the field must hold a number.
  if (CountNumbers(main.RatioField) == 0) fail(kExRatioError);
  return ok;
}

bool RunLevelByLevel(ToolsPages& pages, MainForm& main, SessionOptions& options,
                     const MixedCalculatorCall& engine) {
  if (!ValidateLevelByLevel(pages, main)) return false;
  options.EngineSubMode = kSubModeMixedCalculator;
  const std::string kept = main.TitleLabel;
  if (engine) engine(pages.ExLevel1Field, pages.ExAbility1Field);
  if (main.TitleLabel == kBusyCaption) main.TitleLabel = kept;
  return true;
}

}  // namespace zorvane
