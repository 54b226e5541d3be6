#pragma once
// The tools' and the simulation's results as JSON (`--json` of the command line's price,
// catch-range, estimate, ability-search and simulate; the web page reads only these).
#include <string>
#include <vector>

#include "simulation/catchrange.h"
#include "simulation/estimator.h"
#include "simulation/saleprice.h"

namespace zorvane {

struct SimForm;
struct SimPlanOutcome;
class PetCatalogue;

/// {"obtained_level","card","card_text"}: the level the pet was obtained at and its card
/// kind (0 普, 1 銀, 2 金), or {"found":false,"message"} when no whole level fits.
std::string SalePriceJson(const SalePriceResult& r, const std::string& message);

/// The catch-range report's numbers (seven-stat arrays are 生命 魔力 攻擊 防禦 敏捷 精神 回復).
std::string CatchRangeJson(const CatchRange& r);

/// The estimator's ranges: {"found", "stats":{"min","max"} (攻擊 防禦 敏捷 精神 回復), and for
/// the full search "drops":{"total_min","total_max","min","max"} (each attribute's drop).
std::string EstimatorJson(const EstimatorInput& in, const EstimatorResult& r);

/// {"matches":[{"name","key"}]} of the catalogue records listed.
std::string AbilitySearchJson(const PetCatalogue& catalogue, const std::vector<int>& records);

/// A point the player asked to add that the pet could not take.
struct ShortPoints {
  int attribute = 0;  ///< 0..4: 體 力 防 敏 魔
  int wanted = 0;
  int done = 0;
};

/// A feeding plan asked for with the simulation: its kind (speed, standard, spirit) and outcome.
struct FeedingPlanReport {
  std::string kind;
  const SimPlanOutcome* outcome = nullptr;
};

/// The simulated pet as the window shows it: name, race, elements, skill slots, level,
/// remaining points, BP (two decimals, as shown) and added points per attribute, the seven
/// stats at full precision and as the game shows them (whole numbers), and what was saved.
/// With a plan, "plan":{"kind","target_level","stats","shown_stats","points","short_of",
/// "short_by","sequence"}: the pet at the target level fed by the plan; short_of the stat
/// that stays below its target (敏捷 or 精神, null when reached) by short_by; sequence (speed
/// and standard plans) the attribute of each level's point, levels 1..target (0 none, 1..5).
std::string SimulationJson(const SimForm& f, const std::vector<ShortPoints>& shortPoints, int savedNumber,
                           const std::string& savedEntry, const FeedingPlanReport& plan = {});

}  // namespace zorvane
