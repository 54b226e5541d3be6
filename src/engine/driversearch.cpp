// One pass of the engine: the stats line parsed, the path chosen (a pet as caught or
// levelled, and where its points went), and the search run.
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

// RunPass hands the obtained-stats sub-mode to this, along with the parsed input and the BP
// interval worked out from the stats line.
void ObtainedStatsMode(EngineSession& ctx, const CalcInput& in, const BpInterval& bp);

namespace driver {
namespace {

// True only when every attribute keeps a drop range of 0..4 and a bonus range of 0..10 and the
// drop range is not marked exact; RunPass sets extraRestriction from the negation, so narrowing
// any field marks the pass as restricted.
bool DefaultRanges(const DropRange& d, const BonusRange& r) {
  for (int j = 0; j < 5; ++j)
    if (d.maxDrop[j] != 4 || d.minDrop[j] != 0 || r.low[j] != 0 || r.high[j] != 10) return false;
  return !d.exact;
}

/// The attribute whose BPmax exceeds that of each of the four others, or -1.
int LargestBpAttribute(const std::array<double, 5>& bpMax) {
  // The comparison is strict, so a tie for the top yields -1: {5,9,8,3,2} gives 1, {5,9,9,3,2}
  // gives -1.
  for (int j = 0; j < 5; ++j) {
    bool top = true;
    for (int k = 0; k < 5; ++k)
      if (k != j && !(bpMax[j] > bpMax[k])) top = false;
    if (top) return j;
  }
  return -1;
}

/// What a wild search depends on: equal keys, equal answers.
std::string WildSearchKey(const CalcInput& in, const SearchSettings& ss) {
  // The ratio is printed with ten significant digits, and the seven stats are cast to long long,
  // so their fractional parts do not reach the key.
  std::string key = Format("%d|%.10Lg|%d|%d|%d|%d|", in.level, in.ratio, in.condition, in.statCount,
                           ss.resultView, in.gradesKnown ? 1 : 0);
  for (int i = 0; i < 7; ++i) key += std::to_string(static_cast<long long>(in.stats[i])) + ",";
  for (int j = 0; j < 5; ++j)
    key += Format("%d/%d/%d/%d,", in.G[j], in.approx[j], in.uncertainty[j], in.filter[j]);
  return key;
}

}  // namespace

// The values are separated by single spaces with none trailing: {1,2,3,4,5} gives "1 2 3 4 5".
std::string JoinInts(const std::array<int, 5>& v) {
  std::string s;
  for (int j = 0; j < 5; ++j) s += std::string(j ? " " : "") + std::to_string(v[j]);
  return s;
}

// The pointers aim into the elements of t, so they stay usable only while t is not reallocated or
// destroyed.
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

// Uses the session's random source when one is set, otherwise std::rand; the clamp keeps any
// returned value within 0..n-1, and n <= 0 yields 0.
int Draw(EngineSession& ctx, int n) {
  if (n <= 0) return 0;
  int v = ctx.random ? ctx.random(n) : std::rand() % n;
  return std::clamp(v, 0, n - 1);
}

/// One pass of the engine: parse, path choice, search. Answers accumulate in ctx.answers.
PassOutcome RunPass(EngineSession& ctx, Texts t, bool retry) {
  PassOutcome out;
  auto& st = ctx.state;
  auto& opt = ctx.options;
  st.refused = false;
  // Only a first pass clears the answers; a retry keeps them, so answers accumulate across
  // retries. The filtered lists are cleared on every pass.
  if (!retry) {
    ctx.answers.Clear();
    st.recordedNow = -1;
  }
  ctx.answers.filteredCandidates.clear();
  ctx.answers.filteredWild.clear();

  ParseContext pc;
  pc.nameLabel = ctx.main.NameLabel;
  pc.customSpeciesShown = ctx.main.CustomSpecies;
  pc.mixedCalculator = opt.EngineSubMode == kSubModeLevelByLevel;
  pc.recordingWithTwoEntries = opt.Recording && st.recorded.size() >= 2;
  pc.condition = ctx.main.Condition;
  CalcInput in = ParseCalcInput(t.grades, t.ratio, t.level, t.stats, ctx.tools.ObtainedLevelField, pc);
  // Only a line of 5 or 7 stats is searched; on anything else out.ran stays false and the engine
  // state is left untouched.
  if (in.statCount != 5 && in.statCount != 7) return out;
  out.ran = true;
  // The switch is written into the options, so an empty ratio sends this and every later pass to
  // the obtained-stats mode.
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
  // The level is taken as at least 1. A level-by-level request supplies its own obtained level in
  // place of the tools field, and either one is clamped into 1..L.
  const int L = std::max(in.level, 1);
  const LevelByLevelRequest* byLevel = opt.EngineSubMode == kSubModeLevelByLevel ? st.levelByLevel : nullptr;
  int L0field =
      std::clamp(FirstInteger(byLevel ? byLevel->obtainedLevel : ctx.tools.ObtainedLevelField), 1, L);
  const std::string& name = ctx.main.NameLabel;
  const bool subMixed = opt.EngineSubMode == kSubModeLevelByLevel;

  bool wild = false;
  bool smartWild = false;
  // Level 1 and the wild mode always go wild. Smart mode outside level-by-level goes wild only
  // when the BP interval fits a freshly caught pet and, with grades known, the level is one the
  // species is freshly caught at and no attribute's BPmin lies above coefficient × (G + 10) + 0.9.
  // Mixed mode without grades goes wild; every other mode goes wild only when the obtained level
  // reaches L.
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
    // While recording, an obtained level between 2 and L-1 forces the levelled path.
    if (L0field != 1 && L0field < L && opt.Recording) wild = false;
    // Marks that the wild path was the smart mode's own guess, so an empty wild search can fall
    // back to the levelled one below.
    smartWild = wild;
  } else if (mode == kModeMixed && !AnyGrades(in)) {
    wild = true;
  } else {
    wild = L0field >= L;
  }

