/*
 * Turns candidate tables into probabilities by weighting each bonus split by the number of ways
 * ten points can fall into five attributes. WeightCandidates gives levelled candidates
 * percentages. DropAnalysis lists every drop and bonus configuration behind each wild candidate,
 * fills DropAnalysisState with their percentages and reorders the table. The histogram and
 * probability queries then read those percentages, so DropAnalysis must run before
 * DropDistributionFromConfigs, DropSumProbability and DropRangeProbability, and WeightCandidates
 * before DropDistribution and GrowthDistribution.
 */
#include "engine/probability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/extended.h"

namespace zorvane {

namespace {

// llrint uses the current rounding mode, which by default rounds halves to the even neighbour.
long long RoundToInt(Extended v) { return std::llrint(v); }  // half to even in the default mode

// Each attribute takes exactly one character, with 10 written as 'a': {10,0,0,0,0} gives "a0000",
// and {2,3,0,5,0} gives "23050".
std::string BonusDigits(const DropConfig& config) {
  std::string out;
  for (int j = 0; j < 5; ++j) {
    const int r = config.bonus(j);
    if (r == 10) {
      out += 'a';
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%1d", r);
      out += buf;
    }
  }
  return out;
}

}  // namespace

// Both the falling product and k! stay exact in 64-bit integers for these sizes, and the quotient
// is rounded back from the extended type: n = 10, k = 3 gives 720 / 6 = 120. Negative input, or k
// above n, gives 0.
long long Binomial(int n, int k) {
  if (k < 0 || n < 0 || n < k) return 0;
  if (k == 0 || k == 10) return 1;
  if (k == 1) return n;
  long long product = 1, factorial = 1;
  for (int i = 0; i < k; ++i) {
    product *= n - i;
    factorial *= i + 1;
  }
  return RoundToInt(static_cast<Extended>(product) / factorial);
}

namespace {
// Binomial(n, k) for the ten bonus points of a split, worked out once.
using BinomialTable = std::array<std::array<long long, 11>, 11>;
// The table is built on the first call only, and static initialisation makes that first build
// happen once even under concurrent calls.
const BinomialTable& SplitBinomials() {
  static const BinomialTable table = [] {
    BinomialTable t{};
    for (int n = 0; n <= 10; ++n)
      for (int k = 0; k <= 10; ++k) t[n][k] = Binomial(n, k);
    return t;
  }();
  return table;
}
// Any argument outside 0..10 falls back to the direct computation.
long long SplitBinomial(int n, int k) {
  return n >= 0 && n <= 10 && k >= 0 && k <= 10 ? SplitBinomials()[n][k] : Binomial(n, k);
}
}  // namespace

// This is the multinomial 10! / (r0!·r1!·r2!·r3!·r4!) as a chain of binomials, with r4 implied as
// the remainder. For r = {3,3,2,1,1}: 120 × 35 × 6 × 2 = 50,400.
long long SplitWeight(const std::array<int, 5>& r) {
  return SplitBinomial(10, r[0]) * SplitBinomial(10 - r[0], r[1]) * SplitBinomial(10 - r[0] - r[1], r[2]) *
         SplitBinomial(10 - r[0] - r[1] - r[2], r[3]);
}

// Bonuses are rounded to whole numbers before weighting. Each weight then becomes its percentage
// of the table's total, and a total of 0 sets every weight to 0.
void WeightCandidates(std::vector<Candidate>& table) {
  long long total = 0;
  for (Candidate& c : table) {
    std::array<int, 5> r{};
    for (int j = 0; j < 5; ++j) r[j] = static_cast<int>(std::nearbyint(c[Candidate::kBonus + j]));
    c[Candidate::kWeight] = static_cast<double>(SplitWeight(r));
    total += std::llrint(c[Candidate::kWeight]);
  }
  for (Candidate& c : table) c[Candidate::kWeight] = total == 0 ? 0.0 : c[Candidate::kWeight] * 100.0 / total;
}

// The single-pet layout prints the drops as bare digits; the other layout follows each drop with
// its attribute label and uses full-width colons. The series is appended only when the obtained
// level is 2 or more.
std::string MostProbableLine(const DropConfig& config, int obtainedLevel, ResultLayout layout) {
  char buf[64];
  std::string line;
  if (layout == ResultLayout::SinglePet) {
    line = "掉檔:";
    for (int j = 0; j < 5; ++j) {
      std::snprintf(buf, sizeof buf, "%1d", config.drop(j));
      line += buf;
    }
    line += " 隨機檔:";
  } else {
    static constexpr const char* kLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔"};
    line = "掉檔： ";
    for (int j = 0; j < 5; ++j) {
      std::snprintf(buf, sizeof buf, "%1d", config.drop(j));
      line += buf;
      line += kLabels[j];
    }
    line += " 隨機檔：";
  }
  line += BonusDigits(config);
  if (obtainedLevel >= 2) {
    std::snprintf(buf, sizeof buf, " %1d", config.series());
    line += buf;
    line += "系";
  }
  return line;
}

std::optional<std::vector<std::string>> DropAnalysis(DropAnalysisState& st, std::vector<WildCandidate>& table,
                                                     int n, const GradeSet& G, int obtainedLevel,
                                                     ResultLayout layout) {
  // Only the first n candidates, with n clamped to the table size, are analysed and reordered; the
  // entries after them stay as they were.
  n = std::clamp(n, 0, static_cast<int>(table.size()));
  st.configs.clear();
  st.topConfigs.clear();
  st.maxConfigPercent = 0;
  st.configs.reserve(381 * static_cast<size_t>(n));
  st.topConfigs.reserve(10 * static_cast<size_t>(n));
  std::vector<WildCandidate> work(table.begin(), table.begin() + n);
  // The weights are whole numbers (at most 113,400 a split): their sums are exact in 64-bit
  // integers, as they are in the extended type, so they are summed as integers.
  long long grandTotalWhole = 0;
  std::vector<long long> answerWeight(n, 0);

  for (int a = 0; a < n; ++a) {
    WildCandidate& w = work[a];
    // diff is the candidate's grade minus the species grade, which equals bonus minus drop. Since
    // a bonus is 0..10 and a drop 0..4, a diff of 11 or more, or below -4, cannot occur, and
    // neither can positive diffs that need more than ten bonus points.
    std::array<int, 5> diff{};
    for (int j = 0; j < 5; ++j)
      diff[j] = static_cast<int>(std::nearbyint(w[WildCandidate::kGrade + j])) - G[j];
    w[WildCandidate::kProbability] = 0;
    w[WildCandidate::kConsistent] = 0;
    int positive = 0, sum = 0;
    bool reject = false;
    for (int j = 0; j < 5; ++j) {
      if (diff[j] >= 11 || diff[j] < -4) reject = true;
      if (diff[j] > 0) positive += diff[j];
      sum += diff[j];
    }
    if (reject || positive >= 11 || 10 + sum < 0) continue;
    w[WildCandidate::kConsistent] = 1.0;
    std::array<int, 5> m{};
    for (int j = 0; j < 5; ++j) m[j] = std::min(diff[j], 0);
    // R is the number of bonus points left after covering the positive diffs. Each drop stays
    // between -m (which keeps its bonus at 0 or above) and the smallest of 4, the species grade
    // and the remaining points, and d[4] is fixed so the drops total 10 - sum, which makes the
    // bonuses total 10.
    const int R = 10 - positive;
    std::array<int, 5> d{};
    for (d[0] = std::min({4, R - m[0], G[0]}); d[0] >= -m[0]; --d[0]) {
      const int R2 = R - (d[0] + m[0]);
      for (d[1] = std::min({4, R2 - m[1], G[1]}); d[1] >= -m[1]; --d[1]) {
        const int R3 = R2 - (d[1] + m[1]);
        for (d[2] = std::min({4, R3 - m[2], G[2]}); d[2] >= -m[2]; --d[2]) {
          const int R4 = R3 - (d[2] + m[2]);
          for (d[3] = std::min({4, R4 - m[3], G[3]}); d[3] >= -m[3]; --d[3]) {
            d[4] = 10 - sum - (d[0] + d[1] + d[2] + d[3]);
            if (d[4] < -m[4] || d[4] > 4 || d[4] > G[4]) continue;
            std::array<int, 5> r{};
            // Example: diff {2,0,0,-1,-1} with drops {0,4,4,1,1} gives bonuses {2,4,4,0,0}, whose
            // weight is 45 × 70 × 1 × 1 = 3,150.
            for (int j = 0; j < 5; ++j) r[j] = diff[j] + d[j];
            const long long weight = SplitWeight(r);
            DropConfig config;
            for (int j = 0; j < 5; ++j) {
              config.v[DropConfig::kDrop + j] = d[j];
              config.v[DropConfig::kBonus + j] = r[j];
            }
            config.v[DropConfig::kDeficit] = w[WildCandidate::kDeficit];
            config.v[DropConfig::kSeries] = w[WildCandidate::kSeries];
            config.v[DropConfig::kWeight] = weight;
            st.configs.push_back(config);
            answerWeight[a] += weight;
            grandTotalWhole += weight;
          }
        }
      }
    }
  }

  // Percentages; with a grand total of 0 (no configuration at all) every percentage is 0.
  const Extended grandTotal = static_cast<Extended>(grandTotalWhole);
  // Each consistent answer's probability is the share of the grand total held by its own
  // configurations.
  for (int a = 0; a < n; ++a) {
    const bool consistent = work[a][WildCandidate::kConsistent] == 1.0;
    work[a][WildCandidate::kProbability] =
        consistent && grandTotal != 0
            ? static_cast<double>(static_cast<Extended>(answerWeight[a]) * 100.0L / grandTotal)
            : 0.0;
  }
  for (DropConfig& c : st.configs)
    c.v[DropConfig::kWeight] = grandTotal != 0 ? c.v[DropConfig::kWeight] * 100.0L / grandTotal : Extended(0);
  for (const DropConfig& c : st.configs)
    if (c.percent() > st.maxConfigPercent) st.maxConfigPercent = c.percent();
  st.consistentCount = static_cast<int>(std::count_if(
      work.begin(), work.end(), [](const WildCandidate& w) { return w[WildCandidate::kConsistent] == 1.0; }));

  std::optional<std::vector<std::string>> lines;
  // Lines are returned only when some configuration has a non-zero percentage; each configuration
  // within 0.01 of the maximum is listed and kept in topConfigs.
  if (st.maxConfigPercent != 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(st.maxConfigPercent));
    lines.emplace();
    lines->push_back(std::string("穩檔可能中 下列概率最高： ") + buf + "%");
    for (const DropConfig& c : st.configs) {
      if (std::fabs(c.percent() - st.maxConfigPercent) < 0.01L) {
        st.topConfigs.push_back(c);
        lines->push_back(MostProbableLine(c, obtainedLevel, layout));
      }
    }
  }

