#include "engine/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/toolspages.h"
#include "engine/analysisfilter.h"
#include "engine/analysisformat.h"
#include "engine/analysislist.h"
#include "engine/customspecies.h"
#include "engine/probability.h"
#include "engine/reports.h"
#include "engine/searchkernel.h"
#include "model/attributemodel.h"
#include "model/extended.h"

namespace zorvane {

void ObtainedStatsMode(EngineSession& ctx, const CalcInput& in, const BpInterval& bp);

namespace {

int Draw(EngineSession& ctx, int n) {
  if (n <= 0) return 0;
  int v = ctx.random ? ctx.random(n) : std::rand() % n;
  return std::clamp(v, 0, n - 1);
}

bool AnyGrades(const CalcInput& in) { return in.gradesKnown || in.approxGiven() || in.filterGiven(); }

std::string JoinInts(const std::array<int, 5>& v) {
  std::string s;
  for (int j = 0; j < 5; ++j) s += std::string(j ? " " : "") + std::to_string(v[j]);
  return s;
}

bool DefaultRanges(const DropRange& d, const RandomRange& r) {
  for (int j = 0; j < 5; ++j)
    if (d.maxDrop[j] != 4 || d.minDrop[j] != 0 || r.low[j] != 0 || r.high[j] != 10) return false;
  return !d.exact;
}

/// The attribute whose BPmax exceeds that of each of the four others, or -1.
int LargestBpAttribute(const std::array<double, 5>& bpMax) {
  for (int j = 0; j < 5; ++j) {
    bool top = true;
    for (int k = 0; k < 5; ++k)
      if (k != j && !(bpMax[j] > bpMax[k])) top = false;
    if (top) return j;
  }
  return -1;
}

struct Texts {
  std::string& grades;
  std::string& ratio;
  std::string& level;
  std::string& stats;
};

struct PassOutcome {
  bool ran = false;  ///< the stats count was usable
  int found = 0;     ///< answers this pass added
  bool wildPath = false;
  NoAnswerInput diag;  ///< data for the no-answer diagnostics
};

std::vector<const double*> Pointers(const std::vector<Candidate>& t) {
  std::vector<const double*> out;
  out.reserve(t.size());
  for (const auto& c : t) out.push_back(c.v.data());
  return out;
}
std::vector<const double*> Pointers(const std::vector<WildCandidate>& t) {
  std::vector<const double*> out;
  out.reserve(t.size());
  for (const auto& c : t) out.push_back(c.v.data());
  return out;
}

/// What a wild search depends on: equal keys, equal answers.
std::string WildSearchKey(const CalcInput& in, const SearchSettings& ss) {
  std::string key = Format("%d|%.10Lg|%d|%d|%d|%d|", in.level, in.ratio, in.condition, in.statCount,
                           ss.resultView, in.gradesKnown ? 1 : 0);
  for (int i = 0; i < 7; ++i) key += std::to_string(static_cast<long long>(in.stats[i])) + ",";
  for (int j = 0; j < 5; ++j)
    key += Format("%d/%d/%d/%d,", in.G[j], in.approx[j], in.uncertainty[j], in.filter[j]);
  return key;
}

/// One pass of the engine: parse, path choice, search. Answers accumulate in ctx.answers.
PassOutcome RunPass(EngineSession& ctx, Texts t, bool retry) {
  PassOutcome out;
  auto& st = ctx.state;
  auto& opt = ctx.options;
  st.refused = false;
  if (!retry) ctx.answers.Clear();
  ctx.answers.filteredCandidates.clear();
  ctx.answers.filteredWild.clear();

  ParseContext pc;
  pc.nameLabel = ctx.main.NameLabel;
  pc.customSpeciesShown = ctx.main.CustomSpecies;
  pc.mixedCalculator = opt.EngineSubMode == kSubModeMixedCalculator;
  pc.recordingWithTwoEntries = opt.Recording && st.recorded.size() >= 2;
  pc.condition = ctx.main.Condition;
  CalcInput in = ParseCalcInput(t.grades, t.ratio, t.level, t.stats, ctx.tools.ObtainedLevelField, pc);
  if (in.statCount != 5 && in.statCount != 7) return out;
  out.ran = true;
  if (in.ratioEmpty && opt.EngineSubMode == kSubModeNormal) opt.EngineSubMode = kSubModeObtainedStats;
  st.input = in;
  st.level = in.level;
  st.statsText = t.stats;
  const BpInterval bp = BpIntervalFromStats(in.coreStats(), in.condition);
  st.bpMin = bp.min;
  st.bpMax = bp.max;
  if (opt.EngineSubMode == kSubModeObtainedStats) {
    ObtainedStatsMode(ctx, in, bp);
    return out;
  }

  const int mode = opt.CalcMode;
  const int L = std::max(in.level, 1);
  const MixedCalculatorRequest* byLevel =
      opt.EngineSubMode == kSubModeMixedCalculator ? st.levelByLevel : nullptr;
  int L0field =
      std::clamp(FirstInteger(byLevel ? byLevel->obtainedLevel : ctx.tools.ObtainedLevelField), 1, L);
  const std::string& name = ctx.main.NameLabel;
  const bool subMixed = opt.EngineSubMode == kSubModeMixedCalculator;

  bool wild = false;
  bool smartWild = false;
  if (L == 1 || mode == kModeWild) {
    wild = true;
  } else if (mode == kModeSmart && !subMixed) {
    if (WildConsistent(bp.min, bp.max, in.ratio, L)) {
      wild = in.gradesKnown
                 ? FreshlyCaughtLevel(name, L, opt.Recording && !Trim(ctx.tools.ObtainedStatsField).empty(),
                                      ctx.smartRules)
                 : true;
      if (wild && in.gradesKnown)
        for (int j = 0; j < 5; ++j)
          if (ObtainCoef(in.ratio, 0, L) * (in.G[j] + 10) + 0.9L < bp.min[j]) wild = false;
    }
    if (L0field != 1 && L0field < L && opt.Recording) wild = false;
    smartWild = wild;
  } else if (mode == kModeMixed && !AnyGrades(in)) {
    wild = true;
  } else {
    wild = L0field >= L;
  }

  SearchSettings ss;
  ss.drops = ParseDropRange(ctx.tools.DropRangeField);
  ss.bonus = ParseRandomRange(ctx.tools.RandomRangeField);
  ss.recording = opt.Recording != 0;
  ss.recorded = std::span<const RecordedEntry>(st.recorded.data(), st.recorded.size());
  ss.resultView = opt.ResultView;
  ss.retry = retry;
  ss.mixedAnswerStop = st.mixedAnswerStop;
  if (byLevel) {
    // The level-by-level calculation brings its own obtained stats (A0, may be empty).
    ss.obtainedStatCount = ReadObtainedStats(byLevel->obtainedStats, ss.obtainedStats);
    ss.useObtainedStats = ss.obtainedStatCount != 0;
  } else if (opt.ObtainedStatsSwitch) {
    ss.obtainedStatCount = ReadObtainedStats(ctx.tools.ObtainedStatsField, ss.obtainedStats);
    ss.useObtainedStats = ss.obtainedStatCount != 0;
  }
  st.extraRestriction = !DefaultRanges(ss.drops, ss.bonus);
  SearchHooks hooks{ctx.perCombination, &ctx.mayContinue};
  const int before = ctx.answers.count;
  st.noPointsAssumption = false;
  st.mixedAllocation = false;
  st.points = {};
  st.usedMode = mode;

  if (wild) {
    ss.obtainedLevel = L;
    // A retry that comes back to the wild path with the same input (at level 1 every
    // mode does) would repeat a search that already found nothing.
    const std::string key = WildSearchKey(in, ss);
    const bool repeated = std::find(st.emptyWildSearches.begin(), st.emptyWildSearches.end(), key) !=
                          st.emptyWildSearches.end();
    SearchResult r;
    if (!repeated) {
      r = SolveWild(in, ss, ctx.answers, hooks);
      if (ctx.answers.count == before && !r.interrupted) st.emptyWildSearches.push_back(key);
      // The second analysis starts from every stored wild answer.
      ctx.analysis.consistentCount = static_cast<int>(ctx.answers.wild.size());
    }
    if (r.interrupted) st.completed = false;
    st.obtainedLevel = L;
    st.levelsGained = 0;
    out.wildPath = true;
    if (smartWild) st.wildTried = true;
    if (ctx.answers.count == before && smartWild) {
      // Nothing fits a freshly caught pet: take it as levelled after all.
      if (L0field >= L && !AnyGrades(in)) {
        ctx.tools.ObtainedLevelField.assign(1, '1');
        if (Trim(ctx.tools.ObtainedStatsField) == Trim(t.stats)) ctx.tools.ObtainedStatsField.clear();
        L0field = 1;
      }
      wild = false;
      out.wildPath = false;
    }
  }

  if (!wild) {
    const int L0 = std::min(L0field, L);
    const int delta = L - L0;
    PointAllocation alloc;
    bool mixed = false;
    if (subMixed || mode == kModeMixed) {
      std::array<bool, 5> kinds = ctx.tools.MixedKinds;
      const bool noneTicked = std::none_of(kinds.begin(), kinds.end(), [](bool b) { return b; });
      // The smart retry in 混加, and the level-by-level calculation, with nothing ticked: any attribute.
      if (noneTicked && ((mode == kModeMixed && !subMixed && retry) || byLevel))
        kinds = {true, true, true, true, true};
      alloc = MixedPoints(kinds, ctx.tools.MixedLowFields, ctx.tools.MixedHighFields,
                          std::max(FirstInteger(ctx.tools.RemainingPointsField), 0), delta);
      mixed = true;
    } else if (mode == kModeNoPoints) {
      alloc.fixed = {};
    } else if (mode >= kModeVit && mode <= kModeMag) {
      alloc.fixed = AllPointsTo(mode - kModeVit, delta);
    } else if (mode == kModeSpecified) {
      alloc.fixed = SpecifiedPoints(ctx.tools.SpecifiedPointsFields, delta);
    } else if (in.gradesKnown || in.approxGiven()) {
      const std::array<int, 5> g = in.gradesKnown ? in.G : in.approx;
      PointsDecision d = NoPointsTest(g, bp.min, bp.max, in.ratio, L, L0, st.strictness, InSpecialList(name));
      if (d.kind == PointsDecision::Fixed) {
        for (int j = 0; j < 5; ++j) alloc.fixed[j] = d.counted[j] ? delta : 0;
      } else if (d.kind == PointsDecision::Mixed) {
        for (int j = 0; j < 5; ++j) alloc.high[j] = d.counted[j] ? delta : 0;
        mixed = true;
        st.mixedAllocation = true;
      } else {
        st.noPointsAssumption = true;
      }
    } else {
      int j = LargestBpAttribute(bp.max);
      if (j >= 0) alloc.fixed[j] = delta;
    }
    ss.obtainedLevel = L0;
    ss.points = alloc;
    st.points = alloc.fixed;
    st.obtainedLevel = L0;
    st.levelsGained = delta;
    SearchResult r;
    if (mixed) {
      const std::string kept = ctx.main.TitleLabel;
      ctx.main.TitleLabel = kCalculatingCaption;
      r = SolveMixed(in, ss, ctx.answers, hooks);
      if (ctx.main.TitleLabel == kCalculatingCaption) ctx.main.TitleLabel = kept;
    } else {
      r = SolveLevelled(in, ss, ctx.answers, hooks);
    }
    if (r.interrupted) st.completed = false;
    if (r.stoppedAt150) st.stoppedAt150 = true;

    // Recording run: every levelled observation of condition 1 joins the run.
    if (opt.Recording && in.condition == 1 && !ctx.main.CustomSpecies) {
      RecordedEntry e;
      e.levelsBefore = L - 1;
      e.statCount = in.statCount;
      e.stats = in.stats;
      e.points = alloc.fixed;
      e.levelled = true;
      e.mixed = mixed;
      if (mixed) e.mixedKinds = ctx.tools.MixedKinds;
      RecordEntry(st.recorded, e, mode == kModeMixed);
    }
  } else {
    if (opt.Recording) {
      // A wild observation is the run's obtained stats.
      opt.ObtainedStatsSwitch = 1;
      ctx.tools.ObtainedToggleCaption = "不用入手能力";
      ctx.tools.ObtainedLabel = "入手能力";
      ctx.tools.ObtainedStatsField = t.stats;
      ctx.tools.ObtainedLevelField = std::to_string(L);
    }
  }
  st.levelledPath = !wild;
  out.found = ctx.answers.count - before;
  if (out.found > 0) {
    st.answerMode = mode;
    st.answerRatio = FirstInteger(t.ratio);
  }

  out.diag.speciesKnown = in.gradesKnown;
  out.diag.G = in.G;
  out.diag.mode = mode;
  out.diag.subMode = opt.EngineSubMode;
  for (int j = 0; j < 5; ++j) {
    out.diag.bpMin[j] = bp.min[j];
    out.diag.bpMax[j] = bp.max[j];
    out.diag.points[j] = st.points[j];
  }
  out.diag.delta = st.levelsGained;
  out.diag.m = in.ratio;
  out.diag.obtainedLevel = st.obtainedLevel;
  return out;
}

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
    d.interrupted = !st.completed || !ctx.mayContinue.load();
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
    if (ans.countStopped)
      win.resultLines.push_back(
          Format("顯示前%d個，共超過%d個解（太多，不再計數）", static_cast<int>(ans.wild.size()), ans.count));
    else if (ans.count > static_cast<int>(ans.wild.size()))
      win.resultLines.push_back(Format("顯示前%d個，共%d個解", static_cast<int>(ans.wild.size()), ans.count));
    return;
  }

