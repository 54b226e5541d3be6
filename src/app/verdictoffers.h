#pragma once
// The desktop program's side of the advice after a calculation: the request its windows
// hold, the lines that offer a change of it (a species that fits, a slip set right, the
// split-points note) and carrying such a change out in the windows' fields.
#include <functional>
#include <string>
#include <vector>

#include "engine/calculation.h"

namespace zorvane {

struct EngineSession;

/// A line of the analysis window that offers one change of the request: clicking it sets
/// the fields and calculates again.
struct VerdictOffer {
  std::string text;
  RequestChange take;
};

/// The request the windows' fields make, as a calculation started now reads them: the
/// stats line, grades, ratio and level of the main window, the mode, the tools window's
/// obtained level and stats, ranges, points, the condition and the view. A species chosen
/// in the pet data window is named (its grades stay the typed ones).
CalcRequest RequestOfWindows(const EngineSession& ctx);

/// The offers a result carries, in the order the analysis window lists them: the species
/// that fit ("可能是：鬼靈（0檔，1個解）（點此計算）", one line each, a line that says the
/// search was cut short without an action), then the slips set right ("敏 2860 多打一位？改成
/// 286 有 1 個解（點此計算）").
std::vector<VerdictOffer> VerdictOffers(const CalcResult& result);

/// The caption an offer's line ends with: the line itself is the action.
inline constexpr const char* kTakeCaption = "（點此計算）";

/// Whether a line of the answers is the split-points note that splitPointTake carries out.
bool IsSplitPointNote(const std::string& line);
/// The line under that note that carries it out: "點此用混加計算（入手等級19）".
std::string SplitPointOfferText(const RequestChange& splitPointTake);

/// Carries out change in the windows' fields: "species" first (through publishSpecies, as a
/// click on it in the pet data window, which resets the tools' set-up), then "stats",
/// "level", "mode", "obtained-level" and "mixed-kinds" ("" = every kind left unticked, which
/// 混加 reads as every attribute). selectMixed switches the tools window to 混加 when it is in
/// another mode (its allocation buttons keep their own state). False, with nothing changed after the failing
/// step, when a species is unknown.
bool ApplyRequestChange(EngineSession& ctx, const RequestChange& change,
                        const std::function<bool(const std::string&)>& publishSpecies,
                        const std::function<void()>& selectMixed);

}  // namespace zorvane
