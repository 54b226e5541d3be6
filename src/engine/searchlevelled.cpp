// The levelled path: a pet obtained at level L0 and raised to level L by its
// owner, with a fixed point allocation (SolveLevelled) or point ranges (SolveMixed).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/search.h"
#include "engine/searchkernel.h"
#include "model/extended.h"

namespace zorvane {

namespace {

using detail::KeepGoing;
using detail::Pump;
using detail::StatValue;

constexpr Extended kTiny = 0.000000001L;

// How far the tolerant comparison lets each core stat stray, in units of the tolerance.
constexpr Extended kPairedCoef[5] = {8.0L, 10.0L, 2.7L, 3.0L, 2.0L};
constexpr double kPairedCoefDouble[5] = {8.0, 10.0, 2.7, 3.0, 2.0};

struct Tol {
  Extended down = 0;  // allowed below BPmin
  Extended up = 0;    // allowed above BPmax
};

Extended MinMax(Extended v, Extended floor, Extended cap) { return std::min(std::max(v, floor), cap); }

// Tolerances of the BP check for a grade of the given growth-step kind.
Tol CheckTol(int kind, int delta) {
  const Extended d = delta;
  if (kind == 1) return {MinMax(d / 400 + 0.01L, 0.02L, d / 100), MinMax(d / 600 + 0.01L, 0.02L, d / 100)};
  if (kind == 2) return {MinMax(d / 600, 0.02L, d / 100), 0};
  return {};
}

// Tolerances of the bonus-range narrowing (tl below, tu above).
Tol BonusTol(int kind, int delta) {
  const Extended d = delta;
  if (kind == 1) return {MinMax(d / 600, 0.02L, d / 100), MinMax(d / 400, 0.02L, d / 100)};
  if (kind == 2) return {MinMax(d / 600, 0.02L, d / 100), 0};
  return {};
}

class LevelledSearch {
 public:
  LevelledSearch(const CalcInput& in, const SearchSettings& st, AnswerTables& tables,
                 const SearchHooks& hooks, bool mixed, bool plain = false)
      : m_in(in), m_st(st), m_tables(tables), m_hooks(hooks), m_mixed(mixed), m_plain(plain) {}

  SearchResult Run();

 private:
  bool Prepare();
  void PrepareObtained();
  bool SeriesBounds(int s, Extended f, std::array<int, 5>& lo, std::array<int, 5>& hi, int& totalLo,
                    int& totalHi);
  bool BpCheck(int j, Extended f, int s, int& lo, int& hi);
  bool ObtainedVectors(int s, Extended f, std::array<int, 5>& hi, int& totalLo, int& totalHi) const;
  bool Combination(int s, Extended f, const std::array<int, 5>& g);
  void Points(int s, Extended f, const std::array<int, 5>& g, const std::array<int, 5>& p, bool fringe);
  // stats: the stats of bp computed in doubles (detail::QuickStat).
  bool Tolerant(const BpSet& bp, const std::array<double, 7>& stats) const;
  int TolerantQuick(int i, double stat) const;
  bool TolerantRejectsQuickly(const std::array<double, 7>& stats) const;
  // Whether stat i takes part in the tolerant comparison (a reduced 攻擊 or 防禦 does not).
  bool StatCompared(int i) const {
    return !(i == kAtk && m_in.condition >= 2) && !(i == kDef && m_in.condition >= 3);
  }
  bool RecordedMatch(const std::array<int, 5>& g, const BpSet& bp0) const;
  bool EarlierAnswer(int s, const std::array<int, 5>& g, const std::array<int, 5>& r) const;
  void Store(int s, const std::array<int, 5>& g, const std::array<int, 5>& r, const std::array<int, 5>& p,
             const BpSet& bp, const BpSet& bp0, bool tolerant);

  const CalcInput& m_in;
  const SearchSettings& m_st;
  AnswerTables& m_tables;
  const SearchHooks& m_hooks;
  const bool m_mixed;
  // The plain enumeration the tests check the fast one against: every allocation in the
  // windows (mixed), every bonus split without skipping those that cannot reach the stats.
  const bool m_plain;
  SearchResult m_result;

  int m_L0 = 1;
  int m_delta = 0;
  BpInterval m_iv;
  bool m_specCheck = true;  // the BP check runs as such (no obtained stats, no recording check)
  bool m_useObtained = false;
  bool m_obtainedFull = false;  // all five obtained core stats known: their BP interval exists
  BpInterval m_iv0;
  std::array<Extended, 5> m_growthLo{}, m_growthHi{};  // growth per level allowed by the gain
  bool m_growthFilter = false;
  bool m_recordCheck = false;
  bool m_earlierAnswers = false;          // a recorded observation at another level listed all its answers
  Extended m_tolUpP = 0, m_tolDownP = 0;  // the tolerant comparison's tolUp′ and tolDown′
  double m_tolUpDouble = 0, m_tolDownDouble = 0;  // the same in doubles, for quick tests
  std::array<double, 7> m_statsDouble{};          // the stats typed, in doubles
  // Per core stat compared: where the stat computed in doubles must lie for an answer, exact
  // or tolerant, with room for the difference from the exact computation.
  std::array<double, 5> m_reachLo{}, m_reachHi{};
  std::array<bool, 5> m_reachUsed{};
  std::array<int, 7> m_shown{};  // and as integers
  std::array<int, 5> m_kind{};
  int m_kind12 = 0;
  int m_tolerantInCombination = 0;
  std::array<Extended, 5> m_growth{};
  // Grades 0..499: what is worked out per attribute and grade is kept in tables this long.
  static constexpr int kCacheGrades = 500;
  // Mixed: the allocations of one grade combination (kept from search to search).
  static thread_local std::vector<std::array<int, 5>> m_allocations;
  // The BP at the obtained level of x = grade + bonus in the series being searched, worked
  // out once per x (every attribute and bonus asks for the same few hundred values).
  static constexpr int kMemoX = kCacheGrades + 11;
  std::array<Extended, kMemoX> m_obtainedByX{};
  std::array<bool, kMemoX> m_obtainedKnown{};
  int m_memoSeries = -1;
  Extended m_memoCoef = 0;
  void StartSeries(int s, Extended f) {
    ++m_keptStamp;
    m_memoSeries = s;
    m_memoCoef = f;
    m_obtainedKnown.fill(false);
  }
  Extended BpAtObtained(int x, int s, Extended f) {
    if (s != m_memoSeries || !(f == m_memoCoef)) return ObtainedBp(x, f, s);
    return BpAtObtained(x);
  }
  // The same in the series being searched (StartSeries).
  Extended BpAtObtained(int x) {
    if (x < 0 || x >= kMemoX) return ObtainedBp(x, m_memoCoef, m_memoSeries);
    const size_t at = static_cast<size_t>(x);
    if (!m_obtainedKnown[at]) {
      m_obtainedByX[at] = ObtainedBp(x, m_memoCoef, m_memoSeries);
      m_obtainedKnown[at] = true;
    }
    return m_obtainedByX[at];
  }