  st.levelledPath = true;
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
  if (st.splitPointAnswers > 0)
    win.resultLines.push_back(Format(st.splitPointAnswersStopped ? kSplitPointsManyNote : kSplitPointsNote,
                                     st.splitPointAnswers, st.splitPointLevel, st.splitPointLevel));

  // Recording run: the next calculation searches only within what this one found.
  if (opt.Recording && st.completed && !(st.answerMode == kModeMixed && ans.count > 150)) {
    const auto& sm = ans.summary;
    ctx.tools.RandomRangeField = JoinInts(sm.bonusMin) + ";" + JoinInts(sm.bonusMax);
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
}

/// Level-by-level: an exact answer found at L1 must also show A2 at L2, with the points
/// of L1..L2 that the method gives added to its own.
void KeepAnswersShowingCurrentStats(EngineSession& ctx, const MixedCalculatorRequest& req) {
  auto& ans = ctx.answers;
  const auto& st = ctx.state;
  StatSet a2{};
  const int n2 = ReadObtainedStats(req.currentStats, a2);
  const int L1 = st.level;
  const int L2 = FirstInteger(req.currentLevel);
  if (n2 == 0 || L2 <= L1 || L2 > 1000) return;
  const int gained = L2 - L1;
  std::array<int, 5> extra{};
  if (req.method == 1)
    extra = SpecifiedPoints(req.specified, gained);
  else if (req.method >= 3 && req.method <= 7)
    extra[static_cast<size_t>(req.method - 3)] = gained;
  std::vector<Candidate> kept;
  kept.reserve(ans.candidates.size());
  for (const Candidate& c : ans.candidates) {
    if (c.tolerant()) {  // an approximate answer is kept with its mark
      kept.push_back(c);
      continue;
    }
    const int s = c.series();
    const int L0 = static_cast<int>(std::lround(c[Candidate::kObtainedLevel]));
    const Extended f = ObtainCoef(st.input.ratio, s, L0);
    BpSet bp{};
    for (int j = 0; j < 5; ++j)
      bp[j] = LevelledBp(ObtainedBp(c.growth(j) + c.bonus(j), f, s), c.growth(j), c.points(j) + extra[j],
                         L2 - L0);
    if (detail::StatsDisplayAs(bp, a2, n2, 1, StatGuard::Decimals4)) kept.push_back(c);
  }
  ans.count -= static_cast<int>(ans.candidates.size() - kept.size());
  ans.candidates = std::move(kept);
  ans.summary.Reset();
  for (const Candidate& c : ans.candidates) ans.summary.Widen(c);
}

void AdvanceStrictness(EngineState& st) {
  if (st.strictness < 5) ++st.strictness;
}

bool OnlyTolerantAnswers(const AnswerTables& ans) {
  if (ans.count != static_cast<int>(ans.candidates.size()) || !ans.wild.empty()) return false;
  return std::all_of(ans.candidates.begin(), ans.candidates.end(),
                     [](const Candidate& c) { return c.tolerant(); });
}

/// Smart mode with known grades, levelled answers none or only approximate: the stats may
/// belong to a pet caught at its current level (a species or level the freshly-caught
/// table does not know). The wild search runs once; exact wild answers replace the
/// approximate ones, otherwise everything stays as it was.
void TryWildInstead(EngineSession& ctx, Texts t) {
  auto& st = ctx.state;
  auto& opt = ctx.options;
  if (st.wildTried || opt.CalcMode != kModeSmart || opt.EngineSubMode != kSubModeNormal || opt.Recording ||
      !st.input.gradesKnown || st.level < 2 || !ctx.mayContinue.load() || !OnlyTolerantAnswers(ctx.answers) ||
      !WildConsistent(st.bpMin, st.bpMax, st.input.ratio, st.level))
    return;
  st.wildTried = true;
  const AnswerTables keptAnswers = ctx.answers;
  const EngineState keptState = st;
  ctx.answers.Clear();
  opt.CalcMode = kModeWild;
  const PassOutcome o = RunPass(ctx, t, true);
  opt.CalcMode = kModeSmart;
  if (o.found > 0) return;
  const bool completed = st.completed;
  ctx.answers = keptAnswers;
  st = keptState;
  st.completed = st.completed && completed;
}

bool SameAnswer(const Candidate& a, const Candidate& b) {
  for (int j = 0; j < 5; ++j)
    if (a.growth(j) != b.growth(j) || a.bonus(j) != b.bonus(j) || a.points(j) != b.points(j)) return false;
  return a.series() == b.series() && a[Candidate::kObtainedLevel] == b[Candidate::kObtainedLevel];
}

/// Smart mode, a species usually caught above level 1, exact answers with the points in
/// one attribute (or caught at level 1): a pet caught at the usual level with its points
/// split may show the same stats. 混加 at the catch level counts those pets (up to
/// kSplitPointsCountLimit, so the count stays cheap) so the result can say that they fit
/// too; the answers themselves stay as found, since most players put every point into one
/// attribute.
void CountSplitPointsAtCatchLevel(EngineSession& ctx, Texts t) {
  auto& st = ctx.state;
  auto& opt = ctx.options;
  auto& ans = ctx.answers;
  if (opt.CalcMode != kModeSmart || opt.EngineSubMode != kSubModeNormal || opt.Recording ||
      !st.input.gradesKnown || !st.levelledPath || st.answerMode == kModeMixed || st.typedObtainedLevel > 1 ||
      ans.count == ans.tolerantCount || !st.completed || !ctx.mayContinue.load())
    return;
  const int L = st.level;
  const int catchLevel = UsualCatchLevel(ctx.main.NameLabel, L, ctx.smartRules);
  if (catchLevel <= 1 || catchLevel >= L) return;

  const AnswerTables kept = ans;
  const EngineState keptState = st;
  const std::string keptObtainedLevel = ctx.tools.ObtainedLevelField;
  const std::string keptTitle = ctx.main.TitleLabel;
  ans.Clear();
  st.stoppedAt150 = false;
  // The answers already found come up again among the split ones (all points in one
  // attribute is one way to split them): the stop leaves room for them.
  const int keptExact =
      static_cast<int>(std::count_if(kept.candidates.begin(), kept.candidates.end(), [&](const Candidate& c) {
        return !c.tolerant() && static_cast<int>(c[Candidate::kObtainedLevel]) == catchLevel;
      }));
  st.mixedAnswerStop = keptExact + kSplitPointsCountLimit;
  opt.CalcMode = kModeMixed;
  ctx.tools.ObtainedLevelField = std::to_string(catchLevel);
  RunPass(ctx, t, true);
  opt.CalcMode = kModeSmart;
  ctx.tools.ObtainedLevelField = keptObtainedLevel;
  if (ctx.main.TitleLabel == kCalculatingCaption) ctx.main.TitleLabel = keptTitle;

  int others = 0;
  for (const Candidate& c : ans.candidates)
    if (!c.tolerant() && std::none_of(kept.candidates.begin(), kept.candidates.end(),
                                      [&](const Candidate& k) { return SameAnswer(k, c); }))
      ++others;
  const bool finished = st.completed && ctx.mayContinue.load();
  const bool stopped = st.stoppedAt150;
  ans = kept;
  st = keptState;
  if (!finished) return;  // stopped by the player: the answers stand, the count is unknown
  st.splitPointAnswers = others;
  st.splitPointAnswersStopped = stopped && others > 0;
  st.splitPointLevel = catchLevel;
}

/// The retries when a calculation found nothing; answers accumulate across them.
void Retries(EngineSession& ctx, Texts t) {
  auto& st = ctx.state;
  auto& opt = ctx.options;
  auto& ans = ctx.answers;
  const int origMode = opt.CalcMode;
  const std::string name = ctx.main.NameLabel;
  const int L = st.level;
  const bool smart = origMode == kModeSmart && opt.EngineSubMode == kSubModeNormal;
  auto pass = [&]() { return RunPass(ctx, t, true).found; };
  auto keepGoing = [&]() { return ans.count == 0 && ctx.mayContinue.load(); };

  // 嚇人箱: try obtained levels 2, 3, ... up to the level before the current one.
  if (Contains(name, "嚇人箱") &&
      (origMode == kModeSmart || (origMode >= kModeVit && origMode <= kModeMag)) && !opt.Recording &&
      FirstInteger(ctx.tools.ObtainedLevelField) <= 1 && L > 2) {
    int prev = 1;
    for (st.retryCounter = 0; keepGoing(); ++st.retryCounter) {
      int lv = std::min(st.retryCounter + 2, L - 1);
      if (lv == prev) break;
      prev = lv;
      ctx.tools.ObtainedLevelField = std::to_string(lv);
      PassOutcome o = RunPass(ctx, t, true);
      if (o.found == 0 && opt.ResultView == 1 && o.diag.speciesKnown) {
        bool below = false;
        ApparentGrades a = ComputeApparentGrades(o.diag);
        for (int j = 0; j < 5; ++j)
          if (o.diag.G[j] - 4.5 > a.z[j]) below = true;
        if (below) break;  // the apparent grades rule out every later obtained level
      }
    }
    if (ans.count == 0) {
      st.retryCounter = 0;
      ctx.tools.ObtainedLevelField.assign(1, '1');
    }
  }

  // 2 and 3. Smart mode without grades: the fixed modes, then larger multipliers.
  if (smart && !AnyGrades(st.input) && ans.count == 0) {
    auto fixedModes = [&]() {
      for (int m = kModeNoPoints; m <= kModeMag && ctx.mayContinue.load(); ++m) {
        opt.CalcMode = m;
        if (pass() > 0) ++st.retryModesWithAnswers;
      }
      opt.CalcMode = kModeSmart;
    };
    fixedModes();
    if (ans.count == 0 && Trim(t.ratio) == "20") {
      for (int r = 25; r <= 45 && keepGoing(); r += 5) {
        t.ratio = std::to_string(r);
        pass();
        if (ans.count == 0) fixedModes();
      }
      if (ans.count == 0) t.ratio = "20";
    }
  }

  // 4 to 6. Smart mode with known grades: stricter allowance, catch levels, then 混加.
  // Approximate answers alone do not end them: an exact answer may still be found.
  auto noExact = [&]() { return ans.count == ans.tolerantCount; };
  auto keepLooking = [&]() { return noExact() && ctx.mayContinue.load(); };
  if (smart && st.input.gradesKnown && st.retryModesWithAnswers == 0) {
    AdvanceStrictness(st);  // 1 -> 2 after the first run
    if (keepLooking()) {
      pass();
      AdvanceStrictness(st);
    }
    const bool obtainedAtOne = FirstInteger(ctx.tools.ObtainedLevelField) <= 1;
    const int catchLevel = UsualCatchLevel(name, L, ctx.smartRules);
    if (keepLooking() && obtainedAtOne && catchLevel > 1 && catchLevel < L) {
      ctx.tools.ObtainedLevelField = std::to_string(catchLevel);
      pass();
      AdvanceStrictness(st);
      int prev = catchLevel;
      // The built-in steps settle within three; a smart rule's range may be longer.
      for (int n = 1; n <= 200 && keepLooking(); ++n) {
        int lv = CatchLevelStep(name, n, ctx.smartRules);
        if (lv == 0 || lv == prev || lv >= L) break;
        prev = lv;
        ctx.tools.ObtainedLevelField = std::to_string(lv);
        pass();
      }
      if (noExact()) ctx.tools.ObtainedLevelField.assign(1, '1');
    }
    // A pet caught at its current level above 1: tried before 混加 at level 1 (whose point
    // ranges explain almost anything), after 混加 at the species' own catch level.
    const bool hasCatchLevel = catchLevel > 1 && catchLevel < L;
    if (!hasCatchLevel) TryWildInstead(ctx, t);
    // 混加 at the catch level, then at level 1. The catch-level retries above leave the
    // state at 4, so the state alone would never let this run after them.
    if (keepLooking() && ((st.strictness >= 3 && obtainedAtOne) || st.strictness >= 5)) {
      opt.CalcMode = kModeMixed;
      const std::string kept = ctx.main.TitleLabel;
      if (hasCatchLevel) {
        ctx.tools.ObtainedLevelField = std::to_string(catchLevel);
        pass();
        AdvanceStrictness(st);
        opt.CalcMode = kModeSmart;
        TryWildInstead(ctx, t);
        opt.CalcMode = kModeMixed;
      }
      if (keepLooking()) {
        ctx.tools.ObtainedLevelField.assign(1, '1');
        pass();
      }
      if (noExact()) ctx.tools.ObtainedLevelField.assign(1, '1');
      if (ctx.main.TitleLabel == kCalculatingCaption) ctx.main.TitleLabel = kept;
      opt.CalcMode = kModeSmart;
    }
    TryWildInstead(ctx, t);
  }
}

}  // namespace

