#include "engine/search.h"

#include <algorithm>
#include <cmath>

#include "common/numberparse.h"
#include "engine/probability.h"
#include "engine/searchkernel.h"
#include "model/extended.h"

namespace zorvane {

using detail::KeepGoing;
using detail::Pump;

void SummaryRanges::Widen(const Candidate& c) {
  const int total = static_cast<int>(c[Candidate::kTotal]);
  const int series = c.series();
  const int obtained = static_cast<int>(c[Candidate::kObtainedLevel]);
  totalMin = std::min(totalMin, total);
  totalMax = std::max(totalMax, total);
  seriesMin = std::min(seriesMin, series);
  seriesMax = std::max(seriesMax, series);
  obtainedLevelMin = std::min(obtainedLevelMin, obtained);
  obtainedLevelMax = std::max(obtainedLevelMax, obtained);
  for (int j = 0; j < 5; ++j) {
    growthMin[j] = std::min(growthMin[j], c.growth(j));
    growthMax[j] = std::max(growthMax[j], c.growth(j));
    bonusMin[j] = std::min(bonusMin[j], c.bonus(j));
    bonusMax[j] = std::max(bonusMax[j], c.bonus(j));
  }
}

void AnswerTables::Clear() {
  count = 0;
  tolerantCount = 0;
  countStopped = false;
  workStopped = false;
  candidates.clear();
  wild.clear();
}

DropRange ParseDropRange(std::string_view text) {
  DropRange range;
  std::string normal(text);
  const int count = ParseNumberList(normal, false);
  if (count < 5) return range;
  // Read by position: value k is the first integer of characters 2k−1 and 2k
  // of the normalised text, so each value is a single digit.
  auto value = [&](int k) {
    const size_t at = static_cast<size_t>(2 * k - 2);
    return at < normal.size() ? FirstInteger(std::string_view(normal).substr(at, 2)) : 0;
  };
  if (count < 10) {
    range.exact = true;
    for (int j = 0; j < 5; ++j) range.maxDrop[j] = range.minDrop[j] = value(j + 1);
    return range;
  }
  for (int j = 0; j < 5; ++j) {
    range.maxDrop[j] = value(j + 1);
    range.minDrop[j] = value(j + 6);
  }
  return range;
}

BonusRange ParseBonusRange(std::string_view text) {
  BonusRange range;
  std::string normal(text);
  std::vector<int> numbers;
  const int count = ParseNumberList(normal, false, false, &numbers);
  if (count < 5) return range;
  for (int j = 0; j < 5; ++j) {
    range.low[j] = numbers[j];
    range.high[j] = count >= 10 ? numbers[j + 5] : numbers[j];
  }
  return range;
}

std::array<int, 5> AllPointsTo(int attribute, int levelsGained) {
  std::array<int, 5> p{};
  if (attribute >= 0 && attribute < 5) p[attribute] = std::max(0, levelsGained);
  return p;
}

std::array<int, 5> SpecifiedPoints(const std::array<std::string, 5>& fields, int levelsGained) {
  std::array<int, 5> p{};
  for (int j = 0; j < 5; ++j) {
    std::string_view f = fields[j];
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    if (f == "-") {
      p[j] = levelsGained - 1;
    } else if (!f.empty() && (f.front() == 'x' || f.front() == 'X')) {
      p[j] = levelsGained + FirstInteger(f.substr(1));
    } else {
      p[j] = FirstInteger(f);
    }
    p[j] = std::max(0, p[j]);
  }
  return p;
}

PointAllocation MixedPoints(const std::array<bool, 5>& kinds, const std::array<std::string, 5>& low,
                            const std::array<std::string, 5>& high, int remaining, int levelsGained) {
  PointAllocation a;
  a.remaining = std::max(0, remaining);
  const int available = std::max(0, levelsGained - a.remaining);
  for (int j = 0; j < 5; ++j) {
    if (!kinds[j]) continue;
    a.low[j] = std::max(0, FirstInteger(low[j]));
    const bool x = high[j].find_first_of("xX") != std::string::npos;
    a.high[j] = x ? available : std::min(available, FirstInteger(high[j]));
  }
  return a;
}

namespace {

// The wild path's grade filters (simple view only): the answer's grades x
// against reference grades (G, B or A) with allowed excess N.
bool WildRejected(const std::array<int, 5>& x, const std::array<int, 5>& ref,
                  const std::array<int, 5>& excess, bool onlyNonZero, int positiveLimit) {
  int positive = 0, sum = 0;
  for (int j = 0; j < 5; ++j) {
    if (onlyNonZero && ref[j] < 1) continue;
    const int d = x[j] - ref[j];
    if (d > excess[j] + 10 || d < -4) return true;
    if (d > 0) positive += d;
    sum += d;
  }
  return positive > positiveLimit || sum < -10;
}

}  // namespace

namespace {
// x above this has its BP worked out where it is needed (absurd input, not a pet).
constexpr long long kWildBpTableLimit = 1 << 16;

// The weights w with Σ_i w_i·kStatCoef[k][i] = 1 for every attribute k (i over 生命 魔力 攻擊
// 防禦 敏捷): Σ_k BP_k = Σ_i w_i·(stat_i − kStatConst[i]), whatever the BP.
std::array<Extended, 5> BpSumWeights() {
  Extended m[5][6];
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < 5; ++i) m[k][i] = kStatCoef[k][i];
    m[k][5] = 1;
  }
  for (int c = 0; c < 5; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 5; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    for (int j = 0; j < 6; ++j) std::swap(m[c][j], m[pivot][j]);
    for (int r = 0; r < 5; ++r) {
      if (r == c) continue;
      const Extended q = m[r][c] / m[c][c];
      for (int j = c; j < 6; ++j) m[r][j] -= q * m[c][j];
    }
  }
  std::array<Extended, 5> w{};
  for (int i = 0; i < 5; ++i) w[i] = m[i][5] / m[i][i];
  return w;
}