  // Consistent answers first, each group in its previous order.
  std::stable_partition(work.begin(), work.end(),
                        [](const WildCandidate& w) { return w[WildCandidate::kConsistent] == 1.0; });
  // The reordered work list is copied back over the first n entries of the table.
  std::copy(work.begin(), work.end(), table.begin());

  // Each attribute's sure drop is the smallest drop across all configurations, starting from 4;
  // with no consistent answer, the values from a previous analysis stay.
  if (st.consistentCount >= 1) {
    st.sureDrops.fill(4);
    for (const DropConfig& c : st.configs)
      for (int j = 0; j < 5; ++j)
        if (c.drop(j) < st.sureDrops[j]) st.sureDrops[j] = c.drop(j);
  }
  return lines;
}

namespace {
// The index is rounded to the nearest whole number, and anything outside 0..70 is left out.
void AddAt(std::array<double, 71>& row, Extended index, double percent) {
  const long long i = std::llrint(index);
  if (i >= 0 && i <= 70) row[i] += percent;
}
void ClearTable(DistributionTable& out) {
  for (auto& row : out) row.fill(0.0);
}
}  // namespace

// Each attribute's row collects candidate percentages at G minus growth, so WeightCandidates must
// have run first.
void DropDistribution(const std::vector<Candidate>& table, const GradeSet& G, DistributionTable& out) {
  ClearTable(out);
  for (const Candidate& c : table)
    for (int j = 0; j < 5; ++j) AddAt(out[j], G[j] - c[Candidate::kGrowth + j], c[Candidate::kWeight]);
}