void RecordEntry(std::vector<RecordedEntry>& entries, const RecordedEntry& e, bool mixedMode) {
  // An observation repeated (same stats, or the same level with the same points) replaces
  // the entry it repeats; every other entry stays.
  for (auto& old : entries) {
    bool sameStats = old.statCount == e.statCount && old.stats == e.stats;
    bool sameLevel = old.levelsBefore == e.levelsBefore && (old.points == e.points || mixedMode);
    if (sameStats || sameLevel) {
      old = e;
      return;
    }
  }
  if (entries.size() >= static_cast<size_t>(kMaxRecordedEntries))
    entries.back() = e;
  else
    entries.push_back(e);
}

void HalfWidthCalculationFields(EngineSession& ctx) {
  for (std::string* field :
       {&ctx.main.StatsField, &ctx.main.LevelField, &ctx.main.GradesField, &ctx.main.RatioField,
        &ctx.tools.ObtainedLevelField, &ctx.tools.ObtainedStatsField})
    HalfWidthDigits(*field);
}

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
  st.stoppedAt150 = false;
  st.splitPointAnswers = 0;
  st.splitPointAnswersStopped = false;
  st.emptyWildSearches.clear();
  st.typedObtainedLevel = FirstInteger(ctx.tools.ObtainedLevelField);
  Texts t{grades, ratio, level, stats};
  PassOutcome first = RunPass(ctx, t, false);
  st.ran = first.ran;
  st.diagnosis = first.diag;
  if (first.ran && ctx.options.EngineSubMode != kSubModeObtainedStats) {
    if (ctx.answers.count == ctx.answers.tolerantCount) Retries(ctx, t);
    TryWildInstead(ctx, t);
    CountSplitPointsAtCatchLevel(ctx, t);
    if (ctx.options.CalcMode == kModeSmart) AdvanceStrictness(st);
    if (ctx.options.EngineSubMode == kSubModeMixedCalculator && st.levelByLevel && st.levelledPath)
      KeepAnswersShowingCurrentStats(ctx, *st.levelByLevel);
    HandOff(ctx, first.diag);
    UpdateCustomSpecies(ctx);
  }
  // End of the calculation: the titles award, and the tip after the very first one.
  bool titled = false;
  if (ctx.titlesAward) titled = ctx.titlesAward(ctx);
  if (!st.firstRunDone) {
    st.firstRunDone = true;
    const auto& tips = Tips();
    if (!titled && !tips.empty())
      ctx.main.TitleLabel = tips[static_cast<size_t>(Draw(ctx, static_cast<int>(tips.size())))];
  }
  if (!first.ran && ctx.options.EngineSubMode != kSubModeMixedCalculator) RefuseUnusableInput(ctx);
}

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

