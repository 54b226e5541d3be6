#pragma once
// Inputs of the feeding planners: the reference pets and the reading of the
// planner fields, shared by the tools window and the command line.
#include <array>
#include <string_view>

#include "simulation/simstate.h"

namespace zorvane {

/// A reference pet of the speed planner ("選寵物").
struct ReferencePet {
  const char* name;
  std::array<int, 5> grades;
  int multiplier20;
  int allocation;  // 1..5: every point to that attribute
};

inline constexpr std::array<ReferencePet, 5> kReferencePets = {{
    {"攻螳螂", {16, 44, 22, 27, 11}, 20, 2},
    {"敏改僵", {41, 36, 16, 16, 16}, 20, 4},
    {"魔鬼靈", {9, 21, 27, 25, 33}, 20, 5},
    {"敏水龍", {36, 38, 34, 11, 6}, 20, 4},
    {"魔黑鳥", {19, 11, 11, 43, 31}, 20, 5},
}};

/// Shown by the planners when the simulation holds no pet.
inline constexpr const char* kPlanNeedsPetMessage =
    "請選擇在模擬介面可升級的寵物，本功能針對實際寵物比較有用";
inline constexpr const char* kPlanNeedsStandardMessage =
    "請選擇在模擬介面可升級的寵物，本功能對實際寵物較有用";

/// Shown instead of an all-zero plan for a pet already at the last level a plan reaches.
inline constexpr const char* kPlanLevelReachedMessage =
    "飼養計畫只算到 160 級，這隻寵物已經到了 160 級或更高";

/// Whether a plan can still take a pet of this simulated level anywhere.
bool PlanHasLevelsLeft(double simLevel);

/// "加點順序": up to three attributes; missing ones repeat the last given, each
/// clamped to 1..5; none given: {0, 4, 4}.
std::array<int, 3> ParsePlanOrder(std::string_view text);

/// Target level of a plan: Round(min(160, max(simulated level, first integer of text))).
int PlanTargetLevel(double simLevel, std::string_view text);

}  // namespace zorvane
