// The engine's entry points: a calculation started from the main window (StartCalculation),
// the level-by-level calculation, the recording run (保存), and the engine run around the
// passes (RunEngine). The passes, the retries and the hand-off live in driversearch.cpp,
// driverretries.cpp and driverpresent.cpp.
#include "engine/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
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

using namespace driver;

size_t RecordEntry(std::vector<RecordedEntry>& entries, const RecordedEntry& e, bool mixedMode) {
  // An observation repeated (same stats, or the same level with the same points) replaces
  // the entry it repeats; every other entry stays.
  for (size_t i = 0; i < entries.size(); ++i) {
    const RecordedEntry& old = entries[i];
    bool sameStats = old.statCount == e.statCount && old.stats == e.stats;
    bool sameLevel = old.levelsBefore == e.levelsBefore && (old.points == e.points || mixedMode);
    if (sameStats || sameLevel) {
      entries[i] = e;
      return i;
    }
  }
  if (entries.size() >= static_cast<size_t>(kMaxRecordedEntries)) {
    entries.back() = e;
    return entries.size() - 1;
  }
  entries.push_back(e);
  return entries.size() - 1;
}

void HalfWidthCalculationFields(EngineSession& ctx) {
  for (std::string* field :
       {&ctx.main.StatsField, &ctx.main.LevelField, &ctx.main.GradesField, &ctx.main.RatioField,
        &ctx.tools.ObtainedLevelField, &ctx.tools.ObtainedStatsField})
    HalfWidthDigits(*field);
  // A number in brackets after the pet's name ("光明天使 <11>") is no stat.
  ctx.main.StatsField = WithoutNameTags(ctx.main.StatsField);
}

namespace {

/// No answer with the chosen table's grades of a species both tables know: the other
/// table's grades, with the retries, when they differ.
void TryOtherEdition(EngineSession& ctx, Texts t) {
  auto& st = ctx.state;
  if (ctx.answers.count != 0 || st.otherEditionGrades.empty() || !ctx.mayContinue.load() ||
      ctx.options.EngineSubMode != kSubModeNormal)
    return;
  const std::string kept = t.grades;
  const int keptMode = ctx.options.CalcMode;
  t.grades = st.otherEditionGrades;
  st.strictness = 1;
  st.retryModesWithAnswers = 0;
  RunPass(ctx, t, true);
  if (ctx.answers.count == ctx.answers.tolerantCount) Retries(ctx, t);
  TryWildInstead(ctx, t);
  if (ctx.answers.count > 0) {
    st.otherEditionTried = true;
    return;
  }
  t.grades = kept;
  ctx.options.CalcMode = keptMode;
}

/// The notes of the species tables: which table the grades came from, and a name no
/// table knows (before the answers when there are none, so it is read first).
void AddSpeciesNotes(EngineSession& ctx) {
  auto& st = ctx.state;
  AnalysisForm& win = ctx.chosen();
  if (st.otherEditionTried)
    win.resultLines.push_back(OtherEditionNote(
        st.gradesEdition.empty() ? EditionCaption(Edition::Original) : st.gradesEdition, st.otherEdition));
  else if (!st.gradesEdition.empty())
    win.resultLines.push_back(GradesEditionNote(st.gradesEdition));
  if (st.unknownName.empty()) return;
  std::vector<std::string> lines{UnknownNameMessage(st.unknownName)};
  if (!st.nameSuggestions.empty()) lines.push_back(NameSuggestionsLine(st.nameSuggestions));
  if (ctx.answers.count == 0)
    win.resultLines.insert(win.resultLines.begin(), lines.begin(), lines.end());
  else
    win.resultLines.insert(win.resultLines.end(), lines.begin(), lines.end());
  ctx.main.TitleLabel = lines.front();
}

}  // namespace

