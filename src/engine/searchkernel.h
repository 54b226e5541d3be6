#pragma once
// Inner-loop pieces of the search, shared by the wild and levelled paths. Not a
// public interface: the driver and windows use search.h.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/search.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane::detail {

/// One stat of `StatsFromBp`, computed alone so a mismatch can end the
/// comparison after the first stat. Same step order and rounding as the model
/// (tested against StatsFromBp bit for bit).
inline Extended StatValue(const BpSet& bp, int j) {
  Extended acc = 0.0L;
  for (int k = 0; k < 5; ++k) acc = bp[k] * kStatCoef[k][j] + acc;
  Extended v = 1.0L * kStatConst[j] + acc;
  const Extended r = Round4(v);
  if (r != v && TextLength(v) >= 9) v = r;
  if (j == kSpi && v < -100.0L) v = -100.0L;
  if (j == kRec && v < 0.0L) v = 0.0L;
  return v;
}

/// Whether the computed stats of bp display as the observed ones (count 5 or 7).
/// Stats are tried in the order that fails fastest; guard as the path requires.
inline bool StatsDisplayAs(const BpSet& bp, const StatSet& observed, int count, int condition,
                           StatGuard guard) {
  for (int j = 0; j < count; ++j) {
    if (DisplayedStat(StatValue(bp, j), j, condition, guard) != static_cast<int>(observed[j])) return false;
  }
  return true;
}

/// The stat coefficients as doubles, for the quick test below.
inline constexpr double kStatCoefDouble[5][7] = {
    {8.0, 1.0, 0.2, 0.2, 0.1, -0.3, 0.8},  {2.0, 2.0, 2.7, 0.3, 0.2, -0.1, -0.1},
    {3.0, 2.0, 0.3, 3.0, 0.2, 0.2, -0.1},  {3.0, 2.0, 0.3, 0.3, 2.0, -0.1, 0.2},
    {1.0, 10.0, 0.2, 0.2, 0.1, 0.8, -0.3},
};
inline constexpr double kStatConstDouble[7] = {20.0, 20.0, 20.0, 20.0, 20.0, 100.0, 100.0};

/// What a quick test in doubles can tell about a display: certainly not, certainly, or only
/// the exact computation can tell.
enum class QuickAnswer { No, Maybe, Yes };

/// Whether stat j, computed in doubles as `approx` (within a millionth of the model's value),
/// shows as `shown`. What the game shows grows with the stat, and every rounding on the way
/// (four decimals for a long text, three or four before truncating) moves it by less than a
/// thousandth, so the shown value lies between what approx less and plus a margin would show;
/// when both show the same, that is what the model shows.
inline QuickAnswer QuickDisplay(double approx, int j, int condition, int shown) {
  if (!(approx > -1e6 && approx < 1e6)) return QuickAnswer::Maybe;
  const bool reduced = (j == kAtk || j == kDef) && condition > 1 && condition <= 4;
  // A stat on a whole number n (as round BP often give): the model's value lies within far
  // less than the game's rounding step of n, so it rounds to n, and n (within the limits
  // of 精神 and 回復, reduced in a poor condition) is what shows.
  // (|approx| < 1e6 here: rounding through an integer is exact and needs no library call.)
  const double nearest = static_cast<double>(static_cast<long long>(approx + (approx >= 0 ? 0.5 : -0.5)));
  if (std::fabs(approx - nearest) < 1e-7) {
    double n = nearest;
    if (j == kSpi) n = std::max(n, -100.0);
    if (j == kRec) n = std::max(n, 0.0);
    if (reduced)
      n = std::trunc(n * (j == kAtk ? AttackFactor(condition) : DefenceFactor(condition)) + 0.000001);
    return shown == n ? QuickAnswer::Yes : QuickAnswer::No;
  }
  constexpr double kMargin = 0.002;
  double low = approx - kMargin, high = approx + kMargin;
  if (j == kSpi) low = std::max(low, -100.0 - kMargin), high = std::max(high, -100.0 + kMargin);
  if (j == kRec) low = std::max(low, -kMargin), high = std::max(high, kMargin);
  double lowest = std::trunc(low), highest = std::trunc(high);
  if (reduced) {
    const double factor = j == kAtk ? AttackFactor(condition) : DefenceFactor(condition);
    lowest = std::trunc(lowest * factor + 0.000001 - 1e-9);
    highest = std::trunc(highest * factor + 0.000001 + 1e-9);
  }
  if (shown < lowest || shown > highest) return QuickAnswer::No;
  return lowest == highest ? QuickAnswer::Yes : QuickAnswer::Maybe;
}

/// The stats of BP given as doubles: the constant, then each attribute's part in order (a
/// search that adds the parts one loop at a time gets the very same values).
inline double QuickStat(const std::array<double, 5>& bp, int j) {
  double v = kStatConstDouble[j];
  for (int k = 0; k < 5; ++k) v += bp[k] * kStatCoefDouble[k][j];
  return v;
}

/// The quick test of `StatsDisplayAs` from the stats computed in doubles, the observed stats
/// as integers.
inline QuickAnswer QuickStatsShownAs(const std::array<double, 7>& stats, const std::array<int, 7>& observed,
                                     int count, int condition) {
  QuickAnswer all = QuickAnswer::Yes;
  for (int j = 0; j < count; ++j) {
    const QuickAnswer one =
        QuickDisplay(stats[static_cast<size_t>(j)], j, condition, observed[static_cast<size_t>(j)]);
    if (one == QuickAnswer::No) return one;
    if (one == QuickAnswer::Maybe) all = one;
  }
  return all;
}