void GrowthDistribution(const std::vector<Candidate>& table, DistributionTable& out) {
  ClearTable(out);
  for (const Candidate& c : table)
    for (int j = 0; j < 5; ++j) AddAt(out[j], c[Candidate::kGrowth + j], c[Candidate::kWeight]);
}

void DropDistributionFromConfigs(const DropAnalysisState& st, DistributionTable& out) {
  ClearTable(out);
  for (const DropConfig& c : st.configs) {
    const double percent = static_cast<double>(c.percent());
    for (int j = 0; j < 5; ++j) AddAt(out[j], c.v[DropConfig::kDrop + j], percent);
  }
}

// A row counts as certain when any entry lies within 0.01 of 100.
bool RowCertain(const std::array<double, 71>& row) {
  return std::any_of(row.begin(), row.end(), [](double p) { return std::fabs(p - 100.0) < 0.01; });
}

// Adds the percentages of the configurations whose drops in attributes a, b and c sum to at most
// limit. A repeated attribute counts once: a = 0, b = 0, c = 2 reads drops 0 and 2. Out-of-range b
// or c is ignored, and an out-of-range a returns 0.
Extended DropSumProbability(const DropAnalysisState& st, int a, int b, int c, int limit) {
  if (c == a || c == b) c = -1;
  if (b == a) b = -1;
  if (a < 0 || a > 4) return 0;
  Extended sum = 0;
  for (const DropConfig& config : st.configs) {
    long long total = std::llrint(config.v[DropConfig::kDrop + a]);
    if (b >= 0 && b <= 4) total += std::llrint(config.v[DropConfig::kDrop + b]);
    if (c >= 0 && c <= 4) total += std::llrint(config.v[DropConfig::kDrop + c]);
    if (total <= limit) sum += config.percent();
  }
  return sum;
}

// A configuration counts only when every one of its five drops lies within its own inclusive
// lo..hi bounds.
Extended DropRangeProbability(const DropAnalysisState& st, const std::array<int, 5>& lo,
                              const std::array<int, 5>& hi) {
  Extended sum = 0;
  for (const DropConfig& config : st.configs) {
    bool inside = true;
    for (int j = 0; j < 5 && inside; ++j) {
      const Extended d = config.v[DropConfig::kDrop + j];
      inside = lo[j] <= d && d <= hi[j];
    }
    if (inside) sum += config.percent();
  }
  return sum;
}

// Only columns 0..4, the possible drop values, are checked for a 100 percent entry.
bool AllDropsCertain(const DistributionTable& drops) {
  for (int j = 0; j < 5; ++j) {
    bool certain = false;
    for (int k = 0; k <= 4; ++k)
      if (std::fabs(100 - drops[j][k]) < 0.01) certain = true;
    if (!certain) return false;
  }
  return true;
}

}  // namespace zorvane
