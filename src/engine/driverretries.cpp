// The decisions around the passes: the retries when nothing is found, the smart mode's
// second tries (a pet as caught after all; pets with their points split), the strictness
// steps, and the level-by-level check of the current stats.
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

namespace zorvane::driver {
namespace {

bool OnlyTolerantAnswers(const AnswerTables& ans) {
  if (ans.count != static_cast<int>(ans.candidates.size()) || !ans.wild.empty()) return false;
  return std::all_of(ans.candidates.begin(), ans.candidates.end(),
                     [](const Candidate& c) { return c.tolerant(); });
}

bool SameAnswer(const Candidate& a, const Candidate& b) {
  for (int j = 0; j < 5; ++j)
    if (a.growth(j) != b.growth(j) || a.bonus(j) != b.bonus(j) || a.points(j) != b.points(j)) return false;
  return a.series() == b.series() && a[Candidate::kObtainedLevel] == b[Candidate::kObtainedLevel];
}

}  // namespace

void AdvanceStrictness(EngineState& st) {
  if (st.strictness < 5) ++st.strictness;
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
      !st.input.gradesKnown || !st.levelledPath || st.answerMode == kModeMixed || st.fallbackMode >= 0 ||
      st.typedObtainedLevel > 1 || ans.count == ans.tolerantCount || !st.completed || !ctx.mayContinue.load())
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

/// Smart mode with known grades and still nothing after every retry (and the other species
/// table): a few points added after catching can stay below what the smart mode allows,
/// while a single-attribute mode explains them. The first of 體 力 防 敏 魔 that finds
/// answers stands in for the smart mode's result.
void TrySingleAttributeModes(EngineSession& ctx, Texts t) {
  auto& st = ctx.state;
  auto& opt = ctx.options;
  if (opt.CalcMode != kModeSmart || opt.EngineSubMode != kSubModeNormal || opt.Recording ||
      !st.input.gradesKnown || ctx.answers.count != 0)
    return;
  for (int m = kModeVit; m <= kModeMag && ctx.answers.count == 0 && ctx.mayContinue.load(); ++m) {
    opt.CalcMode = m;
    if (RunPass(ctx, t, true).found > 0) st.fallbackMode = m;
  }
  opt.CalcMode = kModeSmart;
}

/// Level-by-level: an exact answer found at L1 must also show A2 at L2, with the points
/// of L1..L2 that the method gives added to its own.
void KeepAnswersShowingCurrentStats(EngineSession& ctx, const LevelByLevelRequest& req) {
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

}  // namespace zorvane::driver