void RunEngine(EngineSession& ctx, std::string& grades, std::string& ratio, std::string& level,
               std::string& stats) {
  auto& st = ctx.state;
  // The windows read this while the search runs (choosing a species waits for its end).
  struct Running {
    MainForm& main;
    explicit Running(MainForm& m) : main(m) { main.Calculating = true; }
    ~Running() { main.Calculating = false; }
  } running(ctx.main);
  st.completed = true;
  st.retryModesWithAnswers = 0;
  st.answerMode = ctx.options.CalcMode;
  st.answerRatio = FirstInteger(ratio);
  st.wildTried = false;
  st.fallbackMode = -1;
  st.stoppedAt150 = false;
  st.splitPointAnswers = 0;
  st.splitPointAnswersStopped = false;
  st.emptyWildSearches.clear();
  ctx.wildWork = 0;
  st.typedObtainedLevel = FirstInteger(ctx.tools.ObtainedLevelField);
  Texts t{grades, ratio, level, stats};
  PassOutcome first = RunPass(ctx, t, false);
  st.ran = first.ran;
  st.diagnosis = first.diag;
  if (first.ran && ctx.options.EngineSubMode != kSubModeObtainedStats) {
    if (ctx.answers.count == ctx.answers.tolerantCount) Retries(ctx, t);
    TryWildInstead(ctx, t);
    TryOtherEdition(ctx, t);
    TrySingleAttributeModes(ctx, t);
    CountSplitPointsAtCatchLevel(ctx, t);
    if (ctx.options.CalcMode == kModeSmart) AdvanceStrictness(st);
    if (ctx.options.EngineSubMode == kSubModeLevelByLevel && st.levelByLevel && st.levelledPath)
      KeepAnswersShowingCurrentStats(ctx, *st.levelByLevel);
    HandOff(ctx, first.diag);
    UpdateCustomSpecies(ctx);
  }
  if (first.ran) AddSpeciesNotes(ctx);
  // End of the calculation: the titles award, and the tip after the very first one.
  bool titled = false;
  if (ctx.titlesAward) titled = ctx.titlesAward(ctx);
  if (!st.firstRunDone) {
    st.firstRunDone = true;
    const auto& tips = Tips();
    if (!titled && !tips.empty())
      ctx.main.TitleLabel = tips[static_cast<size_t>(Draw(ctx, static_cast<int>(tips.size())))];
  }
  if (!first.ran && ctx.options.EngineSubMode != kSubModeLevelByLevel) RefuseUnusableInput(ctx);
}

bool StopRunningCalculation(EngineSession& ctx) {
  if (!ctx.state.busy) return false;
  ctx.mayContinue.store(false);
  return true;
}

void StartCalculation(EngineSession& ctx) {
  auto& st = ctx.state;
  if (st.busy) return;
  HalfWidthCalculationFields(ctx);
  if (!StartsCalculation(ctx.main.StatsField)) {
    RefuseUnusableInput(ctx);
    return;
  }
  auto& opt = ctx.options;
  // Show the analysis window of the current view (the library window replaces the single-pet one).
  AnalysisForm& win = ctx.chosen();
  win.visible = true;
  if (win.library) ctx.single.visible = false;
  win.openView = 0;
  win.resultListVisible = true;
  win.filterPanelVisible = win.analysisPanelVisible = false;
  opt.EngineSubMode = kSubModeNormal;
  st.retryCounter = 0;
  st.strictness = 1;
  st.retryModesWithAnswers = 0;
  st.unknownName.clear();
  st.nameSuggestions.clear();
  if (opt.CalcMode == kModeSmart) RecognizeSpeciesBeforeCalculation(ctx.main, ctx.recognizeSpecies);
  // The grades of the species last chosen, while the field still holds them: their table.
  const bool chosenGrades = ctx.selected.position != 0 && !ctx.selected.gradesText.empty() &&
                            Trim(ctx.main.GradesField) == ctx.selected.gradesText;
  st.gradesEdition = chosenGrades ? ctx.selected.gradesEdition : std::string();
  st.otherEditionGrades = chosenGrades ? ctx.selected.otherGradesText : std::string();
  st.otherEdition = chosenGrades ? ctx.selected.otherEdition : std::string();
  st.otherEditionTried = false;
  ctx.main.SaveCaption = opt.Recording ? "停止" : "保存";
  st.busy = true;
  ctx.mayContinue = true;
  ctx.main.FieldsEnabled = false;
  ctx.tools.FieldsEnabled = false;
  const std::string kept = ctx.main.TitleLabel;
  AnalysisForm& running = ShowCalculationRunning(ctx);
  RunEngine(ctx, ctx.main.GradesField, ctx.main.RatioField, ctx.main.LevelField, ctx.main.StatsField);
  st.busy = false;
  ctx.main.FieldsEnabled = true;
  ctx.tools.FieldsEnabled = true;
  ShowCalculationEnded(ctx, running, kept);
  st.startAnimation = Draw(ctx, 10) == 9;
}