// The totals Σx a wild pet showing these stats can have at coefficient f, with room to spare:
// each shown stat v stands for a stat within [v − 1, v + 1] (under a condition, 攻擊 and 防禦
// are the shown value divided by its factor, a point either side), the BP sum follows from the
// stats through BpSumWeights, and each BP lies within a cent below x·f.
void WildTotalRange(const CalcInput& in, Extended f, long long& lowest, long long& highest) {
  static const std::array<Extended, 5> w = BpSumWeights();
  Extended mid = 0, spread = 0;
  for (int i = 0; i < 5; ++i) {
    Extended low = in.stats[i] - 1.0L, high = in.stats[i] + 1.0L;
    if ((i == kAtk || i == kDef) && in.condition > 1 && in.condition <= 4) {
      const Extended factor = i == kAtk ? AttackFactor(in.condition) : DefenceFactor(in.condition);
      low = in.stats[i] / factor - 1.0L;
      high = (in.stats[i] + 1.0L) / factor + 1.0L;
    }
    mid += w[i] * ((low + high) / 2 - kStatConst[i]);
    spread += std::fabs(w[i]) * (high - low) / 2;
  }
  lowest = detail::ClampedInteger(std::floor((mid - spread - 0.01L) / f) - 1, -detail::kIntLimit,
                                  detail::kIntLimit);
  highest = detail::ClampedInteger(std::ceil((mid + spread + 0.06L) / f) + 1, -detail::kIntLimit,
                                   detail::kIntLimit);
}

