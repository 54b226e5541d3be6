// The hand-off of a calculation's answers to the analysis windows' states: the answer list,
// the range summary or the no-answer diagnostics, the windows while a calculation runs, and
// what the analysis windows' own handlers read of the last calculation.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "common/toolspages.h"
#include "engine/analysisfilter.h"
#include "engine/analysisformat.h"
#include "engine/analysislist.h"
#include "engine/customspecies.h"
#include "engine/driverparts.h"
#include "engine/probability.h"
#include "engine/reports.h"
#include "engine/searchkernel.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {
namespace driver {

ListContext MakeListContext(EngineSession& ctx) {
  const auto& st = ctx.state;
  ListContext lc;
  lc.speciesKnown = st.input.gradesKnown;
  lc.G = st.input.G;
  lc.obtainedLevel = st.obtainedLevel;
  lc.typedObtainedLevel = st.typedObtainedLevel;
  lc.levelsGained = st.levelsGained;
  lc.completed = st.completed;
  // Wild answers beyond the stored ones: what is sure for the stored is not sure for all.
  lc.partial = !st.levelledPath && ctx.answers.count > static_cast<int>(ctx.answers.wild.size());
  lc.extraRestriction = st.extraRestriction;
  lc.noPointsAssumption = st.noPointsAssumption;
  lc.petName = ctx.main.NameLabel;
  const auto& a = ctx.analysis;
  lc.consistentCount = a.consistentCount;
  lc.sureDrops = a.sureDrops;
  lc.configCount = static_cast<int>(a.configs.size());
  if (lc.configCount > 0) DropDistributionFromConfigs(a, lc.configDrop);
  return lc;
}

void HandOff(EngineSession& ctx, const NoAnswerInput& diag) {
  auto& st = ctx.state;
  auto& opt = ctx.options;
  auto& ans = ctx.answers;
  if (ans.count == 0) {
    NoAnswerInput d = diag;
    d.cutShort = ans.workStopped;
    d.interrupted = !st.completed || !ctx.mayContinue.load() || d.cutShort;
    NoAnswerOutcome o = WriteNoAnswer(d, ctx.chosen());
    if (o.hideSimulation && opt.SimSourceKind == 0) ctx.hideSimulation = true;
    return;
  }
  const bool levelledAnswers = !ans.candidates.empty() || (ans.wild.empty() && st.levelledPath);
  if (!levelledAnswers) {
    st.levelledPath = false;
    auto& a = ctx.analysis;
    a.consistentCount = static_cast<int>(ans.wild.size());
    AnalysisForm& win = ctx.chosen();
    if (PrepareWildWindow(a.consistentCount, st.input.gradesKnown, win) && opt.SimSourceKind == 0)
      ctx.hideSimulation = true;
    if (st.input.gradesKnown) {
      auto lines = DropAnalysis(a, ans.wild, a.consistentCount, st.input.G, st.obtainedLevel,
                                opt.ResultView == 1 ? ResultLayout::Library : ResultLayout::SinglePet);
      if (lines) win.probableLines = *lines;
    } else {
      win.probableButtonVisible = false;
      win.dropProbButtonVisible = false;
    }
    FillSelectors(win, false, Pointers(ans.wild), st.input.statCount == 5);
    ListAnswers(win, MakeListContext(ctx), false, Pointers(ans.wild));
    if (ans.workStopped)
      win.resultLines.push_back(
          Format("可能的組合太多，只搜尋了一部分：已找到%d個解（顯示前%d個），可能還有更多", ans.count,
                 static_cast<int>(ans.wild.size())));
    else if (ans.countStopped)
      win.resultLines.push_back(
          Format("顯示前%d個，共超過%d個解（太多，不再計數）", static_cast<int>(ans.wild.size()), ans.count));
    else if (ans.count > static_cast<int>(ans.wild.size()))
      win.resultLines.push_back(Format("顯示前%d個，共%d個解", static_cast<int>(ans.wild.size()), ans.count));
    return;
  }

  st.levelledPath = true;
  // Recording run: the pets this observation answered, when every answer found is stored.
  std::vector<PetKey> runAnswers;
  const bool runAnswersKnown = opt.Recording && st.recordedNow >= 0 && st.completed && !st.stoppedAt150 &&
                               !ans.candidates.empty() &&
                               static_cast<int>(ans.candidates.size()) == ans.count;
  if (runAnswersKnown) {
    for (const Candidate& c : ans.candidates) runAnswers.push_back(PetKeyOf(c));
    std::sort(runAnswers.begin(), runAnswers.end());
    runAnswers.erase(std::unique(runAnswers.begin(), runAnswers.end()), runAnswers.end());
  }
  // Exact answers are always listed: approximate ones (accepted within the growth
  // tolerance) only count toward "too many" when nothing reproduces the stats exactly.
  int hiddenApproximate = 0;
  const int exactCount = ans.count - ans.tolerantCount;
  if (exactCount > 0 && ans.tolerantCount > 0 && ans.count >= 100) {
    hiddenApproximate = ans.tolerantCount;
    std::erase_if(ans.candidates, [](const Candidate& c) { return c.tolerant(); });
    ans.count = exactCount;
    ans.tolerantCount = 0;
    ans.summary.Reset();
    for (const Candidate& c : ans.candidates) ans.summary.Widen(c);
  }
  WeightCandidates(ans.candidates);
  if (st.answerMode == kModeMixed || st.mixedAllocation || st.retryModesWithAnswers >= 2) {
    opt.ResultView = 1;
    ctx.main.ViewCaption = "全";
  }
  AnalysisForm& win = ctx.chosen();
  if (ans.count >= 100) {
    RangeSummary s;
    s.speciesKnown = st.input.gradesKnown;
    s.G = st.input.G;
    s.count = ans.count;
    s.completed = st.completed;
    s.mode = st.answerMode;
    s.gradeMin = ans.summary.growthMin;
    s.gradeMax = ans.summary.growthMax;
    s.totalMin = ans.summary.totalMin;
    s.totalMax = ans.summary.totalMax;
    s.stored = static_cast<long long>(ans.candidates.size());
    s.partial = s.stored < s.count || st.stoppedAt150;
    DistributionTable drop{}, growth{};
    if (s.speciesKnown) DropDistribution(ans.candidates, s.G, drop);
    GrowthDistribution(ans.candidates, growth);
    WriteManyAnswersSummary(s, drop, growth, win);
  } else {
    win.detailsButtonVisible = true;
    win.filterButtonVisible = ans.candidates.size() >= 2;
    win.analysisButtonVisible = true;
    win.probableButtonVisible = false;
    win.dropProbButtonVisible = false;
    win.probableLines.clear();
    FillSelectors(win, true, Pointers(ans.candidates), st.input.statCount == 5);
    ListAnswers(win, MakeListContext(ctx), true, Pointers(ans.candidates));
    if (ans.tolerantCount > 0)
      win.resultLines.push_back(ans.tolerantCount == ans.count ? kAllApproximateNote : kApproximateNote);
  }
  if (ans.count >= 100 && ans.tolerantCount == ans.count) win.resultLines.push_back(kAllApproximateNote);
  if (hiddenApproximate > 0)
    win.resultLines.push_back(Format("另有%d個近似解未列出（已有完全吻合的解）", hiddenApproximate));
  if (st.splitPointAnswers > 0) {
    win.resultLines.push_back(Format(st.splitPointAnswersStopped ? kSplitPointsManyNote : kSplitPointsNote,
                                     st.splitPointAnswers, st.splitPointLevel, st.splitPointLevel));
    win.resultLines.push_back(kListedOnlyNote);
  }

  // Recording run: the next calculation searches only within what this one found.
  if (opt.Recording && st.completed && !(st.answerMode == kModeMixed && ans.count > 150)) {
    const auto& sm = ans.summary;
    ctx.tools.BonusRangeField = JoinInts(sm.bonusMin) + ";" + JoinInts(sm.bonusMax);
    if (st.input.gradesKnown) {
      std::array<int, 5> hiDrop{}, loDrop{};
      for (int j = 0; j < 5; ++j) {
        hiDrop[j] = st.input.G[j] - sm.growthMin[j];
        loDrop[j] = st.input.G[j] - sm.growthMax[j];
      }
      ctx.tools.DropRangeField = JoinInts(hiDrop) + ";" + JoinInts(loDrop);
    }
    if (ctx.main.CustomSpecies && ctx.writeBackCustomGrades) ctx.writeBackCustomGrades(sm.growthMax);
  }
  if (runAnswersKnown && st.recordedNow < static_cast<int>(st.recorded.size())) {
    RecordedEntry& e = st.recorded[static_cast<size_t>(st.recordedNow)];
    e.answers = std::move(runAnswers);
    e.answersKnown = true;
  }
}

/// The windows' states while a calculation runs: the answers of the line before go (they
/// would read as this line's), the title label and the calculate button say it runs.
AnalysisForm& ShowCalculationRunning(EngineSession& ctx) {
  AnalysisForm& win = ctx.chosen();
  win.ClearResults();
  win.HideResultButtons();
  win.listedCount = 0;
  win.singleAnswerText.clear();
  win.probableLines.clear();
  if (win.library)
    win.statusCaption = kCalculatingCaption;
  else
    win.resultLines.push_back(kCalculatingCaption);
  ctx.main.TitleLabel = kCalculatingCaption;
  ctx.main.CalcCaption = kStopCalculationCaption;
  if (ctx.calculationStarted) ctx.calculationStarted();
  return win;
}

/// After the search: a window the calculation left without lines loses its running caption,
/// the calculate button reads 計算 again, and the title label says when the player
/// stopped the search; otherwise the label it had before comes back unless the calculation
/// wrote its own (a message about the line before becomes empty).
void ShowCalculationEnded(EngineSession& ctx, AnalysisForm& win, const std::string& keptTitle) {
  if (win.resultLines.size() == 1 && win.resultLines.front() == kCalculatingCaption) win.ClearResults();
  if (win.statusCaption == kCalculatingCaption) win.statusCaption.clear();
  ctx.main.CalcCaption = kCalculateCaption;
  // A message about the line before does not come back over this line's answers.
  const bool aboutLineBefore = keptTitle == kStatsCountMessage || keptTitle == kCalculationStoppedCaption;
  if (!ctx.mayContinue.load())
    ctx.main.TitleLabel = kCalculationStoppedCaption;
  else if (ctx.main.TitleLabel == kCalculatingCaption)
    ctx.main.TitleLabel = aboutLineBefore ? std::string() : keptTitle;
}

}  // namespace driver

