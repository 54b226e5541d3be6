/*
 * Steps the pet simulation by mode. Modes 0, 3 and 4 rebuild the obtained BP from grades, bonus,
 * series, multiplier and obtained level, then the at-load current state. Mode 1 moves the level by
 * amount and allocates points, and mode 2 only re-evaluates stats. Modes 5 and 6 compute speed and
 * spirit plans into ctx.plan, ctx.planOutcomes and ctx.planLabels. Mode 1 reads ctx.plan back
 * while the first plan label holds plan text. All stats come from SimEvaluate, which passes the
 * five BP to StatsFromBp.
 */
#include "simulation/simstate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numberparse.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {
namespace {

using LD = Extended;

constexpr std::array<const char*, 5> kAttrLabels = {"體", "力", "防", "敏", "魔"};
// 精神 coefficient of each attribute in the stat formula.
constexpr std::array<double, 5> kSpiritCoef = {-0.3, -0.1, 0.2, -0.1, 0.8};

// Under the default rounding mode, halves go to the even neighbour: 2.5 → 2 and 3.5 → 4.
LD RoundHalfEven(LD x) { return std::nearbyint(x); }

// Cuts each BP to hundredths. guardBefore is added to the value and guardAfter to the value × 100,
// so a stored 12.3499999… truncates to 12.35 rather than 12.34.
SimBp TruncBp(const SimBp& bp, LD guardBefore, LD guardAfter) {
  SimBp out{};
  for (int i = 0; i < 5; ++i)
    out[i] = static_cast<double>(std::trunc((static_cast<LD>(bp[i]) + guardBefore) * 100 + guardAfter) / 100);
  return out;
}

// The point counts read like "5體3力0防2敏0魔" after the stat integer parts.
std::string PlanText(const SimStats& st, const std::array<int, 5>& counts) {
  std::string t;
  for (double v : st) t += std::to_string(SimIntPart(v)) + " ";
  t += "\r加點：";
  for (int i = 0; i < 5; ++i) t += std::to_string(counts[i]) + kAttrLabels[i];
  return t;
}

// The reference pet of the speed plan grows by its plain grade, without the wrap.
Extended GrowthPlain(int g) {
  // Grades past the table use its last entry, and grades of zero or below add nothing.
  if (g <= 0) return 0;
  return GrowthTable()[std::min(g, kGrowthTableSize - 1)];
}

// Plan codes 1..5 map to indices 0..4. A code of 0, or any other code, means no point.
int Attr(int a) { return a >= 1 && a <= 5 ? a - 1 : -1; }

void Mode0(SimState& s, const SimContext& ctx, bool stored) {
  // Example: K 1, series 2 and obtained level 11 give coef = 0.2 + 0.043 × 10 = 0.63. Grade 20
  // plus bonus 5 then gives 15.75 BP.
  LD coef = LD(0.2L) * s.K +
            (LD(0.045L) - static_cast<LD>(s.series) / 1000) * (static_cast<LD>(s.obtainedLevel) - 1);
  s.obtainCoef = static_cast<double>(coef);
  SimBp ob{};
  long long series = std::llround(s.series);
  for (int i = 0; i < 5; ++i) {
    LD v = (static_cast<LD>(s.grades[i]) + s.bonus[i]) * coef;
    if (TextLength(v) > 8) v = RoundHalfEven(v * 10000) / 10000;
    // Series 3 and 4 with wild levels truncate straight to hundredths. Every other case first
    // rounds to four decimals, so 15.74996 becomes 15.75 rather than 15.74.
    if ((series == 3 || series == 4) && ctx.wildLevelCount > 0)
      v = std::trunc(v * 100 - 0.000001L) / 100;
    else
      v = std::trunc(RoundHalfEven(v * 10000) / 100) / 100;
    ob[i] = static_cast<double>(v);
  }
  s.obtainedBp = ob;
  s.obtainedStats = SimEvaluate(ob);
  // Corrections come stored in hundredths: 150 becomes 1.5 BP.
  if (stored)
    for (int i = 0; i < 5; ++i) s.adjust[i] = ctx.stored.adjust100[i] / 100.0;
  // A pet loaded at its obtained level has no growth or points, so both states match.
  if (s.curLevelAtLoad == s.obtainedLevel) {
    s.curStatsAtLoad = s.obtainedStats;
    s.curBpAtLoad = s.obtainedBp;
    s.addedAtLoad = {};
    s.freeAtLoad = 0;
    return;
  }
  LD d = static_cast<LD>(s.curLevelAtLoad) - s.obtainedLevel;
  SimBp bp{};
  for (int i = 0; i < 5; ++i) bp[i] = static_cast<double>(SimGrowth(s.grades[i]) * d + s.obtainedBp[i]);
  SimBp alloc{};
  // Points come from the stored pet's own added points, or from the automatic split of d points
  // when a primary is chosen. Otherwise all d points stay free.
  if (stored) {
    for (int i = 0; i < 5; ++i) alloc[i] = ctx.stored.added[i];
  } else if (ctx.primary != 0) {
    alloc = AutoAllocate(bp, ctx.primary, ctx.secondary, 0, static_cast<double>(RoundHalfEven(d)));
  }
  double sum = 0;
  for (int i = 0; i < 5; ++i) {
    bp[i] += alloc[i];
    if (stored) bp[i] += s.adjust[i];
    sum += alloc[i];
  }
  // Corrections add BP but spend no points. Example: d 30 with 25 allocated leaves 5 free.
  s.freeAtLoad = static_cast<double>(RoundHalfEven(d)) - sum;
  s.curBpAtLoad = bp;
  s.addedAtLoad = alloc;
  s.curStatsAtLoad = SimEvaluate(TruncBp(bp, 0, 0.000001L));
}

void Mode1(SimState& s, const SimContext& ctx, int v) {
  SimBp bp{};
  for (int i = 0; i < 5; ++i) bp[i] = static_cast<double>(SimGrowth(s.grades[i]) * v + s.simBp[i]);
  SimBp alloc{};
  // Going up, the automatic split may also spend saved free points. Otherwise the shown plan
  // supplies points: entry L − 1 is the point earned on reaching level L, and levels past
  // kPlanLevels stay free.
  if (v > 0 && ctx.primary != 0) {
    alloc = AutoAllocate(bp, ctx.primary, ctx.secondary, static_cast<double>(RoundHalfEven(s.freePoints)), v);
  } else if (v > 0 && ctx.planShowing && PlanLabelHoldsPlan(ctx.planLabels[0])) {
    long long from = std::llround(s.level) + 1;
    long long to = std::min<long long>(std::llround(s.level) + v, kPlanLevels);
    for (long long L = std::max<long long>(from, 1); L <= to; ++L) {
      int a = Attr(ctx.plan.plan[L - 1]);
      if (a >= 0) alloc[a] += 1;
    }
  } else if (v < 0) {
    bool anyAdded = std::any_of(s.added.begin(), s.added.end(), [](double x) { return x > 0; });
    if (anyAdded) {
      // The attribute that loses the point beats each other one: more points
      // added, or as many and more BP. Without a clear winner 體力 loses it.
      int loser = 0;
      // Example: added {3,5,5,0,0} with 力 BP 40 and 防 BP 30. 力 beats every other attribute, so it
      // loses the point.
      for (int i = 0; i < 5; ++i) {
        bool wins = true;
        for (int j = 0; j < 5 && wins; ++j) {
          if (j == i) continue;
          wins = s.added[i] > s.added[j] || (s.added[i] == s.added[j] && s.simBp[i] > s.simBp[j]);
        }
        if (wins) {
          loser = i;
          break;
        }
      }
      alloc[loser] = -1;
    }
  }
  // One level down with a point taken back leaves free points unchanged: −1 − (−1).
  s.freePoints += v;
  for (int i = 0; i < 5; ++i) {
    bp[i] += alloc[i];
    s.simBp[i] = bp[i];
    s.added[i] += alloc[i];
    s.freePoints -= alloc[i];
  }
  s.simStats = SimEvaluate(TruncBp(bp, 0.000000001L, 0));
  s.level += v;
}

void Mode5(const SimState& s, SimContext& ctx, int amount) {
  const SimPlanInputs& in = ctx.planInputs;
  int target = std::clamp(in.targetLevel, 0, kPlanLevels);
  LD K = static_cast<LD>(in.refMultiplier) / 20;
  ctx.plan.plan.fill(0);
  for (int i = 0; i < 5; ++i) ctx.plan.counts[i] = static_cast<int>(std::llround(s.added[i]));

  // Agility of the reference pet, levelled by its own rule, at every level.
  std::array<long long, kPlanLevels + 1> refAgi{};
  for (int w = 1; w <= target; ++w) {
    SimBp ref{};
    for (int j = 0; j < 5; ++j)
      ref[j] = static_cast<double>((static_cast<LD>(in.refGrades[j]) + 2) * 0.2L * K +
                                   static_cast<LD>(w - 1) * GrowthPlain(in.refGrades[j]));
    // Code 6 splits w − 1 points, the floor half to 力 and the rest to 敏: w 8 gives 3 and 4. Codes
    // 1..5 put all the points in one attribute.
    if (in.refAllocation == 6) {
      long long str = static_cast<long long>(std::trunc(static_cast<LD>(w - 1) / 2.0L + 0.01L));
      ref[1] += static_cast<double>(str);
      ref[3] += static_cast<double>((w - 1) - str);
    } else if (Attr(in.refAllocation) >= 0) {
      ref[Attr(in.refAllocation)] += w - 1;
    }
    refAgi[w] = static_cast<long long>(std::trunc(static_cast<LD>(SimEvaluate(ref)[4]) + 0.000001L));
  }

  int a1 = in.attrs[0], a2 = in.attrs[1], a3 = in.attrs[2];
  SimBp bp = s.simBp;
  long long start = std::max<long long>(std::llround(s.level), 0);
  // plan[L] holds the point earned on reaching level L + 1.
  for (long long L = start; L <= target - 1; ++L) {
    SimBp grown = bp;
    for (int j = 0; j < 5; ++j)
      grown[j] = static_cast<double>(static_cast<LD>(bp[j]) + SimGrowth(s.grades[j]));
    SimBp trial = grown;
    if (Attr(a1) >= 0) trial[Attr(a1)] += 1;
    SimStats st = SimEvaluate(trial);
    if (st[2] > 240 && a1 != 0) {
      trial = grown;
      if (Attr(a2) >= 0) trial[Attr(a2)] += 1;
      st = SimEvaluate(trial);
    }
    int p;
    // The point goes to a1 only while the trial agility beats the reference's plus tolerance; a2
    // or a3 replace a1 once stat 2 or 3 passes 240. Otherwise it goes to catchUp.
    if (refAgi[L + 1] + in.tolerance <
        static_cast<long long>(std::trunc(static_cast<LD>(st[4]) + 0.00001L))) {
      p = a1;
      if (st[2] > 240 && a1 != 0) p = a2;
      if (st[3] > 240 && a1 != 0) p = a3;
    } else {
      p = in.catchUp;
    }
    ctx.plan.plan[L] = p;
    bp = grown;
    if (Attr(p) >= 0) bp[Attr(p)] += 1;
  }
  // Entries below the start level were zeroed by fill, so they add nothing.
  for (int k = 0; k < target; ++k)
    if (Attr(ctx.plan.plan[k]) >= 0) ctx.plan.counts[Attr(ctx.plan.plan[k])] += 1;

  SimStats fin = SimEvaluate(bp);
  // An amount of 2 fills the second outcome and label, any other amount the first. Mode 6 uses the
  // third.
  SimPlanOutcome& outcome = ctx.planOutcomes[amount == 2 ? 1 : 0];
  outcome = SimPlanOutcome{};
  outcome.targetLevel = target;
  outcome.stats = fin;
  outcome.points = ctx.plan.counts;
  std::string text = PlanText(fin, ctx.plan.counts);
  long long agi = static_cast<long long>(std::trunc(static_cast<LD>(fin[4]) + 0.00001L));
  if (target >= 1 && agi < refAgi[target] + in.tolerance) {
    outcome.shortBy = refAgi[target] + in.tolerance - agi;
    text += "\r敏捷未到目標，還差" + std::to_string(outcome.shortBy);
  }
  ctx.planLabels[amount == 2 ? 1 : 0] = text;

  std::string clip;
  // Codes are separated by blanks, with a line break after every tenth.
  for (int k = 1; k <= target; ++k) {
    outcome.sequence.push_back(ctx.plan.plan[k - 1]);
    clip += std::to_string(ctx.plan.plan[k - 1]);
    clip += k % 10 == 0 ? "\r\n" : " ";
  }
  ctx.clipboard = clip;
}

void Mode6(const SimState& s, SimContext& ctx) {
  const SimPlanInputs& in = ctx.planInputs;
  ctx.plan.plan.fill(0);
  long long d = std::max<long long>(in.targetLevel - std::llround(s.level), 0);
  SimBp bp{};
  for (int j = 0; j < 5; ++j)
    bp[j] = static_cast<double>(SimGrowth(s.grades[j]) * static_cast<LD>(d) + s.simBp[j]);
  for (int i = 0; i < 5; ++i) ctx.plan.counts[i] = static_cast<int>(std::llround(s.added[i]));
  SimStats st = SimEvaluate(bp);

  // refAllocation serves as the spirit target here. With T = 100, tolerance 1 gives trunc(111.11 +
  // 1.00001) = 112, and tolerance 2 gives ceil(114 − 0.00001) = 114.
  LD T = in.refAllocation;
  if (in.tolerance == 1)
    T = std::trunc(T / 0.9L + 1.00001L);
  else if (in.tolerance == 2)
    T = std::ceil(T * 1.14L - 0.00001L);
  LD deficit = T - st[5];
  int catchUp = Attr(in.catchUp);
  LD c = catchUp >= 0 ? kSpiritCoef[catchUp] : 0;
  // Solves m·0.8 + (d − m)·c = deficit. Example: d 10, deficit 5, catchUp 體 (−0.3) gives x = 8 /
  // 1.1 ≈ 7.27, so m is 8 and 2 points go to 體. A catchUp of 魔 puts all d points there.
  LD x = catchUp == 4 ? static_cast<LD>(d) : (deficit - d * c) / (0.8L - c);
  long long m =
      std::max<long long>(0, std::min<long long>(d, static_cast<long long>(std::ceil(x - 0.0001L))));
  bp[4] += static_cast<double>(m);
  ctx.plan.counts[4] += static_cast<int>(m);
  if (catchUp >= 0) {
    bp[catchUp] += static_cast<double>(d - m);
    ctx.plan.counts[catchUp] += static_cast<int>(d - m);
  }
  SimStats fin = SimEvaluate(bp);
  SimPlanOutcome& outcome = ctx.planOutcomes[2];
  outcome = SimPlanOutcome{};
  outcome.targetLevel = std::max(in.targetLevel, static_cast<int>(std::llround(s.level)));
  outcome.stats = fin;
  outcome.points = ctx.plan.counts;
  std::string text = PlanText(fin, ctx.plan.counts);
  long long spirit = static_cast<long long>(std::trunc(static_cast<LD>(fin[5]) + 0.00001L));
  if (spirit < T) {
    outcome.shortBy = static_cast<long long>(T) - spirit;
    text += "\r精神未到目標，還差" + std::to_string(outcome.shortBy);
  }
  ctx.planLabels[2] = text;
}

}  // namespace

