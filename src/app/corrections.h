#pragma once
// Which number is wrong: after a calculation that found nothing, the slips players make when
// typing a line are tried one by one, and those that give answers are reported.
#include <functional>
#include <string>
#include <vector>

#include "engine/calculation.h"

namespace zorvane {

class CalcSession;

/// The work a search after a calculation may do, counted rather than timed so that it stops
/// at the same point on every machine (the command line, the batch mode and the web engine
/// give the same result): one unit per grade combination searched and kCalculationWork per
/// calculation started.
struct WorkBudget {
  static constexpr long long kCalculationWork = 200;
  long long limit = 0;
  long long used = 0;
  bool Spent() const { return used >= limit; }
};

/// Runs request on session as the searches after a calculation do: quietly (no title count, no
/// species write-back), counting its work into budget and ending it when the budget is spent
/// or stop() says so; finished tells whether it ran to its end. perCombination is called on.
CalcOutcome CalculateWithin(CalcSession& session, const CalcRequest& request, WorkBudget& budget,
                            const std::function<void()>& perCombination, const std::function<bool()>& stop,
                            bool& finished);

/// The slip search's budget: under a second of the command line's work.
inline constexpr long long kCorrectionWork = 40000;

/// How much the search for a slip may cost.
struct CorrectionBudget {
  long long work = kCorrectionWork;  ///< the whole search stops after this much work (WorkBudget)
  int found = 3;                     ///< and after this many corrected lines with answers
};

/// The variants of a typed line, most likely first: the five numbers 血 魔 攻 防 敏 (and 精神
/// 回復 when seven are given, left as they are) and the level. Each names what it changed.
std::vector<StatCorrection> CorrectionCandidates(const std::vector<long long>& stats, int level);

/// Tries the variants of the request that session has just calculated with no answer (the
/// line as that calculation read it: its numbers and level) and returns those with answers,
/// in the order tried. Nothing of it is recorded: no title count, no species write-back.
/// stop, when given, ends the search early (the player's 停止).
std::vector<StatCorrection> FindCorrections(CalcSession& session, const CalcRequest& request,
                                            const CalcResult& failed, const CorrectionBudget& budget = {},
                                            const std::function<bool()>& stop = {},
                                            const std::function<void()>& perCombination = {});

/// After a calculation of a single request with no answer (searched to its end, not stopped,
/// measured against the species' grades):
/// the corrections into result.corrections. stopReason as CalcSession::Calculate's.
void AddCorrections(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<CalcStop()>& stopReason = {},
                    const std::function<void()>& perCombination = {});

/// What every face adds to a single request's result: the species that fit stats typed
/// without one (AddSpeciesFits), else, with no answer, the slips that set right give answers
/// (AddCorrections). Both count their work, so every face gets the same result.
void AddVerdictHelp(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<void()>& perCombination = {},
                    const std::function<CalcStop()>& stopReason = {});

/// The line for one correction: "敏 2860 多打一位？改成 286 有 1 個解".
std::string CorrectionText(const StatCorrection& c);

}  // namespace zorvane
