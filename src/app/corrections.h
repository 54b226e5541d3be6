#pragma once
// Which number is wrong: after a calculation that found nothing, the slips players make when
// typing a line are tried one by one, and those that give answers are reported.
#include <functional>
#include <string>
#include <vector>

#include "engine/calculation.h"

namespace zorvane {

class CalcSession;

/// How much the search for a slip may cost.
struct CorrectionBudget {
  double seconds = 1.5;  ///< the whole search stops after this
  int found = 3;         ///< and after this many corrected lines with answers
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
                                            const std::function<bool()>& stop = {});

/// After a calculation of a single request with no answer (searched to its end, not stopped,
/// measured against the species' grades):
/// the corrections into result.corrections. stopReason as CalcSession::Calculate's.
void AddCorrections(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<CalcStop()>& stopReason = {});

/// The line for one correction: "敏 2860 多打一位？改成 286 有 1 個解".
std::string CorrectionText(const StatCorrection& c);

}  // namespace zorvane