using namespace driver;

void RefuseUnusableInput(EngineSession& ctx) {
  // The answers on screen belong to the line before: they go, and the player reads why.
  ctx.answers.Clear();
  AnalysisForm& win = ctx.chosen();
  win.ClearResults();
  win.HideResultButtons();
  win.listedCount = 0;
  win.singleAnswerText.clear();
  if (win.library)
    win.statusCaption = kStatsCountMessage;
  else
    win.resultLines.push_back(kStatsCountMessage);
  ctx.main.TitleLabel = kStatsCountMessage;
  ctx.hideSimulation = true;
}

void PresentAnswers(EngineSession& ctx, const NoAnswerInput& noAnswer) { HandOff(ctx, noAnswer); }

FilterContext MakeFilterContext(EngineSession& ctx) {
  const auto& st = ctx.state;
  FilterContext fc{ctx.answers,
                   ctx.analysis,
                   MakeListContext(ctx),
                   st.levelledPath,
                   st.input.gradesKnown,
                   st.input.G,
                   st.levelsGained,
                   ctx.options.Recording != 0,
                   &ctx.tools.DropRangeField};
  return fc;
}

CopyContext MakeCopyContext(EngineSession& ctx) {
  const auto& st = ctx.state;
  CopyContext cc;
  cc.levelled = st.levelledPath;
  cc.speciesKnown = st.input.gradesKnown;
  cc.G = st.input.G;
  cc.obtainedLevel = st.obtainedLevel;
  cc.sureDrops = ctx.analysis.sureDrops;
  cc.statsText = st.statsText;
  return cc;
}

std::vector<const double*> ListedRecords(EngineSession& ctx) {
  auto& ans = ctx.answers;
  if (ctx.state.levelledPath)
    return Pointers(ans.filteredCandidates.empty() ? ans.candidates : ans.filteredCandidates);
  if (!ans.filteredWild.empty()) return Pointers(ans.filteredWild);
  std::vector<const double*> p = Pointers(ans.wild);
  if (ctx.state.input.gradesKnown)
    p.resize(std::min(p.size(), static_cast<size_t>(std::max(ctx.analysis.consistentCount, 0))));
  return p;
}

std::vector<std::string> ChosenWindowLines(EngineSession& ctx) {
  AnalysisForm& win = ctx.chosen();
  std::vector<std::string> out;
  const bool captionIsHeader = !win.resultLines.empty() && win.resultLines.front() == win.statusCaption;
  if (win.library && !win.statusCaption.empty() && !captionIsHeader) out.push_back(win.statusCaption);
  out.insert(out.end(), win.resultLines.begin(), win.resultLines.end());
  return out;
}

}  // namespace zorvane