namespace {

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

}  // namespace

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
  if (opt.CalcMode == kModeSmart) RecognizeSpeciesBeforeCalculation(ctx.main, ctx.recognizeSpecies);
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

MixedCalculatorRequest MixedCalculatorRequestFrom(const LevelByLevelPage& pages) {
  MixedCalculatorRequest r;
  r.obtainedLevel = pages.ExObtainedLevelField;
  r.obtainedStats = pages.ExObtainedAbilityField;
  r.level = pages.ExLevel1Field;
  r.stats = pages.ExAbility1Field;
  r.currentLevel = pages.ExLevel2Field;
  r.currentStats = pages.ExAbility2Field;
  r.method = pages.ExMethod;
  r.specified = pages.ExSpecifiedFields;
  return r;
}

std::vector<std::string> CheckMixedCalculator(const MixedCalculatorRequest& req, const MainForm& main) {
  std::vector<std::string> failed;
  auto count = [](const std::string& text) {
    std::string t = text;
    return ParseNumberList(t, false);
  };
  auto fiveOrSeven = [](int n) { return n == 5 || n == 7; };
  const long long L0 = FirstInteger(req.obtainedLevel);
  const long long L1 = FirstInteger(req.level);
  const long long L2 = FirstInteger(req.currentLevel);
  if (!(L1 < L2 && L0 + 1 < L1)) failed.push_back(kExLevelError);
  const int a0 = count(req.obtainedStats);
  if (!(a0 == 0 || fiveOrSeven(a0))) failed.push_back(kExObtainedError);
  if (!fiveOrSeven(count(req.stats))) failed.push_back(kExMixedError);
  if (!fiveOrSeven(count(req.currentStats))) failed.push_back(kExCurrentError);
  if (count(main.GradesField) != 5) failed.push_back(kExGradeError);
  // An empty multiplier would switch the engine into its obtained-stats mode.
  if (count(main.RatioField) == 0) failed.push_back(kExRatioError);
  return failed;
}

std::string RunMixedCalculator(EngineSession& ctx, const MixedCalculatorRequest& request) {
  const std::vector<std::string> failed = CheckMixedCalculator(request, ctx.main);
  if (!failed.empty()) return failed.back();
  auto& st = ctx.state;
  if (st.busy) return {};
  st.busy = true;
  ctx.options.EngineSubMode = kSubModeMixedCalculator;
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

void RunMixedCalculator(EngineSession& ctx, const std::string& level, const std::string& stats) {
  MixedCalculatorRequest request = MixedCalculatorRequestFrom(ctx.pages);
  request.level = level;
  request.stats = stats;
  RunMixedCalculator(ctx, request);
}

void SetRecording(EngineSession& ctx, bool on) {
  ctx.options.Recording = on ? 1 : 0;
  ctx.main.SaveCaption = on ? "停止" : "保存";
  if (on) return;
  ctx.state.recorded.clear();
  ctx.tools.DropRangeField = kDefaultDropRange;
  ctx.tools.RandomRangeField = kDefaultRandomRange;
  ctx.tools.ObtainedLevelField.assign(1, '1');
  ctx.tools.ObtainedStatsField.clear();
  ctx.options.LimitsChanged = 0;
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