/// The quick test of `StatsDisplayAs` from the BP as doubles, the observed stats as integers.
inline QuickAnswer QuickStatsDisplayAs(const std::array<double, 5>& bp, const std::array<int, 7>& observed,
                                       int count, int condition) {
  QuickAnswer all = QuickAnswer::Yes;
  for (int j = 0; j < count; ++j) {
    const QuickAnswer one = QuickDisplay(QuickStat(bp, j), j, condition, observed[static_cast<size_t>(j)]);
    if (one == QuickAnswer::No) return one;
    if (one == QuickAnswer::Maybe) all = one;
  }
  return all;
}

/// The observed stats as the integers they are.
inline std::array<int, 7> ShownStats(const StatSet& observed) {
  std::array<int, 7> out{};
  for (int j = 0; j < 7; ++j) out[static_cast<size_t>(j)] = static_cast<int>(observed[j]);
  return out;
}

inline QuickAnswer QuickStatsDisplayAs(const std::array<double, 5>& bp, const StatSet& observed, int count,
                                       int condition) {
  return QuickStatsDisplayAs(bp, ShownStats(observed), count, condition);
}

/// StatsDisplayAs, asking the quick test first (shown: the observed stats as integers).
inline bool StatsDisplayAsQuick(const BpSet& bp, const std::array<double, 5>& bpDouble,
                                const StatSet& observed, const std::array<int, 7>& shown, int count,
                                int condition, StatGuard guard) {
  const QuickAnswer quick = QuickStatsDisplayAs(bpDouble, shown, count, condition);
  if (quick != QuickAnswer::Maybe) return quick == QuickAnswer::Yes;
  return StatsDisplayAs(bp, observed, count, condition, guard);
}

inline bool StatsDisplayAsQuick(const BpSet& bp, const std::array<double, 5>& bpDouble,
                                const StatSet& observed, int count, int condition, StatGuard guard) {
  return StatsDisplayAsQuick(bp, bpDouble, observed, ShownStats(observed), count, condition, guard);
}

/// v as an integer within [lo, hi] (NaN gives lo): bounds computed from odd
/// input can be far outside any integer type.
inline long long ClampedInteger(Extended v, long long lo, long long hi) {
  if (!(v > static_cast<Extended>(lo))) return lo;
  if (v > static_cast<Extended>(hi)) return hi;
  return static_cast<long long>(v);
}
inline constexpr long long kIntLimit = 1000000000;

inline bool KeepGoing(const SearchHooks& hooks) {
  return !hooks.keepGoing || hooks.keepGoing->load(std::memory_order_relaxed);
}

inline void Pump(const SearchHooks& hooks) {
  if (hooks.perCombination) hooks.perCombination();
}

/// The mixed path trying every allocation of the point windows one by one, as it did
/// before the allocations were derived from the bonus splits: the reference the tests
/// compare SolveMixed with (same answers, same order). Slow; not for the program.
/// The wild path enumerating every x_4 and with x_5 starting at 0 instead of its lower
/// bound, as it did before: the reference the tests compare SolveWild with.
SearchResult SolveWildEveryCandidate(const CalcInput& input, const SearchSettings& settings,
                                     AnswerTables& tables, const SearchHooks& hooks = {});
SearchResult SolveMixedEveryAllocation(const CalcInput& input, const SearchSettings& settings,
                                       AnswerTables& tables, const SearchHooks& hooks = {});
/// The levelled path with fixed points trying every bonus split, without skipping the
/// splits whose stats cannot come near the typed ones: the reference for SolveLevelled.
SearchResult SolveLevelledEverySplit(const CalcInput& input, const SearchSettings& settings,
                                     AnswerTables& tables, const SearchHooks& hooks = {});

}  // namespace zorvane::detail

namespace zorvane::detail {

/// How many consecutive whole stats from `unscaled` on show as `displayed`
/// under a reducing condition factor (1, 2 or 3).
inline int HiddenValues(Extended unscaled, Extended displayed, Extended factor) {
  int n = 1;
  while (n < 3 && Trunc((unscaled + n) * factor + 0.000001L) == displayed) ++n;
  return n;
}

/// Lower end and width of the unreduced stat behind a displayed 攻擊/防禦 (or any
/// stat under condition 1): the true stat lies in [base, base + width).
inline void StatSpan(Extended displayed, int stat, int condition, Extended& base, Extended& width) {
  base = displayed;
  width = 1.0L;
  if (condition <= 1 || condition > 4 || (stat != kAtk && stat != kDef)) return;
  const Extended factor = stat == kAtk ? AttackFactor(condition) : DefenceFactor(condition);
  base = Ceil(Round4(displayed / factor));
  const int hidden = HiddenValues(base, displayed, factor);
  // The model widens by 2.9 where the display hides more than one value; at the
  // 攻擊 factor 0.4 it can hide three, and the last one reaches base + 3.
  if (hidden >= 2) width = hidden == 3 ? 3.0L : 2.9L;
}

/// BP intervals of the five displayed stats 生命..敏捷, as `BpIntervalFromStats`,
/// but never narrower than the stats allow.
inline BpInterval SearchBpInterval(const std::array<Extended, 5>& displayed, int condition) {
  std::array<Extended, 5> base{}, width{};
  for (int i = 0; i < 5; ++i) {
    StatSpan(displayed[i], i, condition, base[i], width[i]);
    base[i] -= 20.0L;
  }
  return BpIntervalFromBase(base, width);
}

}  // namespace zorvane::detail
