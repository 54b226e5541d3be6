/*
 * Fills an AnalysisForm with the engine's own report text in three situations: a range summary
 * when there are too many answers, diagnostics when there are none, and the setup of a window for
 * wild answers. Each writer first clears the form's results, resets listedCount and
 * singleAnswerText, and picks its wording by form.library: captions plus wide lines there, narrow
 * lines in the single-pet window. WriteNoAnswer relies on ComputeApparentGrades, which runs
 * ApparentGrade once or twice per attribute. The row helpers turn one attribute's percentage row
 * into a line of columns.
 */
#include "engine/reports.h"

#include <cmath>

#include "engine/analysisformat.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

namespace {
const char* const kSingleLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔 "};
const char* const kLibraryLabels[5] = {"體", "力", "防", "敏", "魔"};
const char* const kAttrNames[5] = {"體力 ", "力量 ", "強度 ", "敏捷 ", "魔法 "};

// Sums p[from..to], never reading past entry 70. The row writers use it to pad a zero entry only
// when a later entry still prints, so rows get no trailing blanks.
double RestSum(const DistributionRow& p, int from, int to) {
  double s = 0;
  for (int k = from; k <= to && k < 71; ++k) s += p[k];
  return s;
}

// True when any attribute's grade range holds more than one value; when every grade is fixed, a
// distribution would only show 100 % columns, so plain ranges are printed instead.
bool Spread(const RangeSummary& s) {
  for (int j = 0; j < 5; ++j)
    if (s.gradeMin[j] < s.gradeMax[j]) return true;
  return false;
}

int SumG(const RangeSummary& s) { return s.G[0] + s.G[1] + s.G[2] + s.G[3] + s.G[4]; }
}  // namespace

// One column per drop 0..4. For p = {0, 30, 70, 0, 0}: k=0 pads (70+30 still follow), k=1 and k=2
// print " 30%  " and " 70%  ", and k=3 and 4 add nothing.
std::string DropRowSingle(const char* label, const DistributionRow& p) {
  std::string out = label;
  for (int k = 0; k <= 4; ++k) {
    if (p[k] > 0) out += Format("%3.0f", p[k]) + "%  ";
    if (p[k] == 0 && RestSum(p, k, 4) > 0) out += "      ";
  }
  return out;
}

std::string DropRowLibrary(const char* label, const DistributionRow& p) {
  std::string out = std::string(label) + " |";
  for (int k = 0; k <= 4; ++k) {
    // An entry within 0.01 of 100 counts as certain and prints with no decimals (next line); any
    // other nonzero entry prints with two.
    if (p[k] > 0 && 100 - p[k] > 0.01) out += Format("  %d檔%6.2f", k, p[k]) + "% |";
    if (100 - p[k] < 0.01) out += Format("  %d檔%6.0f", k, p[k]) + "% |";
    // At k=4 this reads p[5], which the 71-entry row holds. The pad ends in "|" only when the next
    // entry prints, matching the separator a printed column would have left.
    if (p[k] == 0 && RestSum(p, k, 4) > 0) out += p[k + 1] != 0 ? "             |" : "              ";
  }
  return out;
}

std::string GrowthRowLibrary(const char* label, const DistributionRow& p, int kmin, int kmax) {
  std::string out = std::string(label) + " |";
  if (kmin < 0) kmin = 0;
  // Capping at 69 keeps the p[k + 1] lookahead inside the 71 entries.
  if (kmax > 69) kmax = 69;
  for (int k = kmin; k <= kmax; ++k) {
    if (p[k] > 0 && 100 - p[k] > 0.01) out += Format("  %2d檔%6.2f", k, p[k]) + "% |";
    if (100 - p[k] < 0.01) out += Format("  %2d檔%6.0f", k, p[k]) + "% |";
    if (p[k] == 0 && RestSum(p, k, kmax) > 0) out += p[k + 1] != 0 ? "              |" : "               ";
  }
  return out;
}

std::string DropRangeText(int G, int gmin, int gmax) {
  // The drop is G minus the grade, so the highest grade gives the smallest drop: G=30, gmin=27,
  // gmax=29 gives "1~3 ".
  if (gmin == gmax) return std::to_string(G - gmin) + " ";
  return std::to_string(G - gmax) + "~" + std::to_string(G - gmin) + " ";
}

