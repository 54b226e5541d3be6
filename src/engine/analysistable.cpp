// The library window's result table: the answers of the last calculation in aligned columns.
#include <algorithm>
#include <cmath>

#include "engine/analysisformat.h"
#include "engine/analysislist.h"
#include "engine/probability.h"

namespace zorvane {

namespace {
// Every label but the last ends in a blank, so five joined drops read "4體 4力 4防 4敏 4魔" with no
// trailing blank; the all-four comparisons further down match that exact spacing.
const char* const kLabels[5] = {"體 ", "力 ", "防 ", "敏 ", "魔"};
const char* const kLibLabels[5] = {"體", "力", "防", "敏", "魔"};
// Titles of the five value columns in header order; kGradeTitles title the five attribute columns
// that follow them.
const char* const kStatTitles[5] = {"生命", "魔法", "攻擊", "防禦", "敏捷"};
const char* const kGradeTitles[5] = {"體力", "力量", "強度", "速度", "魔法"};

int Ri(double v) { return static_cast<int>(RoundInt(v)); }
int Len(const std::string& s) { return DisplayWidth(s); }

// All widths are measured over every listed record before any row is written, so each row pads its
// cells to the same widths and the bars line up.
struct Grid {
  std::array<int, 5> statW{};  // width of the longest value as printed
  std::array<int, 5> statDec{};
  std::array<int, 5> pointW{};
  std::array<int, 5> gradeW{};
  std::array<bool, 5> hasPoints{};
  std::array<int, 10> printed{};  // printed width of the ten value columns
};
}  // namespace

// Appends to form.resultLines without clearing them: a header, one row per listed record, then
// optional sure-drop and distribution lines. It also sets listedCount, headerText,
// distributionTitle and statusCaption, which UpdateStatusCaption reads later.
void ListAnswersAsTable(AnalysisForm& form, const ListContext& ctx, bool levelled,
                        const std::vector<const double*>& all) {
  auto& L = form.resultLines;
  std::vector<const double*> rs = all;
  // Known-species wild answers list only the first consistentCount records, clamped to the record
  // count: consistentCount 7 with 4 records lists 4, and a negative count lists none.
  if (!levelled && ctx.speciesKnown) {
    int n = std::min<int>(ctx.consistentCount, static_cast<int>(all.size()));
    rs.assign(all.begin(), all.begin() + std::max(n, 0));
    form.analysisButtonVisible = true;
    // With nothing to list, the caption and header both read 無解, the details, analysis and filter
    // buttons are hidden, and no line is appended.
    if (rs.empty()) {
      form.statusCaption = "無解";
      form.headerText = form.statusCaption;
      form.detailsButtonVisible = form.analysisButtonVisible = form.filterButtonVisible = false;
      form.listedCount = 0;
      return;
    }
  }
  const int statBase = levelled ? rec::kObtStats : rec::wStats;
  // The engine used an obtained level of 2 or more while the user typed 1 or less; only then do
  // levelled rows get the trailing obtained-level column.
  const bool shortObtained = ctx.obtainedLevel >= 2 && ctx.typedObtainedLevel <= 1;

  // Values per attribute column: grade (unknown species), drop (levelled, known) or difference (wild, known).
  auto cellValue = [&](const double* r, int j) -> int {
    // Example: G_j 30 with grade 27 gives a drop cell of 3 for a known species, or 27 when the
    // species is unknown.
    if (levelled) return ctx.speciesKnown ? Ri(ctx.G[j] - r[rec::kGrade + j]) : Ri(r[rec::kGrade + j]);
    return ctx.speciesKnown ? Ri(r[rec::wX + j] - ctx.G[j]) : Ri(r[rec::wX + j]);
  };

  Grid g;
  for (int j = 0; j < 5; ++j) {
    g.statW[j] = 1;
    g.statDec[j] = 1;
    g.pointW[j] = 1;
    g.gradeW[j] = 1;
  }
  // The decimals are fixed per column before any width is measured, because the width depends on
  // them: values 100 and 12.5 share one decimal, so 100 prints as 100.0 and the column is 5 wide.
  for (const double* r : rs)
    for (int j = 0; j < 5; ++j) g.statDec[j] = std::max(g.statDec[j], FloatDecimals(r[statBase + j]));
  for (const double* r : rs)
    for (int j = 0; j < 5; ++j) {
      // As printed: with the column's decimals (100 prints as 100.0).
      g.statW[j] = std::max(g.statW[j], Len(Format("%.*f", g.statDec[j], r[statBase + j])));
      g.gradeW[j] = std::max(g.gradeW[j], Len(std::to_string(cellValue(r, j))));
      if (levelled && r[rec::kPoints + j] > 0) {
        g.hasPoints[j] = true;
        g.pointW[j] = std::max(g.pointW[j], Len(std::to_string(Ri(r[rec::kPoints + j]))));
      }
    }
  for (int j = 0; j < 5; ++j) {
    g.printed[j] = Len(Format("%*.*f", std::max(g.statW[j], 4), g.statDec[j], 0.0));
    g.printed[j] = std::max(g.printed[j], std::max(g.statW[j], 4));
    // A column with points prints "+p,v", which is 2 + pointW + gradeW wide; a column without
    // points prints "%3d", which is 3 wide.
    g.printed[5 + j] = g.hasPoints[j] ? 2 + g.pointW[j] + g.gradeW[j] : 3;
  }

  // Header: each title right-aligned over its column (value and bar), so the titles stay above
  // their values whatever the widths. A levelled pet's 生命…敏捷 are its stats when it was
  // obtained, not the ones typed: the lead cell says so ("入手時", as wide as "結果  ").
  std::string header = levelled ? "入手時" : "結果  ";
  for (int k = 0; k < 10; ++k) {
    // Field widths include each cell's trailing bar; a plain attribute cell "%3d |" spans five
    // columns.
    const int field = k < 5 ? g.printed[k] + 1 : (g.hasPoints[k - 5] ? g.printed[k] + 2 : 5);
    header += PadLeftDisplay(k < 5 ? kStatTitles[k] : kGradeTitles[k - 5], field);
  }
  // The series stands one blank clear of the last grade title, over its digit.
  if (ctx.obtainedLevel >= 2) header += PadLeftDisplay("系", 3);
  header += PadLeftDisplay("概率", 6);
  if (levelled) header += " 隨機檔";
  if (shortObtained && levelled) header += " 入手";
  L.push_back(header);

  // If any row is marked, unmarked rows get a blank in the mark column so that the obtained-level
  // column after it stays aligned.
  bool anyMark = false;
  for (const double* r : rs)
    if ((levelled ? r[rec::kTolerance] : r[rec::wMark]) > 0) anyMark = true;

  for (const double* r : rs) {
    std::string line;
    if (levelled) {
      int t = 0;
      for (int j = 0; j < 5; ++j) t += Ri(r[rec::kGrade + j]);
      // The lead cell holds the total drop for a known species, the total grade otherwise: G
      // summing to 120 with grades summing to 114 gives " 6檔 |".
      line = ctx.speciesKnown ? Format("%2d檔 |", ctx.G[0] + ctx.G[1] + ctx.G[2] + ctx.G[3] + ctx.G[4] - t)
                              : Format("%3d檔|", t);
    } else {
      // sx is the sum of the five wX values; with sumG 120 and sx 125 the cell is 120 + 10 − 125 =
      // 5.
      double sx = r[rec::wX] + r[rec::wX + 1] + r[rec::wX + 2] + r[rec::wX + 3] + r[rec::wX + 4];
      line = ctx.speciesKnown
                 ? Format("%2d檔 |", Ri(ctx.G[0] + ctx.G[1] + ctx.G[2] + ctx.G[3] + ctx.G[4] + 10 - sx))
                 : Format("%3d檔|", Ri(sx - 10));
    }
    for (int j = 0; j < 5; ++j)
      line += Format("%*.*f|", std::max(g.statW[j], 4), g.statDec[j], r[statBase + j]);
    for (int j = 0; j < 5; ++j) {
      int v = cellValue(r, j);
      if (g.hasPoints[j]) {
        int p = Ri(r[rec::kPoints + j]);
        // A row without points in a points column pads blanks as wide as "+p," so its grade and
        // bar stay under the others.
        line += p > 0 ? Format("+%*d,%*d|", g.pointW[j], p, g.gradeW[j], v)
                      : Format(" %*s %*d|", g.pointW[j], "", g.gradeW[j], v);
      } else {
        line += Format("%3d |", v);
      }
    }
    // The series column appears only when obtainedLevel ≥ 2, the same condition the header uses
    // for 系.
    if (ctx.obtainedLevel >= 2) line += " " + FloatToStr(r[levelled ? rec::kSeries : rec::wSeries]) + " ";
    line += PercentText(levelled ? r[rec::kWeight] : r[rec::wProb]);
    if (levelled) line += " " + BonusDigits(r + rec::kBonus);
    line += " ";
    if ((levelled ? r[rec::kTolerance] : r[rec::wMark]) > 0)
      line += "*";
    else if (anyMark)
      line += " ";
    if (shortObtained && levelled) line += Format("%1d", Ri(r[rec::kObtLevel])) + "練";
    L.push_back(TrimRight(line));
  }
  form.listedCount = static_cast<int>(rs.size());
  form.headerText = header;

  // Sure drops and the distribution below the answers.
  std::string sure;
  form.distributionTitle.clear();
  if (levelled) {
    // spread is true when any attribute's grade varies across the listed answers; only then is a
    // distribution worth listing.
    const GradeRanges gr = RangesOf(rs);
    bool spread = false;
    for (int j = 0; j < 5; ++j)
      if (gr.gmin[j] < gr.gmax[j]) spread = true;
    // Sure drops need at least two answers, and t1 must contain something other than all fours.
    // Each drop is then G_j − gmax_j, the smallest drop any answer allows: G_j 30 with grades 26
    // to 28 gives 2.
    if (ctx.speciesKnown && rs.size() > 1) {
      std::string t1 = "穩掉檔： ";
      for (int j = 0; j < 5; ++j)
        if (gr.gmin[j] < gr.gmax[j]) t1 += std::to_string(ctx.G[j] - gr.gmax[j]) + kLabels[j];
      if (t1 != "穩掉檔： " && t1 != "穩掉檔： 4體 4力 4防 4敏 4魔") {
        sure = "穩掉檔： ";
        for (int j = 0; j < 5; ++j) sure += std::to_string(ctx.G[j] - gr.gmax[j]) + kLabels[j];
        sure = ReplaceAll(sure, "穩掉檔： 4體 4力 4防 4敏 4魔", "");
      }
    }
    // The title kept in distributionTitle is what UpdateStatusCaption shows once the list is
    // scrolled to it.
    if (spread) {
      L.push_back(" ");
      if (ctx.speciesKnown) {
        form.distributionTitle = "單項掉檔的期望值(二次分析·改)";
        L.push_back(form.distributionTitle);
        DistributionTable d = LevelledDistribution(rs, ctx.G, true);
        for (int j = 0; j < 5; ++j) L.push_back(DropRowLibrary(kLibLabels[j], d[j]));
      } else {
        form.distributionTitle = "單項成長檔的期望值(二次分析·改)";
        L.push_back(form.distributionTitle);
        DistributionTable d = LevelledDistribution(rs, ctx.G, false);
        for (int j = 0; j < 5; ++j)
          L.push_back(GrowthRowLibrary(kLibLabels[j], d[j], gr.gmin[j], gr.gmax[j]));
      }
    }
  } else if (ctx.speciesKnown && !ctx.partial) {
    std::string t = "穩掉檔： ";
    for (int j = 0; j < 5; ++j)
      if (ctx.sureDrops[j] > 0) t += std::to_string(ctx.sureDrops[j]) + kLabels[j];
    if (t != "穩掉檔： ") sure = ReplaceAll(t, "穩掉檔： 4體 4力 4防 4敏 4魔", "");
    // The distribution is only listed with two or more configurations and at least one uncertain
    // drop.
    if (ctx.configCount >= 2 && !AllDropsCertain(ctx.configDrop)) {
      L.push_back(" ");
      form.distributionTitle = "單項掉檔的期望值(二次分析·改)";
      L.push_back(form.distributionTitle);
      for (int j = 0; j < 5; ++j) L.push_back(DropRowLibrary(kLibLabels[j], ctx.configDrop[j]));
    }
    // The copy command reads the total-drop range of the listed wild answers.
    form.totalRangeSet = true;
    // The values 5000 and 0 are sentinels that the first record replaces. commonSeries stays −1
    // while nothing has been seen, becomes the shared series, or −2 once two records differ:
    // series 3, 3 keeps 3; series 3, 4 gives −2.
    form.totalDropMin = 5000;
    form.totalDropMax = 0;
    form.commonSeries = -1;
    const int sumG = ctx.G[0] + ctx.G[1] + ctx.G[2] + ctx.G[3] + ctx.G[4];
    for (const double* r : rs) {
      int t =
          Ri(sumG + 10 - (r[rec::wX] + r[rec::wX + 1] + r[rec::wX + 2] + r[rec::wX + 3] + r[rec::wX + 4]));
      form.totalDropMin = std::min(form.totalDropMin, t);
      form.totalDropMax = std::max(form.totalDropMax, t);
      if (ctx.obtainedLevel >= 2) {
        int s = Ri(r[rec::wSeries]);
        form.commonSeries = form.commonSeries == -1 ? s : (form.commonSeries == s ? s : -2);
      }
    }
  }
  // Without sure drops and at obtained level 1, the analysis panel has nothing to show.
  if (sure.empty() && ctx.obtainedLevel == 1) form.analysisButtonVisible = false;
  // Precedence: an interrupted run first, then the extra restriction, then the sure drops, and the
  // header last.
  if (!ctx.completed)
    form.statusCaption = "已強制中斷，顯示部分結果，" + sure;
  else if (ctx.extraRestriction)
    form.statusCaption = "限定過檔次和隨機檔範圍 " + sure;
  else
    form.statusCaption = sure.empty() ? header : sure;
}

/// TipTimer of the library window: keeps the header (or the distribution title) readable while the
/// answers scroll.
void UpdateStatusCaption(AnalysisForm& form) {
  // Skipped when the details button is hidden or nothing is listed, for example after 無解.
  if (!form.detailsButtonVisible || form.listedCount <= 0) return;
  // With listedCount 10: row 11 shows the distribution title, row 10 clears the caption, rows
  // below 10 show the header, and rows above 11 leave it unchanged.
  if (form.firstVisibleRow == form.listedCount + 1)
    form.statusCaption = form.distributionTitle;
  else if (form.firstVisibleRow == form.listedCount)
    form.statusCaption.clear();
  else if (form.firstVisibleRow < form.listedCount)
    form.statusCaption = form.headerText;
}

}  // namespace zorvane
