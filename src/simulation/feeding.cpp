/*
 * Reads and rewrites the fields of the tools window's simulation start page and feeding planner,
 * then passes them on to the loader and to `StepSimulation`. `PrepareSimulationStart` applies the
 * field shortcuts and runs the checks. `PrepareToolsPageLoad` builds on it to fill a
 * `ToolsPageLoad` and the `SimContext`, and `SimulateFromPage` adds the species data and loads the
 * pet. Each planner checks `petReady` and the simulated level, copies its page fields into
 * `ctx.planInputs`, runs `StepSimulation` in mode 5 or 6, and reads back the label of its own
 * channel. The `SimState` and `SimContext` passed in are shared, and the planners overwrite parts
 * of them.
 */
#include "simulation/feeding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/text.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"

namespace zorvane {
namespace {

// `ParseNumberList` takes a non-const string, so a copy is parsed. The result is how many numbers
// were found, and they are stored into `numbers` when it is given.
int CountNumbers(const std::string& text, std::vector<int>* numbers = nullptr) {
  std::string t = text;
  return ParseNumberList(t, false, false, numbers);
}

// Each field is followed by one space, so five "4" fields give "4 4 4 4 4 " with a trailing blank,
// which `Trim` removes before the all-zero comparison.
std::string Joined(const std::array<std::string, 5>& fields) {
  std::string s;
  for (const auto& f : fields) s += f + " ";
  return s;
}

}  // namespace

bool PrepareSimulationStart(ToolsPages& pages, const MainForm& main, std::string& dropString,
                            std::string& randomString) {
  pages.SimMessage.clear();
  auto& drops = pages.DropFields;
  // Exactly "c" with a non-empty max-grade field sets all five drops to "4". Any other first field
  // containing 'c' spreads its first integer, e.g. "c3" puts "3" in all five.
  if (drops[0] == "c" && !main.GradesField.empty()) {
    drops.fill("4");
  } else if (drops[0].find('c') != std::string::npos) {
    drops.fill(std::to_string(FirstInteger(drops[0])));
  }
  // Every check runs even after one fails, so the message left on the page is the last failing
  // one, and the random shortcuts are still applied.
  bool ok = true;
  dropString = Joined(drops);
  // All-zero drops can only be used when the main window's grade field holds exactly five numbers.
  if (Trim(dropString) == "0 0 0 0 0" && CountNumbers(main.GradesField) != 5) {
    pages.SimMessage = std::string(kSimGradeError);
    ok = false;
  }
  if (CountNumbers(dropString) != 5) {
    pages.SimMessage = std::string(kSimGradeError);
    ok = false;
  }
  auto& random = pages.BonusFields;
  // The first "10" in field order wins. It zeroes the other four, so a later "10" is already "0"
  // by the time the loop reaches it. An empty field becomes "2".
  for (int i = 0; i < 5; ++i) {
    if (random[i] == "10") {
      for (int k = 0; k < 5; ++k)
        if (k != i) random[k] = "0";
    } else if (random[i].empty()) {
      random[i] = "2";
    }
  }
  // Runs after the loop, so a "c" in the first field zeroes all five even when another field was
  // "10".
  if (random[0] == "c") random.fill("0");
  randomString = Joined(random);
  if (CountNumbers(randomString) != 5) {
    pages.SimMessage = std::string(kSimRandomError);
    ok = false;
  }
  if (!ok) pages.AbilityAreaVisible = false;
  return ok;
}

std::optional<ToolsPageLoad> PrepareToolsPageLoad(ToolsPages& pages, const MainForm& main,
                                                  SessionOptions& options, SimContext& ctx) {
  ToolsPageLoad load;
  if (!PrepareSimulationStart(pages, main, load.dropString, load.randomString)) return std::nullopt;
  // The obtained level is at least 1, and a current level below it is raised to match it.
  const int obtained = std::max(FirstInteger(pages.SimObtainedLevelField), 1);
  if (FirstInteger(pages.SimCurrentLevelField) < obtained)
    pages.SimCurrentLevelField = std::to_string(obtained);
  options.SimSourceKind = kSourceTools;
  pages.AbilityAreaVisible = true;
  load.obtainedLevelText = pages.SimObtainedLevelField;
  load.currentLevelText = pages.SimCurrentLevelField;
  load.mainPetName = main.NameLabel;
  load.maxGradeText = main.GradesField;
  load.dropFields = pages.DropFields;
  load.series = pages.Series;
  load.species.hasSpeciesData = true;
  ctx.primary = pages.Primary;
  ctx.secondary = pages.Secondary;
  ctx.ratioText = main.RatioField;
  return load;
}

bool SimulateFromPage(ToolsPages& pages, const MainForm& main, SessionOptions& options, const SimPet& species,
                      SimState& s, SimContext& ctx, SimPet& pet) {
  std::optional<ToolsPageLoad> load = PrepareToolsPageLoad(pages, main, options, ctx);
  if (!load) return false;
  // Assigning the whole species replaces the flag set during preparation, so it is set again on
  // the next line.
  load->species = species;
  load->species.hasSpeciesData = true;
  // Whatever text the loader returns replaces the obtained-level field.
  pages.SimObtainedLevelField = LoadFromToolsPage(*load, s, ctx, pet);
  return true;
}

void ShowAnswerOnSimulationPage(SimulationStartPage& pages, int obtainedLevel, int currentLevel, int series,
                                SessionOptions& options) {
  pages.SimObtainedLevelField = std::to_string(obtainedLevel);
  pages.SimCurrentLevelField = std::to_string(currentLevel);
  options.SimSourceKind = kSourceTools;
  // Series is clamped to 0..5. For example, series 2 gives the caption "0.04" + "3" + " " + "2" +
  // "系" = "0.043 2系".
  pages.Series = std::clamp(series, 0, 5);
  std::string caption = "0.04";
  caption += std::to_string(5 - pages.Series);
  caption += ' ';
  caption += std::to_string(pages.Series);
  caption += "系";
  pages.SeriesCaption = caption;
}

// Tag 3 runs both fills and then resets the rest of the page; tags other than 1..3 change nothing.
void ClearSimulationPage(SimulationStartPage& pages, int tag) {
  if (tag == 1 || tag == 3) pages.DropFields.fill("0");
  if (tag == 2 || tag == 3) pages.BonusFields.fill("2");
  if (tag != 3) return;
  pages.SimObtainedLevelField = "1";
  pages.SimCurrentLevelField = "1";
  pages.Series = 0;
  pages.SeriesCaption = std::string(GrowthSeriesLabel(0));
  pages.Primary = 0;
  pages.PrimaryCaption = std::string("加點");
  pages.Secondary = 0;
  pages.SecondaryCaption = std::string("暴點加點");
  pages.AbilityAreaVisible = false;
  pages.SimMessage.clear();
}

std::string PlanPetSpeed(FeedingPage& pages, bool petReady, SimState& s, SimContext& ctx) {
  if (!petReady) {
    pages.FeedResults[0] = kFeedNoPet;
    return {};
  }
  if (!PlanHasLevelsLeft(s.level)) {
    pages.FeedResults[0] = kPlanLevelReachedMessage;
    return {};
  }
  // `RefPet` is clamped to an index into the five reference pets.
  const ReferencePet& ref = kReferencePets[static_cast<size_t>(std::clamp(pages.RefPet, 0, 4))];
  SimPlanInputs& in = ctx.planInputs;
  in.refGrades = ref.grades;
  in.refMultiplier = ref.multiplier20;
  in.refAllocation = ref.allocation;
  in.targetLevel = PlanTargetLevel(s.level, pages.Feed1Target);
  in.tolerance = FirstInteger(pages.Feed1Tolerance);
  in.attrs = ParsePlanOrder(pages.Feed1Order);
  // The speed planners always use catch-up 4.
  in.catchUp = 4;
  StepSimulation(s, ctx, 5, 1);
  pages.FeedResults[0] = ctx.planLabels[0];
  return ctx.clipboard;
}

std::string PlanStandardSpeed(FeedingPage& pages, const MainForm& main, bool petReady, SimState& s,
                              SimContext& ctx) {
  std::vector<int> standard;
  // The standard field needs exactly five numbers; negative values become 0 below.
  if (!petReady || CountNumbers(pages.Feed2Standard, &standard) != 5) {
    pages.FeedResults[1] = kFeedNoPet2;
    return {};
  }
  if (!PlanHasLevelsLeft(s.level)) {
    pages.FeedResults[1] = kPlanLevelReachedMessage;
    return {};
  }
  SimPlanInputs& in = ctx.planInputs;
  for (int i = 0; i < 5; ++i) in.refGrades[i] = std::max(0, standard[i]);
  // The multiplier is capped at 20 and the allocation is clamped to 1..6.
  in.refMultiplier = std::min(FirstInteger(main.RatioField), 20);
  in.refAllocation = std::clamp(FirstInteger(pages.Feed2Alloc), 1, 6);
  in.targetLevel = PlanTargetLevel(s.level, pages.Feed2Target);
  in.tolerance = FirstInteger(pages.Feed2Tolerance);
  in.attrs = ParsePlanOrder(pages.Feed2Order);
  in.catchUp = 4;
  StepSimulation(s, ctx, 5, 2);
  pages.FeedResults[1] = ctx.planLabels[1];
  return ctx.clipboard;
}

void PlanSpirit(FeedingPage& pages, bool petReady, SimState& s, SimContext& ctx) {
  if (!petReady) {
    pages.FeedResults[2] = kFeedNoPet;
    return;
  }
  if (!PlanHasLevelsLeft(s.level)) {
    pages.FeedResults[2] = kPlanLevelReachedMessage;
    return;
  }
  // Only these four inputs are written here; `refGrades`, `refMultiplier` and `attrs` keep
  // whatever `ctx.planInputs` already held. The spirit allocation is not clamped.
  SimPlanInputs& in = ctx.planInputs;
  in.targetLevel = PlanTargetLevel(s.level, pages.Feed3Target);
  in.tolerance = FirstInteger(pages.Feed3Suppress);
  in.catchUp = std::clamp(FirstInteger(pages.Feed3MixMagic), 0, 5);
  in.refAllocation = FirstInteger(pages.Feed3Spirit);
  // Mode 6 leaves no clipboard text to return.
  StepSimulation(s, ctx, 6, 1);
  pages.FeedResults[2] = ctx.planLabels[2];
}

}  // namespace zorvane