SimStats SimEvaluate(const SimBp& bp) {
  BpSet b{};
  for (int i = 0; i < 5; ++i) b[i] = bp[i];
  StatSet st = StatsFromBp(b);
  SimStats out{};
  for (int i = 0; i < 7; ++i) out[i] = static_cast<double>(st[i]);
  return out;
}

double SimGrowth(double grade) {
  long long g = std::llround(grade);
  return Growth(static_cast<int>(std::clamp<long long>(g, -1, 1000000)));
}

bool PlanLabelHoldsPlan(const std::string& caption) { return caption.find("加點") != std::string::npos; }

// Rounds to four decimals before truncating: 12.99999 gives 13, while 12.9999 gives 12.
long long SimIntPart(double x) {
  return static_cast<long long>(std::trunc(RoundHalfEven(static_cast<LD>(x) * 10000) / 10000));
}

// F free points plus n new points go first to the primary, until it reaches half the integer
// total. Example: BP {38,15,10,12,8} with 10 points gives a total of 93 and a half of 46. 體 takes
// 8, and secondary 力 takes the remaining 2.
SimBp AutoAllocate(const SimBp& bp, int primary, int secondary, double F, double n) {
  SimBp alloc{};
  int P = Attr(primary), S = Attr(secondary);
  if (P < 0) return alloc;
  LD avail = static_cast<LD>(F) + n;
  LD total = avail;
  for (double v : bp) total += SimIntPart(v);
  LD half = std::trunc(total / 2 + 0.0001L);
  alloc[P] = static_cast<double>(std::min<LD>(std::max<LD>(half - SimIntPart(bp[P]), 0), avail));
  if (alloc[P] < avail && S >= 0 && S != P)
    alloc[S] = static_cast<double>(
        std::min<LD>(std::max<LD>(half - SimIntPart(bp[S]), 0), RoundHalfEven(avail - alloc[P])));
  return alloc;
}

// amount is the level step in mode 1 and the outcome choice in mode 5. Other modes ignore it, and
// unknown modes do nothing.
void StepSimulation(SimState& s, SimContext& ctx, int mode, int amount) {
  switch (mode) {
    case 0:
      // The multiplier of a pet set up from the tools page or an answer is the
      // main window's; a stored pet brings its own (modes 3 and 4).
      s.K = FirstInteger(ctx.ratioText) / 20.0;
      Mode0(s, ctx, false);
      break;
    case 1:
      Mode1(s, ctx, amount);
      break;
    case 2:
      s.simStats = SimEvaluate(TruncBp(s.simBp, 0.000000001L, 0));
      break;
    case 3:
    case 4:
      s.K = ctx.stored.multiplier20 / 20.0;
      Mode0(s, ctx, true);
      break;
    case 5:
      Mode5(s, ctx, amount);
      break;
    case 6:
      Mode6(s, ctx);
      break;
    default:
      break;
  }
}

}  // namespace zorvane
