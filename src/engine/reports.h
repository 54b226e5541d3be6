#pragma once
// The engine's own reports: the range summary shown instead of the answer list when a
// levelled calculation ends with 100 or more answers, the diagnostics of a calculation
// without answers, and the preparation of a window for wild answers.
#include <array>
#include <string>

#include "common/analysisform.h"
#include "model/extended.h"

namespace zorvane {

/// One percentage row per attribute, indexed by drop (0..4) or growth grade (0..70).
using DistributionRow = std::array<double, 71>;
using DistributionTable = std::array<DistributionRow, 5>;  // same type as in probability.h

/// What the range summary needs of a levelled calculation.
struct RangeSummary {
  bool speciesKnown = false;
  std::array<int, 5> G{};  ///< species grades
  long long count = 0;     ///< true answer count
  bool completed = true;   ///< the enumeration ran to its end
  /// The ranges come from part of the answers only (more answers than stored, or the
  /// mixed search stopped starting grade combinations): they are not certain.
  bool partial = false;
  long long stored = 0;  ///< answers the ranges come from
  int mode = 0;          ///< calculation mode (8 = 混加)
  std::array<int, 5> gradeMin{100, 100, 100, 100, 100};
  std::array<int, 5> gradeMax{0, 0, 0, 0, 0};
  int totalMin = 1000;
  int totalMax = 0;
};

// Single rows of the distribution tables (label included).
std::string DropRowSingle(const char* label, const DistributionRow& p);
std::string DropRowLibrary(const char* label, const DistributionRow& p);
std::string GrowthRowLibrary(const char* label, const DistributionRow& p, int kmin, int kmax);

// Range helpers.
std::string DropRangeText(int G, int gmin, int gmax);   ///< "2 " or "1~3 "
std::string GradeRangeText(int gmin, int gmax);         ///< "20 " or "19~22 "
std::string TotalDropRangeText(const RangeSummary& s);  ///< "總掉檔範圍：a~b"
std::string TotalGrowthRangeText(const RangeSummary& s);

/// Writes the many-answers summary into `form` (its result list, and the status caption of
/// the library window). `drop` and `growth` are the distributions of the answers' percentages.
void WriteManyAnswersSummary(const RangeSummary& s, const DistributionTable& drop,
                             const DistributionTable& growth, AnalysisForm& form);

/// Inputs of the no-answer diagnostics.
struct NoAnswerInput {
  bool speciesKnown = false;
  std::array<int, 5> G{};
  int mode = 0;
  int subMode = 0;
  std::array<Extended, 5> bpMin{};
  std::array<Extended, 5> bpMax{};
  std::array<Extended, 5> points{};  ///< added points per attribute (fixed allocation)
  int delta = 0;                     ///< levels gained since the obtained level
  Extended m = 1;                    ///< ability ratio
  int obtainedLevel = 1;
  bool interrupted = false;  ///< the search was stopped before it finished
  bool cutShort = false;     ///< it stopped at the wild searches' candidate limit
};

struct ApparentGrades {
  std::array<double, 5> z{};
  long long total = 0;
};

/// 表觀檔次: the grades a pet with an average bonus of 2 points per attribute would need.
ApparentGrades ComputeApparentGrades(const NoAnswerInput& in);

struct NoAnswerOutcome {
  bool hideSimulation = false;  ///< hide the simulation window (when its source is a calculation answer)
  bool apparentBelowSpecies =
      false;  ///< library window: some G_j - 4.5 > z_j (ends an obtained-level search)
};

/// Below a list holding approximate answers (marked "*"), or when every answer is one.
/// Under the smart mode's answers: pets with their points split that fit as well.
/// Count, catch level, catch level.
inline constexpr const char* kSplitPointsNote =
    "另有%d個%d級入手、加點分散的解同樣吻合；若曾分散加點，請填入手等級%d並用混加計算";
inline constexpr const char* kSplitPointsManyNote =
    "另有%d個以上%d級入手、加點分散的解同樣吻合；若曾分散加點，請填入手等級%d並用混加計算";
/// Under that note, its own line (the list is only so wide): what the probabilities are of.
inline constexpr const char* kListedOnlyNote = "（以上概率只在列出的解中計算，不含加點分散的解）";
inline constexpr const char* kApproximateNote = "*：近似解，五項能力只在成長誤差內吻合";
inline constexpr const char* kAllApproximateNote =
    "全部為近似解（五項能力只在成長誤差內吻合），無完全吻合的解";

/// Shown instead of the no-answer diagnostics when the search was stopped before it found any.
inline constexpr const char* kCutShortNoAnswer = "可能的組合太多，只搜尋了一部分，其中未找到解";
inline constexpr const char* kStoppedNoAnswer = "計算已中斷，中斷前未找到解";

NoAnswerOutcome WriteNoAnswer(const NoAnswerInput& in, AnalysisForm& form);

/// Prepares a window for wild answers according to ConsistentCount: clears the list, sets the
/// buttons, and for none writes "無解，請檢查資料". Returns true when the simulation window
/// must be hidden. Filling the selectors is done by the caller (FillSelectors).
bool PrepareWildWindow(int consistentCount, bool speciesKnown, AnalysisForm& form);

}  // namespace zorvane