std::string GradeRangeText(int gmin, int gmax) {
  if (gmin == gmax) return std::to_string(gmin) + " ";
  return std::to_string(gmin) + "~" + std::to_string(gmax) + " ";
}

std::string TotalDropRangeText(const RangeSummary& s) {
  // The first number comes from the lowest total, the second from the highest.
  return "總掉檔範圍：" + std::to_string(SumG(s) - s.totalMin) + "~" + std::to_string(SumG(s) - s.totalMax);
}

std::string TotalGrowthRangeText(const RangeSummary& s) {
  return "總成長範圍：" + std::to_string(s.totalMin) + "~" + std::to_string(s.totalMax);
}

void WriteManyAnswersSummary(const RangeSummary& s, const DistributionTable& drop,
                             const DistributionTable& growth, AnalysisForm& form) {
  const bool spread = Spread(s);
  // Distributions and 掉檔 only from every answer; from a part, plain ranges.
  const bool whole = s.completed && !s.partial;
  form.ClearResults();
  auto& L = form.resultLines;
  // The library window's caption picks one of three messages: the mixed mode (8) with more than
  // 150 answers or partial ranges, a finished search, or an interrupted one.
  if (form.library) {
    if (s.completed)
      form.statusCaption = (s.mode == 8 && (s.count > 150 || s.partial))
                               ? "混加解超過150個，以下為 部分結果 的範圍 。請限定加點種類及範圍"
                               : "解超過100個，請參看結果範圍";
    else
      form.statusCaption = "解超過100個，已強制中斷，請參看部分結果範圍";
    form.headerText = form.statusCaption;
    form.distributionTitle.clear();
  }
  if (s.speciesKnown) {
    if (!form.library) {
      if (s.completed) {
        L.push_back("解超過100個，請參看結果範圍");
      } else {
        L.push_back("解超過100個，已強制中斷");
        L.push_back("請參看部分結果範圍");
      }
      L.push_back(TotalDropRangeText(s));
      // Distribution rows only when every answer was enumerated and some grade varies; otherwise
      // one line of per-attribute drop ranges.
      if (whole && spread) {
        L.push_back("單項掉檔概率(二次分析改) 0檔->4檔");
        for (int j = 0; j < 5; ++j) L.push_back(DropRowSingle(kSingleLabels[j], drop[j]));
      } else {
        std::string t = whole ? "各項掉檔：" : "各項範圍：";
        for (int j = 0; j < 5; ++j) t += DropRangeText(s.G[j], s.gradeMin[j], s.gradeMax[j]);
        L.push_back(TrimRight(t));
      }
    } else {
      L.push_back(TotalDropRangeText(s));
      if (whole && spread) {
        L.push_back("單項掉檔的期望值(二次分析·改)");
        for (int j = 0; j < 5; ++j) L.push_back(DropRowLibrary(kLibraryLabels[j], drop[j]));
      } else {
        std::string t = "各項範圍： ";
        for (int j = 0; j < 5; ++j)
          t += std::string(kAttrNames[j]) + DropRangeText(s.G[j], s.gradeMin[j], s.gradeMax[j]);
        L.push_back(t);
      }
    }
  } else {
    if (!form.library) {
      L.push_back(TotalGrowthRangeText(s) + "  各項範圍：");
      std::string t;
      for (int j = 0; j < 5; ++j) t += GradeRangeText(s.gradeMin[j], s.gradeMax[j]);
      L.push_back(TrimRight(t));
    } else {
      L.push_back(TotalGrowthRangeText(s));
      // Growth rows are listed only when every attribute spans at most five grades (gradeMax −
      // gradeMin ≤ 4), which bounds the row's width.
      bool narrow = true;
      for (int j = 0; j < 5; ++j)
        if (s.gradeMax[j] - s.gradeMin[j] > 4) narrow = false;
      if (whole && spread && narrow) {
        L.push_back("單項成長檔的期望值(二次分析·改)");
        for (int j = 0; j < 5; ++j)
          L.push_back(GrowthRowLibrary(kLibraryLabels[j], growth[j], s.gradeMin[j], s.gradeMax[j]));
      } else {
        std::string t = "各項成長範圍： ";
        for (int j = 0; j < 5; ++j)
          t += std::string(kAttrNames[j]) + GradeRangeText(s.gradeMin[j], s.gradeMax[j]);
        L.push_back(TrimRight(t));
      }
    }
  }
  if (s.partial) L.push_back(Format("以上範圍只根據前%lld個解（共%lld個），未必完整", s.stored, s.count));
  form.listedCount = 0;
  form.singleAnswerText.clear();
  form.HideResultButtons();
}

