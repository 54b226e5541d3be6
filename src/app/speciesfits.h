#pragma once
// Which species fit: stats typed without a species, a name or grades (whose answers, if any,
// are measured against no species and tell no drops) are tried against every species of the
// catalogue whose grades are known
// (the built-in ones, the current server edition's and the player's own), and the species
// that explain them are listed with their most probable answer.
#include <array>
#include <functional>
#include <string>

#include "app/corrections.h"
#include "engine/calculation.h"

namespace zorvane {

class CalcSession;

/// Whether a pet of these species grades and 能力倍率 (ratio / 20) could show BP within
/// [bpMin, bpMax] at level: some obtained level, growth series, growth grades 0..4 below
/// the species', bonus of 10 points and the levels' points spent. A quick necessary test:
/// a species it turns down has no answer; one it lets through may still have none. usual, when
/// given, tells whether a pet obtained at level 1 or caught at its level fits.
bool SpeciesMayExplain(const std::array<int, 5>& grades, int ratio, const std::array<double, 5>& bpMin,
                       const std::array<double, 5>& bpMax, int level, bool* usual = nullptr);

/// Tries the species of the catalogue against the request that session has just calculated
/// without a species (failed), each as the player would by naming it; counts the work in budget
/// and stops when it is spent or stop() says so (the list then says it was cut short).
/// Nothing of it is recorded: no title count, no species write-back.
SpeciesFits FindSpeciesFits(CalcSession& session, const CalcRequest& request, const CalcResult& failed,
                            WorkBudget& budget, const std::function<void()>& perCombination = {},
                            const std::function<bool()>& stop = {});

/// After a calculation of a single request with no species, name or grades (searched to its
/// end, not stopped): the species that fit into result.speciesFits.
/// perCombination is called on (progress, the caller's stop); stopReason as
/// CalcSession::Calculate's.
void AddSpeciesFits(CalcSession& session, const CalcRequest& request, CalcResult& result,
                    const std::function<void()>& perCombination = {},
                    const std::function<CalcStop()>& stopReason = {});

/// "可能是：鬼靈（0檔，1個解）、…" ("" without a species that fits); says when the search
/// was cut short ("（只試了 300 種中的 120 種）").
std::string SpeciesFitsText(const CalcResult& result);

/// One species' part of that line: "鬼靈（0檔，1個解）".
std::string SpeciesFitText(const SpeciesFit& fit);

}  // namespace zorvane