// The x_4 of a wild pet whose x_1..x_3 are chosen and x_4 + x_5 = rest: each stat is
// linear in x_4 then (x_5 follows), so every stat shown narrows x_4 to an interval.
// Rule B puts a BP within a cent of x·f, and a stat shown as v lies in [v − 1, v + 1]
// whatever its sign, in [v − 0.0005, v + 1) when v ≥ 1 (shown truncated after rounding to
// three or four decimals): the interval is wide enough to keep every x_4 that shows the stats.
// Returns false when no x_4 is left.
bool NarrowFourth(const BpSet& bp, const std::array<double, 3>& bpDouble, Extended f, double fDouble,
                  long long rest, const CalcInput& in, long long& from, long long& to) {
  const int count = std::min(in.statCount, 5);
  for (int i = 0; i < count; ++i) {
    if ((i == kAtk || i == kDef) && in.condition > 1) continue;  // shown reduced: not linear
    // The bounds in doubles first: they are off by far less than `error`, so a bound that
    // lies clearly between two whole numbers rounds to the same one as the exact bound (which
    // the web edition computes in software). Anything closer is worked out exactly.
    {
      const double c3 = detail::kStatCoefDouble[3][i], c4 = detail::kStatCoefDouble[4][i];
      const double terms[] = {detail::kStatConstDouble[i], bpDouble[0] * detail::kStatCoefDouble[0][i],
                              bpDouble[1] * detail::kStatCoefDouble[1][i],
                              bpDouble[2] * detail::kStatCoefDouble[2][i],
                              c4 * fDouble * static_cast<double>(rest)};
      const double known = terms[0] + terms[1] + terms[2] + terms[3] + terms[4];
      const double slope = (c3 - c4) * fDouble;
      const double slack = (std::fabs(c3) + std::fabs(c4)) * 0.0101 + 0.001;
      const double shown = static_cast<double>(in.stats[i]);
      const double below = shown >= 1 ? 0.001 : 1;
      const double low = shown - below - slack - known, high = shown + 1 + slack - known;
      double scale = std::fabs(shown) + 2;
      for (double t : terms) scale += std::fabs(t);
      // Each operation is off by at most 2^-53 of its size; 1e-12 leaves a wide margin.
      const double error = 1e-12 * scale / std::fabs(slope) + 1e-9;
      const auto clear = [&](double v) {
        return std::fabs(v) < 1e6 && std::fabs(v - std::nearbyint(v)) > error;
      };
      if (c3 != c4 && std::fabs(slope) > 1e-3 && scale < 1e9) {
        const double a = (slope > 0 ? low : high) / slope, b = (slope > 0 ? high : low) / slope;
        if (clear(a) && clear(b)) {
          from = std::max(from, static_cast<long long>(std::ceil(a)));
          to = std::min(to, static_cast<long long>(std::floor(b)));
          if (from > to) return false;
          continue;
        }
      }
    }
    const Extended c3 = kStatCoef[3][i], c4 = kStatCoef[4][i];
    const Extended known = kStatConst[i] + bp[0] * kStatCoef[0][i] + bp[1] * kStatCoef[1][i] +
                           bp[2] * kStatCoef[2][i] + c4 * f * static_cast<Extended>(rest);
    const Extended slope = (c3 - c4) * f;
    const Extended slack = (std::fabs(c3) + std::fabs(c4)) * 0.0101L + 0.001L;
    const Extended below = in.stats[i] >= 1 ? 0.001L : 1;
    const Extended low = in.stats[i] - below - slack - known, high = in.stats[i] + 1 + slack - known;
    if (std::fabs(slope) < 1e-9L) {
      if (low > 0 || high < 0) return false;
      continue;
    }
    const Extended a = (slope > 0 ? low : high) / slope, b = (slope > 0 ? high : low) / slope;
    from = std::max(from, detail::ClampedInteger(std::ceil(a), -detail::kIntLimit, detail::kIntLimit));
    to = std::min(to, detail::ClampedInteger(std::floor(b), -detail::kIntLimit, detail::kIntLimit));
    if (from > to) return false;
  }
  return true;
}

