#pragma once
// The control around the search: starting a calculation, the calculation modes, the smart
// decision between a wild and a levelled pet, the retries when nothing is found, the
// recording run (保存), the obtained-stats mode, and the hand-off of the answers to the
// analysis windows and the report writers.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/namerecognition.h"
#include "common/analysisform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "engine/analysisfilter.h"
#include "engine/calcinput.h"
#include "engine/reports.h"
#include "engine/search.h"
#include "engine/session.h"
#include "model/extended.h"

namespace zorvane {

inline constexpr int kMaxRecordedEntries = 50;

/// The level-by-level calculation (the tools window's mixed-adding calculator, page 4):
/// a pet seen when obtained (L0, A0), at a first later level with points mixed into
/// several attributes (L1, A1) and now (L2, A2) with the points of L1..L2 given by the
/// method.
struct LevelByLevelRequest {
  std::string obtainedLevel = "1";  ///< L0
  std::string obtainedStats;        ///< A0 (may be empty)
  std::string level = "3";          ///< L1
  std::string stats;                ///< A1, the 混加能力
  std::string currentLevel = "4";   ///< L2
  std::string currentStats;         ///< A2
  int method = 0;                   ///< points of L1..L2: 1 指, 2 無, 3 體, 4 力, 5 防, 6 敏, 7 魔
  std::array<std::string, 5> specified{"0", "0", "0", "0", "0"};  ///< 指定加點 fields of method 1
};
/// The request as the tools window's page 4 holds it.
LevelByLevelRequest LevelByLevelRequestFrom(const LevelByLevelPage& pages);

/// Why a line was not calculated: it does not hold the five or seven stats.
inline constexpr const char* kStatsCountMessage = "當前能力必須是5項或7項";

/// A line that cannot be calculated: the answers of the line before are cleared from the
/// chosen analysis window, which shows the message instead, and the status line says it.
void RefuseUnusableInput(EngineSession& ctx);

/// The "計算" button and the Enter key of the main window. While it runs, the title label
/// reads "正在為您計算，請稍候", the calculate button "停止", and the chosen analysis window
/// holds no answer of the line before; a search the player stopped ends with the title
/// label "計算已中斷".
void StartCalculation(EngineSession& ctx);

/// The calculate button pressed while a calculation runs (it reads "停止"): the search
/// stops. Returns whether a calculation was running.
bool StopRunningCalculation(EngineSession& ctx);

/// Full-width digits typed into the calculation fields (stats, level, grades, ratio,
/// obtained level and stats) become ASCII digits, in the fields themselves.
/// A bracketed number after the pet's name in the stats ("光明天使 <11>") goes.
/// StartCalculation does it first; a caller that counts the stats numbers before
/// calling it does it before counting.
void HalfWidthCalculationFields(EngineSession& ctx);

/// The engine entry with the four texts (a pass may rewrite them as it normalises them).
/// Retries run inside; the path taken is state.levelledPath.
void RunEngine(EngineSession& ctx, std::string& grades, std::string& ratio, std::string& level,
               std::string& stats);

/// The messages of the level-by-level calculation's checks.
inline constexpr const char* kLevelByLevelLevelError = "等級錯誤，普通計算請用普通模式";
inline constexpr const char* kLevelByLevelObtainedError = "入手能力輸入錯誤";
inline constexpr const char* kLevelByLevelMixedError = "混加能力輸入錯誤";
inline constexpr const char* kLevelByLevelCurrentError = "當前能力輸入錯誤";
inline constexpr const char* kLevelByLevelGradeError = "檔次資料輸入錯誤";
inline constexpr const char* kLevelByLevelRatioError = "能力倍率輸入錯誤";

/// The checks of the level-by-level calculation, in order: the message of every failing
/// one ("等級錯誤，普通計算請用普通模式", "入手能力輸入錯誤", "混加能力輸入錯誤",
/// "當前能力輸入錯誤", "檔次資料輸入錯誤", "能力倍率輸入錯誤"); empty when all pass. The
/// page's label keeps the last one.
std::vector<std::string> CheckLevelByLevel(const LevelByLevelRequest& request, const MainForm& main);

/// The level-by-level calculation: checks the request (returns the message that stays
/// visible, and runs nothing, when a check fails), then runs the engine in sub-mode 2
/// with the main window's grades and ratio at level L1 with the stats A1: the pet was
/// obtained at L0 (its stats A0 checked when given), its L1 − L0 points are mixed into
/// the ticked 混加 attributes (any attribute when none is ticked), and every exact
/// answer must also show A2 at L2 with the method's points added. Returns "" when it ran.
std::string RunLevelByLevelCalculation(EngineSession& ctx, const LevelByLevelRequest& request);

/// The same with the tools window's page 4 (session.pages) and its own level and stats text
/// (the page's L1 and A1, as the page's "計算" passes them).
void RunLevelByLevelCalculation(EngineSession& ctx, const std::string& level, const std::string& stats);

/// The "保存"/"停止" button: switching recording off resets the run and the range fields.
void SetRecording(EngineSession& ctx, bool on);

/// Adds one observation to a recording run (same stats, or same level with the same points or
/// in mode 8, overwrite the entry it repeats; the 51st overwrites the 50th).
/// Returns the index of the entry written.
size_t RecordEntry(std::vector<RecordedEntry>& entries, const RecordedEntry& e, bool mixedMode);

// ---- decisions, exposed for tests ----------------------------------------------------------

/// The species and current levels the smart mode takes as freshly caught.
/// A smart rule (the user's 智慧規則) may add levels and set the catch levels of its species.
bool FreshlyCaughtLevel(const std::string& name, int level, bool recordingWithObtainedStats,
                        const std::vector<SmartRule>& rules);
/// The usual catch level of a species (0 when it has none) for the smart retries, and its
/// step for the n-th further retry (0 = no further step).
int UsualCatchLevel(const std::string& name, int level, const std::vector<SmartRule>& rules);
int CatchLevelStep(const std::string& name, int n, const std::vector<SmartRule>& rules);
/// Member of the special list of the no-points test.
bool InSpecialList(const std::string& name);

/// Result of the no-points test: which attributes received points.
struct PointsDecision {
  enum Kind { None, Fixed, Mixed } kind = None;
  std::array<bool, 5> counted{};  ///< attributes given points (Fixed: Δ; Mixed: range 0..Δ)
  int n = 0;                      ///< total count over the five attributes
};
PointsDecision NoPointsTest(const std::array<int, 5>& G, const std::array<double, 5>& bpMin,
                            const std::array<double, 5>& bpMax, Extended m, int level, int obtainedLevel,
                            int strictness, bool special);

/// Whether some series gives every attribute a non-empty integer range of grade-plus-bonus
/// (the stats could belong to a pet caught at its current level).
bool WildConsistent(const std::array<double, 5>& bpMin, const std::array<double, 5>& bpMax, Extended m,
                    int level);

/// The first-calculation tips (125 lines of resources/data/tips.txt).
const std::vector<std::string>& Tips();

/// Hands the answers in ctx.answers to the chosen analysis window (list, range summary, or
/// the no-answer diagnostics of `noAnswer`), as the end of every calculation does.
void PresentAnswers(EngineSession& ctx, const NoAnswerInput& noAnswer);

/// What the analysis windows' handlers (filter, details, copy) need from the last calculation.
FilterContext MakeFilterContext(EngineSession& ctx);
CopyContext MakeCopyContext(EngineSession& ctx);
/// The records the window lists now: the filtered table when it holds any, else all answers
/// (wild: the consistent ones).
std::vector<const double*> ListedRecords(EngineSession& ctx);

/// The lines the chosen analysis window shows (its status caption first in the library window).
std::vector<std::string> ChosenWindowLines(EngineSession& ctx);

}  // namespace zorvane
