#pragma once
// The search: every combination of grades, random bonus, growth series and added
// points whose forward model reproduces the observed stats exactly as the game
// shows them. Answers go into the answer tables the caller passes (the driver passes
// its session's).
//
// Typical use by the driver:
//   session.answers.Clear();                 // not during retries: answers accumulate
//   SearchSettings s; s.obtainedLevel = ...; s.points = ...; s.drops = ParseDropRange(...);
//   SearchHooks hooks{[]{ /* pump messages */ }, &session.mayContinue};
//   SearchResult r = SolveLevelled(input, s, session.answers, hooks);
#include <array>
#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calcinput.h"
#include "model/attributemodel.h"

namespace zorvane {

/// One levelled answer: 44 reals, in the fixed index layout below.
struct Candidate {
  static constexpr int kSize = 44;
  static constexpr int kTotal = 0;           ///< T = Σ g_j
  static constexpr int kStats = 1;           ///< 1..7 computed stats at the current level
  static constexpr int kBp = 8;              ///< 8..12 BP at the current level (rule C)
  static constexpr int kObtainedStats = 13;  ///< 13..19 computed stats at the obtained level
  static constexpr int kObtainedBp = 20;     ///< 20..24 BP at the obtained level (rule A)
  static constexpr int kGrowth = 25;         ///< 25..29 growth grade g_j
  static constexpr int kBonus = 30;          ///< 30..34 random bonus r_j (Σ = 10)
  static constexpr int kPoints = 35;         ///< 35..39 added points p_j
  static constexpr int kSeries = 40;         ///< growth series s
  static constexpr int kWeight = 41;         ///< split count, then percent (WeightCandidates)
  static constexpr int kTolerant = 42;       ///< 1 when accepted by the tolerant comparison
  static constexpr int kObtainedLevel = 43;  ///< L0
  std::array<double, kSize> v{};
  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
  int growth(int j) const { return static_cast<int>(v[kGrowth + j]); }
  int bonus(int j) const { return static_cast<int>(v[kBonus + j]); }
  int points(int j) const { return static_cast<int>(v[kPoints + j]); }
  int series() const { return static_cast<int>(v[kSeries]); }
  bool tolerant() const { return v[kTolerant] != 0.0; }
};

/// One wild answer: 22 reals.
struct WildCandidate {
  static constexpr int kSize = 22;
  static constexpr int kDeficit = 0;       ///< Σhi − Σx of its series (0 = highest total)
  static constexpr int kStats = 1;         ///< 1..7 computed stats
  static constexpr int kBp = 8;            ///< 8..12 BP (rule B)
  static constexpr int kSeries = 13;       ///< growth series s
  static constexpr int kProbability = 14;  ///< filled by DropAnalysis
  static constexpr int kUnused = 15;       ///< 0
  static constexpr int kGrade = 16;        ///< 16..20 x_j = g_j + r_j
  static constexpr int kConsistent = 21;   ///< consistency mark, filled by DropAnalysis
  std::array<double, kSize> v{};
  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
  int grade(int j) const { return static_cast<int>(v[kGrade + j]); }
  int series() const { return static_cast<int>(v[kSeries]); }
};

inline constexpr int kCandidateCapacity = 999;  ///< levelled answers stored (count goes on)
inline constexpr int kWildCapacity = 80;        ///< wild answers stored (count goes on)
/// Wild answers counted at most: at 能力倍率 1 a pet has millions, and counting them all
/// would take a player's minute for a number that says only "very many".
inline constexpr int kWildCountLimit = 1000000;
/// Candidates the wild searches of one calculation test at most (each a full evaluation of
/// the stats). At small 能力倍率 the ranges hold billions; past this the search stops with
/// the answers found so far and says the count is a lower bound. Counted, not timed, so
/// every build of the core (native, WebAssembly) stops at the same candidate.
inline constexpr long long kWildWorkLimit = 1000000;
inline constexpr int kSplitPointsCountLimit = 20;  ///< the smart mode counts split-point pets up to this
inline constexpr int kMixedAnswerStop = 150;  ///< the mixed path starts no new grade combination after this

/// Ranges over the stored levelled answers, for the reports and the recording run.
struct SummaryRanges {
  int totalMin = 1000, totalMax = 0;
  int seriesMin = 1000, seriesMax = 0;
  int obtainedLevelMin = 1000, obtainedLevelMax = 0;
  std::array<int, 5> growthMin{100, 100, 100, 100, 100}, growthMax{};
  std::array<int, 5> bonusMin{10, 10, 10, 10, 10}, bonusMax{};
  void Reset() { *this = SummaryRanges{}; }
  void Widen(const Candidate& c);
};

/// The answer tables of a calculation (a session keeps those of its last one).
struct AnswerTables {
  std::vector<Candidate> candidates;          ///< stored levelled answers (≤ 999)
  std::vector<Candidate> filteredCandidates;  ///< filled by the analysis windows' filter
  std::vector<WildCandidate> wild;            ///< stored wild answers (≤ 80)
  std::vector<WildCandidate> filteredWild;
  int count = 0;              ///< true number of answers (levelled or wild; may exceed what is stored)
  int tolerantCount = 0;      ///< of them accepted by the tolerant comparison only (approximate)
  bool countStopped = false;  ///< the wild count reached kWildCountLimit: count is a lower bound
  /// A wild search reached kWildWorkLimit before its end (countStopped is set too).
  bool workStopped = false;
  SummaryRanges summary;
  /// Start of a calculation (not of a retry): count 0, both answer tables emptied.
  void Clear();
};

/// 檔次範圍: per attribute at most maxDrop and at least minDrop grades dropped.
struct DropRange {
  std::array<int, 5> maxDrop{4, 4, 4, 4, 4};
  std::array<int, 5> minDrop{};
  bool exact = false;  ///< five numbers only: drop fixed to maxDrop (minDrop unused)
};
/// Reads "a1 a2 a3 a4 a5;b1 b2 b3 b4 b5" or "d1 .. d5" (each value one digit, read by position).
/// Fewer than five numbers give the default range.
DropRange ParseDropRange(std::string_view text);

/// 隨機檔範圍: per attribute bonus between low and high.
struct BonusRange {
  std::array<int, 5> low{};
  std::array<int, 5> high{10, 10, 10, 10, 10};
};
/// Reads "m1..m5;M1..M5" or five numbers (fixed bonus). Fewer than five numbers give the default.
BonusRange ParseBonusRange(std::string_view text);

/// Added points per attribute: fixed values, or ranges for the mixed path.
struct PointAllocation {
  std::array<int, 5> fixed{};  ///< SolveLevelled
  std::array<int, 5> low{};    ///< SolveMixed: pmin_j
  std::array<int, 5> high{};   ///< SolveMixed: pmax_j
  int remaining = 0;           ///< SolveMixed: 餘點, points not allocated
};

/// Fixed allocation of the modes 無 (-1) and 體..魔 (attribute 0..4): Δ to that attribute.
std::array<int, 5> AllPointsTo(int attribute, int levelsGained);
/// 指定加點: "n" gives n; "x" followed by a signed k gives Δ + k; "-" alone counts as "x-1".
std::array<int, 5> SpecifiedPoints(const std::array<std::string, 5>& fields, int levelsGained);
/// 混加: for a ticked attribute [lower field (≥ 0), min(Δ − remaining, upper field)] where
/// an upper field "x" means Δ − remaining; unticked attributes 0..0.
PointAllocation MixedPoints(const std::array<bool, 5>& kinds, const std::array<std::string, 5>& low,
                            const std::array<std::string, 5>& high, int remaining, int levelsGained);

/// What stays the same pet from sighting to sighting: growth series, grades and random bonus
/// (the points grow with the levels).
using PetKey = std::array<short, 11>;
inline PetKey PetKeyOf(int series, const std::array<int, 5>& grades, const std::array<int, 5>& bonus) {
  PetKey k{};
  k[0] = static_cast<short>(series);
  for (int j = 0; j < 5; ++j) {
    k[1 + j] = static_cast<short>(grades[j]);
    k[6 + j] = static_cast<short>(bonus[j]);
  }
  return k;
}
inline PetKey PetKeyOf(const Candidate& c) {
  std::array<int, 5> g{}, r{};
  for (int j = 0; j < 5; ++j) {
    g[j] = c.growth(j);
    r[j] = c.bonus(j);
  }
  return PetKeyOf(c.series(), g, r);
}

/// One observation of a recording run (保存).
struct RecordedEntry {
  int levelsBefore = 0;  ///< level − 1
  int statCount = 5;     ///< 5 or 7
  StatSet stats{};
  std::array<int, 5> points{};
  bool levelled = true;
  bool mixed = false;
  std::array<bool, 5> mixedKinds{};
  /// The pets (sorted) this observation's calculation answered, when it listed every answer
  /// it found: a later observation of the same pet answers only among them.
  std::vector<PetKey> answers;
  bool answersKnown = false;
};

struct SearchSettings {
  int obtainedLevel = 1;  ///< L0 (levelled path); the wild path uses the current level
  PointAllocation points;
  DropRange drops;
  BonusRange bonus;
  /// "使用入手能力": stats at the obtained level (5 or 7; a 0 among the first five = unknown).
  bool useObtainedStats = false;
  int obtainedStatCount = 0;
  StatSet obtainedStats{};
  bool recording = false;                   ///< a recording run is on
  std::span<const RecordedEntry> recorded;  ///< its entries (checked from two entries on)
  int resultView = 0;  ///< the wild path's grade filters apply in the simple view (0) only
  bool retry = false;  ///< a retry: the summary ranges keep accumulating
  /// The mixed path starts no new grade combination once this many exact answers exist.
  int mixedAnswerStop = kMixedAnswerStop;
};

struct SearchHooks {
  /// Called once per grade combination (the desktop program processes its
  /// pending events there so the interrupt key is seen). May be empty.
  std::function<void()> perCombination;
  /// Interrupt flag: the search stops when it is cleared (the driver passes its session's,
  /// which the Q key clears). nullptr: the search runs to its end.
  std::atomic<bool>* keepGoing = nullptr;
  /// Candidates the wild searches of the calculation tested so far, against kWildWorkLimit.
  /// nullptr: each search counts its own.
  long long* wildWork = nullptr;
  /// The most candidates the wild searches may test (0: no limit).
  long long wildWorkLimit = kWildWorkLimit;
};

struct SearchResult {
  bool interrupted = false;   ///< the interrupt flag ended the enumeration early
  bool stoppedAt150 = false;  ///< the mixed path stopped starting grade combinations
};

/// Wild path: a pet shown at the level it was caught (L0 = L, no points).
/// Fills tables.wild and tables.count.
SearchResult SolveWild(const CalcInput& input, const SearchSettings& settings, AnswerTables& tables,
                       const SearchHooks& hooks = {});
/// Levelled path with a fixed allocation (settings.points.fixed).
SearchResult SolveLevelled(const CalcInput& input, const SearchSettings& settings, AnswerTables& tables,
                           const SearchHooks& hooks = {});
/// Levelled path with point ranges (settings.points.low/high/remaining): 混加 and
/// the obtained-stats mode. Stops starting grade combinations at 150 answers.
SearchResult SolveMixed(const CalcInput& input, const SearchSettings& settings, AnswerTables& tables,
                        const SearchHooks& hooks = {});

}  // namespace zorvane