LevelByLevelRequest LevelByLevelRequestFrom(const LevelByLevelPage& pages) {
  LevelByLevelRequest r;
  r.obtainedLevel = pages.LevelByLevelObtainedLevelField;
  r.obtainedStats = pages.LevelByLevelObtainedStatsField;
  r.level = pages.LevelByLevelMixedLevelField;
  r.stats = pages.LevelByLevelMixedStatsField;
  r.currentLevel = pages.LevelByLevelCurrentLevelField;
  r.currentStats = pages.LevelByLevelCurrentStatsField;
  r.method = pages.LevelByLevelMethod;
  r.specified = pages.LevelByLevelSpecifiedFields;
  return r;
}

std::vector<std::string> CheckLevelByLevel(const LevelByLevelRequest& req, const MainForm& main) {
  std::vector<std::string> failed;
  auto count = [](const std::string& text) {
    std::string t = text;
    return ParseNumberList(t, false);
  };
  auto fiveOrSeven = [](int n) { return n == 5 || n == 7; };
  const long long L0 = FirstInteger(req.obtainedLevel);
  const long long L1 = FirstInteger(req.level);
  const long long L2 = FirstInteger(req.currentLevel);
  if (!(L1 < L2 && L0 + 1 < L1)) failed.push_back(kLevelByLevelLevelError);
  const int a0 = count(req.obtainedStats);
  if (!(a0 == 0 || fiveOrSeven(a0))) failed.push_back(kLevelByLevelObtainedError);
  if (!fiveOrSeven(count(req.stats))) failed.push_back(kLevelByLevelMixedError);
  if (!fiveOrSeven(count(req.currentStats))) failed.push_back(kLevelByLevelCurrentError);
  if (count(main.GradesField) != 5) failed.push_back(kLevelByLevelGradeError);
  // An empty multiplier would switch the engine into its obtained-stats mode.
  if (count(main.RatioField) == 0) failed.push_back(kLevelByLevelRatioError);
  return failed;
}

std::string RunLevelByLevelCalculation(EngineSession& ctx, const LevelByLevelRequest& request) {
  const std::vector<std::string> failed = CheckLevelByLevel(request, ctx.main);
  if (!failed.empty()) return failed.back();
  auto& st = ctx.state;
  if (st.busy) return {};
  st.busy = true;
  ctx.options.EngineSubMode = kSubModeLevelByLevel;
  ctx.mayContinue = true;
  st.levelByLevel = &request;
  std::string lv = request.level, sv = request.stats;
  const std::string kept = ctx.main.TitleLabel;
  AnalysisForm& running = ShowCalculationRunning(ctx);
  RunEngine(ctx, ctx.main.GradesField, ctx.main.RatioField, lv, sv);
  ShowCalculationEnded(ctx, running, kept);
  st.levelByLevel = nullptr;
  st.busy = false;
  return {};
}

void RunLevelByLevelCalculation(EngineSession& ctx, const std::string& level, const std::string& stats) {
  LevelByLevelRequest request = LevelByLevelRequestFrom(ctx.pages);
  request.level = level;
  request.stats = stats;
  RunLevelByLevelCalculation(ctx, request);
}

void SetRecording(EngineSession& ctx, bool on) {
  ctx.options.Recording = on ? 1 : 0;
  ctx.main.SaveCaption = on ? "停止" : "保存";
  if (on) return;
  ctx.state.recorded.clear();
  ctx.tools.DropRangeField = kDefaultDropRange;
  ctx.tools.BonusRangeField = kDefaultBonusRange;
  ctx.tools.ObtainedLevelField.assign(1, '1');
  ctx.tools.ObtainedStatsField.clear();
  ctx.options.LimitsChanged = 0;
}

}  // namespace zorvane
