#pragma once
// Probabilities of the answers: the weight of a random-bonus split, percentage
// weights of levelled answers, the second analysis (二次分析) of wild answers
// with its drop/bonus configurations, distributions and two queries.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/search.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

/// n over k for 0 ≤ k ≤ 10 (0 when n < k), computed directly.
long long Binomial(int n, int k);
/// Ways ten single bonus points fall into the split r (10!/(r1!..r5!)); r5 implied.
long long SplitWeight(const std::array<int, 5>& r);

/// Rewrites the weight of every record: its split count, then its percentage of
/// the table's total (so the table adds up to 100).
void WeightCandidates(std::vector<Candidate>& table);

/// One drop/bonus configuration explaining a wild answer (13 extended reals).
struct DropConfig {
  static constexpr int kDrop = 0, kBonus = 5, kDeficit = 10, kSeries = 11, kWeight = 12;
  std::array<Extended, 13> v{};
  int drop(int j) const { return static_cast<int>(v[kDrop + j]); }
  int bonus(int j) const { return static_cast<int>(v[kBonus + j]); }
  int series() const { return static_cast<int>(v[kSeries]); }
  Extended percent() const { return v[kWeight]; }
};

/// What the last DropAnalysis left (the session's analysis, replaced by each run).
struct DropAnalysisState {
  std::vector<DropConfig> configs;     ///< ConfigList, in generation order
  Extended maxConfigPercent = 0;       ///< MaxConfigPercent
  std::vector<DropConfig> topConfigs;  ///< TopConfigs: k-th entry = k-th line under the title line
  std::array<int, 5> sureDrops{};      ///< SureDrops (穩掉檔)
  int consistentCount = 0;             ///< ConsistentCount
};

/// Layout of the most-probable lines: the single-pet window (ResultView 0) or the library window (1).
enum class ResultLayout { SinglePet = 0, Library = 1 };

/// The second analysis over the first n records of table (n ≤ 80; for the table of
/// all wild answers n = st.consistentCount). Writes probability and
/// consistency marks, reorders the table (consistent answers first, stable),
/// fills st. Returns the most-probable list lines (title line first) when
/// MaxConfigPercent is not 0; std::nullopt means "leave the list as it was".
/// The series suffix is printed when obtainedLevel ≥ 2.
std::optional<std::vector<std::string>> DropAnalysis(DropAnalysisState& st, std::vector<WildCandidate>& table,
                                                     int n, const GradeSet& speciesGrades, int obtainedLevel,
                                                     ResultLayout layout);

/// One most-probable line of a configuration, in either layout.
std::string MostProbableLine(const DropConfig& config, int obtainedLevel, ResultLayout layout);

/// Per attribute a row of 71 percentages, indexed 0..70.
using DistributionTable = std::array<std::array<double, 71>, 5>;
/// From levelled answers: each record's percentage added at entry Round(G_j − g_j).
void DropDistribution(const std::vector<Candidate>& table, const GradeSet& speciesGrades,
                      DistributionTable& out);
/// From levelled answers: each record's percentage added at entry Round(g_j).
void GrowthDistribution(const std::vector<Candidate>& table, DistributionTable& out);
/// From st.configs: each configuration's percentage added at entry d_j.
void DropDistributionFromConfigs(const DropAnalysisState& st, DistributionTable& out);
/// Every attribute drops one number of grades for certain (100 % in the distribution).
bool AllDropsCertain(const DistributionTable& drops);
/// A row is certain when one of its entries is within 0.01 of 100.
bool RowCertain(const std::array<double, 71>& row);

/// Sum of the configuration percentages with d_a + d_b + d_c ≤ limit; b and c are
/// optional (-1); c becomes none when it equals a or b, then b when it equals a.
Extended DropSumProbability(const DropAnalysisState& st, int a, int b, int c, int limit);
/// Sum of the configuration percentages with lo_j ≤ d_j ≤ hi_j for every attribute.
Extended DropRangeProbability(const DropAnalysisState& st, const std::array<int, 5>& lo,
                              const std::array<int, 5>& hi);

}  // namespace zorvane
