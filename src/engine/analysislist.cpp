/*
 * Turns answer records into the result lines of the analysis window and sets the window state
 * derived from them. ListAnswers clears the results and picks a layout: the library table, or
 * levelled or wild answers, each with the species known or not. Each layout reads fixed rec
 * offsets from every record and appends to form.resultLines. The filter and copy code read
 * listedCount, totalDropMin/Max, commonSeries and singleAnswerText as set here, and reuse
 * RangesOf, LevelledDistribution and PercentText.
 */
#include "engine/analysislist.h"

#include <algorithm>
#include <cmath>

#include "engine/analysisformat.h"
#include "engine/probability.h"

namespace zorvane {

void ListAnswersAsTable(AnalysisForm& form, const ListContext& ctx, bool levelled,
                        const std::vector<const double*>& records);

namespace {
const char* const kLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔"};
const char* const kRowLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔 "};
// A sure-drop text naming 4 for every stat is treated like having no sure drops when headers are
// chosen.
const char* const kAllFour = " 穩掉: 4體 4力 4防 4敏 4魔";

int Ri(double v) { return static_cast<int>(RoundInt(v)); }

int SumG(const ListContext& c) { return c.G[0] + c.G[1] + c.G[2] + c.G[3] + c.G[4]; }

std::string PadInt(long long v, int w) { return Format("%*lld", w, v); }

// Each line holds the grade total, the five grades padded to their column's widest FloatToStr
// text, the bonus digits, the series from level 2 on, and the weight. A * is added when the
// answer's tolerance is positive.
void LevelledUnknown(AnalysisForm& form, const ListContext& ctx, const std::vector<const double*>& rs) {
  auto& L = form.resultLines;
  std::array<int, 5> w{1, 1, 1, 1, 1};
  for (const double* r : rs)
    for (int j = 0; j < 5; ++j)
      w[j] = std::max<int>(w[j], static_cast<int>(FloatToStr(r[rec::kGrade + j]).size()));
  L.push_back(ctx.extraRestriction ? "帶額外限定，結果：" : "計算結果：");
  for (const double* r : rs) {
    std::string line = Format("%3d檔 ", Ri(r[rec::kGrade] + r[rec::kGrade + 1] + r[rec::kGrade + 2] +
                                           r[rec::kGrade + 3] + r[rec::kGrade + 4]));
    for (int j = 0; j < 5; ++j) line += PadInt(RoundInt(r[rec::kGrade + j]), w[j]) + " ";
    line += BonusDigits(r + rec::kBonus) + " ";
    if (ctx.obtainedLevel >= 2) line += FloatToStr(r[rec::kSeries]) + "系";
    line += PercentText(r[rec::kWeight]);
    if (r[rec::kTolerance] > 0) line += "*";
    L.push_back(line);
  }
}

void LevelledKnown(AnalysisForm& form, const ListContext& ctx, const std::vector<const double*>& rs) {
  auto& L = form.resultLines;
  const GradeRanges gr = RangesOf(rs);
  std::string D = "：";
  bool longForm = false;
  // A sure-drop header is used only with several answers, and only if the stats whose grade varies
  // give something other than nothing or all fours. It then names every stat's smallest drop (G
  // minus the highest grade) and adds the single-stat drop table.
  if (rs.size() > 1) {
    std::string t1 = " 穩掉: ";
    for (int j = 0; j < 5; ++j)
      if (gr.gmin[j] < gr.gmax[j]) t1 += std::to_string(ctx.G[j] - gr.gmax[j]) + kLabels[j];
    if (t1 != " 穩掉: " && t1 != kAllFour) {
      longForm = true;
      D = " 穩掉: ";
      for (int j = 0; j < 5; ++j) D += std::to_string(ctx.G[j] - gr.gmax[j]) + kLabels[j];
      D = ReplaceAll(D, kAllFour, "：");
    }
  }
  std::string header;
  if (!ctx.completed) {
    header = "已強制中斷" + D;
  } else if (ctx.extraRestriction) {
    header = "帶額外限定" + D;
  } else if (ctx.noPointsAssumption) {
    // minSum gives the largest drop total. Fewer than 15 levels gained with at most 2 such drops
    // adds the warning header; more than 14 levels give the plain header.
    int minSum = gr.gmin[0] + gr.gmin[1] + gr.gmin[2] + gr.gmin[3] + gr.gmin[4];
    if (D != "：")
      header = "智·未加" + D;
    else if (ctx.levelsGained < 15 && SumG(ctx) - minSum < 3)
      header = "智能推斷未加點·謹防被騙，結果" + D;
    else if (ctx.levelsGained > 14)
      header = "計算結果" + D;
    else
      header = "智·未加" + D;
  } else {
    header = "計算結果" + D;
  }
  L.push_back(header);

  bool anyMark = false;
  for (const double* r : rs)
    if (r[rec::kTolerance] > 0) anyMark = true;
  // Short percents and the training-level column are used when L0 is 2 or more but the typed
  // obtained level is at most 1.
  const bool shortPercent = ctx.obtainedLevel >= 2 && ctx.typedObtainedLevel <= 1;
  for (const double* r : rs) {
    int drops[5];
    int total = 0;
    for (int j = 0; j < 5; ++j) {
      drops[j] = Ri(ctx.G[j] - r[rec::kGrade + j]);
      total += drops[j];
    }
    std::string line =
        Format("%2d檔%2d%2d%2d%2d%2d ", total, drops[0], drops[1], drops[2], drops[3], drops[4]);
    line += BonusDigits(r + rec::kBonus) + " ";
    if (ctx.obtainedLevel >= 2) line += FloatToStr(r[rec::kSeries]) + "系";
    line += PercentText(r[rec::kWeight], shortPercent ? "%4.1f" : "%5.2f");
    // Once any answer is marked, unmarked ones get a space so the columns stay aligned.
    if (anyMark) line += r[rec::kTolerance] > 0 ? "*" : " ";
    if (ctx.petName == "黃蜂" && ctx.obtainedLevel == 1) {
      if (!anyMark) line += " ";
      line += Format("%.2f", r[rec::kObtStats + 4]);
    }
    if (shortPercent) {
      if (!anyMark) line += " ";
      line += Format("%1d", Ri(r[rec::kObtLevel])) + "練";
    }
    L.push_back(line);
  }
  if (longForm) {
    L.push_back(" ");
    L.push_back("單項掉檔概率(二次分析改) 0檔->4檔");
    DistributionTable d = LevelledDistribution(rs, ctx.G, true);
    for (int j = 0; j < 5; ++j) L.push_back(DropRowSingle(kRowLabels[j], d[j]));
  }
}

// The grade total is the sum of wX minus 10; the five values are padded to each column's widest
// text.
void WildUnknown(AnalysisForm& form, const ListContext& ctx, const std::vector<const double*>& rs) {
  auto& L = form.resultLines;
  std::array<int, 5> w{1, 1, 1, 1, 1};
  for (const double* r : rs)
    for (int j = 0; j < 5; ++j)
      w[j] = std::max<int>(w[j], static_cast<int>(FloatToStr(r[rec::wX + j]).size()));
  L.push_back("計算結果：");
  for (const double* r : rs) {
    double sx = r[rec::wX] + r[rec::wX + 1] + r[rec::wX + 2] + r[rec::wX + 3] + r[rec::wX + 4];
    std::string line = Format("%3d檔 ", Ri(sx - 10));
    for (int j = 0; j < 5; ++j) line += PadInt(RoundInt(r[rec::wX + j]), w[j]) + " ";
    if (ctx.obtainedLevel >= 2) line += FloatToStr(r[rec::wSeries]) + "系";
    if (r[rec::wMark] > 0) line += " *";
    L.push_back(line);
  }
}

// Lists only the first consistentCount answers, as differences wX − G. With none, it shows 無解,
// hides the buttons and returns false. It also collects the total drop range and commonSeries: -1
// while unset, the shared series, or -2 once two series differ.
bool WildKnown(AnalysisForm& form, const ListContext& ctx, const std::vector<const double*>& all) {
  auto& L = form.resultLines;
  form.analysisButtonVisible = true;
  const int n = std::min<int>(ctx.consistentCount, static_cast<int>(all.size()));
  if (n <= 0) {
    L.push_back("無解");
    form.detailsButtonVisible = false;
    form.analysisButtonVisible = false;
    form.filterButtonVisible = false;
    return false;
  }
  std::vector<const double*> rs(all.begin(), all.begin() + n);
  std::array<int, 5> w{};
  for (int j = 0; j < 5; ++j) {
    int len = 0;
    bool neg = false;
    for (const double* r : rs) {
      double d = r[rec::wX + j] - ctx.G[j];
      len = std::max<int>(len, static_cast<int>(FloatToStr(d).size()));
      if (d < 0) neg = true;
    }
    // Column width is the widest difference text, at least 2, plus one when any difference is
    // negative.
    w[j] = std::max(2, len) + (neg ? 1 : 0);
  }
  std::string sure = " 穩掉: ";
  for (int j = 0; j < 5; ++j)
    if (ctx.sureDrops[j] > 0) sure += std::to_string(ctx.sureDrops[j]) + kLabels[j];
  if (sure == " 穩掉: " || sure == kAllFour || ctx.partial) sure = "： ";
  L.push_back("計算結果" + sure);
  form.totalRangeSet = true;
  form.totalDropMin = 5000;
  form.totalDropMax = 0;
  form.commonSeries = -1;
  for (const double* r : rs) {
    int diffs[5];
    bool ten = false;
    double sx = 0;
    for (int j = 0; j < 5; ++j) {
      diffs[j] = Ri(r[rec::wX + j] - ctx.G[j]);
      if (diffs[j] == 10) ten = true;
      sx += r[rec::wX + j];
    }
    // Drops equal sumG + 10 − Σ wX; for example, G summing to 100 and wX summing to 105 give 5.
    const int total = Ri(SumG(ctx) + 10 - sx);
    std::string line;
    if (!ten) {
      line = Format("%2d檔 ", total);
      for (int j = 0; j < 5; ++j) line += PadInt(diffs[j], w[j]);
      line += " ";
    } else {
      std::string cells;
      for (int j = 0; j < 5; ++j) cells += PadInt(diffs[j], w[j]);
      cells += " ";
      // Only the first "10" in the cells becomes " a", which keeps the width at two characters.
      line = Format("%2d檔 ", total) + ReplaceFirst(cells, "10", " a");
    }
    form.totalDropMin = std::min(form.totalDropMin, total);
    form.totalDropMax = std::max(form.totalDropMax, total);
    if (ctx.obtainedLevel >= 2) {
      line += FloatToStr(r[rec::wSeries]) + "系 ";
      int s = Ri(r[rec::wSeries]);
      if (form.commonSeries == -1)
        form.commonSeries = s;
      else if (form.commonSeries != s)
        form.commonSeries = -2;
    }
    line += PercentText(r[rec::wProb]);
    if (r[rec::wMark] > 0) line += "*";
    if (ctx.petName == "黃蜂" && ctx.obtainedLevel == 1) {
      line += Format(" 敏%.2f", r[rec::wStats + 4]);
      // With five minus signs on the line, double spaces are collapsed.
      if (CountOf(line, "-") == 5) line = ReplaceAll(line, "  ", " ");
    }
    L.push_back(line);
  }
  // The drop table appears only with two or more configurations, a complete analysis, and some
  // drop not yet certain.
  if (ctx.configCount >= 2 && !ctx.partial) {
    if (!AllDropsCertain(ctx.configDrop)) {
      L.push_back("單項掉檔概率(二次分析改) 0檔->4檔");
      for (int j = 0; j < 5; ++j) L.push_back(DropRowSingle(kRowLabels[j], ctx.configDrop[j]));
    }
  }
  form.listedCount = n;
  return true;
}
}  // namespace

// Values within 0.01 of 100 print as 100%, so near-certain answers read as certain.
std::string PercentText(double p, const char* fmt) {
  if (100 - p < 0.01) return "100%";
  return Format(fmt, p) + "%";
}

// Rounded per-stat and total grade minima and maxima over the records. For an empty list, the
// GradeRanges start values are returned unchanged.
GradeRanges RangesOf(const std::vector<const double*>& records) {
  GradeRanges g;
  for (const double* r : records) {
    int t = 0;
    for (int j = 0; j < 5; ++j) {
      int v = Ri(r[rec::kGrade + j]);
      g.gmin[j] = std::min(g.gmin[j], v);
      g.gmax[j] = std::max(g.gmax[j], v);
      t += v;
    }
    g.tmin = std::min(g.tmin, t);
    g.tmax = std::max(g.tmax, t);
  }
  return g;
}

// Adds each record's weight to the stat's bucket for its rounded drop (G − grade) or grade; values
// outside 0..70 are skipped.
DistributionTable LevelledDistribution(const std::vector<const double*>& records, const std::array<int, 5>& G,
                                       bool drop) {
  DistributionTable d{};
  for (const double* r : records)
    for (int j = 0; j < 5; ++j) {
      long long k = RoundInt(drop ? G[j] - r[rec::kGrade + j] : r[rec::kGrade + j]);
      if (k >= 0 && k <= 70) d[j][k] += r[rec::kWeight];
    }
  return d;
}

void ListAnswers(AnalysisForm& form, const ListContext& ctx, bool levelled,
                 const std::vector<const double*>& records) {
  form.ClearResults();
  form.listedLevelled = levelled;
  form.totalRangeSet = false;
  if (form.library) {
    ListAnswersAsTable(form, ctx, levelled, records);
  } else if (levelled) {
    if (ctx.speciesKnown)
      LevelledKnown(form, ctx, records);
    else
      LevelledUnknown(form, ctx, records);
    form.listedCount = static_cast<int>(records.size());
  } else if (ctx.speciesKnown) {
    // A known-species wild list leaves listedCount to WildKnown, which sets the consistent count;
    // 0 is set when there are no answers.
    if (!WildKnown(form, ctx, records)) form.listedCount = 0;
  } else {
    WildUnknown(form, ctx, records);
    form.listedCount = static_cast<int>(records.size());
  }
  // The copy command quotes the only answer line as it stands.
  form.singleAnswerText = form.listedCount == 1 && form.resultLines.size() >= 2 ? form.resultLines[1] : "";
}

}  // namespace zorvane