  // Mixed: what one attribute at one grade allows, whatever the other attributes' grades:
  // the point windows, and per bonus the point counts whose BP lands in the attribute's
  // interval. Worked out once per series and (attribute, grade) instead of once per grade
  // combination, where the same grade of an attribute comes back many times.
  static constexpr int kReach = 8;
  struct AttributePoints {
    bool known = false;
    int pLo = 0, pHi = 0, wLo = 0, wHi = 0;
    bool crowded = false;  // some bonus reaches more than kReach point counts
    bool any = false;      // some bonus reaches a point count
    std::array<std::array<int, kReach>, 11> reach{};
    std::array<int, 11> reachCount{};
  };
  static thread_local std::vector<AttributePoints> m_attributePoints;
  AttributePoints& PointsOf(int j, int g, Extended f);

  // One attribute at one grade and point count: the bonus range its BP interval leaves, and
  // per bonus its BP, whether that lies in the interval (every exact answer does) and whether
  // it can take part at all (in the interval or within the tolerant comparison's reach).
  // With fixed points it depends on the grade only and is kept per series.
  struct AttributeBonus {
    bool known = false;
    int rLo = 0, rHi = 0, rWide = 0;
    std::array<Extended, 11> bp0{}, bp{};
    std::array<double, 11> bpDouble{}, bp0Double{};  // for the quick test of the stats
    std::array<bool, 11> inBox{}, usable{};
    // Per stat, the least and the most this attribute adds to it over its usable bonuses.
    std::array<double, 7> partMin{}, partMax{};
  };
  static thread_local std::vector<AttributeBonus> m_attributeBonus;
  // Mixed: the same attribute, grade and point count come back in many allocations of a grade
  // combination; what they give is kept in a small table per attribute (slot: the point
  // count's low bits), valid for one series of one search (its stamp).
  struct KeptBonus {
    long long stamp = -1;
    int g = -1, points = 0;
    bool fringe = false, valued = false;
    AttributeBonus bonus;
  };
  static constexpr int kKeptSlots = 128;
  static thread_local std::vector<KeptBonus> m_keptBonus;
  static thread_local long long m_keptStamp;
  void BonusRange(int j, int g, int points, Extended f, AttributeBonus& a) const;
  void BonusValues(int j, int g, int points, bool fringe, AttributeBonus& a);
  // Whether no choice of bonus for the attributes from `first` on can bring the core stats
  // summed so far (`partial`, the constant and the attributes before `first`) to where an
  // answer could show them, exactly or within the tolerance.
  bool NoAnswerBeyond(int first, const std::array<double, 7>& partial,
                      const std::array<const AttributeBonus*, 5>& attribute) const;
};

thread_local std::vector<std::array<int, 5>> LevelledSearch::m_allocations;
thread_local std::vector<LevelledSearch::AttributePoints> LevelledSearch::m_attributePoints;
thread_local std::vector<LevelledSearch::AttributeBonus> LevelledSearch::m_attributeBonus;
thread_local std::vector<LevelledSearch::KeptBonus> LevelledSearch::m_keptBonus;
thread_local long long LevelledSearch::m_keptStamp = 0;

LevelledSearch::AttributePoints& LevelledSearch::PointsOf(int j, int g, Extended f) {
  AttributePoints& a = m_attributePoints[static_cast<size_t>(j) * kCacheGrades + static_cast<size_t>(g)];
  if (a.known) return a;
  a = AttributePoints{};
  a.known = true;
  const Extended growth = Growth(g);
  const int kind = GrowthStepKind(g);
  const Extended grown = m_delta * growth;
  const Extended lowSpec =
      Trunc(Extended(m_iv.min[j]) + 0.0000001L) - Trunc(10 * f + g * f + grown + 0.0000001L);
  Extended highSpec = Trunc(Extended(m_iv.max[j]) + 0.0000001L) - Trunc(g * f + grown + 0.0000001L);
  if (highSpec < 0) highSpec = 0;
  // What the rounding of rules A and C allows, so no exact answer is cut off.
  const Extended lowSound = std::floor(m_iv.min[j] - (g + 10) * f - grown - 0.001L);
  const Extended highSound = std::floor(m_iv.max[j] - g * f - grown + 0.021L);
  const Extended low = m_st.points.low[j], high = m_st.points.high[j];
  auto clampPoints = [](Extended v) {
    return static_cast<int>(detail::ClampedInteger(v, -1, detail::kIntLimit));
  };
  a.pLo = clampPoints(std::max(low, lowSpec));
  a.pHi = clampPoints(std::min(high, highSpec));
  a.wLo = clampPoints(std::max(low, std::min(lowSpec, lowSound)));
  a.wHi = clampPoints(std::min(high, std::max(highSpec, highSound)));
  if (a.wLo > a.wHi) return a;
  // Each attribute's BP interval is under one BP wide (a little more with the growth
  // tolerance), so its grade and bonus leave at most a few point counts.
  const Extended lowBp = m_iv.min[j] - (kind != 0 ? m_tolUpP : Extended(0)) - kTiny;
  const Extended highBp = m_iv.max[j] + (kind != 0 ? m_tolDownP : Extended(0)) + kTiny;
  const int top = std::min(a.wHi, m_delta);
  for (int r = std::max(m_st.bonus.low[j], 0); r <= std::min(m_st.bonus.high[j], 10); ++r) {
    const Extended bp0 = BpAtObtained(g + r);
    const Extended grownFrom = grown + bp0;
    const Extended from = std::max<Extended>(a.wLo, std::floor(lowBp - grownFrom) - 1);
    const Extended to = std::min<Extended>(top, std::ceil(highBp - grownFrom) + 1);
    int n = 0;
    for (Extended q = from; q <= to; ++q) {
      const int pts = static_cast<int>(q);
      const Extended v = LevelledBp(bp0, g, pts, m_delta);
      if (!(v >= lowBp && v <= highBp)) continue;
      // A wide interval (reduced 攻擊/防禦, a large tolerance): every allocation is tried.
      if (n == kReach) {
        a.crowded = true;
        return a;
      }
      a.reach[r][n++] = pts;
    }
    a.reachCount[r] = n;
    a.any = a.any || n > 0;
  }
  return a;
}

bool LevelledSearch::Prepare() {
  if (m_in.statCount != 5 && m_in.statCount != 7) return false;
  m_L0 = m_st.obtainedLevel;
  m_delta = m_in.level - m_L0;
  // A pet cannot have been obtained above its current level (or below level 1).
  if (m_L0 < 1 || m_delta < 0) return false;
  m_iv = detail::SearchBpInterval(m_in.coreStats(), m_in.condition);
  m_useObtained = m_st.useObtainedStats && (m_st.obtainedStatCount == 5 || m_st.obtainedStatCount == 7);
  m_recordCheck = m_st.recorded.size() >= 2;
  m_specCheck = !m_useObtained && !m_recordCheck;
  m_earlierAnswers = std::any_of(m_st.recorded.begin(), m_st.recorded.end(), [&](const RecordedEntry& e) {
    return e.answersKnown && e.levelsBefore != m_in.levelsBefore;
  });
  const Extended d = m_delta;
  m_tolUpP = MinMax(d / 600 + 0.01L, 0.03L, d / 200);
  m_tolDownP = MinMax(d / 400 + 0.01L, 0.02L, d / 100);
  m_tolUpDouble = static_cast<double>(m_tolUpP);
  m_tolDownDouble = static_cast<double>(m_tolDownP);
  for (int i = 0; i < 7; ++i) m_statsDouble[static_cast<size_t>(i)] = static_cast<double>(m_in.stats[i]);
  m_shown = detail::ShownStats(m_in.stats);
  // An exact answer shows stat i as typed: in doubles it lies in [shown, shown + 1) give or
  // take the quick test's margin; a tolerant one within the tolerant comparison's reach of it.
  // The windows only prune, so they are a little wider than either test.
  for (int i = 0; i < 5; ++i) {
    const double shown = m_shown[static_cast<size_t>(i)];
    constexpr double kRoom = 0.01;
    m_reachLo[i] = shown - kPairedCoefDouble[i] * m_tolUpDouble - kRoom;
    m_reachHi[i] = shown + kPairedCoefDouble[i] * m_tolDownDouble + 1 + kRoom;
    m_reachUsed[i] =
        StatCompared(i) && std::fabs(shown) < 1e5 && m_tolUpDouble < 100 && m_tolDownDouble < 100;
  }
  if (m_useObtained) PrepareObtained();
  return true;
}

// The BP gained since the obtained level bounds the growth per level.
void LevelledSearch::PrepareObtained() {
  const StatSet& o = m_st.obtainedStats;
  m_obtainedFull = o[0] != 0 && o[1] != 0 && o[2] != 0 && o[3] != 0 && o[4] != 0;
  if (!m_obtainedFull) return;  // an unknown obtained stat leaves only the final check
  const std::array<Extended, 5> obtained{o[0], o[1], o[2], o[3], o[4]};
  m_iv0 = detail::SearchBpInterval(obtained, m_in.condition);
  if (m_delta == 0) return;
  // Each stat difference lies strictly between (D − O − width of O) and (D − O + width of D).
  std::array<Extended, 5> base{}, width{};
  for (int i = 0; i < 5; ++i) {
    Extended bd, wd, bo, wo;
    detail::StatSpan(m_in.stats[i], i, m_in.condition, bd, wd);
    detail::StatSpan(o[i], i, m_in.condition, bo, wo);
    base[i] = bd - bo - wo;
    width[i] = wd + wo;
  }
  const BpInterval gain = BpIntervalFromBase(base, width);
  for (int j = 0; j < 5; ++j) {
    const Extended pLo = m_mixed ? m_st.points.low[j] : m_st.points.fixed[j];
    const Extended pHi = m_mixed ? m_st.points.high[j] : m_st.points.fixed[j];
    // BP − BP0 lies in (Δ·growth + p − 0.01, Δ·growth + p] (rule C truncates to cents).
    m_growthLo[j] = (gain.min[j] - pHi) / m_delta - kTiny;
    m_growthHi[j] = (Extended(gain.max[j]) + 0.0101L - pLo) / m_delta + kTiny;
  }
  m_growthFilter = true;
}

// Grades whose predicted BP (some bonus 0..10) reaches the interval.
bool LevelledSearch::BpCheck(int j, Extended f, int s, int& lo, int& hi) {
  const int pLo = m_mixed ? m_st.points.low[j] : m_st.points.fixed[j];
  const int pHi = m_mixed ? m_st.points.high[j] : m_st.points.fixed[j];
  const int start = lo;
  int limit = m_in.gradesKnown ? m_in.G[j] : 499;
  if (m_mixed && !m_in.gradesKnown) limit = hi;
  limit = std::min(limit, 499);
  int first = -1, last = -1;
  for (int u = start; u <= limit; ++u) {
    const int kind = GrowthStepKind(u);
    Tol tol = CheckTol(kind, m_delta);
    if (!m_specCheck) {
      // The check is not part of this calculation's rules; it only prunes, so it
      // must keep every grade the tolerant comparison could still accept.
      const Tol wide = kind == 0 ? Tol{kTiny, kTiny} : Tol{m_tolUpP, m_tolDownP};
      tol = {std::max(tol.down, wide.down), std::max(tol.up, wide.up)};
    }
    bool accepted = false;
    bool stopGrades = false;
    const Extended reachLow = m_iv.min[j] - tol.down, reachHigh = m_iv.max[j] + tol.up;
    const double grown = m_delta * Growth(u);
    for (int r = 0; r <= 10; ++r) {
      // In doubles first: the obtained BP lies within a cent of x·f (rounded to four decimals,
      // then cut to cents) and the levelled BP within a cent of its sum, so the model's values
      // lie within 0.021 of the sums below; where every comparison clears that, it is settled.
      const double bp0Near = (u + r) * static_cast<double>(f);
      const double lowNear = grown + pLo + bp0Near, highNear = grown + pHi + bp0Near;
      const auto above = [](double near, Extended bound) {  // 1: surely above, -1: surely not
        const double b = static_cast<double>(bound);
        const double room = 0.021 + 1e-9 * (std::fabs(near) + std::fabs(b));
        return near - room > b ? 1 : near + room < b ? -1 : 0;
      };
      const int highReaches = above(highNear, reachLow), lowBeyond = above(lowNear, reachHigh);
      const int lowAboveMax = above(lowNear, m_iv.max[j]);
      if (!m_plain && std::fabs(highNear) < 1e6 && highReaches != 0 && lowBeyond != 0 && lowAboveMax != 0) {
        // The exact test below reads: high ≥ reachLow (not surely below) and low ≤ reachHigh.
        if (highReaches > 0 && lowBeyond < 0) accepted = true;
        if (lowAboveMax > 0) {
          if (r == 0 && start == 0) stopGrades = true;
          break;
        }
        if (accepted) break;
        continue;
      }
      const Extended bp0 = BpAtObtained(u + r, s, f);
      const Extended low = LevelledBp(bp0, u, pLo, m_delta);
      const Extended high = pHi == pLo ? low : LevelledBp(bp0, u, pHi, m_delta);
      if (high >= reachLow && low <= reachHigh) accepted = true;
      if (low > m_iv.max[j]) {
        if (r == 0 && start == 0) stopGrades = true;
        break;
      }
      if (accepted) break;
    }
    if (accepted) {
      if (first < 0) first = u;
      last = u;
      // Grades from 67 on grow like small ones again: after a small grade fits,
      // only the grades below 67 (below 128 after 65 or 66) remain plausible.
      // (Stopping below 64 instead lost every pet whose true grade is 64 to 66
      // whenever a grade a little smaller fitted too.)
      if (u < 67) limit = std::min(limit, (u == 65 || u == 66) ? 127 : 66);
    }
    if (stopGrades) break;
  }
  if (first < 0) return false;
  lo = std::max(lo, first);
  hi = std::min(hi, last);
  return lo <= hi;
}

// The obtained stats checked in one series: as a wild pet at the obtained level.
bool LevelledSearch::ObtainedVectors(int s, Extended f, std::array<int, 5>& hi, int& totalLo,
                                     int& totalHi) const {
  std::array<int, 5> xlo{}, xhi{};
  for (int j = 0; j < 5; ++j) {
    xlo[j] = static_cast<int>(detail::ClampedInteger(Trunc(m_iv0.min[j] / f), 0, detail::kIntLimit));
    xhi[j] = static_cast<int>(
        detail::ClampedInteger(Trunc((Extended(m_iv0.max[j]) + 0.0101L) / f), -1, detail::kIntLimit));
    if (xlo[j] > xhi[j]) return false;
  }
  std::array<int, 5> best{-1, -1, -1, -1, -1};
  int sumMin = 1 << 30, sumMax = -1;
  // Each attribute's BP for each x, exact and in doubles, worked out once rather than in
  // every combination of the other four (the ranges are a few values wide; odd input that
  // makes them wider is worked out as it comes).
  constexpr int kListed = 64;
  std::array<std::array<Extended, kListed>, 5> listed{};
  std::array<std::array<double, kListed>, 5> listedDouble{};
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < kListed && xlo[j] + k <= xhi[j]; ++k) {
      listed[j][k] = ObtainedBp(xlo[j] + k, f, s);
      listedDouble[j][k] = static_cast<double>(listed[j][k]);
    }
  BpSet bp0{};
  std::array<double, 5> quick{};
  const auto take = [&](int j, int x) {
    const int k = x - xlo[j];
    bp0[j] = k < kListed ? listed[j][k] : ObtainedBp(x, f, s);
    quick[j] = k < kListed ? listedDouble[j][k] : static_cast<double>(bp0[j]);
  };
  std::array<int, 5> x{};
  // Obtained stats are compared where known (a 0 among the first five is unknown).
  StatSet observed = m_st.obtainedStats;
  for (x[0] = xlo[0]; x[0] <= xhi[0]; ++x[0]) {
    take(0, x[0]);
    for (x[1] = xlo[1]; x[1] <= xhi[1]; ++x[1]) {
      take(1, x[1]);
      for (x[2] = xlo[2]; x[2] <= xhi[2]; ++x[2]) {
        take(2, x[2]);
        for (x[3] = xlo[3]; x[3] <= xhi[3]; ++x[3]) {
          take(3, x[3]);
          for (x[4] = xlo[4]; x[4] <= xhi[4]; ++x[4]) {
            take(4, x[4]);
            if (!detail::StatsDisplayAsQuick(bp0, quick, observed, m_st.obtainedStatCount, m_in.condition,
                                             StatGuard::Decimals4))
              continue;
            const int sum = x[0] + x[1] + x[2] + x[3] + x[4];
            sumMin = std::min(sumMin, sum);
            sumMax = std::max(sumMax, sum);
            for (int j = 0; j < 5; ++j) best[j] = std::max(best[j], x[j]);
          }
        }
      }
    }
  }
  if (sumMax < 0) return false;
  for (int j = 0; j < 5; ++j) hi[j] = std::min(hi[j], best[j]);
  totalLo = std::max(totalLo, sumMin - 10);
  totalHi = std::min(totalHi, sumMax - 10);
  return true;
}

bool LevelledSearch::SeriesBounds(int s, Extended f, std::array<int, 5>& lo, std::array<int, 5>& hi,
                                  int& totalLo, int& totalHi) {
  for (int j = 0; j < 5; ++j) {
    if (m_in.gradesKnown) {
      lo[j] = std::max(m_in.G[j] - 4, 0);
      hi[j] = m_in.G[j];
    } else if (m_mixed && m_in.approxGiven()) {
      lo[j] = std::max(m_in.approx[j] - 4, 0);
      hi[j] = m_in.approx[j] + m_in.uncertainty[j];
    } else {
      lo[j] = 0;
      hi[j] = 500;
    }
  }
  for (int j = 0; j < 5; ++j)
    if (!BpCheck(j, f, s, lo[j], hi[j])) return false;
  if (m_in.gradesKnown) {
    for (int j = 0; j < 5; ++j) {
      const DropRange& d = m_st.drops;
      if (d.exact) {
        lo[j] = std::max(lo[j], m_in.G[j] - d.maxDrop[j]);
        hi[j] = lo[j];
      } else {
        lo[j] = std::max(lo[j], m_in.G[j] - d.maxDrop[j]);
        hi[j] = std::min(hi[j], m_in.G[j] - d.minDrop[j]);
      }
      if (lo[j] > hi[j]) return false;
    }
  }
  if (m_growthFilter) {
    for (int j = 0; j < 5; ++j) {
      int first = -1, last = -1;
      for (int g = lo[j]; g <= hi[j]; ++g) {
        const Extended widen = GrowthStepKind(g) != 0 ? 0.01L : 0.0L;
        const Extended gr = Growth(g);
        if (gr >= m_growthLo[j] - widen && gr <= m_growthHi[j] + widen) {
          if (first < 0) first = g;
          last = g;
        }
      }
      if (first < 0) return false;
      lo[j] = first;
      hi[j] = last;
    }
  }
  totalLo = lo[0] + lo[1] + lo[2] + lo[3] + lo[4];
  totalHi = hi[0] + hi[1] + hi[2] + hi[3] + hi[4];
  if (m_useObtained && m_obtainedFull && !ObtainedVectors(s, f, hi, totalLo, totalHi)) return false;
  for (int j = 0; j < 5; ++j)
    if (lo[j] > hi[j]) return false;
  return totalLo <= totalHi;
}

SearchResult LevelledSearch::Run() {
  if (!m_st.retry) m_tables.summary.Reset();
  if (!Prepare()) return m_result;
  m_tables.candidates.reserve(kCandidateCapacity);
  if (m_mixed) m_keptBonus.resize(5 * kKeptSlots);
  const int seriesCount = m_L0 == 1 ? 1 : kGrowthSeriesCount;
  for (int s = 0; s < seriesCount; ++s) {
    const Extended f = ObtainCoef(m_in.ratio, s, m_L0);
    if (!(f > 0.0L)) continue;  // every grade would give the same obtained BP
    StartSeries(s, f);
    std::array<int, 5> lo{}, hi{};
    int totalLo = 0, totalHi = 0;
    if (!SeriesBounds(s, f, lo, hi, totalLo, totalHi)) continue;
    // The BP check ends at grade 499, so the bounds always fit the tables.
    bool fits = true;
    for (int j = 0; j < 5; ++j) fits = fits && lo[j] >= 0 && hi[j] < kCacheGrades;
    if (!fits) continue;
    if (!m_mixed) {
      m_attributeBonus.resize(5 * kCacheGrades);
      for (int j = 0; j < 5; ++j)
        for (int gj = lo[j]; gj <= hi[j]; ++gj)
          m_attributeBonus[static_cast<size_t>(j) * kCacheGrades + gj].known = false;
    }
    if (m_mixed) {
      m_attributePoints.resize(5 * kCacheGrades);
      for (int j = 0; j < 5; ++j)
        for (int gj = lo[j]; gj <= hi[j]; ++gj)
          m_attributePoints[static_cast<size_t>(j) * kCacheGrades + gj].known = false;
    }
    std::array<int, 5> g{};
    for (int T = totalLo; T <= totalHi; ++T) {
      // g_k within its bounds and such that the total T can still be reached.
      auto range = [&](int k, int rest, int& from, int& to) {
        int hiRest = 0, loRest = 0;
        for (int i = k + 1; i < 5; ++i) {
          hiRest += hi[i];
          loRest += lo[i];
        }
        from = std::max(lo[k], rest - hiRest);
        to = std::min(hi[k], rest - loRest);
      };
      int f0, t0;
      range(0, T, f0, t0);
      for (g[0] = f0; g[0] <= t0; ++g[0]) {
        int f1, t1;
        range(1, T - g[0], f1, t1);
        for (g[1] = f1; g[1] <= t1; ++g[1]) {
          int f2, t2;
          range(2, T - g[0] - g[1], f2, t2);
          for (g[2] = f2; g[2] <= t2; ++g[2]) {
            int f3, t3;
            range(3, T - g[0] - g[1] - g[2], f3, t3);
            for (g[3] = f3; g[3] <= t3; ++g[3]) {
              g[4] = T - g[0] - g[1] - g[2] - g[3];
              if (!Combination(s, f, g)) return m_result;
            }
          }
        }
      }
    }
  }
  return m_result;
}

// One grade combination; false ends the search.
bool LevelledSearch::Combination(int s, Extended f, const std::array<int, 5>& g) {
  if (!KeepGoing(m_hooks)) {
    m_result.interrupted = true;
    return false;
  }
  // Only exact answers count toward the stop: approximate ones must not end the search
  // before an exact one is reached.
  if (m_mixed && m_tables.count - m_tables.tolerantCount >= m_st.mixedAnswerStop) {
    m_result.stoppedAt150 = true;
    return false;
  }
  Pump(m_hooks);
  for (int j = 0; j < 5; ++j) {
    if (m_in.filter[j] != 0 && (g[j] < m_in.filter[j] - 4 || g[j] > m_in.filter[j])) return true;
    if (m_in.approx[j] >= 1 && (g[j] < m_in.approx[j] - 4 || g[j] > m_in.approx[j] + m_in.uncertainty[j]))
      return true;
  }
  m_kind12 = 0;
  for (int j = 0; j < 5; ++j) {
    m_growth[j] = Growth(g[j]);
    m_kind[j] = GrowthStepKind(g[j]);
    if (m_kind[j] != 0) ++m_kind12;
  }
  m_tolerantInCombination = 0;
  if (!m_mixed) {
    for (int j = 0; j < 5; ++j) {
      if (g[j] < 67) continue;
      const Extended v = g[j] * f + m_delta * m_growth[j] + m_st.points.fixed[j] - m_iv.min[j];
      if (std::fabs(v) >= 10 * f + 0.4L) return true;
    }
    Points(s, f, g, m_st.points.fixed, false);
    return true;
  }
  // Mixed: narrow the point range of each attribute for these grades.
  std::array<int, 5> pLo{}, pHi{}, wLo{}, wHi{};
  std::array<const AttributePoints*, 5> points{};
  for (int j = 0; j < 5; ++j) {
    points[j] = &PointsOf(j, g[j], f);
    pLo[j] = points[j]->pLo;
    pHi[j] = points[j]->pHi;
    wLo[j] = points[j]->wLo;
    wHi[j] = points[j]->wHi;
    if (wLo[j] > wHi[j]) return true;
  }
  const int total = std::max(m_delta - m_st.points.remaining, 0);
  auto visit = [&](const std::array<int, 5>& p) {
    bool fringe = false;
    for (int j = 0; j < 5; ++j) fringe = fringe || p[j] < pLo[j] || p[j] > pHi[j];
    Points(s, f, g, p, fringe);
  };
  auto everyAllocation = [&] {
    std::array<int, 5> p{};
    for (p[0] = wLo[0]; p[0] <= std::min(wHi[0], m_delta); ++p[0]) {
      for (p[1] = wLo[1]; p[1] <= std::min(wHi[1], m_delta - p[0]); ++p[1]) {
        for (p[2] = wLo[2]; p[2] <= std::min(wHi[2], m_delta - p[0] - p[1]); ++p[2]) {
          for (p[3] = wLo[3]; p[3] <= std::min(wHi[3], m_delta - p[0] - p[1] - p[2]); ++p[3]) {
            p[4] = total - p[0] - p[1] - p[2] - p[3];
            if (p[4] < wLo[4] || p[4] > wHi[4]) continue;
            visit(p);
          }
        }
      }
    }
    return true;
  };
  if (m_plain) return everyAllocation();
  // Enumerate the bonus splits, derive the points, and try only the allocations some split
  // can reach, in the order the allocations would be enumerated (the tolerant comparison
  // counts what was accepted before within a grade combination).
  for (int j = 0; j < 5; ++j) {
    if (points[j]->crowded) return everyAllocation();
    if (!points[j]->any) return true;
  }
  std::vector<std::array<int, 5>>& allocations = m_allocations;
  allocations.clear();
  // Room for every allocation a grade combination can reach, taken once per thread, so the
  // search loops never allocate.
  if (allocations.capacity() < 8192) allocations.reserve(8192);
  std::array<int, 5> r{}, p{};
  for (r[0] = 0; r[0] <= 10; ++r[0]) {
    if (points[0]->reachCount[r[0]] == 0) continue;
    for (r[1] = 0; r[0] + r[1] <= 10; ++r[1]) {
      if (points[1]->reachCount[r[1]] == 0) continue;
      for (r[2] = 0; r[0] + r[1] + r[2] <= 10; ++r[2]) {
        if (points[2]->reachCount[r[2]] == 0) continue;
        for (r[3] = 0; r[0] + r[1] + r[2] + r[3] <= 10; ++r[3]) {
          if (points[3]->reachCount[r[3]] == 0) continue;
          r[4] = 10 - r[0] - r[1] - r[2] - r[3];
          if (points[4]->reachCount[r[4]] == 0) continue;
          for (int a = 0; a < points[0]->reachCount[r[0]]; ++a) {
            p[0] = points[0]->reach[r[0]][a];
            for (int b = 0; b < points[1]->reachCount[r[1]]; ++b) {
              p[1] = points[1]->reach[r[1]][b];
              for (int c = 0; c < points[2]->reachCount[r[2]]; ++c) {
                p[2] = points[2]->reach[r[2]][c];
                for (int d = 0; d < points[3]->reachCount[r[3]]; ++d) {
                  p[3] = points[3]->reach[r[3]][d];
                  p[4] = total - p[0] - p[1] - p[2] - p[3];
                  if (p[4] < wLo[4] || p[4] > wHi[4]) continue;
                  const auto& last = points[4]->reach[r[4]];
                  if (std::find(last.begin(), last.begin() + points[4]->reachCount[r[4]], p[4]) ==
                      last.begin() + points[4]->reachCount[r[4]])
                    continue;
                  allocations.push_back(p);
                }
              }
            }
          }
        }
      }
    }
  }
  std::sort(allocations.begin(), allocations.end());
  allocations.erase(std::unique(allocations.begin(), allocations.end()), allocations.end());
  for (const auto& a : allocations) visit(a);
  return true;
}

void LevelledSearch::BonusRange(int j, int g, int points, Extended f, AttributeBonus& a) const {
  const Extended growth = Growth(g);
  const Extended base = g * f + m_delta * growth + points;
  const Tol tol = BonusTol(GrowthStepKind(g), m_delta);
  Extended lo = Trunc((m_iv.min[j] - base - tol.down) / f);
  Extended hi = Trunc((m_iv.max[j] - base + tol.up + 0.01L) / f);
  // Rules A and C each cut up to a cent: an exact answer can sit 0.02 higher.
  Extended wide = std::max(hi, std::floor((m_iv.max[j] - base + tol.up + 0.0202L) / f));
  lo = std::max<Extended>(lo, m_st.bonus.low[j]);
  hi = std::min<Extended>(hi, m_st.bonus.high[j]);
  wide = std::min<Extended>(wide, m_st.bonus.high[j]);
  if (m_obtainedFull) {
    lo = std::max<Extended>(lo, Trunc(m_iv0.min[j] / f) - g);
    const Extended cap = Trunc((Extended(m_iv0.max[j]) + 0.0101L) / f) - g;
    hi = std::min(hi, cap);
    wide = std::min(wide, cap);
  }
  a.rLo = static_cast<int>(detail::ClampedInteger(lo, 0, 11));
  a.rHi = static_cast<int>(detail::ClampedInteger(hi, -1, 10));
  a.rWide = static_cast<int>(detail::ClampedInteger(wide, -1, 10));
}

void LevelledSearch::BonusValues(int j, int g, int points, bool fringe, AttributeBonus& a) {
  const int kind = GrowthStepKind(g);
  // Only the bonuses in range of the grades the enumeration reaches are ever worked out.
  for (int r = a.rLo; r <= a.rWide; ++r) {
    const size_t at = static_cast<size_t>(r);
    a.bp0[at] = BpAtObtained(g + r);
    a.bp[at] = LevelledBp(a.bp0[at], g, points, m_delta);
    a.bpDouble[at] = static_cast<double>(a.bp[at]);
    a.bp0Double[at] = static_cast<double>(a.bp0[at]);
    a.inBox[at] = a.bp[at] >= m_iv.min[j] - kTiny && a.bp[at] <= m_iv.max[j] + kTiny;
    const bool near = !fringe && r <= a.rHi && kind != 0 && a.bp[at] >= m_iv.min[j] - m_tolUpP - kTiny &&
                      a.bp[at] <= m_iv.max[j] + m_tolDownP + kTiny;
    a.usable[at] = a.inBox[at] || near;
  }
  a.partMin.fill(0);
  a.partMax.fill(0);
  bool first = true;
  for (int r = a.rLo; r <= a.rWide; ++r) {
    const size_t at = static_cast<size_t>(r);
    if (!a.usable[at]) continue;
    for (int i = 0; i < 7; ++i) {
      const double part = a.bpDouble[at] * detail::kStatCoefDouble[j][i];
      a.partMin[static_cast<size_t>(i)] = first ? part : std::min(a.partMin[static_cast<size_t>(i)], part);
      a.partMax[static_cast<size_t>(i)] = first ? part : std::max(a.partMax[static_cast<size_t>(i)], part);
    }
    first = false;
  }
}

bool LevelledSearch::NoAnswerBeyond(int first, const std::array<double, 7>& partial,
                                    const std::array<const AttributeBonus*, 5>& attribute) const {
  for (int i = 0; i < 5; ++i) {
    if (!m_reachUsed[static_cast<size_t>(i)]) continue;
    double low = partial[static_cast<size_t>(i)], high = low;
    for (int j = first; j < 5; ++j) {
      low += attribute[j]->partMin[static_cast<size_t>(i)];
      high += attribute[j]->partMax[static_cast<size_t>(i)];
    }
    if (high < m_reachLo[static_cast<size_t>(i)] || low > m_reachHi[static_cast<size_t>(i)]) return true;
  }
  return false;
}

// All bonus splits for grades g and points p. fringe: outside the narrowed
// ranges of the rules, kept only for exact answers.
void LevelledSearch::Points(int s, Extended f, const std::array<int, 5>& g, const std::array<int, 5>& p,
                            bool fringe) {
  std::array<const AttributeBonus*, 5> attribute{};
  if (m_mixed) {
    std::array<KeptBonus*, 5> kept{};
    for (int j = 0; j < 5; ++j) {
      KeptBonus& k =
          m_keptBonus[static_cast<size_t>(j) * kKeptSlots + static_cast<size_t>(p[j] & (kKeptSlots - 1))];
      if (!(k.stamp == m_keptStamp && k.g == g[j] && k.points == p[j] && k.fringe == fringe)) {
        k.stamp = m_keptStamp;
        k.g = g[j];
        k.points = p[j];
        k.fringe = fringe;
        k.valued = false;
        BonusRange(j, g[j], p[j], f, k.bonus);
      }
      if (k.bonus.rLo > k.bonus.rWide) return;
      kept[j] = &k;
      attribute[j] = &k.bonus;
    }
    for (int j = 0; j < 5; ++j) {
      if (kept[j]->valued) continue;
      BonusValues(j, g[j], p[j], fringe, kept[j]->bonus);
      kept[j]->valued = true;
    }
  } else {
    for (int j = 0; j < 5; ++j) {
      AttributeBonus& a = m_attributeBonus[static_cast<size_t>(j) * kCacheGrades + static_cast<size_t>(g[j])];
      if (!a.known) {
        BonusRange(j, g[j], p[j], f, a);
        if (a.rLo <= a.rWide) BonusValues(j, g[j], p[j], false, a);
        a.known = true;
      }
      if (a.rLo > a.rWide) return;
      attribute[j] = &a;
    }
  }
  std::array<int, 5> rLo{}, rHi{}, rWide{};
  for (int j = 0; j < 5; ++j) {
    rLo[j] = attribute[j]->rLo;
    rHi[j] = attribute[j]->rHi;
    rWide[j] = attribute[j]->rWide;
  }
  const auto usable = [&](int j, int r) { return attribute[j]->usable[static_cast<size_t>(r)]; };
  const auto inBox = [&](int j, int r) { return attribute[j]->inBox[static_cast<size_t>(r)]; };
  const bool tolerantAllowed = !fringe;
  std::array<int, 5> r{};
  BpSet v{}, v0{};
  // The stats in doubles are summed one attribute a loop: partial[j] holds the constant and
  // the parts of attributes 0..j − 1, in the order detail::QuickStat adds them.
  std::array<std::array<double, 7>, 6> partial{};
  for (int i = 0; i < 7; ++i) partial[0][static_cast<size_t>(i)] = detail::kStatConstDouble[i];
  const auto addPart = [&](int j) {
    const double bp = attribute[j]->bpDouble[static_cast<size_t>(r[j])];
    for (int i = 0; i < 7; ++i)
      partial[static_cast<size_t>(j) + 1][static_cast<size_t>(i)] =
          partial[static_cast<size_t>(j)][static_cast<size_t>(i)] + bp * detail::kStatCoefDouble[j][i];
  };
  // Whole subtrees of bonus splits whose stats cannot come near the typed ones are skipped
  // (a pet at 能力倍率 1 has thousands of grade combinations, each with up to 1,001 splits).
  if (!m_plain && NoAnswerBeyond(0, partial[0], attribute)) return;
  for (r[0] = rLo[0]; r[0] <= rWide[0]; ++r[0]) {
    if (!usable(0, r[0])) continue;
    addPart(0);
    if (!m_plain && NoAnswerBeyond(1, partial[1], attribute)) continue;
    for (r[1] = rLo[1]; r[1] <= std::min(rWide[1], 10 - r[0]); ++r[1]) {
      if (!usable(1, r[1])) continue;
      addPart(1);
      if (!m_plain && NoAnswerBeyond(2, partial[2], attribute)) continue;
      for (r[2] = rLo[2]; r[2] <= std::min(rWide[2], 10 - r[0] - r[1]); ++r[2]) {
        if (!usable(2, r[2])) continue;
        addPart(2);
        if (!m_plain && NoAnswerBeyond(3, partial[3], attribute)) continue;
        for (r[3] = rLo[3]; r[3] <= std::min(rWide[3], 10 - r[0] - r[1] - r[2]); ++r[3]) {
          if (!usable(3, r[3])) continue;
          addPart(3);
          r[4] = 10 - r[0] - r[1] - r[2] - r[3];
          if (r[4] < rLo[4] || r[4] > rWide[4] || !usable(4, r[4])) continue;
          addPart(4);
          const std::array<double, 7>& stats = partial[5];
          bool boxed = true;
          std::array<double, 5> quick0{};
          for (int j = 0; j < 5; ++j) {
            quick0[j] = attribute[j]->bp0Double[static_cast<size_t>(r[j])];
            boxed = boxed && inBox(j, r[j]);
          }
          // The exact BP are fetched only where the doubles cannot decide (most combinations
          // of a large search are settled without them).
          bool fetched = false;
          const auto fetch = [&] {
            if (fetched) return;
            fetched = true;
            for (int j = 0; j < 5; ++j) {
              v[j] = attribute[j]->bp[static_cast<size_t>(r[j])];
              v0[j] = attribute[j]->bp0[static_cast<size_t>(r[j])];
            }
          };
          bool exact = false;
          if (boxed) {
            const detail::QuickAnswer quickAnswer =
                detail::QuickStatsShownAs(stats, m_shown, m_in.statCount, m_in.condition);
            if (quickAnswer == detail::QuickAnswer::Maybe) {
              fetch();
              exact =
                  detail::StatsDisplayAs(v, m_in.stats, m_in.statCount, m_in.condition, StatGuard::Decimals4);
            } else {
              exact = quickAnswer == detail::QuickAnswer::Yes;
            }
          }
          // The obtained stats, where known, hold for every answer, approximate ones too:
          // the growth tolerance plays no part at the obtained level.
          bool obtainedShown = true;
          if ((exact || !fringe) && m_useObtained) {
            for (int i = 0; i < m_st.obtainedStatCount && obtainedShown; ++i) {
              if (i < 5 && m_st.obtainedStats[i] == 0) continue;
              const int shown = static_cast<int>(m_st.obtainedStats[i]);
              double approx = detail::kStatConstDouble[i];
              for (int k = 0; k < 5; ++k) approx += quick0[k] * detail::kStatCoefDouble[k][i];
              const detail::QuickAnswer answer = detail::QuickDisplay(approx, i, m_in.condition, shown);
              if (answer == detail::QuickAnswer::Maybe) fetch();
              obtainedShown =
                  answer == detail::QuickAnswer::Maybe
                      ? DisplayedStat(StatValue(v0, i), i, m_in.condition, StatGuard::Decimals4) == shown
                      : answer == detail::QuickAnswer::Yes;
            }
          }
          if (!obtainedShown) continue;
          if (m_earlierAnswers && !EarlierAnswer(s, g, r)) continue;
          if (exact && m_recordCheck) {
            fetch();
            exact = RecordedMatch(g, v0);
          }
          bool tolerant = false;
          if (!exact) {
            bool inRules = tolerantAllowed;
            for (int j = 0; j < 5 && inRules; ++j) inRules = r[j] <= rHi[j];
            if (!inRules) continue;
            if (!(m_st.recording || m_kind12 <= 3 || m_tolerantInCombination < 2 || m_delta < 25)) continue;
            if (TolerantRejectsQuickly(stats)) continue;
            fetch();
            if (!Tolerant(v, stats)) continue;
            tolerant = true;
            ++m_tolerantInCombination;
          }
          fetch();
          Store(s, g, r, p, v, v0, tolerant);
        }
      }
    }
  }
}

// The tolerant comparison: the five core stats within the growth tolerances,
// and the BP outside its interval only where a 0.045 growth step can explain it.

// The first test of Tolerant in doubles: the stat computed exactly (and rounded to three or
// four decimals) lies within a thousandth of the one computed in doubles, so a difference
// clearly inside or outside the tolerance needs no exact arithmetic. 1: clearly within,
// -1: clearly outside, 0: only the exact stat can tell.
int LevelledSearch::TolerantQuick(int i, double approx) const {
  const double d = approx - m_statsDouble[static_cast<size_t>(i)];
  const double low = -kPairedCoefDouble[i] * m_tolUpDouble, high = kPairedCoefDouble[i] * m_tolDownDouble + 1;
  constexpr double kMargin = 0.002;
  if (!(std::fabs(d) < 1e6 && std::fabs(low) < 1e6 && std::fabs(high) < 1e6)) return 0;
  if (d <= low - kMargin || d >= high + kMargin) return -1;
  return d > low + kMargin && d < high - kMargin ? 1 : 0;
}

bool LevelledSearch::TolerantRejectsQuickly(const std::array<double, 7>& stats) const {
  for (int i = 0; i < 5; ++i)
    if (StatCompared(i) && TolerantQuick(i, stats[static_cast<size_t>(i)]) < 0) return true;
  return false;
}

bool LevelledSearch::Tolerant(const BpSet& bp, const std::array<double, 7>& stats) const {
  for (int i = 0; i < 5; ++i) {
    // A reduced 攻擊 (condition 2..4) or 防禦 (3..4) counts as no difference.
    const bool compared = StatCompared(i);
    if (compared) {
      const int quick = TolerantQuick(i, stats[static_cast<size_t>(i)]);
      if (quick < 0) return false;
      if (quick > 0) continue;
    }
    Extended d = 0;
    if (compared) {
      Extended computed = StatValue(bp, i);
      if (TextLength(computed) >= 9) computed = RoundHalfEven(computed * 1000.0L) / 1000.0L;
      d = computed - m_in.stats[i];
    }
    if (!(-kPairedCoef[i] * m_tolUpP < d && d < kPairedCoef[i] * m_tolDownP + 1)) return false;
  }
  for (int j = 0; j < 5; ++j) {
    const Extended below = m_iv.min[j] - bp[j];
    const Extended above = bp[j] - m_iv.max[j];
    if (m_kind[j] == 0) {
      if (below > kTiny || above > kTiny) return false;
    } else if (below > m_tolUpP + kTiny || above > m_tolDownP + kTiny) {
      return false;
    }
  }
  // 精神 and 回復, when typed, must be within what the same BP deviations can move them:
  // only the attributes of kind 1 or 2 may be off, each by at most the tolerance.
  for (int i = 5; i < m_in.statCount && i < 7; ++i) {
    Extended reach = 0;
    for (int j = 0; j < 5; ++j)
      if (m_kind[j] != 0) reach += std::fabs(kStatCoef[j][i]) * std::max(m_tolUpP, m_tolDownP);
    const Extended d = StatValue(bp, i) - m_in.stats[i];
    if (!(-reach - kTiny < d && d < reach + 1)) return false;
  }
  return true;
}

// The recording run: the same pet must show every recorded entry's stats at its level.
bool LevelledSearch::RecordedMatch(const std::array<int, 5>& g, const BpSet& bp0) const {
  for (const RecordedEntry& e : m_st.recorded) {
    if (e.levelsBefore == m_in.levelsBefore) continue;
    const int delta = e.levelsBefore + 1 - m_L0;
    if (delta < 0) continue;  // recorded before the pet was obtained: nothing to compare
    BpSet bp{};
    for (int j = 0; j < 5; ++j) bp[j] = LevelledBp(bp0[j], g[j], e.points[j], delta);
    if (!detail::StatsDisplayAs(bp, e.stats, e.statCount == 7 ? 7 : 5, m_in.condition, StatGuard::Decimals4))
      return false;
  }
  return true;
}

// The recording run: the same pet was an answer of every earlier observation that listed all
// of its answers (exactly or within the growth tolerance there).
bool LevelledSearch::EarlierAnswer(int s, const std::array<int, 5>& g, const std::array<int, 5>& r) const {
  const PetKey key = PetKeyOf(s, g, r);
  for (const RecordedEntry& e : m_st.recorded) {
    if (!e.answersKnown || e.levelsBefore == m_in.levelsBefore) continue;
    if (!std::binary_search(e.answers.begin(), e.answers.end(), key)) return false;
  }
  return true;
}

void LevelledSearch::Store(int s, const std::array<int, 5>& g, const std::array<int, 5>& r,
                           const std::array<int, 5>& p, const BpSet& bp, const BpSet& bp0, bool tolerant) {
  ++m_tables.count;
  if (tolerant) ++m_tables.tolerantCount;
  if (static_cast<int>(m_tables.candidates.size()) >= kCandidateCapacity) return;
  Candidate c;
  c[Candidate::kTotal] = g[0] + g[1] + g[2] + g[3] + g[4];
  const StatSet st = StatsFromBp(bp);
  const StatSet st0 = StatsFromBp(bp0);
  for (int i = 0; i < 7; ++i) {
    c[Candidate::kStats + i] = static_cast<double>(st[i]);
    c[Candidate::kObtainedStats + i] = static_cast<double>(st0[i]);
  }
  for (int j = 0; j < 5; ++j) {
    c[Candidate::kBp + j] = static_cast<double>(bp[j]);
    c[Candidate::kObtainedBp + j] = static_cast<double>(bp0[j]);
    c[Candidate::kGrowth + j] = g[j];
    c[Candidate::kBonus + j] = r[j];
    c[Candidate::kPoints + j] = p[j];
  }
  c[Candidate::kSeries] = s;
  c[Candidate::kWeight] = 0;
  c[Candidate::kTolerant] = tolerant ? 1 : 0;
  c[Candidate::kObtainedLevel] = m_L0;
  m_tables.candidates.push_back(c);
  m_tables.summary.Widen(c);
}

}  // namespace

SearchResult SolveLevelled(const CalcInput& input, const SearchSettings& settings, AnswerTables& tables,
                           const SearchHooks& hooks) {
  return LevelledSearch(input, settings, tables, hooks, false).Run();
}

SearchResult SolveMixed(const CalcInput& input, const SearchSettings& settings, AnswerTables& tables,
                        const SearchHooks& hooks) {
  return LevelledSearch(input, settings, tables, hooks, true).Run();
}

namespace detail {
SearchResult SolveMixedEveryAllocation(const CalcInput& input, const SearchSettings& settings,
                                       AnswerTables& tables, const SearchHooks& hooks) {
  return LevelledSearch(input, settings, tables, hooks, true, true).Run();
}

SearchResult SolveLevelledEverySplit(const CalcInput& input, const SearchSettings& settings,
                                     AnswerTables& tables, const SearchHooks& hooks) {
  return LevelledSearch(input, settings, tables, hooks, false, true).Run();
}
}  // namespace detail

}  // namespace zorvane