  SearchSettings ss;
  ss.drops = ParseDropRange(ctx.tools.DropRangeField);
  ss.bonus = ParseBonusRange(ctx.tools.BonusRangeField);
  ss.recording = opt.Recording != 0;
  ss.recorded = std::span<const RecordedEntry>(st.recorded.data(), st.recorded.size());
  ss.resultView = opt.ResultView;
  ss.retry = retry;
  ss.mixedAnswerStop = st.mixedAnswerStop;
  // Obtained stats come from the level-by-level request, or from the tools field only while the
  // switch is on; a count of 0 means none are used.
  if (byLevel) {
    // The level-by-level calculation brings its own obtained stats (A0, may be empty).
    ss.obtainedStatCount = ReadObtainedStats(byLevel->obtainedStats, ss.obtainedStats);
    ss.useObtainedStats = ss.obtainedStatCount != 0;
  } else if (opt.ObtainedStatsSwitch) {
    ss.obtainedStatCount = ReadObtainedStats(ctx.tools.ObtainedStatsField, ss.obtainedStats);
    ss.useObtainedStats = ss.obtainedStatCount != 0;
  }
  st.extraRestriction = !DefaultRanges(ss.drops, ss.bonus);
  // The hooks share the stop flag and the wild work counter with the session, so a stop request or
  // the work limit reaches the search.
  SearchHooks hooks{ctx.perCombination, &ctx.mayContinue, &ctx.wildWork, ctx.wildWorkLimit};
  // out.found subtracts this count, so it covers only the answers this pass added.
  const int before = ctx.answers.count;
  // These flags are cleared so they describe only this pass.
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
    // A key is stored only after a search that ran to its end and found nothing, so a search cut
    // short by a stop or by the work limit runs again on the next retry.
    if (!repeated) {
      r = SolveWild(in, ss, ctx.answers, hooks);
      if (ctx.answers.count == before && !r.interrupted && !ctx.answers.workStopped)
        st.emptyWildSearches.push_back(key);
      // The second analysis starts from every stored wild answer.
      ctx.analysis.consistentCount = static_cast<int>(ctx.answers.wild.size());
    }
    // Cut short at the candidate limit: not searched to the end either.
    if (r.interrupted || ctx.answers.workStopped) st.completed = false;
    st.obtainedLevel = L;
    st.levelsGained = 0;
    out.wildPath = true;
    if (smartWild) st.wildTried = true;
    // When the obtained level field had reached L and no grades are given, the field is reset to 1
    // and the obtained stats are cleared if they only repeat the stats line, so that the levelled
    // search below starts from level 1.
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
    // Levels gained since obtaining: with L = 20 and an obtained level of 1, delta is 19.
    const int L0 = std::min(L0field, L);
    const int delta = L - L0;
    PointAllocation alloc;
    bool mixed = false;
    // Mixed modes read the ticked kinds, the low and high fields and the remaining points. Fixed
    // modes put delta points where they belong. Smart mode with grades, or with approximations,
    // lets NoPointsTest decide at the current strictness. Otherwise every point goes to the
    // attribute with the largest BPmax.
    if (subMixed || mode == kModeMixed) {
      std::array<bool, 5> kinds = ctx.tools.MixedKinds;
      const bool noneTicked = std::none_of(kinds.begin(), kinds.end(), [](bool b) { return b; });
      // 混加 with nothing ticked (the player's, the smart retry's, the level-by-level
      // calculation's): any attribute may have received points, as "用混加計算" means.
      if (noneTicked && ((mode == kModeMixed && !subMixed) || byLevel))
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
      // Known grades take precedence over the approximate ones.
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
      // On a tie for the largest BPmax, no attribute gets points and the allocation stays all
      // zero.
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
      // The caption is restored only if it still reads as calculating, so a title set during the
      // search is kept.
      const std::string kept = ctx.main.TitleLabel;
      ctx.main.TitleLabel = kCalculatingCaption;
      r = SolveMixed(in, ss, ctx.answers, hooks);
      if (ctx.main.TitleLabel == kCalculatingCaption) ctx.main.TitleLabel = kept;
    } else {
      r = SolveLevelled(in, ss, ctx.answers, hooks);
    }
    if (r.interrupted) st.completed = false;
    // This flag is only ever set here; a caller that needs a fresh reading clears it before the
    // pass.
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
      st.recordedNow = static_cast<int>(RecordEntry(st.recorded, e, mode == kModeMixed));
    }
  } else {
    // Switching obtained stats on and writing this line and level into the fields makes the run's
    // later passes take this observation as the obtained stats.
    if (opt.Recording) {
      // A wild observation is the run's obtained stats.
      opt.ObtainedStatsSwitch = 1;
      ctx.tools.ObtainedToggleCaption = "不用入手能力";
      ctx.tools.ObtainedLabel = "入手能力";
      ctx.tools.ObtainedStatsField = t.stats;
      ctx.tools.ObtainedLevelField = std::to_string(L);
    }
  }
  // CountSplitPointsAtCatchLevel checks this flag before it counts split-point answers.
  st.levelledPath = !wild;
  out.found = ctx.answers.count - before;
  // The answer mode and ratio change only when this pass added answers, so they keep describing
  // the pass that produced them.
  if (out.found > 0) {
    st.answerMode = mode;
    st.answerRatio = FirstInteger(t.ratio);
  }

  // TryWildInstead and the retries read these figures, such as the grades and BP bounds the retry
  // loop uses to test apparent grades.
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

}  // namespace driver
}  // namespace zorvane
