#pragma once
// Point-allocation simulation: the one pet being simulated and `StepSimulation`, the
// routine that sets it up, levels it and computes feeding plans.
#include <array>
#include <string>
#include <vector>

namespace zorvane {

using SimBp = std::array<double, 5>;     // 體力 力量 強度 速度 魔法
using SimStats = std::array<double, 7>;  // 生命 魔力 攻擊 防禦 敏捷 精神 回復

/// The pet being simulated (one process-wide instance).
struct SimState {
  SimStats curStatsAtLoad{};  // current stats at load
  SimBp curBpAtLoad{};        // current BP at load (unrounded)
  SimStats obtainedStats{};
  SimBp obtainedBp{};
  double series = 0;    // growth series 0..5
  SimBp grades{};       // growth grades
  SimBp bonus{};        // random bonus
  SimBp addedAtLoad{};  // points added at load
  double curLevelAtLoad = 0;
  double obtainedLevel = 0;
  double freeAtLoad = 0;
  SimStats simStats{};  // shown stats now
  SimBp simBp{};        // BP now (full precision)
  SimBp added{};        // points added
  double freePoints = 0;
  SimBp adjust{};    // hand-set fractional corrections
  double level = 0;  // simulated level
  double K = 0;      // ability multiplier
  double obtainCoef = 0;
};

/// Highest level a plan covers.
inline constexpr int kPlanLevels = 160;

/// Plan data: plan[L] = attribute (1..5, 0 none) that gets the point gained going
/// from level L to L+1; counts = points per attribute of the last plan result.
struct SimPlan {
  std::array<int, kPlanLevels> plan{};
  std::array<int, 5> counts{};
};

/// Inputs of the two planning modes, set by the feeding planner.
struct SimPlanInputs {
  int targetLevel = 0;
  int tolerance = 0;               // mode 5: added to the reference agility; mode 6: 壓制 selector
  std::array<int, 5> refGrades{};  // mode 5
  int refMultiplier = 20;          // mode 5 (20 = 1.0)
  int refAllocation = 0;           // mode 5: 1..5 or 6; mode 6: target 精神
  int catchUp = 4;                 // mode 5: 4 (速度); mode 6: 0..5
  std::array<int, 3> attrs{};      // mode 5: a1 a2 a3
};

/// What a feeding plan (modes 5 and 6) comes to, as numbers.
struct SimPlanOutcome {
  int targetLevel = 0;
  SimStats stats{};             ///< the pet's stats at the target level, fed by the plan
  std::array<int, 5> points{};  ///< its added points then, per attribute (體 力 防 敏 魔)
  long long shortBy =
      0;  ///< how far 敏捷 (speed plans) or 精神 (spirit plan) stays below its target; 0 = reached
  std::vector<int> sequence;  ///< speed plans: the attribute each level's point goes to, levels 1..target
                              ///< (0 none, 1..5 體 力 防 敏 魔)
};

/// Points of a stored pet (library entry or window slot) for modes 3 and 4.
struct SimStoredPoints {
  int multiplier20 = 20;
  std::array<int, 5> added{};
  std::array<int, 5> adjust100{};
};

/// What `StepSimulation` reads from and writes to the other windows.
struct SimContext {
  // Inputs.
  std::string ratioText = "20";  // main window "能力倍率"
  int primary = 0;               // automatic allocation: 0 none, 1..5
  int secondary = 0;
  int wildLevelCount = 0;    // engine's obtained level minus one of the last calculation
  bool planShowing = false;  // feeding plan page visible with its plan selector
  SimStoredPoints stored;    // modes 3 and 4
  SimPlanInputs planInputs;  // modes 5 and 6
  // Outputs.
  SimPlan plan;
  std::array<std::string, 3> planLabels;       // the three plan result labels
  std::array<SimPlanOutcome, 3> planOutcomes;  // the same plans as numbers (speed, standard, spirit)
  std::string clipboard;                       // mode 5's plan, "\r\n" line ends
};

/// True when the first plan label holds a speed plan that levelling should follow.
bool PlanLabelHoldsPlan(const std::string& caption);

/// Stats of a BP set: the game's stat formula with the 精神 and 回復 floors.
SimStats SimEvaluate(const SimBp& bp);
/// Per-level BP of a growth grade (grades of 67 and more wrap as the game does).
double SimGrowth(double grade);
/// Integer part used throughout the simulation: Trunc(Round(x * 10000) / 10000).
long long SimIntPart(double x);

/// Automatic allocation: points per attribute for n new points plus F free ones,
/// primary attribute P and secondary S, against the grown BP.
SimBp AutoAllocate(const SimBp& bp, int primary, int secondary, double F, double n);

/// The simulation routine. Modes: 0 set up, 1 change level by amount, 2 refresh,
/// 3 library entry then 0, 4 window slot then 0, 5 speed plan into label amount,
/// 6 spirit plan.
void StepSimulation(SimState& s, SimContext& ctx, int mode, int amount);

}  // namespace zorvane
