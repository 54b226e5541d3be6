#pragma once
// The result-list writers of the two analysis windows (`ListAnswers`): one line per answer in the
// single-pet window, an aligned table in the library window.
#include <array>
#include <string>
#include <vector>

#include "common/analysisform.h"
#include "engine/reports.h"

namespace zorvane {

// Field positions inside the answer records (a levelled answer holds 44 reals, a wild one 22).
namespace rec {
constexpr int kTotal = 0, kStats = 1, kBp = 8, kObtStats = 13, kObtBp = 20, kGrade = 25, kBonus = 30,
              kPoints = 35, kSeries = 40, kWeight = 41, kTolerance = 42, kObtLevel = 43;
constexpr int wDeficit = 0, wStats = 1, wBp = 8, wSeries = 13, wProb = 14, wMark = 15, wX = 16,
              wConsistent = 21;
}  // namespace rec

/// What the list writers read besides the answers themselves.
struct ListContext {
  bool speciesKnown = false;
  std::array<int, 5> G{};
  int obtainedLevel = 1;       ///< L0 used by the engine
  int typedObtainedLevel = 1;  ///< the obtained level the user typed
  int levelsGained = 0;        ///< Δ
  bool completed = true;
  bool partial = false;  ///< more answers exist than are listed: nothing listed is sure for all
  bool extraRestriction = false;
  bool noPointsAssumption = false;  ///< the smart mode assumed no added points
  std::string petName;
  // Wild answers, from the second analysis.
  int consistentCount = 0;
  std::array<int, 5> sureDrops{4, 4, 4, 4, 4};
  int configCount = 0;
  DistributionTable configDrop{};  ///< drop distribution over the configurations
};

/// ListAnswers: lists the given answers (each a pointer to the record's reals) into `form`.
/// Levelled records must carry their percentages already (WeightCandidates); wild records
/// must already be analysed and reordered (DropAnalysis) when the species is known.
void ListAnswers(AnalysisForm& form, const ListContext& ctx, bool levelled,
                 const std::vector<const double*>& records);

/// Grade ranges of levelled answers: smallest and largest g_j, total range.
struct GradeRanges {
  std::array<int, 5> gmin{100, 100, 100, 100, 100};
  std::array<int, 5> gmax{0, 0, 0, 0, 0};
  int tmin = 1000;
  int tmax = 0;
};
GradeRanges RangesOf(const std::vector<const double*>& records);

/// Drop (G_j - g_j) or growth (g_j) distribution of levelled answers, weighted by their percentages.
DistributionTable LevelledDistribution(const std::vector<const double*>& records, const std::array<int, 5>& G,
                                       bool drop);

/// The percentage text of a list line: "100%" or "%5.2f%".
std::string PercentText(double p, const char* fmt = "%5.2f");

}  // namespace zorvane

namespace zorvane {
/// Library window, TipTimer: the status caption follows the first visible row of the list.
void UpdateStatusCaption(AnalysisForm& form);
}  // namespace zorvane