SearchResult Wild(const CalcInput& in, const SearchSettings& settings, AnswerTables& tables,
                  const SearchHooks& hooks, bool fast) {
  SearchResult result;
  if (in.statCount != 5 && in.statCount != 7) return result;
  const BpInterval iv = detail::SearchBpInterval(in.coreStats(), in.condition);
  const int L = in.level;
  const int seriesCount = L == 1 ? 1 : kGrowthSeriesCount;
  tables.wild.reserve(kWildCapacity);
  const std::array<int, 5> zero{};
  const std::array<int, 5> G{in.G[0], in.G[1], in.G[2], in.G[3], in.G[4]};
  const bool filters = settings.resultView == 0;
  const int sumN =
      in.uncertainty[0] + in.uncertainty[1] + in.uncertainty[2] + in.uncertainty[3] + in.uncertainty[4];
  std::vector<Extended> bpOf;
  std::vector<double> bpOfDouble;
  std::vector<char> bpKnown;
  const std::array<int, 7> shown = detail::ShownStats(in.stats);
  long long ownWork = 0;
  long long& work = hooks.wildWork ? *hooks.wildWork : ownWork;
  // One candidate (or one step of an outer loop) more: false past the limit.
  auto OverWork = [&] {
    if (++work <= hooks.wildWorkLimit || hooks.wildWorkLimit <= 0) return false;
    tables.countStopped = tables.workStopped = true;
    return true;
  };

  for (int s = 0; s < seriesCount; ++s) {
    const Extended f = ObtainCoef(in.ratio, s, L);
    // A coefficient of 0 or less makes every grade give the same BP: nothing to solve.
    if (!(f > 0.0L)) continue;
    const double fDouble = static_cast<double>(f);
    std::array<long long, 5> lo{}, hi{};
    bool empty = false;
    for (int j = 0; j < 5; ++j) {
      // A grade plus bonus is never negative: stats below what BP 0 shows have no answer.
      lo[j] = detail::ClampedInteger(Ceil((Extended(iv.min[j]) - 0.000001L) / (f + 0.0000001L)), 0,
                                     detail::kIntLimit);
      hi[j] =
          detail::ClampedInteger(Trunc(iv.max[j] / (f + 0.0000001L)), -detail::kIntLimit, detail::kIntLimit);
    }
    // The deficit counts from the highest total the BP intervals suggest.
    long long specHi = 0;
    for (int j = 0; j < 5; ++j) specHi += std::max(hi[j], lo[j]);
    // Rule B truncates to cents, so x·f may exceed BPmax by up to a cent: such an
    // x still shows the stats and is searched too, even where it is the only x of
    // its attribute (the series is skipped only when that leaves nothing).
    for (int j = 0; j < 5; ++j) {
      hi[j] = std::max(hi[j], detail::ClampedInteger(Trunc((Extended(iv.max[j]) + 0.0101L) / f),
                                                     -detail::kIntLimit, detail::kIntLimit));
      if (lo[j] > hi[j]) empty = true;
    }
    if (empty) continue;
    const long long sumHi = hi[0] + hi[1] + hi[2] + hi[3] + hi[4];
    const long long sumLo = lo[0] + lo[1] + lo[2] + lo[3] + lo[4];
    // The BP of every x in the ranges, worked out once per series and only when first
    // needed: at small ratios the ranges are wide and the same x comes back for every
    // combination of the others; with large stats most x between the ranges are never used.
    long long base = lo[0], top = hi[0];
    for (int j = 1; j < 5; ++j) {
      base = std::min(base, lo[j]);
      top = std::max(top, hi[j]);
    }
    const bool tabled = top - base < kWildBpTableLimit;
    if (tabled) {
      const size_t size = static_cast<size_t>(top - base) + 1;
      bpOf.assign(size, Extended(0));
      bpOfDouble.assign(size, 0.0);
      bpKnown.assign(size, 0);
    }
    auto wildBp = [&](long long x) -> Extended {
      if (!tabled || x < base || x > top) return WildBp(static_cast<int>(x), f, s);
      const size_t at = static_cast<size_t>(x - base);
      if (!bpKnown[at]) {
        bpKnown[at] = 1;
        bpOf[at] = WildBp(static_cast<int>(x), f, s);
        bpOfDouble[at] = static_cast<double>(bpOf[at]);
      }
      return bpOf[at];
    };
    // (Asked only for an x whose BP wildBp has just given.)
    auto wildBpDouble = [&](long long x, const Extended& bp) {
      return tabled && x >= base && x <= top ? bpOfDouble[static_cast<size_t>(x - base)]
                                             : static_cast<double>(bp);
    };
    // Totals the stats cannot come from are skipped at no cost: at small ratios the ranges
    // alone would leave hundreds of totals, most of them empty.
    long long totalLow = 0, totalHigh = 0;
    WildTotalRange(in, f, totalLow, totalHigh);
    for (long long D = 0; D <= sumHi - sumLo; ++D) {
      const long long total = sumHi - D;
      if (in.statCount >= 5 && (total < totalLow || total > totalHigh)) continue;
      std::array<long long, 5> x{};
      BpSet bp{};
      // Each x_k within its bounds and such that the total can still be reached.
      auto bounds = [&](int k, long long rest, long long& from, long long& to) {
        long long hiRest = 0, loRest = 0;
        for (int i = k + 1; i < 5; ++i) {
          hiRest += hi[i];
          if (i < 4 || fast) loRest += lo[i];
        }
        from = std::max(lo[k], rest - hiRest);
        to = std::min(hi[k], rest - loRest);
      };
      long long f0, t0;
      bounds(0, total, f0, t0);
      if (OverWork()) goto done;
      for (x[0] = f0; x[0] <= t0; ++x[0]) {
        if (OverWork()) goto done;
        bp[0] = wildBp(x[0]);
        long long f1, t1;
        bounds(1, total - x[0], f1, t1);
        for (x[1] = f1; x[1] <= t1; ++x[1]) {
          if (OverWork()) goto done;
          if (!KeepGoing(hooks)) {
            result.interrupted = true;
            goto done;
          }
          Pump(hooks);
          bp[1] = wildBp(x[1]);
          long long f2, t2;
          bounds(2, total - x[0] - x[1], f2, t2);
          for (x[2] = f2; x[2] <= t2; ++x[2]) {
            if (OverWork()) goto done;
            bp[2] = wildBp(x[2]);
            long long f3, t3;
            bounds(3, total - x[0] - x[1] - x[2], f3, t3);
            if (fast &&
                !NarrowFourth(
                    bp, {wildBpDouble(x[0], bp[0]), wildBpDouble(x[1], bp[1]), wildBpDouble(x[2], bp[2])}, f,
                    fDouble, total - x[0] - x[1] - x[2], in, f3, t3))
              continue;
            for (x[3] = f3; x[3] <= t3; ++x[3]) {
              if (OverWork()) goto done;
              x[4] = total - x[0] - x[1] - x[2] - x[3];
              bp[3] = wildBp(x[3]);
              bp[4] = wildBp(x[4]);
              std::array<double, 5> quick{};
              for (int j = 0; j < 5; ++j) quick[j] = wildBpDouble(x[j], bp[j]);
              if (!detail::StatsDisplayAsQuick(bp, quick, in.stats, shown, in.statCount, in.condition,
                                               StatGuard::Decimals3))
                continue;
              std::array<int, 5> grade{};
              for (int j = 0; j < 5; ++j) {
                // In doubles where the quotient is clearly away from a half (it lies next to a
                // whole number), exactly otherwise.
                const double q = quick[j] / fDouble + 0.0000001, nearest = std::floor(q + 0.5);
                if (std::fabs(q) < 1e6 && std::fabs(q - nearest) < 0.499)
                  grade[j] = static_cast<int>(nearest);
                else
                  grade[j] = static_cast<int>(detail::ClampedInteger(RoundHalfEven(bp[j] / f + 0.0000001L),
                                                                     -detail::kIntLimit, detail::kIntLimit));
              }
              if (filters) {
                if (in.gradesKnown && WildRejected(grade, G, zero, false, 10)) continue;
                if (in.filterGiven() && !in.approxGiven() && WildRejected(grade, in.filter, zero, true, 10))
                  continue;
                if (in.approxGiven() && WildRejected(grade, in.approx, in.uncertainty, true, sumN + 10))
                  continue;
              }
              if (++tables.count >= kWildCountLimit) {
                tables.countStopped = true;
                goto done;
              }
              // Beyond the table's capacity answers are only counted.
              if (static_cast<int>(tables.wild.size()) >= kWildCapacity) continue;
              WildCandidate c;
              c[WildCandidate::kDeficit] = static_cast<double>(specHi - total);
              const StatSet st = StatsFromBp(bp);
              for (int i = 0; i < 7; ++i) c[WildCandidate::kStats + i] = static_cast<double>(st[i]);
              for (int j = 0; j < 5; ++j) {
                c[WildCandidate::kBp + j] = static_cast<double>(bp[j]);
                c[WildCandidate::kGrade + j] = grade[j];
              }
              c[WildCandidate::kSeries] = s;
              tables.wild.push_back(c);
            }
          }
        }
      }
    }
  }
done:
  return result;
}
}  // namespace

SearchResult SolveWild(const CalcInput& in, const SearchSettings& settings, AnswerTables& tables,
                       const SearchHooks& hooks) {
  return Wild(in, settings, tables, hooks, true);
}

namespace detail {
SearchResult SolveWildEveryCandidate(const CalcInput& in, const SearchSettings& settings,
                                     AnswerTables& tables, const SearchHooks& hooks) {
  return Wild(in, settings, tables, hooks, false);
}
}  // namespace detail

}  // namespace zorvane
