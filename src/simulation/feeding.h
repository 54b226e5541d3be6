#pragma once
// The tools window's simulation start page (`SimulateFromPage`, `ClearSimulationPage`) and the feeding
// planners (`PlanPetSpeed` .. `PlanSpirit`), which run the two planning modes of
// `StepSimulation` for the pet the simulation window holds.
#include <array>
#include <optional>
#include <string>

#include "common/toolspages.h"
#include "simulation/feedingplan.h"
#include "simulation/simload.h"
#include "simulation/simstate.h"

namespace zorvane {

struct MainForm;
struct SessionOptions;

inline constexpr const char* kSimGradeError = "檔次資料錯誤！";
inline constexpr const char* kSimRandomError = "隨機檔資料錯誤！";
inline constexpr const char* kFeedNoPet = kPlanNeedsPetMessage;
inline constexpr const char* kFeedNoPet2 = kPlanNeedsStandardMessage;

/// The page-3 checks and shortcuts (drop "c"/"cN", random "10", "c", empty
/// random fields). Rewrites the fields as the shortcuts say, fills the drop and
/// random strings, and returns false with the page message set on an error
/// (the current-ability area is then hidden).
bool PrepareSimulationStart(ToolsPages& pages, const MainForm& main, std::string& dropString,
                            std::string& randomString);

/// `SimulateFromPage` from page 3, up to the load: checks and shortcuts, the current level raised to
/// the obtained level, source kind 1, the current-ability area shown, the automatic
/// allocation and the multiplier text put into ctx. Returns the texts the loader reads
/// (species data left for the caller), or nullopt after an error (message on the page).
std::optional<ToolsPageLoad> PrepareToolsPageLoad(ToolsPages& pages, const MainForm& main,
                                                  SessionOptions& options, SimContext& ctx);

/// `SimulateFromPage` from page 3: checks, then loads the pet (tools page source) and shows the
/// current-ability area. species: the main window's species data. Returns whether
/// the pet was loaded (the window then shows it).
bool SimulateFromPage(ToolsPages& pages, const MainForm& main, SessionOptions& options, const SimPet& species,
                      SimState& s, SimContext& ctx, SimPet& pet);

/// `SimulateFromPage` from an analysis list, the page part: page 3's level fields take the
/// calculation's levels and the series label "0.04" + (5 − s) + " " + s + "系".
/// (The answer itself is loaded by `LoadFromAnswer`.)
void ShowAnswerOnSimulationPage(SimulationStartPage& pages, int obtainedLevel, int currentLevel, int series,
                                SessionOptions& options);

/// Tag 1 clears the drop fields, tag 2 the random fields, tag 3 resets the page.
void ClearSimulationPage(SimulationStartPage& pages, int tag);

/// The planners. petReady: the simulation window is visible and holds a pet.
/// Each writes its channel's result label; the speed planners return mode 5's
/// clipboard text ("" when nothing ran).
std::string PlanPetSpeed(FeedingPage& pages, bool petReady, SimState& s, SimContext& ctx);
std::string PlanStandardSpeed(FeedingPage& pages, const MainForm& main, bool petReady, SimState& s,
                              SimContext& ctx);
void PlanSpirit(FeedingPage& pages, bool petReady, SimState& s, SimContext& ctx);

}  // namespace zorvane
