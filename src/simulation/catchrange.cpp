/*
 * Builds the stat-range report for catching. ComputeCatchRange checks the grade, ratio and level
 * texts, then runs a fixed set of grade shifts through Evaluate. FormatCatchRange turns the
 * resulting CatchRange into text. Each scenario shifts the maximum grades by a bonus or drop
 * vector, turns them into two-decimal BP at a per-grade value c, and reads the integer stats.
 * Level 1 without "*" gives lowest and highest limits. Every level gives one or two series rows,
 * and above level 1 (or "1*") poison and index lines are added. CatchRangeReport and
 * ShowCatchRange only chain these steps.
 */
#include "simulation/catchrange.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/toolspages.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace zorvane {
namespace {

using Vec = std::array<int, 5>;

// The truncated stats of one scenario plus the sum of its truncated BP. Only the poison lines use
// bpSum.
struct Eval {
  std::array<int, 7> stat{};
  Extended bpSum = 0;
};

// BP truncated to two decimals with a small guard, then the stats as the game
// computes them, each read with the same guard.
Eval Evaluate(const Vec& x, Extended c) {
  BpSet bp{};
  Eval e;
  for (int i = 0; i < 5; ++i) {
    // For example, x = 12 and c = 0.2 give 240 after scaling. The guard keeps a product like
    // 239.9999999 from truncating to 239, and the result is 2.40.
    bp[i] = Trunc(static_cast<Extended>(x[i]) * c * 100.0L + 0.000001L) / 100.0L;
    e.bpSum += bp[i];
  }
  const StatSet s = StatsFromBp(bp);
  for (int j = 0; j < 7; ++j) e.stat[j] = IntegralToInt(Trunc(s[j] + 0.000001L));
  return e;
}

// g + delta, where a negative delta is a drop and cannot go below grade 0.
Vec Shift(const Vec& g, const std::array<int, 5>& delta) {
  Vec v{};
  // For example, grade 2 with delta −4 gives 0, not −2. Positive deltas are added without a cap.
  for (int i = 0; i < 5; ++i) v[i] = delta[i] < 0 ? std::max(g[i] + delta[i], 0) : g[i] + delta[i];
  return v;
}

std::string Format7(const std::array<int, 7>& v) {
  char buf[96];
  // The fixed widths line the values up under the header row that FormatCatchRange writes.
  std::snprintf(buf, sizeof buf, "%3d %3d %2d %2d %2d %3d %3d", v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
  return buf;
}

}  // namespace

CatchRangeOutcome ComputeCatchRange(const CatchRangeInput& in) {
  CatchRangeOutcome out;
  std::string gradesText = in.gradesText;
  std::vector<int> nums;
  const int count = ParseNumberList(gradesText, false, false, &nums);
  if (count != 5) {
    // A field with no number at all gets the "no grades" message. Any other count other than five
    // is a grade error.
    out.error = count == 0 ? kCatchNoGrades : kCatchGradeError;
    return out;
  }
  Vec g{};
  for (int i = 0; i < 5; ++i) {
    if (nums[i] > kLargestGrade) {
      out.error = kCatchGradeError;
      return out;
    }
    // Grades above kLargestGrade are rejected, and negative grades count as 0.
    g[i] = std::max(nums[i], 0);
  }
  const int ratio = FirstInteger(in.ratioText);
  if (ratio < 0 || ratio > kLargestRatio) {
    out.error = kCatchRatioError;
    return out;
  }
  if (FirstInteger(in.levelText) > kLargestLevel) {
    out.error = kCatchLevelError;
    return out;
  }
  // A ratio of 0 acts as 20, so K = 1. A ratio of 30 gives K = 1.5.
  const Extended K = ratio == 0 ? Extended(1) : static_cast<Extended>(ratio) / 20.0L;
  // An empty, zero or negative level reads as 1.
  const int L0 = std::max(1, FirstInteger(in.levelText));
  const bool marked = in.levelText.find('*') != std::string::npos;
  // Level 1 always yields only series 0. Above it, the selector gives one row (series 0) or two
  // rows (series 0 and 1).
  const int s = L0 == 1 ? 0 : std::clamp(in.series, 0, 1);
  CatchRange& r = out.range;
  r.level = L0;
  r.levelOne = L0 == 1 && !marked;

  if (r.levelOne) {
    const Extended c = 0.2L * K;
    // Each lowest and highest value is read from its own shift vector. Each vector adds at most
    // ten bonus points and drops at most 4 per attribute. lowMost supplies 生命, 攻擊, 防禦 and 敏捷.
    const Eval lowMost = Evaluate(Shift(g, {-4, -4, -4, -4, 6}), c);
    const Eval lowMp = Evaluate(Shift(g, {6, -4, -4, -4, -4}), c);
    const Eval lowSpi = Evaluate(Shift(g, {10, 0, -4, 0, -4}), c);
    const Eval lowRec = Evaluate(Shift(g, {-4, 0, 0, -4, 10}), c);
    r.lowest = {lowMost.stat[kHp],  lowMp.stat[kMp],   lowMost.stat[kAtk], lowMost.stat[kDef],
                lowMost.stat[kAgi], lowSpi.stat[kSpi], lowRec.stat[kRec]};
    r.highest[kHp] = Evaluate(Shift(g, {10, 0, 0, 0, 0}), c).stat[kHp];
    r.highest[kAtk] = Evaluate(Shift(g, {0, 10, 0, 0, 0}), c).stat[kAtk];
    r.highest[kDef] = Evaluate(Shift(g, {0, 0, 10, 0, 0}), c).stat[kDef];
    r.highest[kAgi] = Evaluate(Shift(g, {0, 0, 0, 10, 0}), c).stat[kAgi];
    r.highest[kMp] = Evaluate(Shift(g, {0, 0, 0, 0, 10}), c).stat[kMp];
    r.highest[kSpi] = Evaluate(Shift(g, {-4, -4, 0, -4, 10}), c).stat[kSpi];
    r.highest[kRec] = Evaluate(Shift(g, {10, -4, -4, 0, -4}), c).stat[kRec];
    r.limitDamage = r.lowest[kHp] - 1;
  }

  int lastMp = 0;
  for (int i = 0; i <= s; ++i) {
    // Series i lowers the per-level step by i/1000. For example, L0 = 11 and K = 1 give c = 0.65
    // for series 0 and 0.64 for series 1.
    const Extended c = 0.2L * K + (0.045L - static_cast<Extended>(i) / 1000.0L) * (L0 - 1);
    const Eval a = Evaluate(Shift(g, {10, 0, 0, 0, 0}), c);
    const Eval b = Evaluate(Shift(g, {0, 0, 0, 0, 10}), c);
    // After the loop this holds the last series' value, so the tremor indices use series 1 when it
    // is asked for.
    lastMp = a.stat[kMp];
    CatchRangeSeries one;
    one.series = i;
    // 生命 is read from scenario b (ten points on the fifth attribute). The other four values come
    // from scenario a.
    one.lowestFive = {b.stat[kHp], a.stat[kMp], a.stat[kAtk], a.stat[kDef], a.stat[kAgi]};
    if (L0 > 1) {
      // For example, a bpSum of 100 gives p = 28 and poison 25/28/30, since 25.2 and 30.8 are
      // truncated. Any value below 2 is raised to 2.
      const Extended p = 0.4L * b.bpSum - 12.0L;
      auto poison = [](Extended v) { return IntegralToInt(Trunc(std::max<Extended>(2, v))); };
      one.hasPoison = true;
      one.poison = {poison(0.9L * p), poison(p), poison(1.1L * p)};
    }
    r.series.push_back(one);
  }

  if (!r.levelOne) {
    r.hasIndices = true;
    // For example, lastMp 200 gives I = 10 and II = 30. The small guard keeps an exact product
    // from truncating one lower.
    r.tremorI = IntegralToInt(Trunc(Extended(0.05L) * lastMp + 0.00001L));
    r.tremorII = IntegralToInt(Trunc(Extended(0.15L) * lastMp + 0.00001L));
    const Extended c = 0.2L * K + Extended(0.045L) * (L0 - 1);
    const int hp0 = Evaluate(Shift(g, {1, 1, 1, 1, 6}), c).stat[kHp];
    const int hp2 = Evaluate(Shift(g, {1, 1, 1, 1, 1}), c).stat[kHp];
    // The half-even rounding matters on ties. L0 = 6 gives 1.5, which becomes 2; L0 = 16 gives
    // 2.5, which also becomes 2; L0 = 11 gives exactly 2.
    const int lift = IntegralToInt(RoundHalfEven((static_cast<Extended>(L0) + 9.0L) / 10.0L));
    r.referenceDamage0 = hp0 - 1;
    r.referenceDamage2 = hp2 - lift;
  }
  return out;
}

std::string FormatCatchRange(const CatchRange& r) {
  std::string t;
  if (r.levelOne) {
    t += "             血  魔 攻 防 敏  精  回";
    t += "\r能力最低值：" + Format7(r.lowest);
    t += "\r能力最高值：" + Format7(r.highest);
    t += "\r\r極限傷害" + std::to_string(r.limitDamage) + "\r";
  }
  for (const CatchRangeSeries& one : r.series) {
    // Level 1 has a single row and labels it as full-grade. Otherwise each row is labelled with
    // its series number.
    t += r.levelOne ? std::string("滿檔五圍最低值：") : std::to_string(one.series) + "系 五圍最低值：";
    for (int v : one.lowestFive) t += std::to_string(v) + " ";
    t += "\r";
    if (one.hasPoison)
      t += "中毒：" + std::to_string(one.poison[0]) + "/" + std::to_string(one.poison[1]) + "/" +
           std::to_string(one.poison[2]) + "\r";
  }
  if (r.hasIndices) {
    t += "戰慄指標 I：" + std::to_string(r.tremorI) + "  II：" + std::to_string(r.tremorII);
    t += "\r0系0檔內舍5%參考傷害" + std::to_string(r.referenceDamage0);
    t += "\r0系2檔內舍5%參考傷害" + std::to_string(r.referenceDamage2);
  }
  return t;
}

std::string CatchRangeReport(const CatchRangeInput& in) {
  const CatchRangeOutcome out = ComputeCatchRange(in);
  // The error constant itself is the report when any check failed.
  return out.error ? std::string(out.error) : FormatCatchRange(out.range);
}

void ShowCatchRange(CatchRangePage& pages, const MainForm& main) {
  pages.CatchRangeReport = CatchRangeReport(
      {main.GradesField, main.RatioField, pages.CatchRangeLevelField, pages.CatchRangeSeries});
}

}  // namespace zorvane
