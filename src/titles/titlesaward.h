#pragma once
// The titles layer wired to the calculator: the engine's end-of-calculation hook,
// the activation on tab 2 and the holder codes on the calculate button.
#include <functional>
#include <string>

#include "common/toolspages.h"

namespace zorvane {

class SettingsStore;
struct EngineSession;
struct MainForm;

/// What the layer keeps for the rest of the run.
struct TitlesSession {
  bool activated = false;  ///< the activation phrase was entered in this run
  bool fullDataMode = false;
  std::string exeDir;  ///< resolves relative badge pictures
};

/// The driver's `titlesAward` hook: writes the activation word again when the layer
/// was switched on in this run, then runs `AwardTitles` while the layer is active
/// and the titles page is not complete. A title message goes into the main
/// window's title label and the titles page is rebuilt.
std::function<bool(EngineSession&)> TitlesAwardHook(SettingsStore& store, TitlesSession& session,
                                                    ToolsPages& pages);

/// Tab 2 pressed with the left button: when the stats field holds the activation
/// phrase, switches the layer on, rebuilds the titles page and returns true (the
/// tools window then opens page 6).
bool ActivateFromStatsField(SettingsStore& store, TitlesSession& session, const MainForm& main,
                            ToolsPages& pages);

/// The calculate button: a holder's personal code in the stats field (unlock level
/// not 1) writes the holder record, confirms it in the title label and rebuilds the
/// titles page. Returns whether a code was accepted.
bool AcceptHolderCode(SettingsStore& store, const TitlesSession& session, MainForm& main, int unlockLevel,
                      ToolsPages& pages);

}  // namespace zorvane