namespace {
// One pass of the apparent-grade search; returns false when no u fits.
bool ApparentGrade(Extended bpMin, Extended bpMax, Extended p, int delta, Extended f1, double& z) {
  // The same sums in doubles first: they are off by far less than kClear, so a grade whose
  // comparisons all clear it by that much is settled without the exact arithmetic (which the
  // web edition computes in software).
  constexpr double kClear = 1e-6;
  const double minD = static_cast<double>(bpMin), maxD = static_cast<double>(bpMax);
  const double pD = static_cast<double>(p), f1D = static_cast<double>(f1);
  const auto clear = [](double a, double b) { return std::fabs(a - b) > kClear * (1 + std::fabs(b)); };
  // Tries grades u from 1 to 110 and stops at the first that fits: hi is the BP at grade u, lo the
  // BP at grade u − 1, both with the added points p.
  for (int u = 1; u <= 110; ++u) {
    const double hiD = delta * Growth(u) + (u + 2) * f1D + pD;
    const double loD = delta * Growth(u - 1) + (u + 1) * f1D + pD;
    // Skips u only when all four comparisons clear kClear and neither fitting case holds in
    // doubles; anything closer is decided exactly below.
    if (clear(hiD, maxD) && clear(loD, minD) && clear(hiD, minD) && !(hiD >= maxD && loD <= minD) &&
        !(minD <= hiD && hiD <= maxD))
      continue;
    Extended hi = delta * Growth(u) + (u + 2) * f1 + p;
    Extended lo = delta * Growth(u - 1) + (u + 1) * f1 + p;
    // The step from u−1 to u spans the whole BP interval, so the grade is interpolated at its
    // midpoint: lo=10, hi=14, bpMin=11, bpMax=13 gives (12−10)/4 + u−1 = u−0.5.
    if (hi >= bpMax && lo <= bpMin) {
      // hi == lo only when nothing grows (f1 = 0 and no levels gained): the grade is then u.
      z = hi > lo ? static_cast<double>(((bpMax + bpMin) / 2 - lo) / (hi - lo) + u - 1) : u;
      return true;
    }
    if (bpMin <= hi && hi <= bpMax) {
      z = u;
      return true;
    }
  }
  return false;
}
}  // namespace

ApparentGrades ComputeApparentGrades(const NoAnswerInput& in) {
  ApparentGrades a;
  // Per-grade coefficient: 0.2·m plus 0.044 for each level above the first; m=1 at level 1 gives
  // 0.2.
  const Extended f1 = 0.2L * in.m + Extended(0.044L) * (in.obtainedLevel - 1);
  const int delta = in.delta < 0 ? 0 : in.delta;
  // Outside sub-mode 2, the first pass (with the added points) gives the total, and a second pass
  // without points overwrites z. Where a pass finds no grade, z keeps its earlier value: 0, or the
  // first pass's result.
  if (in.subMode != 2) {
    double sum = 0;
    for (int j = 0; j < 5; ++j) {
      double z = 0;
      if (ApparentGrade(in.bpMin[j], in.bpMax[j], in.points[j], delta, f1, z)) a.z[j] = z;
      sum += a.z[j];
    }
    a.total = RoundInt(sum);
    for (int j = 0; j < 5; ++j) {
      double z = 0;
      if (ApparentGrade(in.bpMin[j], in.bpMax[j], 0, delta, f1, z)) a.z[j] = z;
    }
    // Without a multiplier the first pass says nothing useful; total the final values instead.
    if (in.subMode == 1)
      a.total = RoundInt(static_cast<Extended>(a.z[0]) + a.z[1] + a.z[2] + a.z[3] + a.z[4]);
  } else {
    double sum = 0;
    for (int j = 0; j < 5; ++j) {
      double z = 0;
      if (ApparentGrade(in.bpMin[j], in.bpMax[j], 0, delta, f1, z)) a.z[j] = z;
      sum += a.z[j];
    }
    a.total = RoundInt(sum);
  }
  return a;
}

