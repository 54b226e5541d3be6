#pragma once
// The parts of the engine's driver shared by its files: one search pass (driversearch.cpp),
// the retries and second tries that decide what to search next (driverretries.cpp), and
// the hand-off of the answers to the analysis windows (driverpresent.cpp). Not for use
// outside the driver.
#include <array>
#include <string>
#include <vector>

#include "engine/calcinput.h"
#include "engine/driver.h"
#include "engine/reports.h"
#include "engine/search.h"
#include "engine/session.h"

namespace zorvane::driver {

/// The four texts of a calculation, as the passes read (and normalise) them.
struct Texts {
  std::string& grades;
  std::string& ratio;
  std::string& level;
  std::string& stats;
};

/// What one pass did.
struct PassOutcome {
  bool ran = false;  ///< the stats count was usable
  int found = 0;     ///< answers this pass added
  bool wildPath = false;
  NoAnswerInput diag;  ///< data for the no-answer diagnostics
};

/// Grades of some kind were typed: known, approximate or a filter.
inline bool AnyGrades(const CalcInput& in) { return in.gradesKnown || in.approxGiven() || in.filterGiven(); }

/// Uniform draw in 0..n-1 through the session's random source.
int Draw(EngineSession& ctx, int n);
/// "a b c d e".
std::string JoinInts(const std::array<int, 5>& v);
std::vector<const double*> Pointers(const std::vector<Candidate>& t);
std::vector<const double*> Pointers(const std::vector<WildCandidate>& t);

/// One pass of the engine: parse, path choice, search. Answers accumulate in ctx.answers.
PassOutcome RunPass(EngineSession& ctx, Texts t, bool retry);

/// The retries when a calculation found nothing; answers accumulate across them.
void Retries(EngineSession& ctx, Texts t);
/// Smart mode: exact wild answers for a pet whose levelled answers are none or approximate.
void TryWildInstead(EngineSession& ctx, Texts t);
/// Smart mode with nothing found: the first single-attribute mode with answers.
void TrySingleAttributeModes(EngineSession& ctx, Texts t);
/// Smart mode: counts the pets of the catch level with their points split that fit as well.
void CountSplitPointsAtCatchLevel(EngineSession& ctx, Texts t);
void AdvanceStrictness(EngineState& st);
/// Level-by-level: keeps the answers that also show the current stats.
void KeepAnswersShowingCurrentStats(EngineSession& ctx, const LevelByLevelRequest& req);

/// The answers (or the no-answer diagnostics) into the chosen analysis window.
void HandOff(EngineSession& ctx, const NoAnswerInput& diag);
/// The windows' states while a calculation runs, and after it.
AnalysisForm& ShowCalculationRunning(EngineSession& ctx);
void ShowCalculationEnded(EngineSession& ctx, AnalysisForm& win, const std::string& keptTitle);

}  // namespace zorvane::driver
