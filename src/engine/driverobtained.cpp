// The obtained-stats mode (能力倍率 left empty): from the stats now and at the obtained level
// and the added points, the growth per level of each attribute, the growth grades that fit it,
// and the ability multiplier and bonus split that reproduce the obtained stats.
#include <algorithm>
#include <cmath>

#include "common/numberparse.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

namespace {
constexpr int kMaxListed = 30;  // answer pairs listed; more only repeat the same grades

}  // namespace

void ObtainedStatsMode(EngineSession& ctx, const CalcInput& in, const BpInterval& bp) {
  AnalysisForm& win = ctx.chosen();
  win.ClearResults();
  win.HideResultButtons();
  win.listedCount = 0;
  win.singleAnswerText.clear();
  if (win.library) win.statusCaption.clear();
  auto& L = win.resultLines;
  const int mode = ctx.options.CalcMode;
  // The current level is at least 1 and the obtained level is clamped into 1..level, so the growth
  // later spans level - L0 levels.
  const int level = std::max(in.level, 1);
  const int L0 = std::clamp(FirstInteger(ctx.tools.ObtainedLevelField), 1, level);
  StatSet obt{};
  const int obtCount = ReadObtainedStats(ctx.tools.ObtainedStatsField, obt);
  const bool haveObtained = obtCount != 0;
  const bool fixedMode = mode >= kModeNoPoints && mode != kModeMixed;
  // This path needs the obtained level below the current one, so once the checks pass delta is at
  // least 1 and the divisions below have a nonzero divisor.
  const bool levelledPath = level >= 2 && L0 < level && mode != kModeWild;
  if (mode == kModeMixed) L.push_back("本模式只支持算非混加的寵物");
  if (!fixedMode || !levelledPath) L.push_back("請選擇加點方式");
  if (!haveObtained) L.push_back("請輸入入手能力");
  // Any refusal message marks the run as refused and ends it before anything is computed.
  ctx.state.refused = !L.empty();
  if (!L.empty()) return;

  const int delta = level - L0;
  std::array<int, 5> points{};
  // For the all-points-into-one modes, mode - kModeVit picks the attribute that gets every one of
  // the delta points.
  if (mode >= kModeVit && mode <= kModeMag) points = AllPointsTo(mode - kModeVit, delta);
  if (mode == kModeSpecified) points = SpecifiedPoints(ctx.tools.SpecifiedPointsFields, delta);
  const BpInterval bp0 = BpIntervalFromStats({obt[0], obt[1], obt[2], obt[3], obt[4]}, 1);

  // Growth per level and the grades whose growth fits it.
  std::array<double, 5> gLo{}, gHi{};
  std::array<int, 5> gradeMin{}, gradeMax{};
  bool ambiguous = false, none = false;
  for (int j = 0; j < 5; ++j) {
    // The widest per-level growth the intervals allow. For example, bp.min 30, bp0.max 20, no
    // points and delta 5 give gLo 2.0.
    gLo[j] = (bp.min[j] - bp0.max[j] - points[j]) / delta;
    gHi[j] = (bp.max[j] - bp0.min[j] - points[j]) / delta;
    // These sentinels mean an attribute with no fitting grade keeps gradeMax at -1, which sets
    // none below.
    gradeMin[j] = 1000;
    gradeMax[j] = -1;
    for (int g = 0; g < 67; ++g) {
      // Grades whose GrowthStepKind is nonzero match with 0.01 of slack on each side of the range.
      double w = GrowthStepKind(g) != 0 ? 0.01 : 0.0;
      double v = Growth(g);
      if (v >= gLo[j] - w && v <= gHi[j] + w) {
        gradeMin[j] = std::min(gradeMin[j], g);
        gradeMax[j] = std::max(gradeMax[j], g);
      }
    }
    if (gradeMax[j] < 0)
      none = true;
    else if (gradeMin[j] != gradeMax[j])
      ambiguous = true;
  }
  // These four lines always print before the verdict: the obtained BP minimum and maximum, then
  // the growth-per-level low and high bounds.
  L.push_back(Format("體力 %.4f 力量 %.4f 強度 %.4f 速度 %.4f 魔法 %.4f", bp0.min[0], bp0.min[1], bp0.min[2],
                     bp0.min[3], bp0.min[4]));
  L.push_back(Format("體力 %.4f 力量 %.4f 強度 %.4f 速度 %.4f 魔法 %.4f", bp0.max[0], bp0.max[1], bp0.max[2],
                     bp0.max[3], bp0.max[4]));
  L.push_back(Format("%.3f %.3f %.3f %.3f %.3f", gLo[0], gLo[1], gLo[2], gLo[3], gLo[4]));
  L.push_back(Format("%.3f %.3f %.3f %.3f %.3f", gHi[0], gHi[1], gHi[2], gHi[3], gHi[4]));
  if (none) {
    L.push_back("無解，請檢查資料");
    return;
  }
  if (ambiguous) {
    std::string t;
    // Each attribute prints as its grade, or as "lo~hi" when more than one grade fits.
    for (int j = 0; j < 5; ++j)
      t += std::string(j ? " " : "") +
           (gradeMin[j] == gradeMax[j] ? std::to_string(gradeMin[j])
                                       : std::to_string(gradeMin[j]) + "~" + std::to_string(gradeMax[j]));
    L.push_back(t);
    L.push_back("請提高等級");
    return;
  }

  // One grade per attribute: find the multiplier and the bonus split of the obtained stats.
  const std::array<int, 5> g = gradeMin;
  int listed = 0;
  // With the obtained level at 1 only series 0 is tried.
  const int seriesCount = L0 == 1 ? 1 : kGrowthSeriesCount;
  // The multiplier goes up in steps of one twentieth, so M 20 stands for 1.0.
  for (int M = 1; M <= 100 && listed < kMaxListed; ++M) {
    for (int s = 0; s < seriesCount && listed < kMaxListed; ++s) {
      const Extended f = ObtainCoef(Extended(M) / 20.0L, s, L0);
      std::array<int, 5> r{};
      // These loops cover every split of the 10 bonus points over five attributes. r[4] takes the
      // remainder, giving 1001 splits.
      for (r[0] = 0; r[0] <= 10; ++r[0])
        for (r[1] = 0; r[0] + r[1] <= 10; ++r[1])
          for (r[2] = 0; r[0] + r[1] + r[2] <= 10; ++r[2])
            for (r[3] = 0; r[0] + r[1] + r[2] + r[3] <= 10; ++r[3]) {
              r[4] = 10 - r[0] - r[1] - r[2] - r[3];
              BpSet b{};
              for (int j = 0; j < 5; ++j) b[j] = ObtainedBp(g[j] + r[j], f, s);
              StatSet st = StatsFromBp(b);
              bool ok = true;
              // Only the first obtCount obtained stats are compared, and a zero among the first
              // five is skipped rather than matched.
              for (int i = 0; i < obtCount && ok; ++i) {
                if (i < 5 && obt[i] == 0) continue;
                if (DisplayedStat(st[i], i, 1, StatGuard::Decimals4) != static_cast<int>(obt[i])) ok = false;
              }
              // The inner loops never check the limit, so this test stops any listing past
              // kMaxListed.
              if (!ok || listed >= kMaxListed) continue;
              ++listed;
              L.push_back(Format("%d %d %d %d %d 總成長 %d", g[0], g[1], g[2], g[3], g[4],
                                 g[0] + g[1] + g[2] + g[3] + g[4]));
              std::string digits;
              // A share of 10 is written as "a", so every split reads as five characters.
              for (int j = 0; j < 5; ++j) digits += r[j] == 10 ? "a" : std::to_string(r[j]);
              L.push_back("能力倍率 " + std::to_string(M) + " 隨機檔 " + digits);
            }
    }
  }
  if (listed == 0) L.push_back("無解，請檢查資料");
}

}  // namespace zorvane
