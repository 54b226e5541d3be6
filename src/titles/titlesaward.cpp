/*
 * Connects the titles layer to the calculator: the hook turns a finished calculation into an
 * AwardInput for AwardAfterCalculation, and the two button handlers rebuild the titles page only
 * when TryActivate or TryHolderCode accepts; all share one TitlesSession.
 */
#include "titles/titlesaward.h"

#include <cmath>

#include "common/mainform.h"
#include "common/toolspages.h"
#include "engine/driver.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane {

std::function<bool(EngineSession&)> TitlesAwardHook(SettingsStore& store, TitlesSession& session,
                                                    ToolsPages& pages) {
  // Captures by reference, so the store, session and pages must outlive the returned hook.
  return [&store, &session, &pages](EngineSession& ctx) {
    AwardInput in;
    in.nameLabel = ctx.main.NameLabel;
    // Set only for a levelled path with answers; the front candidate's total is rounded half away
    // from zero, e.g. 123.5 gives 124.
    if (ctx.state.levelledPath && !ctx.answers.candidates.empty())
      in.firstTotal = static_cast<int>(std::lround(ctx.answers.candidates.front()[Candidate::kTotal]));
    in.unlockLevel = ctx.options.TitlesUnlock;
    in.retryModeAnswers = ctx.state.retryModesWithAnswers > 0;
    return AwardAfterCalculation(store, session.activated, in, pages, ctx.main.TitleLabel,
                                 session.fullDataMode, session.exeDir);
  };
}

bool ActivateFromStatsField(SettingsStore& store, TitlesSession& session, const MainForm& main,
                            ToolsPages& pages) {
  if (!TryActivate(store, main.StatsField)) return false;
  // The hook reads this flag after each later calculation.
  session.activated = true;
  RebuildTitlesPage(store, pages, session.fullDataMode, session.exeDir);
  return true;
}

bool AcceptHolderCode(SettingsStore& store, const TitlesSession& session, MainForm& main, int unlockLevel,
                      ToolsPages& pages) {
  if (!TryHolderCode(store, main.StatsField, unlockLevel, main.TitleLabel)) return false;
  RebuildTitlesPage(store, pages, session.fullDataMode, session.exeDir);
  return true;
}

}  // namespace zorvane