NoAnswerOutcome WriteNoAnswer(const NoAnswerInput& in, AnalysisForm& form) {
  NoAnswerOutcome out;
  form.ClearResults();
  form.HideResultButtons();
  form.listedCount = 0;
  form.singleAnswerText.clear();
  auto& L = form.resultLines;
  // The mixed mode cannot be diagnosed without species grades: only the message, and the outcome
  // keeps its defaults.
  if (in.mode == 8 && !in.speciesKnown) {
    if (form.library)
      form.statusCaption = "混加模式必須輸入檔次資料";
    else
      L.push_back("混加模式必須輸入檔次資料");
    return out;
  }
  if (in.interrupted) {
    // Not searched to the end: the diagnostics would claim what was never checked.
    const char* said = in.cutShort ? kCutShortNoAnswer : kStoppedNoAnswer;
    if (form.library)
      form.statusCaption = said;
    else
      L.push_back(said);
    return out;
  }
  const ApparentGrades a = ComputeApparentGrades(in);
  const auto& mn = in.bpMin;
  const auto& mx = in.bpMax;
  const int Z = static_cast<int>(a.total);
  if (!form.library) {
    // The narrow list: one row per attribute under column titles, labelled as the library
    // window labels its wider lines.
    L.push_back("無解，請參考BP檢查設定和輸入");
    L.push_back("      BP下限  BP上限 表觀檔次");
    static constexpr const char* kNames[5] = {"體力", "力量", "強度", "速度", "魔法"};
    for (int j = 0; j < 5; ++j)
      L.push_back(Format("%s %7.2f %7.2f %8.2f", kNames[j], (double)mn[j], (double)mx[j], a.z[j]));
    L.push_back(Format("總檔次%2d", Z));
  } else {
    form.statusCaption = "無解，請參考BP範圍和表觀檔次檢查設定和輸入";
    L.push_back(Format("體力 %.2f  力量 %.2f  強度 %.2f  速度 %.2f  魔法 %.2f", (double)mn[0], (double)mn[1],
                       (double)mn[2], (double)mn[3], (double)mn[4]));
    L.push_back(Format("體力 %.2f  力量 %.2f  強度 %.2f  速度 %.2f  魔法 %.2f", (double)mx[0], (double)mx[1],
                       (double)mx[2], (double)mx[3], (double)mx[4]));
    L.push_back(" ");
    L.push_back(
        Format("體%.2f/力%.2f/防%.2f/敏%.2f/魔%.2f 總檔次%2d", a.z[0], a.z[1], a.z[2], a.z[3], a.z[4], Z));
    // Set only in the library window with known species grades, when some z_j lies more than 4.5
    // grades below G_j.
    if (in.speciesKnown)
      for (int j = 0; j < 5; ++j)
        if (in.G[j] - 4.5 > a.z[j]) out.apparentBelowSpecies = true;
  }
  // Reached only after diagnostics were written; the early returns above leave the simulation
  // window alone.
  out.hideSimulation = true;
  return out;
}

bool PrepareWildWindow(int consistentCount, bool speciesKnown, AnalysisForm& form) {
  form.ClearResults();
  form.listedCount = 0;
  form.singleAnswerText.clear();
  // Zero or a negative count means no answers: the message replaces the list and the buttons are
  // hidden. Only this case returns true.
  if (consistentCount <= 0) {
    if (form.library)
      form.statusCaption = "無解，請檢查資料";
    else
      form.resultLines.push_back("無解，請檢查資料");
    form.HideResultButtons();
    return true;
  }
  // Filtering needs at least two answers; the analysis button needs species grades.
  form.filterButtonVisible = consistentCount >= 2;
  form.detailsButtonVisible = true;
  form.analysisButtonVisible = speciesKnown;
  form.probableButtonVisible = true;
  form.dropProbButtonVisible = true;
  return false;
}

}  // namespace zorvane
